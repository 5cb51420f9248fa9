// The text line on paper. The printer's logical units are document units over the print scale;
// small upright TrueType letters without an outline print as text in a printer font, every other
// character from its outline, with the gradient clipped to the glyphs, the underline bars, the
// attached outlines under the letters and, on the production sheet, the size of every line.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "elements/PrintWithValues.h"
#include "elements/SGradient.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <string>

namespace {

namespace gdi = plat::gdi;

inline constexpr int IDS_UNIT_LABEL = 2699;  // "Unité : "
inline constexpr int IDS_WIDTH_LABEL = 2461; // "Lar.:"

// Above this height (inches) a printer font would be coarser than the outline.
constexpr double LargestPrintedTextHeight = 5.0;

// Edges are compared strictly, so boxes that merely touch do not meet: 0..10 and 10..20 give 10 <
// 10, which is false. Both rectangles must be normalized first, as Print does.
bool Meets(const IRect& a, const IRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pen width is divided by the print scale and truncated: width 25 at scale 10 becomes 2, and
// width 5 becomes 0, which GDI still draws one pixel wide.
gdi::PenRecord PrintPen(const CCaractere& c, double scale)
{
    const gdi::PenRecord pen = ETextLine::StrokePenOf(c);
    const int32_t width = TruncateToInt(pen.width / scale);
    return {pen.style, width, width, pen.color};
}

IRect Divided(const IRect& r, double scale)
{
    return {TruncateToInt(r.left / scale), TruncateToInt(r.top / scale), TruncateToInt(r.right / scale),
            TruncateToInt(r.bottom / scale)};
}

} // namespace

// The passes must keep their order: attached outlines, letters, gradient, underline bars, then the
// sizes. Without a gradient the loop paints the letters itself; with one it records them into a
// single GDI path, which afterwards serves as the clip for the fill and as the line to stroke.
void ETextLine::Print(plat::gdi::DC* dc, double scale, const IRect& printed)
{
    if (!dc)
        return;
    // Puts back the font that SelectPrintFont replaced. The handle and the flag are cleared
    // whether or not a font was put back, so a repeated call selects nothing.
    const auto selectBackReplacedFont = [&] {
        if (m_fontHandle != 0 && m_fontHandle != -1 && m_printFontReplaced)
            dc->SelectFont(m_printReplacedFont);
        m_fontHandle = 0;
        m_printFontReplaced = 0;
    };
    selectBackReplacedFont();
    m_fullRedraw = 1;
    const int saved = dc->SaveDC();
    // A zero scale counts as 1, so the divisions by k below stay defined.
    const double k = scale == 0.0 ? 1.0 : scale;
    ViewMapping* view = ActiveViewMapping();

    // The outlines lie under the letters; the inlines drawn over them on screen are not printed.
    FillOutlineLevelsForPrint(view, dc, printed, 0, k);

    const bool gradient = m_gradientFlag == 1;
    if (gradient)
        dc->BeginPath();
    const IRect area = textline::Normalized(printed);
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        // A copy, so what the drawing calls change in it does not reach m_chars.
        CCaractere work = At(i);
        if (!Meets(textline::Normalized(work.m_box), area))
            continue;
        const gdi::PenRecord previousPen = dc->SelectPen(PrintPen(work, k));
        m_brush = {static_cast<uint32_t>(work.m_brushStyle), work.m_brushColor, work.m_hatch};
        // The letters' own fill is switched off here, because the gradient is painted through
        // their shapes after the loop.
        if (gradient) {
            m_brush.style = gdi::brush::Null;
            m_brush.color = gdi::MakeColor(255, 255, 255);
        }
        const gdi::BrushRecord previousBrush = dc->SelectBrush(m_brush);
        if (work.m_fontKind != 0) {
            if (IsDrawableCharacter(work)) {
                // Text output can show a plainly filled letter and no more, so a pen, another
                // brush, a gradient, wireframe mode or a letter that is not upright leads to the
                // outline. So does the size: 4.9 inches may print as text, 5.0 may not.
                const bool asText = work.IsUpright() &&
                                    work.m_penStyle == static_cast<int32_t>(gdi::pen::Null) &&
                                    !CurrentSettings().WireFrameMode &&
                                    work.m_brushStyle == static_cast<int32_t>(gdi::brush::Solid) &&
                                    m_gradientFlag != 1 && GetCharacterScale(work) < LargestPrintedTextHeight;
                if (asText) {
                    SelectPrintFont(dc, work, PrintScale);
                    dc->SetBkMode(gdi::bkmode::Transparent);
                    dc->SetTextColor(work.m_brushColor);
                    // With baseline alignment the y given to TextOut is the baseline and not the
                    // top of the cell. Position and font size are both divided by PrintScale, so
                    // they agree with each other.
                    const uint32_t align = dc->SetTextAlign(gdi::textalign::Baseline);
                    double x = 0.0, y = 0.0;
                    GetCharacterOrigin(work, x, y);
                    const char text = static_cast<char>(static_cast<uint8_t>(work.m_code));
                    dc->TextOut(TruncateToInt(x / PrintScale), TruncateToInt(y / PrintScale),
                                std::string_view(&text, 1));
                    dc->SetTextAlign(align);
                } else {
                    int outlineState = 0;
                    // With a gradient the glyph is being recorded into the path opened before the
                    // loop, so no save and restore is put around it; the mapping mode is then set
                    // back by the explicit call alone.
                    if (!gradient)
                        outlineState = dc->SaveDC();
                    const int previousMode = dc->SetMapMode(gdi::mapmode::Text);
                    SelectCharacterFont(dc, work, 0);
                    RenderTrueTypeGlyph(nullptr, work, dc, i, 1, 0);
                    dc->SetMapMode(previousMode);
                    if (!gradient)
                        dc->RestoreDC(outlineState);
                }
                if (gradient)
                    dc->CloseFigure();
            }
        } else if (IsDrawableCharacter(work)) {
            IRect result;
            RenderStrokeGlyph(result, 1, nullptr, dc, work.m_code, work.m_scaleA, work, i, 1,
                              gradient ? 1 : 0, {0, 0, 100, 100});
        }
        dc->SelectPen(previousPen);
        dc->SelectBrush(previousBrush);
    }
    if (m_fontSelected)
        ReleaseTextFont(dc);
    if (m_chars.size() >= 2)
        Recalc(1);

    if (gradient) {
        dc->EndPath();
        // Saved before the clip is set, so that the restore below lifts it. Under the clip the
        // later stroke would lose the half of its width that falls outside the letters.
        const int clipState = dc->SaveDC();
        dc->SelectClipPath(gdi::rgn::And);
        IRect fill;
        // A gradient rectangle of TrueType text has its vertical axis turned over: top 100 and
        // bottom 300 at scale 10 become -10 and -30, which Normalized then puts in order.
        // SGradient::FlagWord is shared by all gradients, so it is raised for this one drawing and
        // cleared right after.
        const bool trueTypeRect = m_useGradientRect != 0 && m_fontKind != 0;
        if (m_useGradientRect != 0) {
            fill = Divided(m_gradientRect, k);
            if (trueTypeRect) {
                fill.top = TruncateToInt(-m_gradientRect.top / k);
                fill.bottom = TruncateToInt(-m_gradientRect.bottom / k);
                SGradient::FlagWord = 1;
            }
        } else {
            fill = GetPrintBounds(k);
        }
        if (m_gradient)
            m_gradient->Draw(nullptr, dc, textline::Normalized(fill), nullptr);
        if (trueTypeRect)
            SGradient::FlagWord = 0;
        dc->RestoreDC(clipState);
        // The letters form one path and StrokePath takes one pen, so the last character's pen
        // outlines the whole text.
        if (!m_chars.empty()) {
            const gdi::PenRecord previousPen = dc->SelectPen(PrintPen(m_chars.back(), k));
            dc->StrokePath();
            dc->SelectPen(previousPen);
        }
    }

    IRect ignored;
    PrintUnderlines(ignored, k, printed, dc, view, 0, 0);
    selectBackReplacedFont();
    dc->RestoreDC(saved);
    // Printed after the restore, so the sizes use the caller's mapping and colours and not those
    // left by the letters.
    if (PrintWithValues != 0)
        PrintLineDimensions(dc);
}

void ETextLine::SelectPrintFont(plat::gdi::DC* dc, const CCaractere& c, double printScale)
{
    if (!dc)
        return;
    const gdi::FontRecord current = dc->GetFont();
    // The wanted height is worked out from the character's scale and its ascent in thousandths:
    // scale 2 with ascent 800 gives 2.5, and at print scale 10 that is 2.5 * 10000 / 10 = 2500. An
    // ascent of zero leaves the scale as it is.
    double size = GetCharacterScale(c);
    if (c.m_ascent != 0)
        size = size * 1000.0 / c.m_ascent;
    const double h = size * 10000.0 / (printScale > 0.0 ? printScale : 1.0);
    gdi::FontRecord wanted = c.m_logFont;
    // A negative height asks GDI for the height of the letters without the internal leading, and a
    // zero width lets it keep the face's proportions.
    wanted.height = RoundToInt(-h);
    wanted.width = 0;
    wanted.underline = 0;
    wanted.outPrecision = 4;
    // Neighbouring letters of the same font and size go on with the font already selected.
    if (SameFontRecord(current, wanted))
        return;
    if (m_fontSelected || m_fontHandle != 0)
        ReleaseTextFont(dc);
    m_fontSelected = 1;
    m_font = wanted;
    // Print puts this font back at its end. The handle set below is a mere marker: Print tests it
    // against 0 and -1 and never selects it.
    m_printReplacedFont = dc->SelectFont(m_font);
    m_printFontReplaced = 1;
    m_fontHandle = 1;
}

void ETextLine::FillOutlineLevelsForPrint(ViewMapping*, plat::gdi::DC* dc, const IRect&, int32_t pass, double scale)
{
    if (m_chars.empty() || !dc || scale == 0.0)
        return;
    const auto inverse = static_cast<float>(1.0 / scale);
    FillOutlineLevels(nullptr, *dc, pass, gdi::Matrix(inverse, 0.0f, 0.0f, inverse, 0.0f, 0.0f));
}

IRect ETextLine::GetPrintBounds(double scale) const
{
    IRect bounds{0, 0, 0, 0};
    for (const CCaractere& c : m_chars) {
        IRect box = c.m_box;
        // TrueType boxes are turned over vertically before they are joined: top 10 and bottom 40
        // become -10 and -40, in order -40 to -10. The choice is made for each character, as a
        // line may mix both kinds of font.
        if (c.m_fontKind != 0)
            box = textline::Normalized({box.left, -box.top, box.right, -box.bottom});
        bounds = textline::Unite(bounds, box);
    }
    return Divided(bounds, scale == 0.0 ? 1.0 : scale);
}

void ETextLine::PrintLineDimensions(plat::gdi::DC* dc)
{
    if (!dc)
        return;
    // The printer's own default face: an empty record asks for it.
    dc->SelectFont(gdi::FontRecord{});
    const auto number = [](double documentUnits) {
        return FormatNumber(
            InternalToUnit(documentUnits, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit), 2);
    };
    const std::size_t slash = m_fontFile.find_last_of('\\');
    const std::string fontName = slash == std::string::npos ? m_fontFile : m_fontFile.substr(slash + 1);
    const int32_t lines = GetLineCount();
    for (int32_t n = 1; n <= lines; ++n) {
        const int32_t first = GetLineStart(n);
        if (first == -1)
            break;
        double x = 0.0, y = 0.0;
        GetCharacterOrigin(At(first), x, y);
        // Line numbers start at 1 and the rectangles at 0. A line that has no rectangle yet is
        // printed with zero position and size.
        const IRect r = static_cast<std::size_t>(n - 1) < m_lineRects.size()
                            ? m_lineRects[static_cast<std::size_t>(n - 1)]
                            : IRect{0, 0, 0, 0};
        const std::string text =
            "( X: " + number(r.left) + ", Y: " + number(r.top) + ") " + plat::ui::LoadString(IDS_UNIT_LABEL) +
            GetUnitName(CurrentGeometrySettings().MeasureUnit) + " <-- " +
            plat::ui::LoadString(IDS_WIDTH_LABEL) + number(static_cast<double>(r.right) - r.left) +
            "H:" + number(static_cast<double>(r.bottom) - r.top) + " -->";
        // The two texts are set at different offsets from the line's first character, 10 and 70
        // units, to keep them from printing over each other.
        const int32_t px = TruncateToInt(x / PrintScale), py = TruncateToInt(y / PrintScale);
        dc->TextOut(px, py - 10, text);
        dc->TextOut(px, py - 70, fontName);
    }
}
