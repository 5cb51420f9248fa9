// The font dialog's two sample areas: TrueType samples drawn as text, stroke-font samples
// either laid out as a text line and copied in as a picture (full drawing) or read glyph by
// glyph straight from the font file and filled (fast drawing).

#include "fonts/window/CDlgPolice.h"

#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/Bezier.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {

namespace gdi = plat::gdi;

// Windows codes of accented letters and where the fonts whose last code is below 155 keep them.
constexpr std::pair<int32_t, int32_t> OemCodes[] = {
    {162, 155}, {196, 142}, {197, 143}, {198, 146}, {199, 128}, {201, 144}, {207, 139}, {209, 143},
    {210, 149}, {212, 147}, {214, 153}, {220, 154}, {224, 133}, {225, 160}, {226, 131}, {228, 132},
    {229, 134}, {230, 145}, {231, 135}, {232, 138}, {233, 130}, {234, 136}, {235, 137}, {236, 141},
    {238, 140}, {239, 139}, {241, 142}, {242, 149}, {243, 162}, {244, 147}, {246, 148}, {249, 151},
    {250, 163}, {251, 150}, {252, 129}, {255, 152},
};

// LoadStrokeFontHeader accepts a font of 2 to 299 codes; a header that spans 300 codes is refused
// before any table is read.
constexpr int32_t MaxCodes = 299;
// Exclusive limit for one glyph, so a bad offset cannot make DrawStrokeGlyph allocate a huge
// buffer.
constexpr int32_t MaxGlyphWords = 300000;
constexpr int MaxStrokes = 200;
// Points computed per curve, counting the start point, which the stroke already holds; a curve
// therefore adds 19 points.
constexpr int CurveSamples = 20;
const gdi::Color GlyphColour = gdi::MakeColor(1, 1, 1);

// The low byte comes first and the result is signed: bytes 34 12 (hex) give 0x1234, and FF FF
// gives -1.
int16_t Int16At(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Reads `count` little-endian 16-bit words at the byte offset; false on a short read.
bool ReadWords(std::FILE* file, long byteOffset, std::size_t count, std::vector<int16_t>& words)
{
    std::vector<uint8_t> bytes(count * 2);
    if (std::fseek(file, byteOffset, SEEK_SET) != 0)
        return false;
    if (count != 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    words.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        words[i] = Int16At(&bytes[2 * i]);
    return true;
}

plat::Rect GrownBy(plat::Rect r, int d)
{
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

int Width(const plat::Rect& r)
{
    return r.right - r.left;
}

int Height(const plat::Rect& r)
{
    return r.bottom - r.top;
}

} // namespace

// ---- Areas and texts -------------------------------------------------------------------------

void CDlgPolice::ReadSampleAreas()
{
    const auto areaOf = [this](int id) {
        QWidget* frame = GetDlgItem(id);
        if (!frame)
            return plat::Rect{};
        // The right and bottom edges are built from width and height because QRect::right() is
        // left + width - 1. A frame at left 10 with width 100 gives a right edge of 110, where
        // QRect would answer 109.
        const QRect g = frame->geometry();
        return plat::Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    };
    sampleArea1 = areaOf(IDC_SAMPLE1);
    sampleArea2 = areaOf(IDC_SAMPLE2);
}

void CDlgPolice::InvalidateSamples(bool area1, bool area2)
{
    QDialog* window = Window();
    if (!window)
        return;
    if (area1) {
        // The frame's 5-pixel border is left out on each side. The right edge reaches
        // SetViewWidening further, so the strip that the widened view occupies is repainted too.
        const plat::Rect r{sampleArea1.left + 5, sampleArea1.top + 5, sampleArea1.right + SetViewWidening - 5,
                           sampleArea1.bottom - 5};
        window->update(r.left, r.top, Width(r), Height(r));
    }
    if (area2)
        window->update(sampleArea2.left, sampleArea2.top, Width(sampleArea2), Height(sampleArea2));
}

std::string CDlgPolice::GetSampleText() const
{
    // In the set view the text is the whole inclusive range setFirst..setLast, so 'A' to 'Z' gives
    // 26 characters. Otherwise it is the first sample character, or an empty string when there is
    // none.
    if (setView) {
        std::string text;
        for (int c = setFirst; c <= setLast; ++c)
            text += static_cast<char>(c);
        return text;
    }
    return sampleCharacter.substr(0, 1);
}

// Stores the range and its row layout, then switches the set view on if it is off. Pressing
// another set while the view is on just changes the range, without widening the window twice. Any
// button other than the two letter ones selects the digits.
void CDlgPolice::OnCharacterSet(int button)
{
    switch (button) {
    case IDC_UPPER:
        setFirst = 'A', setLast = 'Z', setRows = 3, singleLine = false;
        break;
    case IDC_LOWER:
        setFirst = 'a', setLast = 'z', setRows = 3, singleLine = false;
        break;
    default:
        setFirst = '0', setLast = '9', setRows = 1, singleLine = true;
        break;
    }
    // The fast drawing shows a single character in the first area, so a whole set needs the full
    // drawing. The check box is cleared to match the setting.
    EditSettings().AntialiasFlag = true;
    CheckDlgButton(IDC_FAST_DISPLAY, false);
    if (!setView)
        ToggleCharacterSetView();
    if (QDialog* window = Window()) {
        const plat::Rect r = GrownBy(sampleArea1, 10);
        window->update(r.left, r.top, Width(r), Height(r));
    }
}

// Widens or narrows the three sample controls and the window by the same amount, so two calls
// cancel each other out. The cached sample areas follow the controls and must be read again
// afterwards.
void CDlgPolice::ToggleCharacterSetView()
{
    setView = !setView;
    const int d = setView ? SetViewWidening : -SetViewWidening;
    for (int id : {IDC_SAMPLE1, IDC_SAMPLE_GROUP, IDC_SAMPLE2})
        if (QWidget* control = GetDlgItem(id)) {
            QRect g = control->geometry();
            // setRight moves the right edge and leaves the left one in place, so the control
            // changes its width instead of shifting.
            g.setRight(g.right() + d);
            control->setGeometry(g);
        }
    if (QDialog* window = Window()) {
        // The width is taken before the minimum changes, since raising the minimum can itself
        // resize the window and the step would then be added twice. The minimum is changed before
        // the resize because Qt does not shrink a window below it.
        const int width = std::max(window->width(), window->minimumWidth());
        window->setMinimumWidth(std::max(0, window->minimumWidth() + d));
        window->resize(width + d, window->height());
        window->update();
    }
    ReadSampleAreas();
}

// ---- Painting --------------------------------------------------------------------------------

void CDlgPolice::OnPaint(plat::gdi::DC& dc)
{
    PaintSamples(dc);
}

// Paints the base dialog first, then two white areas, then the sample on top. One of three
// painters is chosen: TrueType for fontKind 0, otherwise the full or the fast stroke drawing
// according to AntialiasFlag.
void CDlgPolice::PaintSamples(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    // A null pen keeps the white rectangles free of an outline.
    const gdi::PenRecord oldPen = dc.SelectPen(gdi::PenRecord{gdi::pen::Null, 0, 0, 0});
    const gdi::BrushRecord oldBrush = dc.SelectBrush(gdi::stock::WhiteBrush());
    for (const plat::Rect& area : {sampleArea1, sampleArea2})
        dc.Rectangle(area);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);

    // The saved state brings the former clip back at RestoreDC. The painters may return early, but
    // they return to this method, so the restore is still reached.
    const int saved = dc.SaveDC();
    gdi::Region clip = gdi::Region::FromRect(sampleArea1);
    // The clip is the union of both areas: a glyph that overflows its own area is cut off at the
    // rest of the dialog.
    clip.Combine(clip, gdi::Region::FromRect(sampleArea2), gdi::rgn::Or);
    dc.SelectClipRgn(&clip);
    if (fontKind == 0)
        PaintTrueTypeSample(dc);
    else if (CurrentSettings().AntialiasFlag)
        PaintFullStrokeSample(dc);
    else
        PaintFastStrokeSample(dc);
    dc.RestoreDC(saved);
}

// Measures the sample at an enlarged size and scales the record so that the text fits the first
// area. With a font height of 60, a text 300 wide and 60 high and an area of 150 by 120, the ratio
// is min(0.5, 2) = 0.5 and the fitted height is 60 * 0.5 / 1.15, cut to 26.
void CDlgPolice::FitTrueTypeSample(plat::gdi::DC& dc, int32_t& fittedHeight, int32_t& fittedWidth) const
{
    gdi::FontRecord font = logFont;
    const int32_t baseHeight = std::max(1, std::abs(font.height));
    // A record of the face's design size measures as it is: scaled down to a few pixels its
    // whole-pixel extents would be far off.
    const int32_t factor = std::max(1, 60 / baseHeight);
    font.height = std::max(1, baseHeight * factor);
    font.width = font.width * factor;
    const gdi::FontRecord previous = dc.SelectFont(font);
    const std::string text = GetSampleText();
    int32_t width = 0, textHeight = 0;
    const std::size_t n = text.size();
    if (setRows == 3 && n >= 3) {
        for (std::size_t row = 0; row < 3; ++row) {
            const plat::Size size = dc.GetTextExtent(text.substr(row * (n / 3), n / 3));
            // The widest row decides the width, because all rows are drawn with one font size.
            width = std::max(width, size.cx);
            textHeight = std::max(textHeight, size.cy);
        }
    } else {
        const plat::Size size = dc.GetTextExtent(text);
        width = size.cx;
        textHeight = size.cy;
    }
    dc.SelectFont(previous);
    // Up to here the height is that of one row, while the letter sets are drawn in three.
    if (setView && !singleLine)
        textHeight *= 3;
    const double ratio = std::min(static_cast<double>(Width(sampleArea1)) / std::max(1, width),
                                  static_cast<double>(Height(sampleArea1)) / std::max(1, textHeight));
    // Dividing by 1.15 leaves the text about 87 percent of the limiting dimension, which is the
    // margin around it.
    fittedHeight = static_cast<int32_t>(font.height * ratio / 1.15);
    fittedWidth = static_cast<int32_t>(font.width * ratio / 1.15);
}

// Draws the fitted character or set in the first area, then the sample line in the second with a
// font sized by that area's height. Both texts are painted transparently over the white from
// PaintSamples.
void CDlgPolice::PaintTrueTypeSample(plat::gdi::DC& dc)
{
    dc.SetTextColor(gdi::MakeColor(0, 0, 0));
    dc.SetBkColor(gdi::MakeColor(255, 255, 255));
    dc.SetBkMode(gdi::bkmode::Transparent);
    int32_t fittedHeight = 1, fittedWidth = 0;
    FitTrueTypeSample(dc, fittedHeight, fittedWidth);
    gdi::FontRecord font = logFont;
    font.height = std::max(1, fittedHeight);
    font.width = fittedWidth > 0 ? fittedWidth : 0;
    const gdi::FontRecord previous = dc.SelectFont(font);
    const std::string text = GetSampleText();
    // Ten digits or a single character stay on one line; the 26 letters go on to the three rows.
    if (singleLine || text.size() < 11) {
        plat::Rect area = sampleArea1;
        dc.DrawText(text, area, gdi::dt::Center | gdi::dt::VCenter | gdi::dt::SingleLine);
    } else {
        // Three rows of a third of the characters each, the last row taking what is left over.
        const std::size_t third = text.size() / 3;
        const int band = Height(sampleArea1) / 3;
        for (std::size_t row = 0; row < 3; ++row) {
            // For 26 letters a third is 8, so the rows start at characters 0, 8 and 16 and hold 8,
            // 8 and 10 characters.
            const std::size_t count = row == 2 ? std::string::npos : third;
            plat::Rect area{sampleArea1.left, sampleArea1.top + 5 + static_cast<int>(row) * band,
                            sampleArea1.right, sampleArea1.top + 5 + static_cast<int>(row + 1) * band};
            dc.DrawText(text.substr(row * third, count), area,
                        gdi::dt::Center | gdi::dt::VCenter | gdi::dt::SingleLine);
        }
    }
    font = logFont;
    font.height = std::max(1, Height(sampleArea2) - 5);
    dc.SelectFont(font);
    plat::Rect area2 = sampleArea2;
    area2.left += 5;
    // The last character of sampleText is not drawn here, and the fast stroke drawing stops before
    // it as well. The test for an empty string keeps size() - 1 from wrapping round.
    const std::string line = sampleText.empty() ? std::string() : sampleText.substr(0, sampleText.size() - 1);
    dc.DrawText(line, area2, gdi::dt::Center | gdi::dt::VCenter | gdi::dt::SingleLine | gdi::dt::NoClip);
    // `previous` is the font from before the first selection, so this one call undoes both.
    dc.SelectFont(previous);
}

std::string CDlgPolice::PreviewFontPath() const
{
    return GetFontFolder() + selectedName;
}

// The set view asks for wrapping into rows; a single character and the sample line are drawn
// unwrapped. Without a sample character an "A" stands in.
void CDlgPolice::PaintFullStrokeSample(plat::gdi::DC& dc)
{
    if (setView)
        RenderStrokeSample(dc, GetSampleText(), sampleArea1, true);
    else
        RenderStrokeSample(dc, sampleCharacter.empty() ? std::string("A") : sampleCharacter.substr(0, 1),
                           sampleArea1, false);
    RenderStrokeSample(dc, sampleText, sampleArea2, false);
}

// Loads the font's tables, draws the character and then the line glyph by glyph, and drops the
// tables again. They are thus read anew at each paint and always belong to the font selected at
// that moment.
void CDlgPolice::PaintFastStrokeSample(plat::gdi::DC& dc)
{
    const int loaded = LoadStrokeFontHeader(PreviewFontPath());
    if (loaded == 1)
        plat::ui::ShowMessage(IDS_NO_STROKE_FOLDER, plat::ui::Buttons::Ok);
    // A font that cannot be loaded leaves both areas white. Result 1, an unusable code range, also
    // brings up the message; result 2, an unreadable font or index, does not.
    if (loaded != 0)
        return;
    const std::string path = PreviewFontPath();
    const int first = sampleCharacter.empty() ? 'A' : static_cast<unsigned char>(sampleCharacter[0]);
    DrawStrokeGlyph(dc, first, path, 0, 0);
    const plat::Point origin = dc.GetWindowOrg();
    // The moved window origin applies to the line of text and is put back after the loop.
    dc.SetWindowOrg(origin.x + 5, origin.y);
    // Writing i + 1 < size() stops before the last character and also copes with an empty string.
    // Spaces are skipped, but they keep their index, so AdvanceBefore still leaves room for them.
    for (std::size_t i = 0; i + 1 < sampleText.size(); ++i)
        if (sampleText[i] != ' ')
            DrawStrokeGlyph(dc, static_cast<unsigned char>(sampleText[i]), path, 1, static_cast<int>(i));
    dc.SetWindowOrg(origin.x, origin.y);
    FreeStrokeFontHeader();
}

// ---- Full stroke preview ---------------------------------------------------------------------

void CDlgPolice::RenderStrokeSample(plat::gdi::DC& dc, const std::string& text, const plat::Rect& area,
                                    bool wrap)
{
    // Must come before the settings are changed, as nothing would restore them on this path.
    if (text.empty())
        return;
    const double textHeight = text.size() == 1 ? 5.5 : 1.5;
    const uint32_t penStyle = CurrentSettings().currentPenStyle;
    const uint32_t brushColour = CurrentSettings().currentBrushColour;
    const TextFontChoice font = CurrentTextSettings().CurrentTextFont;
    // The line is laid out with these shared settings changed for the moment. The values saved
    // above are put back at the end of the method, so a return added in between would leave the
    // user's pen, brush and font altered.
    EditSettings().currentPenStyle = gdi::pen::Null;
    EditSettings().currentBrushColour = 0;
    EditTextSettings().CurrentTextFont.name = PreviewFontPath();
    EditTextSettings().CurrentTextFont.kind = 0;

    ETextLine line;
    line.SetText(text, textHeight, 0, 0, &dc, nullptr, PreviewFontPath(), 0, font.record, 1);
    // The lines of a single-line font get a fiftieth of the text's height: the image is scaled
    // down into the area, and a thinner line would break up into dots.
    const bool lines = strokefont::IsSingleLineFont(PreviewFontPath());
    // The fiftieth is 1100 for a single character of height 5.5 and 300 for a text of height 1.5.
    // Outline fonts are filled and get a width of 1.
    line.SetPenWidth(lines ? static_cast<int32_t>(textHeight * 10000.0 / 50.0) : 1, 1);
    line.SetBrushColor(0, 1);
    line.SetBrushStyle(gdi::brush::Solid, 1);
    line.SetPenStyle(gdi::pen::Null, 1);
    line.SetPenColor(0, 1);
    if (wrap && setRows > 0) {
        const IRect box = line.GetBoundRect(false);
        // The width of the unwrapped line divided by the number of rows is the wrapping width: a
        // third of it for letters, all of it for the digits.
        line.WrapAtWidth(nullptr, std::abs(box.right - box.left) / setRows, &dc);
    }
    line.Recalc(0);
    // Measured again, because wrapping changes the box taken above.
    IRect box = line.GetBoundRect(false);
    // The box's sides may come in either order, hence the min and max. The 200 units added on each
    // side keep strokes at the edge inside the image and equal 2 pixels at the scale below.
    const IRect bounds{std::min(box.left, box.right) - 200, std::min(box.top, box.bottom) - 200,
                       std::max(box.left, box.right) + 200, std::max(box.top, box.bottom) + 200};
    // 100 units make one pixel, so bounds 20400 wide give 204 pixels.
    const int32_t pixelsX = static_cast<int32_t>((bounds.right - bounds.left) / 10000.0 * 100.0);
    const int32_t pixelsY = static_cast<int32_t>((bounds.bottom - bounds.top) / 10000.0 * 100.0);
    plat::imaging::Bitmap image;
    if (pixelsX > 0 && pixelsY > 0 &&
        plat::imaging::CreateBitmap(image, pixelsX, pixelsY, 24) == plat::imaging::status::Success) {
        plat::imaging::SetResolution(image, 100, 100);
        plat::imaging::FillBitmap(image, gdi::MakeColor(255, 255, 255));
        line.DrawThumbnail(0, image, nullptr, bounds, 2, 2, 1, 0);
        // One factor for both directions keeps the proportions. An image of 204 by 104 in an area
        // of 150 by 100 gets min(0.735, 0.962) / 1.15 = 0.639, is painted at 130 by 66 and is
        // centred with 10 pixels to the left and 17 above.
        const double factor = std::min(static_cast<double>(Width(area)) / pixelsX,
                                       static_cast<double>(Height(area)) / pixelsY) /
                              1.15;
        const int w = static_cast<int>(pixelsX * factor);
        const int h = static_cast<int>(pixelsY * factor);
        const int x = area.left + (Width(area) - w) / 2;
        const int y = area.top + (Height(area) - h) / 2;
        plat::imaging::Paint(dc, image, nullptr, plat::Rect{x, y, x + w, y + h});
        // The image belongs to this method and is freed in the branch where its creation
        // succeeded.
        plat::imaging::FreeBitmap(image);
    }
    EditSettings().currentPenStyle = penStyle;
    EditSettings().currentBrushColour = brushColour;
    EditTextSettings().CurrentTextFont.name = font.name;
    EditTextSettings().CurrentTextFont.kind = font.kind;
}

// ---- Fast stroke preview ---------------------------------------------------------------------

int CDlgPolice::LoadStrokeFontHeader(const std::string& path)
{
    // Reads the font's first and last code, one width per code and the kerning table, then the
    // glyph offsets from the index file beside it. Returns 0 on success, 1 for an unusable code
    // range and 2 when something cannot be read. The members are filled after the last read, so a
    // failure leaves them empty.
    FreeStrokeFontHeader();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 2;
    std::vector<int16_t> words;
    if (!ReadWords(file, 0, 2, words)) {
        std::fclose(file);
        return 2;
    }
    const int32_t first = std::abs(static_cast<int32_t>(words[0]));
    const int32_t last = std::abs(static_cast<int32_t>(words[1]));
    // Codes 32 to 255 give 224 entries. A last code below the first gives zero or less and is
    // refused with the other bad ranges.
    const int32_t n = last - first + 1;
    if (n < 2 || n > MaxCodes) {
        std::fclose(file);
        return 1;
    }
    std::vector<int16_t> table;
    // Byte 4 is just past the two header words; the widths and the kerning entries are read as one
    // run and split further down.
    const bool read = ReadWords(file, 4, static_cast<std::size_t>(n) + strokefont::KerningEntries, table);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fclose(file);
    if (!read)
        return 2;
    const std::filesystem::path fontPath(path);
    const std::string name = fontPath.filename().string();
    // The four characters of the extension are replaced by the index ending: Helve.vex looks for
    // HelveIND.VEX, in any case.
    const std::string index = FindFileNoCase(
        fontPath.parent_path().string(), name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + "IND.VEX");
    std::FILE* indexFile = index.empty() ? nullptr : std::fopen(index.c_str(), "rb");
    if (!indexFile)
        return 2;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(n) * 4);
    const bool indexRead = std::fread(bytes.data(), 1, bytes.size(), indexFile) == bytes.size();
    std::fclose(indexFile);
    if (!indexRead)
        return 2;
    headerFirst = first;
    headerLast = last;
    widths.assign(table.begin(), table.begin() + n);
    kerning.assign(table.begin() + n, table.end());
    offsets.resize(static_cast<std::size_t>(n));
    // Four bytes, lowest first. The top byte is shifted as unsigned so that its high bit does not
    // overflow an int; FF FF FF FF becomes -1, and DrawStrokeGlyph treats a negative offset as a
    // code without a glyph.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = static_cast<int32_t>(bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                                          (static_cast<uint32_t>(bytes[4 * i + 3]) << 24));
    // Kept in 16-bit words because the glyph offsets count words too. A failed ftell gives -1 and
    // is stored as 0.
    fontFileWords = length > 0 ? length / 2 : 0;
    return 0;
}

// Empty tables are the unloaded state: GlyphWidth then answers 0 and DrawStrokeGlyph draws
// nothing.
void CDlgPolice::FreeStrokeFontHeader()
{
    widths.clear();
    kerning.clear();
    offsets.clear();
    headerFirst = headerLast = 0;
    fontFileWords = 0;
}

// Converts a Windows code by the table and keeps codes that have no entry, so 233 becomes 130 and
// 65 stays 65. Whatever then lies outside first..last becomes 32, the space. For a font ending at
// 140, code 244 maps to 147 and so turns into a space.
int32_t CDlgPolice::OemCode(int32_t code, int32_t first, int32_t last)
{
    for (const auto& [windows, oem] : OemCodes)
        if (windows == code) {
            code = oem;
            break;
        }
    return code < first || code > last ? 32 : code;
}

int16_t CDlgPolice::GlyphWidth(int32_t code) const
{
    if (widths.empty())
        return 0;
    if (headerLast < 155)
        code = OemCode(code, headerFirst, headerLast);
    // Still needed after the conversion, since its fallback 32 lies below the range of a font that
    // starts at, say, 33.
    if (code < headerFirst || code > headerLast)
        return 0;
    // A negative width in the file counts as 0, so it cannot pull the following letters back.
    return std::max<int16_t>(0, widths[static_cast<std::size_t>(code - headerFirst)]);
}

// Sums the widths of the characters before `index` and adds a gap of 1800 units for each. A space
// counts as wide as an M. For "A B" and index 2 the result is the width of A plus that of M plus
// 3600.
int32_t CDlgPolice::AdvanceBefore(int index) const
{
    int32_t advance = 0;
    for (int i = 0; i < index && static_cast<std::size_t>(i) < sampleText.size(); ++i) {
        const int code = static_cast<unsigned char>(sampleText[static_cast<std::size_t>(i)]);
        advance += GlyphWidth(code == ' ' ? 'M' : code);
    }
    return advance + index * 1800;
}

// Reads one glyph from the font file, turns it into polylines and draws it. Mode 0 centres it,
// enlarged, in the first area; mode 1 places it in the second area at the position of character
// `index` of sampleText. Needs the tables from LoadStrokeFontHeader, and leaves silently when the
// glyph is absent or unreadable.
void CDlgPolice::DrawStrokeGlyph(plat::gdi::DC& dc, int32_t code, const std::string& path, int mode,
                                 int index)
{
    if (offsets.empty())
        return;
    if (headerLast < 155)
        code = OemCode(code, headerFirst, headerLast);
    if (code < headerFirst || code > headerLast || code == 32)
        return;
    const std::size_t slot = static_cast<std::size_t>(code - headerFirst);
    const int32_t offset = offsets[slot];
    if (offset < 0)
        return;
    // The glyph runs to the next glyph; codes after it without a glyph have no offset to give,
    // so the next code that has one ends it (the end of the file after the last).
    int64_t end = fontFileWords;
    for (std::size_t next = slot + 1; next < offsets.size(); ++next)
        if (offsets[next] >= 0) {
            end = offsets[next];
            break;
        }
    // With offsets 100, -1 and 250, the first glyph ends at 250 and has 150 words.
    const int64_t count = end - offset;
    if (count <= 0 || count >= MaxGlyphWords)
        return;
    std::vector<int16_t> words;
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return;
        const bool read =
            ReadWords(file, static_cast<long>(offset) * 2, static_cast<std::size_t>(count), words);
        std::fclose(file);
        if (!read)
            return;
    }

    std::vector<std::vector<IPoint>> strokes;
    IPoint current{};
    // Kind 0 starts a stroke, kind 1 adds a straight segment, and the other kinds carry the
    // remaining control points of a curve that begins at `current`. That is why `current` has to
    // follow each point taken.
    strokefont::WalkGlyphWords(words, false, [&](int32_t kind, std::span<const IPoint> points) {
        if (kind == 0) {
            if (strokes.size() < MaxStrokes)
                strokes.push_back({points[0]});
            else
                strokes.emplace_back(); // beyond the limit: the rest of the glyph is dropped
            current = points[0];
            return;
        }
        // Segments before the first start point have no stroke to join. Past the limit, the empty
        // extra stroke makes the size exceed MaxStrokes, which turns this test into the cut-off.
        if (strokes.empty() || strokes.size() > MaxStrokes)
            return;
        std::vector<IPoint>& stroke = strokes.back();
        if (kind == 1) {
            stroke.push_back(points[0]);
        } else {
            // The current point comes first, so two points from the file give three control points
            // and three give four.
            std::array<IPoint, 4> control{current};
            for (std::size_t i = 0; i < points.size(); ++i)
                control[i + 1] = points[i];
            std::array<IPoint, CurveSamples> samples{};
            EvaluateBezierPoints(control.data(), static_cast<int>(points.size()) + 1, samples.data(),
                                 CurveSamples);
            // The first sample is left out because it repeats the stroke's last point.
            stroke.insert(stroke.end(), samples.begin() + 1, samples.end());
        }
        current = points.back();
    });
    // Removes the empty strokes that marked the overflow.
    if (strokes.size() > MaxStrokes)
        strokes.resize(MaxStrokes);
    // The test for closed strokes below calls front() and back(), which need at least one point.
    std::erase_if(strokes, [](const std::vector<IPoint>& s) { return s.empty(); });
    if (strokes.empty())
        return;

    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const auto& stroke : strokes)
        for (const IPoint& p : stroke) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }

    std::vector<plat::Point> points;
    std::vector<int32_t> counts;
    bool allClosed = true;
    const int32_t advance = mode == 1 ? AdvanceBefore(index) : 0;
    // 20000 glyph units fill the height of the second area. At a height of 40 pixels k is 500, so
    // an advance of 10000 units moves the glyph 20 pixels to the right.
    const double k = mode == 1 ? 20000.0 / std::max(1, Height(sampleArea2)) : 0.0;
    // A glyph of 1000 by 2000 units in an area of 150 by 120 gets min(0.15, 0.06) / 1.2 = 0.05 and
    // is drawn 50 by 100 pixels. The lower bound of 1.0 avoids dividing by zero for a purely
    // vertical or horizontal stroke.
    const double scale = mode == 0 ? std::min(Width(sampleArea1) / std::max(1.0, double(maxX - minX)),
                                              Height(sampleArea1) / std::max(1.0, double(maxY - minY))) /
                                         1.2
                                   : 0.0;
    const double centreX = (sampleArea1.left + sampleArea1.right) / 2.0;
    const double centreY = (sampleArea1.top + sampleArea1.bottom) / 2.0;
    for (const auto& stroke : strokes) {
        // One open stroke is enough to have the whole glyph drawn as lines instead of being
        // filled.
        allClosed = allClosed && stroke.front() == stroke.back();
        for (const IPoint& p : stroke) {
            // Glyph y grows upwards and screen y downwards, so y is subtracted in both modes: from
            // the area's bottom edge in mode 1, from its centre in mode 0.
            if (mode == 1)
                points.push_back({static_cast<int32_t>((p.x + advance) / k + sampleArea2.left),
                                  static_cast<int32_t>(sampleArea2.bottom - p.y / k)});
            else
                points.push_back({static_cast<int32_t>(centreX + (p.x - (minX + maxX) / 2.0) * scale),
                                  static_cast<int32_t>(centreY - (p.y - (minY + maxY) / 2.0) * scale)});
        }
        // `points` holds the strokes end to end; these counts tell the drawing calls where each
        // one stops.
        counts.push_back(static_cast<int32_t>(stroke.size()));
    }
    const gdi::PenRecord oldPen = dc.SelectPen(gdi::PenRecord{gdi::pen::Solid, 0, 0, GlyphColour});
    const gdi::BrushRecord oldBrush = dc.SelectBrush(gdi::BrushRecord{gdi::brush::Solid, GlyphColour, 0});
    // The letters of a single-line font are lines, its closed strokes too.
    if (allClosed && !strokefont::IsSingleLineFont(path)) {
        if (counts.size() == 1)
            dc.Polygon(points);
        else
            dc.PolyPolygon(points, counts);
    } else {
        if (counts.size() == 1)
            dc.Polyline(points);
        else
            dc.PolyPolyline(points, counts);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}
