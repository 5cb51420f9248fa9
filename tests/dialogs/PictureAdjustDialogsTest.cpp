// The colour configuration dialog with its adjustment chain, and the perspective dialog of a
// picture element.

#include "dialogs/CDlgBmpPerspective.h"
#include "dialogs/CFiltreBitmap.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::BlueOf;
using plat::gdi::Color;
using plat::gdi::GreenOf;
using plat::gdi::MakeColor;
using plat::gdi::RedOf;

// Four columns of distinct colours over `height` rows (a 24-bit picture), or the same through
// a palette at 8 bits.
imaging::Bitmap Stripes(int32_t width, int32_t height, int32_t bits = 24)
{
    // A CreateBitmap failure is recorded with EXPECT, so the helper still returns a picture and
    // the calling test carries on to its own assertions.
    imaging::Bitmap picture;
    const Color colours[] = {MakeColor(200, 40, 40), MakeColor(30, 160, 90), MakeColor(60, 70, 220),
                             MakeColor(128, 128, 128)};
    // The palette is given its full 256 entries although only the first four are used. Each entry
    // is filled in blue, green, red order.
    std::vector<imaging::PaletteEntry> palette(256);
    for (int i = 0; i < 4; ++i)
        palette[i] = {BlueOf(colours[i]), GreenOf(colours[i]), RedOf(colours[i]), 0};
    EXPECT_EQ(imaging::CreateBitmap(picture, width, height, bits, imaging::order::Bgr,
                                    imaging::perspective::TopLeft, bits == 8 ? &palette : nullptr),
              imaging::status::Success);
    // Integer division picks the column: at width 16, x = 5 gives 20 / 16 = 1, the second colour.
    // At width 10 the columns are 3, 2, 3 and 2 pixels wide, so exact quarters need a width
    // divisible by 4.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, colours[x * 4 / width]);
    return picture;
}

// Flattens a picture row by row into colours, so two pictures can be compared with one EXPECT_EQ
// whatever their depth. Sizes are not part of the result: a 4x2 and a 2x4 picture can give equal
// lists.
std::vector<Color> Pixels(const imaging::Bitmap& picture)
{
    std::vector<Color> pixels;
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            pixels.push_back(picture.GetPixelColor(x, y));
    return pixels;
}

// ---- Colour configuration ------------------------------------------------------------------------

class ColourConfiguration : public ::testing::Test {
protected:
    // The image must be set before OnInitDialog. A failed ASSERT here only leaves this helper, not
    // the calling test, which then goes on with a dialog that did not initialise.
    void Open(const imaging::Bitmap& picture, EPicture* regions = nullptr)
    {
        dialog.SetImage(picture, regions);
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    // QSlider announces a change only when the number differs, so setting the position it already
    // has does not count as a move.
    void Slide(CFiltreBitmap::Value value, int position)
    {
        dialog.Item<QSlider>(CFiltreBitmap::SliderIds[value])->setValue(position);
    }
    // The text goes in first and OnEditDone is then called by hand, which makes the moment the
    // dialog takes the value explicit.
    void Type(CFiltreBitmap::Value value, const std::string& text)
    {
        dialog.SetDlgItemText(CFiltreBitmap::EditIds[value], text);
        dialog.OnEditDone(value);
    }
    // The picture through the dialog's chain.
    imaging::Bitmap Adjusted(const imaging::Bitmap& picture)
    {
        // ApplyAdjustments works in place, so the chain runs on a copy and the caller's picture
        // stays available as the reference.
        imaging::Bitmap copy = picture;
        dialog.ApplyAdjustments(copy);
        return copy;
    }

    // Declared before the dialog, the responder is constructed first and destroyed last, so it is
    // there for the dialog's whole lifetime.
    plat::ui::ScriptedResponder messages;
    CFiltreBitmap dialog;
};

TEST_F(ColourConfiguration, NothingTouchedOrEverythingBackAtNeutralLeavesThePicture)
{
    // Both depths are tried because an 8-bit picture carries its colours in a palette, while a
    // 24-bit one holds them in the pixels.
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        const imaging::Bitmap picture = Stripes(16, 4, bits);
        // Each depth needs a dialog that nobody has touched, so a local one is used and the
        // fixture's is kept for the second half of the test.
        CFiltreBitmap fresh;
        fresh.SetImage(picture);
        ASSERT_TRUE(fresh.OnInitDialog());
        imaging::Bitmap target = picture;
        fresh.ApplyToImage(target);
        EXPECT_EQ(Pixels(target), Pixels(picture));
        // Equal pixel colours could also come from a rearranged palette with matching indices, so
        // the palette itself is compared as well.
        EXPECT_EQ(target.palette, picture.palette);
    }
    // A slider moved away and back stays active, and its neutral value changes nothing.
    const imaging::Bitmap picture = Stripes(16, 4);
    Open(picture);
    // Neutral slider positions indexed by Value. The 100 belongs to gamma, whose neutral 1.0 sits
    // at position 100; the others rest at 0.
    const int starts[] = {0, 100, 0, 0};
    for (int v = 0; v < CFiltreBitmap::ValueCount; ++v) {
        const auto value = static_cast<CFiltreBitmap::Value>(v);
        EXPECT_FALSE(dialog.IsActive(value));
        // The detour of 37 steps is needed to produce a real change: setting the slider straight
        // to its starting position would move nothing and leave the value inactive.
        Slide(value, starts[v] + 37);
        Slide(value, starts[v]);
        EXPECT_TRUE(dialog.IsActive(value)) << v;
    }
    // All four values are active by now, so this runs every stage of the chain at neutral, unlike
    // the untouched dialog above where no value was active.
    EXPECT_EQ(Pixels(Adjusted(picture)), Pixels(picture));
}

// Checks directions rather than exact levels, so the formulas may change as long as each value
// still pushes its own measure up or down.
TEST_F(ColourConfiguration, EachValueMovesThePictureItsOwnWay)
{
    // One value at a time, at a slider position, and a measure of the picture that must grow.
    const auto spread = [](const imaging::Bitmap& p) { // of the red stripe's channels
        // The red stripe is (200, 40, 40), so its spread starts at 200 - 40 = 160 and has room to
        // go both ways.
        const Color c = p.GetPixelColor(0, 0);
        return std::max({RedOf(c), GreenOf(c), BlueOf(c)}) - std::min({RedOf(c), GreenOf(c), BlueOf(c)});
    };
    const auto sum = [](const imaging::Bitmap& p) {
        int total = 0;
        for (Color c : Pixels(p))
            total += RedOf(c) + GreenOf(c) + BlueOf(c);
        return total;
    };
    // Contrast pushes levels away from 128 or pulls them towards it. The grey stripe is exactly
    // 128 and adds 0 before any change.
    const auto distanceFromMiddle = [](const imaging::Bitmap& p) {
        int total = 0;
        for (Color c : Pixels(p))
            total += std::abs(RedOf(c) - 128) + std::abs(GreenOf(c) - 128) + std::abs(BlueOf(c) - 128);
        return total;
    };
    struct Case {
        CFiltreBitmap::Value value;
        // Slider units differ by value: gamma counts hundredths, so 180 is 1.8, while the other
        // three count tenths, so 400 is 40.
        int position;
        std::function<int(const imaging::Bitmap&)> measure;
        int sign; // +1: the measure grows, -1: it falls
    };
    const Case cases[] = {
        {CFiltreBitmap::Saturation, 400, spread, +1},
        {CFiltreBitmap::Saturation, -400, spread, -1},
        {CFiltreBitmap::Gamma, 180, sum, +1},
        {CFiltreBitmap::Gamma, 50, sum, -1},
        {CFiltreBitmap::Contrast, 400, distanceFromMiddle, +1},
        {CFiltreBitmap::Contrast, -400, distanceFromMiddle, -1},
        {CFiltreBitmap::Brightness, 200, sum, +1},
        {CFiltreBitmap::Brightness, -200, sum, -1},
    };
    for (int bits : {24, 8}) {
        const imaging::Bitmap picture = Stripes(16, 2, bits);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits, value " << c.value << " at " << c.position);
            // A new dialog for each case keeps the values from adding up; otherwise a gamma case
            // would also carry the saturation set before it.
            CFiltreBitmap one;
            one.SetImage(picture);
            ASSERT_TRUE(one.OnInitDialog());
            one.Item<QSlider>(CFiltreBitmap::SliderIds[c.value])->setValue(c.position);
            imaging::Bitmap adjusted = picture;
            one.ApplyAdjustments(adjusted);
            EXPECT_EQ(adjusted.width, picture.width);
            // The depth must survive the adjustment: an 8-bit picture has to come back with 8
            // bits, not widened to 24.
            EXPECT_EQ(adjusted.bitsPerPixel, bits);
            // Both measures are strict, so a value that leaves the picture unchanged fails for
            // either sign.
            const int before = c.measure(picture), after = c.measure(adjusted);
            EXPECT_TRUE(c.sign > 0 ? after > before : after < before) << before << " -> " << after;
        }
    }
}

// At the ends of the ranges the result no longer depends on the source colour, or only on which
// side of the middle it lies, so exact colours can be demanded here.
TEST_F(ColourConfiguration, TheEndsOfTheRangesGiveTheirLimitPictures)
{
    const imaging::Bitmap picture = Stripes(16, 2);
    struct Case {
        CFiltreBitmap::Value value;
        std::string text;
        // A predicate that every pixel of the adjusted picture must satisfy, since some limits fix
        // one colour and others only a property, such as equal channels.
        std::function<bool(Color)> holds;
    };
    const Case cases[] = {
        {CFiltreBitmap::Brightness, "100", [](Color c) { return c == MakeColor(255, 255, 255); }},
        {CFiltreBitmap::Brightness, "-100", [](Color c) { return c == MakeColor(0, 0, 0); }},
        // Beyond the slider's range, as only the edit allows: taken as the end.
        {CFiltreBitmap::Brightness, "250", [](Color c) { return c == MakeColor(255, 255, 255); }},
        {CFiltreBitmap::Saturation, "-100",
         [](Color c) { return RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c); }},
        {CFiltreBitmap::Contrast, "-100", [](Color c) { return c == MakeColor(128, 128, 128); }},
        {CFiltreBitmap::Contrast, "100",
         [](Color c) {
             // Full contrast drives each channel separately to 0 or 255, so mixed colours such as
             // (255, 0, 0) are accepted and only levels in between are refused.
             for (int level : {RedOf(c), GreenOf(c), BlueOf(c)})
                 if (level != 0 && level != 255)
                     return false;
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.text);
        CFiltreBitmap one;
        one.SetImage(picture);
        ASSERT_TRUE(one.OnInitDialog());
        // The values go through the edit because it accepts texts such as 250 that the slider
        // cannot represent.
        one.SetDlgItemText(CFiltreBitmap::EditIds[c.value], c.text);
        one.OnEditDone(c.value);
        imaging::Bitmap adjusted = picture;
        one.ApplyAdjustments(adjusted);
        // ASSERT stops at the first wrong pixel instead of reporting up to 32 of them, and
        // std::hex shows its channels byte by byte.
        for (Color pixel : Pixels(adjusted))
            ASSERT_TRUE(c.holds(pixel)) << std::hex << pixel;
    }
}

// All cases share the fixture's dialog, so their order matters: a neutral text leaves a value
// inactive only while that value has not been changed yet.
TEST_F(ColourConfiguration, EditsSetTheirFlagAndSliderUnlessTheyStayNeutral)
{
    Open(Stripes(16, 4));
    struct Case {
        CFiltreBitmap::Value value;
        std::string text;
        bool active;
        int slider;
    };
    // Each neutral text comes before the same value's other text. Gamma 1.5 lands on slider
    // position 150, saturation -12.5 on -125 and brightness 33 on 330; that last value is what the
    // refused text further down must preserve.
    const Case cases[] = {
        {CFiltreBitmap::Gamma, "1", false, 100},      {CFiltreBitmap::Gamma, "1.5", true, 150},
        {CFiltreBitmap::Saturation, "0", false, 0},   {CFiltreBitmap::Saturation, "-12.5", true, -125},
        {CFiltreBitmap::Brightness, "33", true, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(c.value, c.text);
        EXPECT_EQ(dialog.IsActive(c.value), c.active);
        EXPECT_EQ(dialog.Item<QSlider>(CFiltreBitmap::SliderIds[c.value])->value(), c.slider);
    }
    // Back to neutral from an active value keeps the value active (it is applied as neutral).
    Type(CFiltreBitmap::Gamma, "1");
    EXPECT_TRUE(dialog.IsActive(CFiltreBitmap::Gamma));

    // Text that is no number is refused with a message and changes nothing.
    Type(CFiltreBitmap::Brightness, "beaucoup");
    // The accepted texts before this one raised no message, so the count is exactly one, and
    // brightness still holds the 33 typed earlier.
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_DOUBLE_EQ(dialog.GetValue(CFiltreBitmap::Brightness), 33.0);

    // Reset goes further than typing neutral values: it also clears the active flags, which a
    // typed 1 for gamma has just been shown to keep.
    dialog.ClickButton(CFiltreBitmap::IDC_RESET);
    for (int v = 0; v < CFiltreBitmap::ValueCount; ++v)
        EXPECT_FALSE(dialog.IsActive(static_cast<CFiltreBitmap::Value>(v)));
    EXPECT_DOUBLE_EQ(dialog.GetValue(CFiltreBitmap::Gamma), 1.0);
    // Brightness stood at 330, so this shows that reset moves the sliders back along with the
    // values.
    EXPECT_EQ(dialog.Item<QSlider>(CFiltreBitmap::SliderIds[CFiltreBitmap::Brightness])->value(), 0);
}

// Zoom levels run from 0, the whole picture, to 2. Each level halves the width and height of the
// part shown: 80x40, then 40x20, then 20x10.
TEST_F(ColourConfiguration, ClicksZoomAroundTheFirstClickedPointAndBack)
{
    Open(Stripes(80, 40));
    const plat::Rect r = dialog.PreviewRect();
    ASSERT_GT(r.Width(), 0);
    // A landscape picture keeps the area's width.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(dialog.SourceRect(), (plat::Rect{0, 0, 80, 40}));
    // A quarter across and half way down an 80x40 picture is pixel (20, 20). The preview's size in
    // pixels may not divide evenly, hence the tolerance of 1 on the centre.
    dialog.OnPreviewLeftClick({r.left + r.Width() / 4, r.top + r.Height() / 2});
    EXPECT_EQ(dialog.ZoomLevel(), 1);
    const plat::Point c = dialog.ZoomCentre();
    EXPECT_NEAR(c.x, 20, 1);
    EXPECT_NEAR(c.y, 20, 1);
    // Level 1 shows 40x20 pixels, so the rectangle reaches 20 to each side and 10 up and down. A
    // centre of (20, 20) gives {0, 10, 40, 30}.
    EXPECT_EQ(dialog.SourceRect(), (plat::Rect{c.x - 20, c.y - 10, c.x + 20, c.y + 10}));
    // Later clicks keep the first centre and stop at level 2.
    dialog.OnPreviewLeftClick({r.right - 1, r.bottom - 1});
    // Level 2 was already reached by the click before, so this one must change neither the level
    // nor the centre.
    dialog.OnPreviewLeftClick({r.right - 1, r.bottom - 1});
    EXPECT_EQ(dialog.ZoomLevel(), 2);
    EXPECT_EQ(dialog.ZoomCentre(), c);
    EXPECT_EQ(dialog.SourceRect(), (plat::Rect{c.x - 10, c.y - 5, c.x + 10, c.y + 5}));
    // Two right clicks bring level 2 back to 0; the third checks that the level does not drop
    // below 0.
    dialog.OnPreviewRightClick();
    dialog.OnPreviewRightClick();
    dialog.OnPreviewRightClick();
    EXPECT_EQ(dialog.ZoomLevel(), 0);
    // A click beside the picture does not zoom.
    dialog.OnPreviewLeftClick({r.left + 1, r.top - 5});
    EXPECT_EQ(dialog.ZoomLevel(), 0);
}

// Looks at what the widget really paints as well as at the preview bitmap, since the bitmap could
// be up to date while the screen is not.
TEST_F(ColourConfiguration, AZoomShowsThePreviewAsItIsOnceThenItFollowsTheValuesAgain)
{
    // The preview once stayed frozen after a zoom: later moves of the sliders no longer showed.
    Open(Stripes(80, 40));
    QWidget* area = dialog.GetDlgItem(CFiltreBitmap::IDC_PREVIEW);
    ASSERT_NE(area, nullptr);
    const plat::Rect r = dialog.PreviewRect();
    // Zoomed around the first (red) column, the middle of the preview is red.
    dialog.OnPreviewLeftClick({r.left + r.Width() / 8, r.top + r.Height() / 2});
    // The click lies an eighth of the way across, near picture column 10, and the red stripe
    // covers columns 0 to 19. The middle of the zoomed preview therefore stays inside one colour.
    ASSERT_EQ(dialog.ZoomLevel(), 1);
    // QWidget::grab paints the widget at once, so the pixels can be read without an event loop or
    // a visible window.
    QImage shot = area->grab().toImage();
    const QRgb middle = shot.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(MakeColor(qRed(middle), qGreen(middle), qBlue(middle)), MakeColor(200, 40, 40));

    // Taken by value before the slider moves, so there is an independent list to compare with
    // afterwards.
    const std::vector<Color> before = Pixels(dialog.Preview());
    Slide(CFiltreBitmap::Brightness, 500);
    shot = area->grab().toImage();
    EXPECT_NE(Pixels(dialog.Preview()), before);
    const QRgb brighter = shot.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Green is the channel to watch: it starts at 40 in the red stripe and has plenty of room to
    // rise, whereas red at 200 could soon hit its limit.
    EXPECT_GT(qGreen(brighter), 40);
}

// The region makes the dialog work with outlines on top of a palette picture, and both must leave
// the colours as colours.
TEST_F(ColourConfiguration, AnEightBitPictureWithARegionKeepsItsPaletteInThePreview)
{
    const imaging::Bitmap picture = Stripes(16, 8, 8);
    EPicture regions;
    EPath square(2, 2, 10, 6, 1);
    regions.AddChildCopy(square, nullptr);
    // The group is recalculated after its child is added and before the dialog gets it, so its
    // geometry already includes the square.
    regions.Recalc(1);
    Open(picture, &regions);
    EXPECT_TRUE(dialog.HasRegions());
    Slide(CFiltreBitmap::Brightness, 100);
    // Rebuilding explicitly brings the preview up to date without painting the widget.
    dialog.RebuildPreview();
    // The pixel reads below need an allocated bitmap, so the test stops here if there is none.
    ASSERT_TRUE(dialog.Preview().allocated);
    EXPECT_EQ(dialog.Preview().bitsPerPixel, 8);
    const Color shown = dialog.Preview().GetPixelColor(0, 0);
    EXPECT_GT(RedOf(shown), 200); // the red stripe lightened, not a grey index
    // A palette index taken for a grey level would make the channels equal. The original gap is
    // 160, so a margin of 20 leaves room for the brightening.
    EXPECT_GT(RedOf(shown), GreenOf(shown) + 20);
    // OK keeps both pictures for the caller but drops the outlines.
    EXPECT_TRUE(dialog.OnOK());
    // The regions go at OK while the bitmaps stay until FreeImages, so a caller can still read the
    // result and has to release it itself.
    EXPECT_FALSE(dialog.HasRegions());
    EXPECT_TRUE(dialog.Preview().allocated);
    dialog.FreeImages();
    EXPECT_FALSE(dialog.Preview().allocated);
}

// ---- Perspective -------------------------------------------------------------------------------

class Perspective : public ::testing::Test {
protected:
    // The fixture's members are constructed before SetUp runs, so settings_ already exists when
    // the setting is changed, and it is destroyed together with the fixture.
    void SetUp() override { EditSettings().bitmapUndoEnabled = 1; }

    // The default placement is 4000x2000 units, the same 2:1 shape as the 40x20 test pictures, so
    // one pixel covers 100 units each way.
    EBitmap* AddPicture(imaging::Bitmap picture, const IRect& placement = {10000, 10000, 14000, 12000})
    {
        auto element = std::make_unique<EBitmap>();
        // The size has to be read before the next line moves the bitmap away.
        element->m_imageData->imagePixelSize = {picture.width, picture.height};
        element->m_imageData->bitmap = std::move(picture);
        element->SetPlacementRect(placement);
        // The dialog takes only selected pictures, so without this SetBitmap would end up with
        // none.
        element->m_selected = 1;
        // The document takes over ownership below. The plain pointer is fetched before the move
        // and stays usable only as long as the document keeps the element.
        EBitmap* raw = element.get();
        doc.AddElementNoUndo(std::move(element));
        // Clears the flag after the set-up, so a later IsModified can only be due to the dialog.
        doc.SetModifiedFlag(false);
        return raw;
    }
    // Corners are numbered from 0 here and in CornerPoint, clockwise from the top left, but
    // DraggedCorner counts from 1 and keeps 0 for no corner.
    void Drag(CDlgBmpPerspective& dialog, int corner, plat::Point to)
    {
        dialog.OnLButtonDown(dialog.CornerPoint(corner));
        // Checks that the press took hold of the intended corner. Where handles overlap another
        // one may answer, and the drag is then abandoned before it moves the wrong corner.
        ASSERT_EQ(dialog.DraggedCorner(), corner + 1);
        dialog.OnMouseMove(to);
        dialog.OnLButtonUp(to);
    }

    ScopedSettings settings_;
    plat::ui::ScriptedResponder messages;
    SDoc doc;
    // The view receives the document's address, so it is declared after the document and is
    // destroyed before it.
    SView view{&doc};
};

// The cases run in order on one picture, and their lambdas change its flags as they go, so moving
// a case changes what it tests.
TEST_F(Perspective, OnlyASelectedLivePictureIsTaken)
{
    EBitmap* picture = AddPicture(Stripes(40, 20));
    EPath path(0, 0, 100, 100, 1);
    // The path is selected too, so its type is the only thing that can rule it out.
    path.m_selected = 1;
    struct Case {
        const char* what;
        std::function<SElem*()> element;
        bool taken;
    };
    const Case cases[] = {
        {"selected picture", [&] { return picture; }, true},
        {"unselected",
         [&] {
             picture->m_selected = 0;
             return picture;
         },
         false},
        {"deleted",
         [&] {
             // Selected again after the case before, so that the deletion alone is the reason for
             // the refusal.
             picture->m_selected = 1;
             picture->m_deleted = 1;
             return picture;
         },
         false},
        {"a path", [&] { return &path; }, false},
        {"nothing", [] { return nullptr; }, false},
    };
    for (const Case& c : cases) {
        CDlgBmpPerspective dialog(&view);
        dialog.SetBitmap(c.element());
        EXPECT_EQ(dialog.GetBitmap() != nullptr, c.taken) << c.what;
    }
    // Without a picture, OK ends the dialog and changes nothing.
    CDlgBmpPerspective empty(&view);
    // Initialising must succeed even without a picture, and OK must then cope with having nothing
    // to warp.
    ASSERT_TRUE(empty.OnInitDialog());
    EXPECT_TRUE(empty.OnOK());
    EXPECT_EQ(empty.GetResult(), plat::ui::Dialog::IDOK);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Perspective, UntouchedCornersKeepThePixelsAndPlaceAndAddTheRectangleAsRegion)
{
    const imaging::Bitmap original = Stripes(40, 20);
    EBitmap* picture = AddPicture(original);
    // Copied before the dialog runs, because OK may rewrite the element's placement.
    const IRect placement = picture->m_placementRect;
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_FALSE(dialog.WarpedPreview().isNull());
    EXPECT_TRUE(dialog.OnOK());

    // With the corners at the four ends of the picture the warp is the identity, so each pixel
    // must come back exactly, with no resampling.
    EXPECT_EQ(Pixels(picture->m_imageData->bitmap), Pixels(original));
    EXPECT_EQ(picture->m_placementRect, placement);
    ASSERT_EQ(picture->m_regionFlag, 1);
    // ASSERT rather than EXPECT, because the child is fetched by index below.
    ASSERT_EQ(picture->m_regionGroup->GetChildCount(), 1);
    EXPECT_EQ(picture->m_regionGroup->GetBoundRect(false), placement);
    auto* outline = dynamic_cast<EPath*>(picture->m_regionGroup->GetChild(0));
    ASSERT_NE(outline, nullptr);
    // Four corners plus a fifth point that repeats the first and so closes the outline.
    EXPECT_EQ(outline->m_points.size(), 5u);
    EXPECT_EQ(outline->m_points.front(), outline->m_points.back());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(doc.GetUndoMenuText().find("Perspective"), std::string::npos);

    // A second run replaces the region's outline rather than adding one.
    CDlgBmpPerspective again(&view);
    // The picture is still selected and now carries a region, which is the starting state this
    // second run needs.
    again.SetBitmap(picture);
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_TRUE(again.OnOK());
    EXPECT_EQ(picture->m_regionGroup->GetChildCount(), 1);
}

// A handle reaches 3 pixels from its corner in both directions, so a point 3 across and 3 up still
// hits it.
TEST_F(Perspective, HandlesArePickedInCornerOrderWithinTheirSquare)
{
    EBitmap* picture = AddPicture(Stripes(40, 20));
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    const plat::Rect r = dialog.PreviewRect();
    // A landscape picture is fitted by width, a portrait one (below) by height.
    EXPECT_EQ(r.Width(), 2 * r.Height() + (r.Width() % 2));
    const plat::Point bottomRight = dialog.CornerPoint(2);
    struct Case {
        plat::Point at;
        // Counted from 1 as DraggedCorner reports it, with 0 for a press that takes hold of
        // nothing.
        int corner;
    };
    const Case cases[] = {
        {{r.left, r.top}, 1},
        {{r.right + 3, r.top - 3}, 2},
        {{bottomRight.x - 3, bottomRight.y + 3}, 3},
        {{r.left + 2, r.bottom}, 4},
        {{r.left + 4, r.top}, 0},             // one pixel beyond the handle
        {{(r.left + r.right) / 2, r.top}, 0}, // on the picture, away from the handles
        {{r.left - 6, r.top}, 0},             // beyond the preview's margin
    };
    for (const Case& c : cases) {
        dialog.OnLButtonDown(c.at);
        EXPECT_EQ(dialog.DraggedCorner(), c.corner) << c.at.x << ", " << c.at.y;
        dialog.OnLButtonUp(c.at);
        // Releasing must clear the drag even when the press missed, so every case starts with
        // nothing held.
        EXPECT_EQ(dialog.DraggedCorner(), 0);
    }
    // Top-right dragged onto top-left: the earlier corner wins the overlap.
    Drag(dialog, 1, {r.left, r.top});
    // Corners 0 and 1 now share a point, so the press fits both handles and the answer shows which
    // one is tried first.
    dialog.OnLButtonDown({r.left, r.top});
    EXPECT_EQ(dialog.DraggedCorner(), 1);
    dialog.OnLButtonUp({r.left, r.top});

    CDlgBmpPerspective portrait(&view);
    portrait.SetBitmap(AddPicture(Stripes(10, 30)));
    ASSERT_TRUE(portrait.OnInitDialog());
    const plat::Rect p = portrait.PreviewRect();
    // For a 10x30 picture the height is three times the width. One pixel of rounding in the width
    // makes 3 in the height, hence the tolerance.
    EXPECT_NEAR(p.Height(), 3 * p.Width(), 3);
    EXPECT_GT(p.left, 10);
}

TEST_F(Perspective, DraggingPastTheEdgePinsTheCornerToIt)
{
    EBitmap* picture = AddPicture(Stripes(40, 20));
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    const plat::Rect r = dialog.PreviewRect();
    struct Case {
        int corner;
        plat::Point to;
        // The order is the reverse of the usual one: x holds the fraction down the picture and y
        // the fraction across it.
        DPoint expected; // row, column fractions
    };
    // Each case moves a different corner from its original place, so the drags do not disturb one
    // another. The last one goes past the bottom edge only: the row is pinned to 1 while the
    // column keeps its own fraction, with the half computed in whole pixels, for example 100 /
    // 201.
    const Case cases[] = {
        {0, {r.left - 50, r.top - 50}, {0, 0}},
        {1, {r.right + 80, r.bottom + 80}, {1, 1}},
        {3, {r.left + r.Width() / 2, r.bottom + 9}, {1, static_cast<double>(r.Width() / 2) / r.Width()}},
    };
    for (const Case& c : cases) {
        Drag(dialog, c.corner, c.to);
        EXPECT_DOUBLE_EQ(dialog.Corner(c.corner).x, c.expected.x) << c.corner;
        EXPECT_DOUBLE_EQ(dialog.Corner(c.corner).y, c.expected.y) << c.corner;
    }
}

// With the right-hand corners moved to the middle, the quadrilateral's box is half as wide: 40
// pixels become 20, and the placement's right edge goes from 14000 to 12000.
TEST_F(Perspective, TheLeftHalfQuadrilateralSqueezesThePictureIntoItsBox)
{
    EBitmap* picture = AddPicture(Stripes(40, 20));
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    const plat::Rect r = dialog.PreviewRect();
    ASSERT_EQ(r.Width() % 2, 0) << "the half must be an exact fraction";
    const int32_t middle = r.left + r.Width() / 2;
    Drag(dialog, 1, {middle, r.top});
    Drag(dialog, 2, {middle, r.bottom});
    EXPECT_TRUE(dialog.OnOK());

    const imaging::Bitmap& image = picture->m_imageData->bitmap;
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.height, 20);
    // The stored pixel size and the placement must follow the new bitmap; a stale one would make
    // the element draw at the wrong scale.
    EXPECT_EQ(picture->m_imageData->imagePixelSize, (ISize{20, 20}));
    EXPECT_EQ(picture->m_placementRect, (IRect{10000, 10000, 12000, 12000}));
    // All four stripes, each half as wide, in their order.
    const Color first = Stripes(40, 1).GetPixelColor(0, 0);
    const Color last = Stripes(40, 1).GetPixelColor(39, 0);
    for (int32_t y = 0; y < 20; ++y) {
        // The outermost columns must show the first and the last stripe, so the whole picture is
        // squeezed into the box and not cropped at its middle.
        EXPECT_EQ(image.GetPixelColor(0, y), first);
        EXPECT_EQ(image.GetPixelColor(19, y), last);
    }
}

// The first three shapes enclose no proper quadrilateral, and the fourth case has untouched
// corners, so only its depth stands in the way.
TEST_F(Perspective, WhatCannotBeWarpedLeavesTheElementAsItWas)
{
    struct Case {
        const char* what;
        int bits;
        // Corners moved before OK: (corner, fraction of the preview's width, of its height).
        std::vector<std::tuple<int, double, double>> moves;
    };
    // In the second case the top-right corner goes half way down the left edge, so it lies in line
    // with the top-left and bottom-left corners. In the third, each corner is picked up at its own
    // original place, so the drags still find the right handle.
    const Case cases[] = {
        {"two corners on one point", 24, {{1, 0.0, 0.0}}},
        {"three corners on one line", 24, {{1, 0.0, 0.5}}},
        {"everything on one point", 24, {{1, 0.0, 0.0}, {2, 0.0, 0.0}, {3, 0.0, 0.0}}},
        {"a 32-bit picture", 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own document, so the undo text and the modified flag checked at the
        // end cannot come from another case.
        SDoc local;
        SView localView{&local};
        imaging::Bitmap original = Stripes(40, 20);
        if (c.bits == 32) {
            ASSERT_EQ(imaging::ChangeDepth(original, 32, 0, 0), imaging::status::Success);
        }
        auto element = std::make_unique<EBitmap>();
        element->m_imageData->imagePixelSize = {40, 20};
        element->m_imageData->bitmap = original;
        element->SetPlacementRect({0, 0, 4000, 2000});
        element->m_selected = 1;
        EBitmap* picture = element.get();
        local.AddElementNoUndo(std::move(element));
        local.SetModifiedFlag(false);

        CDlgBmpPerspective dialog(&localView);
        dialog.SetBitmap(picture);
        ASSERT_TRUE(dialog.OnInitDialog());
        const plat::Rect r = dialog.PreviewRect();
        // The fractions are turned into whole pixels by truncation. The 32-bit case has no moves,
        // so the loop does nothing for it.
        for (const auto& [corner, fx, fy] : c.moves)
            Drag(dialog, corner,
                 {r.left + static_cast<int32_t>(r.Width() * fx),
                  r.top + static_cast<int32_t>(r.Height() * fy)});
        dialog.GetDlgItem(CDlgBmpPerspective::IDC_FRAME)->grab(); // paints the preview
        // OK still closes the dialog normally; the refusal shows only in the element and the
        // document staying unchanged.
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
        EXPECT_EQ(Pixels(picture->m_imageData->bitmap), Pixels(original));
        EXPECT_EQ(picture->m_regionFlag, 0);
        EXPECT_EQ(picture->m_placementRect, (IRect{0, 0, 4000, 2000}));
        // No undo step may be left behind either, or the user could undo an action that did
        // nothing.
        EXPECT_TRUE(local.GetUndoMenuText().empty());
        EXPECT_FALSE(local.IsModified());
    }
}

TEST_F(Perspective, ThePreviewCheckBoxTurnsTheWarpedPreviewOnAndOff)
{
    EBitmap* picture = AddPicture(Stripes(40, 20));
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    ASSERT_TRUE(dialog.OnInitDialog());
    const plat::Rect r = dialog.PreviewRect();
    // The warped preview is on from the start and has the size of the preview rectangle, not of
    // the picture.
    EXPECT_EQ(dialog.WarpedPreview().size(), QSize(r.Width(), r.Height()));
    // The check box state is set first, then the handler is called by hand to act on it.
    dialog.CheckDlgButton(CDlgBmpPerspective::IDC_PREVIEW, false);
    dialog.OnPreviewToggled();
    EXPECT_TRUE(dialog.WarpedPreview().isNull());
    dialog.CheckDlgButton(CDlgBmpPerspective::IDC_PREVIEW, true);
    dialog.OnPreviewToggled();
    EXPECT_FALSE(dialog.WarpedPreview().isNull());
    // Cancel leaves the element alone.
    Drag(dialog, 0, {r.left + r.Width() / 3, r.top});
    dialog.OnCancel();
    // A corner had been moved before the cancel, so OK would have had something to apply here.
    EXPECT_EQ(picture->m_regionFlag, 0);
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDCANCEL);
}

} // namespace
