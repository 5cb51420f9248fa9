// The template placeholder on the screen and in output: frames, marker letters, the text of a
// text placeholder, printing, export and cut forwarding, picking and selection, and the text
// line built for a text placeholder.

#include "elements/CTemplate.h"

#include "elements/CoordinateLimit.h"
#include "elements/ETextLine.h"
#include "elements/TextFontScope.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Text fonts are asked for in their TrueType form.
constexpr uint8_t TrueTypePrecision = 4;
// A rectangle this small or smaller shows no letter, no text and no content.
constexpr int32_t SmallestDetail = 3;

// Mapping to client pixels can swap top and bottom, because document y grows upward. The size and
// overlap tests here need ordered sides.
IRect Normal(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

// An all-zero clip means that nothing is clipped. The comparisons are strict, so rectangles that
// share only an edge do not meet: 0 to 10 against a clip of 10 to 20 fails on 10 < 10. The first
// rectangle must already be normalised.
bool MeetsClip(const IRect& rect, const IRect& clip)
{
    if (clip == IRect{0, 0, 0, 0})
        return true;
    const IRect c = Normal(clip);
    return rect.left < c.right && c.left < rect.right && rect.top < c.bottom && c.top < rect.bottom;
}

// One short side is enough. A width of 3 pixels is too small and 4 is not. Sides in the wrong
// order give a negative size and would count as small, so pass a normalised rectangle.
bool TooSmall(const IRect& r)
{
    return r.bottom - r.top <= SmallestDetail || r.right - r.left <= SmallestDetail;
}

// The device context's state, put back on every path out of a drawing.
class SavedState {
public:
    // Remembers the level SaveDC returned, so the restore goes back to exactly that state even if
    // more states were saved in between.
    explicit SavedState(plat::gdi::DC* dc) : dc_(dc), level_(dc->SaveDC()) {}
    ~SavedState() { dc_->RestoreDC(level_); }
    // A copy would restore the same level a second time.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    plat::gdi::DC* dc_;
    int level_;
};

std::string MarkerLetter(int32_t type)
{
    switch (type) {
    case CTemplate::Image:
        return "I";
    case CTemplate::Text:
        return "T";
    case CTemplate::Drawing:
        return "D";
    case CTemplate::Choice:
        return "?";
    // An unset type has no letter, and Draw then shows the bare frame.
    default:
        return {};
    }
}

// Sets the anchor x together with the flag that gives it its meaning; one without the other would
// shift the text. A rectangle from 100 to 300 gives 100 for left, 200 for centre and 300 for
// right. Top and bottom are not read, so PrintText can pass a flipped rectangle.
uint32_t TextAlignFor(int32_t alignment, const IRect& r, int32_t& x)
{
    namespace ta = plat::gdi::textalign;
    if (alignment == 1) {
        x = (r.left + r.right) / 2;
        return ta::Center | ta::Top;
    }
    if (alignment == 2) {
        x = r.right;
        return ta::Right | ta::Top;
    }
    x = r.left;
    return ta::Left | ta::Top;
}

// Draws the text line by line: every LF and every CR ends a line (so CR LF makes two), and the
// rest after the last break is drawn too, even when empty.
void DrawLines(plat::gdi::DC* dc, const std::string& text, int32_t x, int32_t y, int32_t step,
               const IRect& clip)
{
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            dc->ExtTextOut(x, y, plat::gdi::eto::Clipped, &clip, line);
            line.clear();
            // The step carries the sign of the mapping. Where client y grows downward it is
            // negative: starting at 100 with a step of -20, the second line goes to 120. In print
            // it is positive, y grows upward, and subtracting moves down as well.
            y -= step;
        } else {
            line.push_back(c);
        }
    }
    dc->ExtTextOut(x, y, plat::gdi::eto::Clipped, &clip, line);
}

} // namespace

// Measures with the font now selected in the device context, so select it first. In "ab\r\ncde"
// the pieces are 0 to 2, an empty one at 3 that is skipped, and 4 to 7; start then becomes 8 and
// ends the loop. An empty text gives 0.
int32_t CTemplate::GetWidestLineWidth(const std::string& text, plat::gdi::DC* dc)
{
    int32_t widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start)
            widest =
                std::max(widest, dc->GetTextExtent(std::string_view(text).substr(start, end - start)).cx);
        start = end + 1;
    }
    return widest;
}

int32_t CTemplate::ClientFontHeight(ViewMapping* view, int32_t extra) const
{
    // A point is 1/72 inch, so size 36 is half an inch in document units.
    const int32_t h = TruncateToInt(m_textStyle.fontSize / 72.0 * DocUnitsPerInch);
    // Subtracting the mapped zero removes the scroll offset and leaves only the scaling. A mapped
    // height of -20 with an extra of 1 gives -19, while +20 gives 21 and then -21.
    int32_t height = view->DocToClientY(h) - view->DocToClientY(0) + extra;
    if (height > 0)
        height = -height;
    return height;
}

// Covers the place the rectangle has at the time of the call; the area it had before a move is not
// included.
void CTemplate::InvalidateClientRect(ViewMapping* view)
{
    if (view)
        view->InvalidateArea(Normal(view->DocRectToClient(PlaceRectUnits())), true);
}

// ---- Screen ------------------------------------------------------------------------------------

void CTemplate::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_deleted || !view || !dc)
        return;
    // Saved before the clip test; the destructor restores the state on the early returns too.
    SavedState saved(dc);
    const IRect client = Normal(view->DocRectToClient(PlaceRectUnits()));
    if (!MeetsClip(client, clip))
        return;

    // Solid and inside-frame pens have their width converted from document units to pixels, and
    // other styles are drawn one pixel wide. The absolute value is needed because the vertical
    // mapping may reverse the sign.
    const auto drawFrame = [&](bool atLeastOnePixel) {
        plat::gdi::PenRecord pen = m_framePen;
        if (pen.style == plat::gdi::pen::Solid || pen.style == plat::gdi::pen::InsideFrame)
            pen.width = std::abs(view->DocToClientY(m_framePen.width) - view->DocToClientY(0));
        else
            pen.width = 1;
        if (atLeastOnePixel)
            pen.width = std::max(pen.width, 1);
        pen.widthY = 0;
        dc->SelectPen(pen);
        // The null brush leaves the inside of the rectangle as it is.
        dc->SelectBrush({plat::gdi::brush::Null, 0, plat::gdi::brush::HatchBackwardDiagonal});
        dc->Rectangle(client);
    };

    if (HasContent()) {
        // No return here: the frame of a filled choice comes first, and its content is drawn over
        // it below.
        if (m_type == Choice)
            drawFrame(true);
        if (m_type == Text) {
            // While the edit box is open it shows the text itself, so drawing here would put the
            // text down twice.
            if (!m_textStyle.editWindow)
                DrawText(view, dc, client);
            return;
        }
        // At this size a plain rectangle stands for the content, drawn with whatever pen and brush
        // are selected at that point.
        if (TooSmall(client))
            dc->Rectangle(client);
        else if (m_content)
            m_content->Draw(view, dc, clip, rasterOp);
        return;
    }

    // From here on the placeholder is empty: its frame may be thinner than a pixel, and the letter
    // tells which type of content it waits for.
    drawFrame(false);
    dc->SetTextColor(0);
    dc->SetBkMode(plat::gdi::bkmode::Transparent);
    const std::string letter = MarkerLetter(m_type);
    if (!letter.empty() && !TooSmall(client)) {
        IRect box = client;
        dc->DrawText(letter, box, plat::gdi::dt::Center | plat::gdi::dt::VCenter | plat::gdi::dt::SingleLine);
    }
}

void CTemplate::DrawText(ViewMapping* view, plat::gdi::DC* dc, const IRect& client)
{
    dc->SetBkMode(plat::gdi::bkmode::Transparent);
    dc->SetTextColor(m_textStyle.textColor);
    plat::gdi::FontRecord font = m_textStyle.logFont;
    // The font must be selected before the widest line is measured, since the measurement uses the
    // device context's current font.
    font.height = ClientFontHeight(view, 1);
    font.width = 0;
    font.outPrecision = TrueTypePrecision;
    dc->SelectFont(font);
    const int32_t widest = GetWidestLineWidth(m_text, dc);
    const int32_t width = client.right - client.left;
    // Text is only ever shrunk, never enlarged. With a height of -30, a width of 200 and a widest
    // line of 300 the new height is -20. The widest line is above zero here, so the division is
    // sound.
    if (widest > width) {
        // The widest line fits the rectangle.
        font.height = TruncateToInt(font.height * (static_cast<double>(width) / widest));
        dc->SelectFont(font);
    }
    if (TooSmall(client)) {
        dc->Rectangle(client);
        return;
    }
    int32_t x = 0;
    dc->SetTextAlign(TextAlignFor(m_textStyle.alignment, client, x));
    // The spacing is a percentage of the font size: 36 points at 160 percent step 0.8 inch. It
    // uses the size that was set, so lines keep their distance when the font was shrunk to fit.
    const int32_t h2 =
        TruncateToInt(m_textStyle.fontSize / 72.0 * m_textStyle.lineSpacing / 100.0 * DocUnitsPerInch);
    const int32_t step = view->DocToClientY(h2) - view->DocToClientY(0);
    DrawLines(dc, m_text, x, client.top, step, client);
}

// ---- Printing ----------------------------------------------------------------------------------

void CTemplate::Print(plat::gdi::DC* dc, double scale, const IRect& clip)
{
    if (!dc || !RectsOverlap(GetBoundRect(false), Normal(clip)))
        return;
    SavedState saved(dc);
    if (m_deleted)
        return;
    // A PrintScale of zero counts as 1, which avoids a division by zero. It sizes the rectangle
    // and the text, while the scale argument is used for the frame's pen and handed to the
    // content.
    const double divisor = PrintScale != 0.0 ? PrintScale : 1.0;
    const IRect printed = NormalizedRect(TruncateToInt(m_placeRect.x1 * DocUnitsPerInch / divisor),
                                         TruncateToInt(m_placeRect.y1 * DocUnitsPerInch / divisor),
                                         TruncateToInt(m_placeRect.x2 * DocUnitsPerInch / divisor),
                                         TruncateToInt(m_placeRect.y2 * DocUnitsPerInch / divisor));
    const auto printFrame = [&] {
        plat::gdi::PenRecord pen = m_framePen;
        // Solid and inside-frame widths are divided by the scale and truncated: width 10 at scale
        // 4 prints as 2. A scale of zero keeps the width unchanged.
        if (pen.style == plat::gdi::pen::Solid || pen.style == plat::gdi::pen::InsideFrame)
            pen.width = scale != 0.0 ? TruncateToInt(m_framePen.width / scale) : m_framePen.width;
        else
            pen.width = 1;
        pen.widthY = 0;
        dc->SelectPen(pen);
        dc->SelectBrush({plat::gdi::brush::Null, 0, 0});
        dc->Rectangle(printed);
    };

    // Only an empty image or choice leaves a frame on paper; empty text, drawing and unset
    // placeholders print nothing, and marker letters are never printed.
    if (!HasContent()) {
        if (m_type == Image || m_type == Choice)
            printFrame();
        return;
    }
    switch (m_type) {
    case Text:
        PrintText(dc, printed);
        break;
    case Choice:
        printFrame();
        // The frame of a choice is printed even if it is the content that makes it filled, so both
        // appear, as on the screen.
        if (m_content)
            m_content->Print(dc, scale, clip);
        break;
    default:
        if (m_content)
            m_content->Print(dc, scale, clip);
        break;
    }
}

void CTemplate::PrintText(plat::gdi::DC* dc, const IRect& printed)
{
    const double divisor = PrintScale != 0.0 ? PrintScale : 1.0;
    dc->SetBkMode(plat::gdi::bkmode::Transparent);
    dc->SetTextColor(m_textStyle.textColor);
    plat::gdi::FontRecord font = m_textStyle.logFont;
    // The negative height asks for a character height, as ClientFontHeight does for the screen.
    // The size is used as set, without the fitting to width that DrawText does; the clipped output
    // cuts at the rectangle.
    font.height = -TruncateToInt(m_textStyle.fontSize / 72.0 * DocUnitsPerInch / divisor);
    font.width = 0;
    font.outPrecision = TrueTypePrecision;
    dc->SelectFont(font);
    // The printing mapping has y upward: the text starts at the larger y and goes down.
    const IRect flipped{printed.left, printed.bottom, printed.right, printed.top};
    int32_t x = 0;
    dc->SetTextAlign(TextAlignFor(m_textStyle.alignment, flipped, x));
    // Positive here, so DrawLines goes from the larger y toward the smaller one.
    const int32_t step =
        TruncateToInt(m_textStyle.fontSize / 72.0 * m_textStyle.lineSpacing / 100.0 * DocUnitsPerInch / divisor);
    DrawLines(dc, m_text, x, flipped.top, step, flipped);
}

// ---- Output forwarding -------------------------------------------------------------------------

void CTemplate::DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    // Rebuilt at each export so that the line matches the current text and settings. With an empty
    // text this also drops the former line, and nothing is exported.
    if (m_type == Text)
        CreateContentElement();
    if (!m_deleted && m_content)
        m_content->DrawForExport(view, dc, clip, rasterOp);
}

void CTemplate::AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings)
{
    if (m_type == Text)
        CreateContentElement();
    // Both tests are needed: a text can be filled and still have no line when its layout left the
    // drawable range.
    if (HasContent() && m_content)
        m_content->AppendToCutJob(context1, context2, output, settings);
}

bool CTemplate::DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                              const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit,
                              int32_t smoothing)
{
    if (m_type == Text)
        CreateContentElement();
    if (HasContent() && m_content)
        return m_content->DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
    // False tells the caller that nothing was drawn: the placeholder is empty or its text gave no
    // line.
    return false;
}

// ---- Picking and selection ---------------------------------------------------------------------

bool CTemplate::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (!view)
        return false;
    // Tests the bounds in client pixels, whether or not the placeholder is filled or protected;
    // the selection methods apply the protection.
    IRect r = Normal(view->DocRectToClient(GetBoundRect(false)));
    // A rectangle without width or height could never contain a point, so it grows by 2 pixels on
    // every side: 50 to 50 by 10 to 40 becomes 48 to 52 by 8 to 42.
    if (r.left == r.right || r.top == r.bottom)
        r = Normal({r.left - 2, r.top - 2, r.right + 2, r.bottom + 2});
    // Right and bottom edges are outside, so a point on a shared edge belongs to one of two
    // neighbours only.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void CTemplate::Select(bool selected)
{
    // A request to select a filled, protected placeholder outside the template edit mode ends as a
    // deselection. SelectIfHit and SelectIfInRect test the same three conditions and must stay in
    // step with this one.
    if (!CurrentSettings().TemplateEditMode && HasContent() && m_lock != 0)
        SElem::Select(false);
    else
        SElem::Select(selected);
}

bool CTemplate::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    if (CurrentSettings().TemplateEditMode || !HasContent() || m_lock == 0)
        return SElem::SelectIfHit(view, x, y, extra);
    // Clears a selection that may remain from before the placeholder was locked or the edit mode
    // ended.
    Select(false);
    return false;
}

bool CTemplate::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    if (CurrentSettings().TemplateEditMode || !HasContent() || m_lock == 0)
        return SElem::SelectIfInRect(view, rect);
    Select(false);
    return false;
}

// ---- Text --------------------------------------------------------------------------------------

IRect CTemplate::GetTextExtentRect(ViewMapping* view)
{
    const IRect bounds = GetBoundRect(false);
    // Each case that cannot be measured falls back to the bounds, so the caller gets a rectangle
    // in any event.
    if (m_type != Text || !HasContent() || !view)
        return bounds;
    const IRect units = PlaceRectUnits();
    const IRect client = NormalizedRect(view->DocToClientX(units.left), view->DocToClientY(units.top),
                                        view->DocToClientX(units.right), view->DocToClientY(units.bottom));
    if (TooSmall(client))
        return bounds;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    if (!dc)
        return bounds;
    plat::gdi::FontRecord font = m_textStyle.logFont;
    // Measured without the extra pixel that DrawText adds.
    font.height = ClientFontHeight(view, 0);
    font.width = 0;
    dc->SelectFont(font);
    // Starts with no size at the top left corner, and CalcRect lets DrawText extend it to the text
    // without drawing anything.
    IRect covered{client.left, client.top, client.left, client.top};
    dc->DrawText(m_text, covered,
                 plat::gdi::dt::ExpandTabs | plat::gdi::dt::ExternalLeading | plat::gdi::dt::CalcRect);
    IRect answer = NormalizedRect(view->ClientToDocX(covered.left), view->ClientToDocY(covered.top),
                                  view->ClientToDocX(covered.right), view->ClientToDocY(covered.bottom));
    // The measured rectangle starts at the left edge, so only centred and right-aligned text is
    // shifted. With bounds from 0 to 1000 and text 400 wide, centring shifts by 300 to 300..700,
    // and right alignment by 600 to 600..1000. Both sides move together, which keeps the width.
    int32_t shift = 0;
    if (m_textStyle.alignment == 1)
        shift = (bounds.left + bounds.right) / 2 - (answer.left + answer.right) / 2;
    else if (m_textStyle.alignment == 2)
        shift = bounds.right - answer.right;
    answer.left += shift;
    answer.right += shift;
    return answer;
}

std::unique_ptr<ETextLine> CTemplate::BuildTextLine()
{
    // Leaves before m_content is touched, so an image, drawing or choice keeps its content when
    // asked for a text line.
    if (m_type != Text)
        return nullptr;
    if (m_text.empty()) {
        // A line built from an earlier text would otherwise still be output.
        m_content.reset();
        return nullptr;
    }
    // m_text has one character per break, while a text line expects CR LF.
    const std::string text = WithCrLf(m_text);
    const IRect frame = GetBoundRect(false);
    ViewMapping* view = ActiveViewMapping();
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    // Without an active view the corner stays in document units and the device context is null.
    // The final place does not depend on it, because the line is moved into the frame below.
    const IPoint corner =
        view ? view->DocToClient(IPoint{frame.left, frame.top}) : IPoint{frame.left, frame.top};
    // In inches: 36 points give 0.5.
    const double height = m_textStyle.fontSize / 72.0;

    auto line = std::make_unique<ETextLine>();
    {
        // The font scope lasts only for the layout in SetText and ends before colours and
        // placement are set.
        TextFontScope scope(1, m_textStyle.faceName, m_textStyle.logFont, height);
        line->SetText(text, height, corner.x, corner.y, dc.get(), view, m_textStyle.faceName, 1,
                      m_textStyle.logFont, 1);
    }
    // The letters are filled with the text colour and have no outline, so the pen is null.
    line->SetBrushColor(m_textStyle.textColor, 0);
    line->SetPenStyle(plat::gdi::pen::Null, 0);
    line->SetBrushStyle(plat::gdi::brush::Solid, 0);

    // The text is laid out with the program's current text style: one that would carry its lines
    // out of the drawable range gives no text line (the placeholder still draws its text).
    if (!InDrawableRange(line->m_bounds)) {
        m_content.reset();
        return nullptr;
    }
    // The upper edge of a rectangle is its larger y.
    const IRect laid = line->GetBoundRect(false);
    if (m_textStyle.alignment == 1) {
        const int32_t middle = (frame.left + frame.right) / 2;
        // Moves the top centre of the laid out text to the top centre of the frame: text from 0 to
        // 400 in a frame from 1000 to 2000 goes from 200 to 1500 and covers 1300 to 1700.
        // CenterLines then sets the single lines on that axis.
        line->Move((laid.left + laid.right) / 2, laid.bottom, middle, frame.bottom);
        line->CenterLines(middle, 0);
    } else if (m_textStyle.alignment == 2) {
        line->Move(laid.right, laid.bottom, frame.right, frame.bottom);
        line->AlignLinesRight(frame.right, 0);
    } else {
        line->Move(laid.left, laid.bottom, frame.left, frame.bottom);
        line->AlignLinesLeft(frame.left, 0);
    }
    line->Recalc(1);
    // Checked a second time because moving, aligning and recalculating have changed the bounds
    // since the first check.
    if (!InDrawableRange(line->m_bounds)) {
        m_content.reset();
        return nullptr;
    }
    return line;
}

ETextLine* CTemplate::CreateContentElement()
{
    std::unique_ptr<ETextLine> line = BuildTextLine();
    if (!line)
        return nullptr;
    // The address is taken before the move, since line is empty afterwards. It stays valid only as
    // long as m_content keeps this element.
    ETextLine* made = line.get();
    m_content = std::move(line);
    return made;
}

std::unique_ptr<ETextLine> CTemplate::CreateContentElementCopy()
{
    // The result is handed over without being stored, so the caller may change or delete it
    // freely.
    return BuildTextLine();
}
