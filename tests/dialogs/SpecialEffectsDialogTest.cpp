// The chained special effects dialog: its preview copies, the effect chain, the sharpen
// bookkeeping, the zoom on the preview and the checks on its values.

#include "dialogs/CEffectsSpeciaux.h"

#include "elements/EPath.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/Refinement.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace img = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;
using plat::ui::Dialog;
using D = CEffectsSpeciaux;

// Red and green are 200 apart in this colour, so a greyed pixel, whose channels are equal, can
// never be taken for it.
const Color DeepRed = MakeColor(220, 20, 20);
const Color DeepBlue = MakeColor(20, 20, 220);

// Top half red, bottom half blue, with a lighter column near the left so that every effect has
// an edge to work on.
img::Bitmap TwoColourPicture(int width, int height, int bits = 24)
{
    img::Bitmap picture;
    // The picture is painted in 24 bits whatever depth is asked for, and converted at the end. An
    // 8-bit picture thus comes from the same pixels as the 24-bit one.
    img::CreateBitmap(picture, width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, x == 2 ? MakeColor(240, 240, 100) : y < height / 2 ? DeepRed : DeepBlue);
    if (bits != 24)
        img::ChangeDepth(picture, bits, 0, 256);
    return picture;
}

// Compares colours through GetPixelColor and not the stored bytes, so pictures that differ in
// depth or in row order can still count as the same.
bool SamePixels(const img::Bitmap& a, const img::Bitmap& b)
{
    // Must come first: the loops run over the size of a and would read outside a smaller b.
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.GetPixelColor(x, y) != b.GetPixelColor(x, y))
                return false;
    return true;
}

// A click on a check box: it turns over, then its handler runs.
void Toggle(D& dialog, int id)
{
    // The order matters, since the handler acts on the new state of the box. It may also turn the
    // box back, as noise reduction does for an 8-bit preview.
    dialog.CheckDlgButton(id, !dialog.IsDlgButtonChecked(id));
    dialog.ClickButton(id);
}

// Grabbing draws the window into a picture without showing it on screen. The fixed format gives
// plain opaque pixels whatever the platform's own format is.
QImage Shot(D& dialog)
{
    return dialog.Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The point is in image pixels, which are the dialog's coordinates at a device pixel ratio of 1,
// and must lie inside the picture. The colour is rebuilt by channel to be comparable with
// MakeColor values.
Color ShotAt(const QImage& shot, plat::Point p)
{
    const QRgb c = shot.pixel(p.x, p.y);
    return MakeColor(qRed(c), qGreen(c), qBlue(c));
}

class SpecialEffectsDialog : public ::testing::Test {
protected:
    plat::ui::ScriptedResponder messages;
};

TEST_F(SpecialEffectsDialog, KeepsIndependentBottomFirstCopiesAndOutlineClones)
{
    D dialog;
    EPath outline;
    img::Bitmap empty;
    // Without a picture the outline is not kept either, so the region count stays 0 although one
    // was passed.
    dialog.SetImage(empty, {&outline});
    EXPECT_FALSE(dialog.BasePicture().allocated);
    EXPECT_EQ(dialog.RegionCount(), 0u);

    img::Bitmap picture = TwoColourPicture(12, 8);
    // The same outline passed twice gives two regions; repeated pointers are not merged.
    dialog.SetImage(picture, {&outline, &outline});
    EXPECT_EQ(dialog.RegionCount(), 2u);
    for (const img::Bitmap* copy : {&dialog.BasePicture(), &dialog.PreviewPicture()}) {
        EXPECT_EQ(copy->viewPerspective, img::perspective::BottomLeft);
        // The copies are marked as bottom first, yet GetPixelColor still finds each pixel at the
        // same x and y as in the caller's picture.
        EXPECT_TRUE(SamePixels(*copy, picture));
    }
    // Changing the caller's picture leaves the copies alone.
    img::FillBitmap(picture, DeepBlue);
    // Row 0 belongs to the red half. Had the copy shared its pixels with the caller's picture,
    // this would now be blue.
    EXPECT_EQ(dialog.BasePicture().GetPixelColor(5, 0), DeepRed);

    dialog.FreeImages();
    EXPECT_FALSE(dialog.BasePicture().allocated);
    EXPECT_FALSE(dialog.PreviewPicture().allocated);
    EXPECT_EQ(dialog.RegionCount(), 0u);
}

TEST_F(SpecialEffectsDialog, EachEffectAloneKeepsTheSizeAndOnlyItsOwnSettingIsNeutral)
{
    struct Case {
        const char* name;
        std::function<void(D&)> set;
        // Whether at least one pixel must differ afterwards.
        bool changes;
    };
    // An effect runs only when its switch is on; a changed depth or size alone does nothing. With
    // the switch on, depth 0 for emboss and size 1 for oil paint are the neutral values. The plain
    // cases use the dialog's defaults, a depth of 500 and sizes of 4.
    const Case cases[] = {
        {"nothing on", [](D&) {}, false},
        {"settings without their switch",
         [](D& d) {
             d.embossDepth = 900;
             d.oilSize = 9;
             d.noiseSize = 7;
         },
         false},
        {"emboss at depth 0",
         [](D& d) {
             d.emboss = 1;
             d.embossDepth = 0;
         },
         false},
        {"emboss", [](D& d) { d.emboss = 1; }, true},
        {"oil paint of size 1",
         [](D& d) {
             d.oil = 1;
             d.oilSize = 1;
         },
         false},
        {"oil paint", [](D& d) { d.oil = 1; }, true},
        {"noise reduction", [](D& d) { d.noise = 1; }, true},
        {"contrast", [](D& d) { d.contrast = 1; }, true},
        {"grey", [](D& d) { d.grey = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D dialog;
        c.set(dialog);
        const img::Bitmap original = TwoColourPicture(16, 12);
        img::Bitmap picture = original;
        // Works in place, so the untouched original is kept for the comparison.
        dialog.ApplyToImage(picture);
        EXPECT_EQ(picture.width, 16);
        EXPECT_EQ(picture.height, 12);
        EXPECT_EQ(!SamePixels(picture, original), c.changes);
    }
}

TEST_F(SpecialEffectsDialog, GreyComesLastSoTheOtherEffectsWorkInColour)
{
    D dialog;
    dialog.contrast = 1;
    dialog.grey = 1;
    img::Bitmap picture = TwoColourPicture(16, 12);
    dialog.ApplyEffects(picture);
    // Greying leaves an 8-bit picture, although the effects received one of 24 bits.
    EXPECT_EQ(picture.bitsPerPixel, 8);
    EXPECT_TRUE(img::IsGrey(picture));
    // Equalised in colour, the blue keeps a little brightness once greyed; greyed first and
    // equalised after, it would have become black.
    uint32_t counts[256] = {};
    // In a grey picture the channels are equal, so the red one stands for brightness, and
    // counts[0] is the number of black pixels.
    img::Histogram(picture, img::channel::Red, counts);
    EXPECT_EQ(counts[0], 0u);
    img::Bitmap greyFirst = TwoColourPicture(16, 12);
    img::ConvertToGrey(greyFirst, 8);
    // The reverse order done by hand, as a contrast: it shows that the absence of black above
    // really depends on greying last.
    img::EqualizeHistogram(greyFirst, img::equalize::Intensity);
    img::Histogram(greyFirst, img::channel::Red, counts);
    EXPECT_GT(counts[0], 0u);
}

TEST_F(SpecialEffectsDialog, NoiseReductionNeedsMoreThanEightBits)
{
    // Refused at the check box for a palette preview...
    D dialog;
    dialog.SetImage(TwoColourPicture(16, 12, 8));
    ASSERT_TRUE(dialog.OnInitDialog());
    Toggle(dialog, D::IDC_NOISE);
    // Toggle ticked the box, so finding it clear means the handler itself turned it back.
    EXPECT_FALSE(dialog.IsDlgButtonChecked(D::IDC_NOISE));
    EXPECT_EQ(dialog.noise, 0);
    // ...and skipped on a palette picture even when switched on.
    dialog.noise = 1;
    // The fields are set directly here, past the check box, so ApplyEffects has to test the depth
    // of the picture it receives by itself.
    dialog.noiseSize = 5;
    const img::Bitmap original = TwoColourPicture(16, 12, 8);
    img::Bitmap picture = original;
    dialog.ApplyEffects(picture);
    EXPECT_TRUE(SamePixels(picture, original));

    // The same click with a 24-bit preview is accepted, so the refusal above comes from the depth
    // alone.
    D colour;
    colour.SetImage(TwoColourPicture(16, 12));
    ASSERT_TRUE(colour.OnInitDialog());
    Toggle(colour, D::IDC_NOISE);
    EXPECT_EQ(colour.noise, 1);
}

TEST_F(SpecialEffectsDialog, SharpenFollowsTheSliderAndStaysActiveAtZeroOnceMoved)
{
    D dialog;
    dialog.SetImage(TwoColourPicture(16, 12));
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* slider = dialog.Item<QSlider>(D::IDC_SHARPEN_SLIDER);
    ASSERT_NE(slider, nullptr);
    // The slider works in whole tenths: -1000 to 1000 stands for a strength of -100.0 to 100.0.
    EXPECT_EQ(slider->minimum(), -1000);
    EXPECT_EQ(slider->maximum(), 1000);

    // Typing 0 over 0 leaves sharpen off.
    dialog.SetDlgItemText(D::IDC_SHARPEN, "0");
    dialog.OnSharpenKillFocus();
    // Sharpen becomes active through a change of value, and losing the focus with the same value
    // is none.
    EXPECT_FALSE(dialog.SharpenActive());

    slider->setValue(-455);
    // -455 tenths. The field, the edit box and the active mark are all updated within setValue, so
    // no event loop has to run.
    EXPECT_DOUBLE_EQ(dialog.sharpen, -45.5);
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_SHARPEN), "-45.5");
    EXPECT_TRUE(dialog.SharpenActive());
    const img::Bitmap original = TwoColourPicture(16, 12);
    img::Bitmap softened = original;
    dialog.ApplyEffects(softened);
    EXPECT_FALSE(SamePixels(softened, original));

    // A typed value moves the slider; back at 0 sharpen stays on with strength 0.
    dialog.SetDlgItemText(D::IDC_SHARPEN, "12.5");
    dialog.OnSharpenKillFocus();
    // The other direction: 12.5 times 10 puts the slider at 125.
    EXPECT_EQ(slider->value(), 125);
    dialog.SetDlgItemText(D::IDC_SHARPEN, "0");
    dialog.OnSharpenKillFocus();
    EXPECT_EQ(slider->value(), 0);
    // The active mark is kept apart from the value, so 0 after a move differs from the untouched 0
    // at the start of the test.
    EXPECT_TRUE(dialog.SharpenActive());
    img::Bitmap picture = original;
    dialog.ApplyEffects(picture);
    // Active with strength 0 still leaves each pixel as it was.
    EXPECT_TRUE(SamePixels(picture, original));
}

TEST_F(SpecialEffectsDialog, OkRefusesValuesOutOfRangeAndStaysOpen)
{
    struct Case {
        int id;
        const char* text;
        bool accepted;
    };
    // The limits themselves are allowed: 1000 for the depth and -100 for sharpen pass, while 1001,
    // -1, 100.5 and -101 are refused.
    const Case cases[] = {
        {D::IDC_EMBOSS_DEPTH, "1001", false}, {D::IDC_EMBOSS_DEPTH, "-1", false},
        {D::IDC_EMBOSS_DEPTH, "1000", true},  {D::IDC_SHARPEN, "100.5", false},
        {D::IDC_SHARPEN, "-101", false},      {D::IDC_SHARPEN, "-100", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The responder is shared by the cases, so old messages would spoil the count at the end.
        messages.Clear();
        D dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.SetDlgItemText(c.id, c.text);
        EXPECT_EQ(dialog.OnOK(), c.accepted);
        // A refused OK must not leave IDOK as the result, because the dialog is still open.
        EXPECT_EQ(dialog.GetResult() == Dialog::IDOK, c.accepted);
        EXPECT_EQ(messages.Texts().size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(SpecialEffectsDialog, NoiseSizeBelowOneBecomesOneAndResetRestoresEverything)
{
    D dialog;
    dialog.SetImage(TwoColourPicture(40, 20));
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(D::IDC_NOISE_SIZE, "-3");
    dialog.OnNoiseSizeKillFocus();
    // A size that is too small is corrected on leaving the field, not refused: -3 becomes 1, and
    // the text is rewritten to match. No message may appear, which the check further down covers
    // too.
    EXPECT_EQ(dialog.noiseSize, 1);
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_NOISE_SIZE), "1");

    Toggle(dialog, D::IDC_EMBOSS);
    Toggle(dialog, D::IDC_GREY);
    dialog.SetDlgItemText(D::IDC_EMBOSS_DEPTH, "20");
    // The oil-paint size is taken at every key; a partly typed entry waits quietly.
    dialog.SetDlgItemText(D::IDC_OIL_SIZE, "9");
    dialog.SetDlgItemText(D::IDC_OIL_SIZE, "");
    // The empty text is not a number, so the last complete value, 9, stays in force.
    EXPECT_EQ(dialog.oilSize, 9);
    EXPECT_TRUE(messages.Texts().empty());
    dialog.Item<QSlider>(D::IDC_SHARPEN_SLIDER)->setValue(300);
    const plat::Rect r = dialog.PreviewRect();
    dialog.OnLButtonDown({r.left + 3, r.top + 3});
    // The zoom must really be on, or the reset below would have nothing to undo.
    ASSERT_EQ(dialog.ZoomLevel(), 1);

    dialog.ClickButton(D::IDC_RESET);
    EXPECT_EQ(dialog.emboss, 0);
    EXPECT_EQ(dialog.grey, 0);
    EXPECT_EQ(dialog.embossDepth, 500);
    EXPECT_EQ(dialog.oilSize, 4);
    EXPECT_EQ(dialog.noiseSize, 4);
    EXPECT_EQ(dialog.sharpen, 0);
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_EMBOSS_DEPTH), "500");
    EXPECT_EQ(dialog.Item<QSlider>(D::IDC_SHARPEN_SLIDER)->value(), 0);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(D::IDC_EMBOSS));
    // Reset also clears the active mark, which typing 0 or moving the slider back does not do.
    EXPECT_FALSE(dialog.SharpenActive());
    EXPECT_EQ(dialog.ZoomLevel(), 0);
    // Zooming had set this mark; it goes back together with the zoom level.
    EXPECT_FALSE(dialog.KeepsPreview());
}

TEST_F(SpecialEffectsDialog, TwoClicksZoomToAnEighthAroundTheFirstAndAThirdDoesNothing)
{
    D dialog;
    dialog.SetImage(TwoColourPicture(80, 40));
    ASSERT_TRUE(dialog.OnInitDialog());
    // PreviewRect is read only after this, because positions computed from an earlier layout would
    // miss the preview.
    Shot(dialog); // the window takes its final layout when first drawn
    const plat::Rect r = dialog.PreviewRect();
    // A wide picture keeps the area's width and is centred in height.
    ASSERT_GT(r.Width(), r.Height());

    dialog.OnLButtonDown({r.left - 2, r.top + 1}); // outside: ignored
    EXPECT_EQ(dialog.ZoomLevel(), 0);

    // A click near the top right: its row counts from the bottom of the picture.
    const plat::Point click{r.left + r.Width() * 3 / 4, r.top + r.Height() / 8};
    dialog.OnLButtonDown(click);
    const plat::Point centre = dialog.ZoomCentre();
    EXPECT_EQ(centre.x, (click.x - r.left) * 80 / r.Width());
    // With 40 rows, a click an eighth of the way down lies about 5 rows below the top, so counted
    // from the bottom it is row 40 - 5 - 1 = 34. The subtraction of 1 keeps the first row at 39.
    EXPECT_EQ(centre.y, 40 - (click.y - r.top) * 40 / r.Height() - 1);
    EXPECT_GT(centre.y, 30);
    // Level 1 shows half of each side, 40 by 20 pixels. The rectangle is not clipped to the
    // picture: around row 34 it runs from 24 to 44, past the 40 rows there are.
    EXPECT_EQ(dialog.SourceRect(), (plat::Rect{centre.x - 20, centre.y - 10, centre.x + 20, centre.y + 10}));
    EXPECT_TRUE(dialog.KeepsPreview());

    dialog.OnLButtonDown({r.left + 1, r.bottom - 1}); // the centre stays
    EXPECT_EQ(dialog.ZoomLevel(), 2);
    // Level 2 halves each side again, to 20 by 10 pixels, still around the first click although
    // this one was in the opposite corner.
    EXPECT_EQ(dialog.SourceRect(), (plat::Rect{centre.x - 10, centre.y - 5, centre.x + 10, centre.y + 5}));
    dialog.OnLButtonDown(click);
    EXPECT_EQ(dialog.ZoomLevel(), 2);

    // The zoomed preview shows the top (red) half only.
    const QImage shot = Shot(dialog);
    for (plat::Point p :
         {plat::Point{r.left + 2, r.top + 2}, plat::Point{(r.left + r.right) / 2, r.bottom - 3}})
        EXPECT_EQ(ShotAt(shot, p), DeepRed);

    // A right click goes back one level, wherever in the preview it falls.
    dialog.OnRButtonDown({r.left + 1, r.top + 1});
    EXPECT_EQ(dialog.ZoomLevel(), 1);
    dialog.OnRButtonDown({r.left + 1, r.top + 1});
    // The level is already 0 and must not become negative.
    dialog.OnRButtonDown({r.left + 1, r.top + 1});
    EXPECT_EQ(dialog.ZoomLevel(), 0);
}

TEST_F(SpecialEffectsDialog, PreviewShowsTheEffectsInsideTheOutlineOnly)
{
    D dialog;
    // The outline covers the left half, rows counted from the bottom.
    EPath outline;
    // In picture pixels: x from 0 to 40 of 80, over the full height of 40.
    outline.m_points = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    dialog.SetImage(TwoColourPicture(80, 40), {&outline});
    ASSERT_TRUE(dialog.OnInitDialog());
    Shot(dialog); // the window takes its final layout when first drawn
    Toggle(dialog, D::IDC_GREY);
    const plat::Rect r = dialog.PreviewRect();
    const QImage shot = Shot(dialog);
    // The points below are computed from r, so the preview must not have moved when the window was
    // drawn again.
    ASSERT_EQ(dialog.PreviewRect(), r);
    ASSERT_LE(r.right, shot.width());
    // Column 20 in the red half: inside the outline and clear of the light column.
    const Color inside = ShotAt(shot, {r.left + r.Width() / 4, r.top + 3});
    EXPECT_EQ(plat::gdi::RedOf(inside), plat::gdi::GreenOf(inside));
    EXPECT_NE(inside, DeepRed);
    // Outside the outline the preview paints nothing over the dialog.
    EXPECT_NE(ShotAt(shot, {r.left + r.Width() * 3 / 4, r.top + 3}), inside);
    // Column 60 lies outside the outline. It shows neither the greyed nor the original red, so no
    // part of the picture was drawn there.
    EXPECT_NE(ShotAt(shot, {r.left + r.Width() * 3 / 4, r.top + 3}), DeepRed);
    // The sunken frame just outside the preview.
    EXPECT_EQ(ShotAt(shot, {r.left - 1, r.top + 5}), MakeColor(0, 0, 0));
    // The frame is two pixels wide, black next to the preview and grey outside it.
    EXPECT_EQ(ShotAt(shot, {r.left - 2, r.top + 5}), MakeColor(128, 128, 128));
}

TEST_F(SpecialEffectsDialog, CancelFreesThePicturesAndOutlines)
{
    D dialog;
    EPath outline;
    dialog.SetImage(TwoColourPicture(10, 10), {&outline});
    ASSERT_TRUE(dialog.OnInitDialog());
    // The dialog object lives on after Cancel, so its pictures and regions can still be examined.
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_FALSE(dialog.BasePicture().allocated);
    EXPECT_FALSE(dialog.PreviewPicture().allocated);
    EXPECT_EQ(dialog.RegionCount(), 0u);
}

} // namespace
