// The raster export dialog (depth buttons per format, linked resolutions, reset, the profile),
// the picture information dialog, the picture size its values give, and the transparent
// colour dialog (choosing by click and drag, deleting, reset, zoom and scrolling).

#include "colours/window/CListCouleurCtl.h"
#include "dialogs/CDlgChoixTransparent.h"
#include "dialogs/CDlgInfoImage.h"
#include "dialogs/CExportImage.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "view/PictureExport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using plat::gdi::MakeColor;
namespace imaging = plat::imaging;

// The dialog reads its starting values from the application profile's "Settings" section and
// writes them back on OK. Deleting the section on both sides of a test makes each one start from
// the built-in defaults and keeps its values from reaching the next. The fixture holds no dialog,
// because formatCode has to be set on a new object before OnInitDialog runs.
class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override { plat::Profile::Application().DeleteSection("Settings"); }
    void TearDown() override { plat::Profile::Application().DeleteSection("Settings"); }

    // isHidden reports an explicit hide, so it works although the tests never put the dialog on
    // screen; isVisible would also depend on the parent window being shown. The id must belong to
    // an existing item, since the pointer is dereferenced unchecked.
    static bool Shown(const CExportImage& dialog, int id)
    {
        return !dialog.GetDlgItem(id)->isHidden() && dialog.IsItemEnabled(id);
    }
};

TEST_F(ExportDialog, EachFormatShowsItsDepthsAndCompression)
{
    // Written before a dialog is built, so the JPEG slider standing at 40 shows that the stored
    // compression is read. Without the entry the slider would not tell a stored value from a
    // default.
    plat::Profile::Application().WriteInt("Settings", "Type_Comp", 40);
    struct Case {
        int32_t format;
        bool bits1, bits4, bits16, alpha;
        // The captions expected on IDC_BITS_ALPHA and IDC_BITS_8, whose text changes with the
        // format. In "N&&B" the doubled ampersand is how Qt writes a literal one, since a single
        // ampersand marks a shortcut key; text() returns it still doubled.
        const char* sixthText;
        const char* eighthText;
        bool slider, info;
        // -1 means that no position is expected, and the check below is skipped. It goes with the
        // formats whose slider is disabled.
        int32_t sliderValue;
    };
    const Case cases[] = {
        {CExportImage::Jpg, false, false, false, false, "24 + Alpha", "N&&B", true, true, 40},
        {CExportImage::Png, true, true, false, true, "24 + Alpha", "8", false, true, -1},
        {CExportImage::Tif, true, true, true, true, "32", "8", false, true, -1},
        {CExportImage::Bmp, true, true, true, true, "32", "8", false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CExportImage dialog;
        // The format has to be known before OnInitDialog, which sets up the buttons, captions,
        // slider and information button for it.
        dialog.formatCode = c.format;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Shown(dialog, CExportImage::IDC_BITS_1), c.bits1);
        EXPECT_EQ(Shown(dialog, CExportImage::IDC_BITS_4), c.bits4);
        EXPECT_EQ(Shown(dialog, CExportImage::IDC_BITS_16), c.bits16);
        EXPECT_EQ(Shown(dialog, CExportImage::IDC_BITS_ALPHA), c.alpha);
        // The 8-bit button is offered for every format, JPEG included, where only its caption
        // differs. The 24-bit button starts checked for all of them, in step with the bitsPerPixel
        // value of 24 checked at the end of the loop.
        EXPECT_TRUE(Shown(dialog, CExportImage::IDC_BITS_8));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CExportImage::IDC_BITS_24));
        // The caption is compared for JPEG too, although the button is not shown there.
        EXPECT_EQ(dialog.Item<QRadioButton>(CExportImage::IDC_BITS_ALPHA)->text().toStdString(), c.sixthText);
        EXPECT_EQ(dialog.Item<QRadioButton>(CExportImage::IDC_BITS_8)->text().toStdString(), c.eighthText);
        EXPECT_EQ(dialog.IsItemEnabled(CExportImage::IDC_COMPRESSION), c.slider);
        EXPECT_EQ(dialog.IsItemEnabled(CExportImage::IDC_INFO), c.info);
        if (c.sliderValue >= 0) {
            EXPECT_EQ(dialog.Item<QSlider>(CExportImage::IDC_COMPRESSION)->value(), c.sliderValue);
        }
        // The compact dialog hides the file part.
        EXPECT_TRUE(dialog.GetDlgItem(CExportImage::IDC_CHANGE_FILE_NAME)->isHidden());
        EXPECT_EQ(dialog.bitsPerPixel, 24);
    }
}

TEST_F(ExportDialog, DepthButtonsSetDepthAndAlphaByFormat)
{
    struct Case {
        int32_t format;
        // Up to two button ids, clicked in order. A 0 fills the unused place and is skipped by the
        // loop.
        int clicked[2];
        // Depth and alpha are separate results. The same button gives 24 bits with alpha 1 for
        // PNG, but 32 bits with alpha 0 for BMP, so code reading the depth alone cannot tell a PNG
        // with alpha from one without.
        int32_t bits, alpha;
    };
    const Case cases[] = {
        {CExportImage::Png, {CExportImage::IDC_BITS_ALPHA, 0}, 24, 1},
        // Alpha then 24: the export goes without alpha.
        {CExportImage::Png, {CExportImage::IDC_BITS_ALPHA, CExportImage::IDC_BITS_24}, 24, 0},
        {CExportImage::Bmp, {CExportImage::IDC_BITS_ALPHA, 0}, 32, 0},
        {CExportImage::Tif, {CExportImage::IDC_BITS_4, 0}, 4, 0},
        {CExportImage::Jpg, {CExportImage::IDC_BITS_8, 0}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CExportImage dialog;
        dialog.formatCode = c.format;
        ASSERT_TRUE(dialog.OnInitDialog());
        for (int id : c.clicked)
            if (id)
                dialog.ClickButton(id);
        EXPECT_EQ(dialog.bitsPerPixel, c.bits);
        EXPECT_EQ(dialog.alpha, c.alpha);
    }
}

// Each step starts from values that differ from the ones expected next, so an edit or a reset that
// did nothing would fail. Before the reset the fields hold 200 and 72, the link is off, the slider
// is at 90 and the depth is 8.
TEST_F(ExportDialog, LinkedResolutionsFollowEachOtherAndResetKeepsTheDepth)
{
    CExportImage dialog;
    dialog.formatCode = CExportImage::Jpg;
    ASSERT_TRUE(dialog.OnInitDialog());
    // With the "Settings" section empty, the fields show the defaults: a resolution of 150 and a
    // border of 75.
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_X), "150");
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_BORDER_Y), "75");
    // Setting the text runs the same change handling as typing. The link works both ways: 300 in X
    // carries over to Y, then 72 in Y carries back to X.
    dialog.SetDlgItemText(CExportImage::IDC_RESOLUTION_X, "300");
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_Y), "300");
    dialog.SetDlgItemText(CExportImage::IDC_RESOLUTION_Y, "72");
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_X), "72");

    // Only the state of the box is changed, with no click handler run, so the link has to be
    // looked up when a field changes. X then goes to 200 while Y stays at 72.
    dialog.CheckDlgButton(CExportImage::IDC_LINK, false);
    dialog.SetDlgItemText(CExportImage::IDC_RESOLUTION_X, "200");
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_Y), "72");

    // 8 is chosen because 24 is the starting depth; a reset that also restored the depth would be
    // seen in the last check.
    dialog.ClickButton(CExportImage::IDC_BITS_8);
    dialog.Item<QSlider>(CExportImage::IDC_COMPRESSION)->setValue(90);
    dialog.ClickButton(CExportImage::IDC_RESET);
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_X), "150");
    EXPECT_EQ(dialog.GetDlgItemText(CExportImage::IDC_RESOLUTION_Y), "150");
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CExportImage::IDC_LINK));
    // 2 is the compression the reset gives here, where the profile holds no "Type_Comp" entry.
    EXPECT_EQ(dialog.Item<QSlider>(CExportImage::IDC_COMPRESSION)->value(), 2);
    EXPECT_EQ(dialog.bitsPerPixel, 8);
}

TEST_F(ExportDialog, OkWritesTheProfileAndCancelLeavesIt)
{
    plat::Profile& profile = plat::Profile::Application();
    // Cancel has to come first. It is checked by the keys being absent, and the OK pass leaves
    // them all in the profile.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        CExportImage dialog;
        dialog.formatCode = CExportImage::Jpg;
        ASSERT_TRUE(dialog.OnInitDialog());
        // Only X is typed. The link is on by default, so Y must be 200 as well, both in the
        // dialog's field and in the profile.
        dialog.SetDlgItemText(CExportImage::IDC_RESOLUTION_X, "200");
        dialog.SetDlgItemText(CExportImage::IDC_BORDER_X, "5");
        dialog.SetDlgItemText(CExportImage::IDC_BORDER_Y, "6");
        dialog.Item<QSlider>(CExportImage::IDC_COMPRESSION)->setValue(60);
        if (!accept) {
            dialog.OnCancel();
            // -7 is the fallback GetInt returns for a missing key. Getting it back for every key
            // shows that nothing was written, not even a default.
            for (const char* key : {"ResoX", "ResoY", "Ex_XY", "BordX", "BordY", "Type_Comp"})
                EXPECT_EQ(profile.GetInt("Settings", key, -7), -7) << key;
            continue;
        }
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.resolutionY, 200u);
        EXPECT_EQ(dialog.compression, 60);
        // The fallback of 0 differs from each value expected here, so a missing key fails the
        // check.
        EXPECT_EQ(profile.GetInt("Settings", "ResoX", 0), 200);
        EXPECT_EQ(profile.GetInt("Settings", "ResoY", 0), 200);
        EXPECT_EQ(profile.GetInt("Settings", "Ex_XY", 0), 1);
        EXPECT_EQ(profile.GetInt("Settings", "BordX", 0), 5);
        EXPECT_EQ(profile.GetInt("Settings", "BordY", 0), 6);
        EXPECT_EQ(profile.GetInt("Settings", "Type_Comp", 0), 60);
    }
}

TEST(ExportPictureSize, TwoBordersPlusResolutionTimesInchesRoundedDown)
{
    struct Case {
        // Lengths are in ten-thousandths of an inch: 20000 is 2 inches. The pixel counts are
        // 64-bit because a resolution that fits 32 bits can still give a larger result: 10 inches
        // at 4000000000 make 40000000000.
        int64_t width, height;
        uint32_t resolutionX, resolutionY;
        // Borders are in pixels and count once for each side. They are signed, so a negative one
        // can be passed.
        int32_t borderX, borderY;
        int64_t pixelsX, pixelsY;
    };
    // First row: 2 x 150 + 2 x 75 = 450 wide and 1 x 150 + 150 = 300 high. Third row: 1.2345 x 96
    // = 118.5, cut to 118, plus 20 gives 138. In the last row the borders alone would give -10,
    // and the expected size is 0, so a size does not go negative.
    const Case cases[] = {
        {20000, 10000, 150, 150, 75, 75, 450, 300},
        {15, 15, 100, 100, 0, 0, 0, 0}, // 0.15 pixel
        {12345, 10000, 96, 72, 10, 0, 138, 72},
        // Sizes beyond 32 bits stay exact, for the export to refuse them.
        {100000, 100000, 4000000000u, 4000000000u, 0, 0, 40000000000, 40000000000},
        {10000, 10000, 0, 0, -5, -5, 0, 0},
    };
    for (const Case& c : cases) {
        const PictureSize size =
            ExportPictureSize(c.width, c.height, c.resolutionX, c.resolutionY, c.borderX, c.borderY);
        EXPECT_EQ(size.width, c.pixelsX) << c.width;
        EXPECT_EQ(size.height, c.pixelsY) << c.height;
    }
}

TEST(InfoImageDialog, ShowsTheTextsEachFormatHoldsAndGivesThemBack)
{
    struct Case {
        int32_t format;
        bool title, author, description, copyright;
    };
    // Format 1 shows the description alone, 4 hides only the title, and 3 and 0 show all four. An
    // out-of-range number is accepted too: 9 behaves like 4, and -3 shows all four texts as 0
    // does.
    const Case cases[] = {{1, false, false, true, false}, {4, false, true, true, true},
                          {3, true, true, true, true},    {0, true, true, true, true},
                          {9, false, true, true, true}, // clamped to TIF
                          {-3, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CDlgInfoImage dialog(c.format);
        dialog.SetTexts("auteur", "droits", "desc", "titre");
        ASSERT_TRUE(dialog.OnInitDialog());
        const auto visible = [&](int id) { return !dialog.GetDlgItem(id)->isHidden(); };
        EXPECT_EQ(visible(CDlgInfoImage::IDC_TITLE), c.title);
        EXPECT_EQ(visible(CDlgInfoImage::IDC_AUTHOR), c.author);
        EXPECT_EQ(visible(CDlgInfoImage::IDC_DESCRIPTION), c.description);
        EXPECT_EQ(visible(CDlgInfoImage::IDC_COPYRIGHT), c.copyright);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgInfoImage::IDC_DESCRIPTION), "desc");
        // The description is the one text visible for every format, so it is the one edited in
        // each case.
        dialog.SetDlgItemText(CDlgInfoImage::IDC_DESCRIPTION, "autre");
        ASSERT_TRUE(dialog.OnOK());
        std::string author, copyright, description, title;
        // All four arguments are strings in the same order as in SetTexts, so swapping two would
        // still compile; the distinct values reveal it. The three texts not edited must come back
        // unchanged even where their fields are hidden, as for format 1.
        dialog.GetTexts(author, copyright, description, title);
        EXPECT_EQ(author, "auteur");
        EXPECT_EQ(copyright, "droits");
        EXPECT_EQ(description, "autre");
        EXPECT_EQ(title, "titre");
    }
}

// A 40 x 20 picture: the page colour (white) with a red left quarter and a blue right quarter.
class TransparentDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
        // a missing picture or an uninitialised dialog.
        ASSERT_EQ(imaging::CreateBitmap(picture, 40, 20, 24), imaging::status::Success);
        imaging::FillBitmap(picture, White);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x) {
                // The mirrored column 39 - x puts blue in columns 30 to 39 while red fills 0 to 9.
                // Columns 10 to 29 keep the white fill, which is why the fill comes first.
                picture.SetPixelColor(x, y, Red);
                picture.SetPixelColor(39 - x, y, Blue);
            }
        // The picture and its page colour are given before OnInitDialog. The page colour becomes
        // the first chosen colour, so each test starts with white in the list.
        dialog.SetBitmap(picture, White);
        ASSERT_TRUE(dialog.OnInitDialog());
    }

    // The frame point over the picture pixel (x, y) as painted.
    plat::Point Over(int x, int y) const
    {
        const plat::Rect r = dialog.PaintedRect();
        // Aims at the middle of the pixel: (2x + 1) / 80 is (x + 0.5) / 40. Multiplying before
        // dividing keeps the integer result accurate. For a painted width of 80, x = 2 gives 5,
        // the middle of the span from 4 to 6. As it starts from PaintedRect, the point follows
        // zoom and scrolling.
        return {r.left + (2 * x + 1) * r.Width() / 80, r.top + (2 * y + 1) * (r.bottom - r.top) / 40};
    }
    // Keeps the dialog's own order, so comparing the result also checks the order in which colours
    // were added.
    std::vector<plat::gdi::Color> Chosen() const
    {
        std::vector<plat::gdi::Color> colours;
        for (int i = 0; i < dialog.GetColorCount(); ++i)
            colours.push_back(dialog.GetColor(i));
        return colours;
    }
    CListCouleurCtl* List() { return dialog.Item<CListCouleurCtl>(CDlgChoixTransparent::IDC_LIST); }

    static constexpr plat::gdi::Color White = MakeColor(255, 255, 255);
    static constexpr plat::gdi::Color Red = MakeColor(255, 0, 0);
    static constexpr plat::gdi::Color Blue = MakeColor(0, 0, 255);
    imaging::Bitmap picture;
    CDlgChoixTransparent dialog;
};

TEST_F(TransparentDialog, ClicksAndDragsAddEachNewColourOnceOnRelease)
{
    EXPECT_EQ(Chosen(), std::vector<plat::gdi::Color>{White});
    EXPECT_EQ(List()->count(), 1);
    // The page colour shows as transparent in the preview.
    EXPECT_NE(dialog.PreviewImage().pixel(20, 10), qRgb(255, 255, 255));
    EXPECT_EQ(dialog.PreviewImage().pixel(2, 2), qRgb(255, 0, 0));

    // White is in the list from the start, so picking it again must not add a second entry.
    dialog.PickAt(Over(20, 10)); // already chosen
    dialog.OnLButtonUp();
    EXPECT_EQ(Chosen().size(), 1u);

    // A drag from red over white to blue and back to red.
    for (int x : {2, 5, 20, 35, 38, 3})
        dialog.PickAt(Over(x, 10));
    EXPECT_EQ(Chosen().size(), 1u); // nothing before the release
    dialog.OnLButtonUp();
    // Six points were picked but only two entries are added: 2, 5 and 3 are all red, 35 and 38 are
    // blue, and 20 is white, already chosen. New colours follow in the order they were first
    // touched.
    EXPECT_EQ(Chosen(), (std::vector<plat::gdi::Color>{White, Red, Blue}));
    EXPECT_EQ(List()->count(), 3);
    EXPECT_NE(dialog.PreviewImage().pixel(2, 2), qRgb(255, 0, 0));

    // A point outside the painted picture adds nothing.
    dialog.PickAt({-5, -5});
    dialog.OnLButtonUp();
    EXPECT_EQ(Chosen().size(), 3u);
    EXPECT_EQ(dialog.GetColor(7), White); // outside the list: the current colour
}

TEST_F(TransparentDialog, DeleteRemovesSelectedEntriesAndResetEmptiesTheList)
{
    dialog.PickAt(Over(2, 2));
    dialog.PickAt(Over(38, 2));
    dialog.OnLButtonUp();
    ASSERT_EQ(Chosen().size(), 3u);
    // The list now holds white, red and blue at 0, 1 and 2. Selecting the two ends matters: once
    // entry 0 is gone blue moves to index 1, so a removal that kept using the old indexes would
    // miss it.
    List()->item(0)->setSelected(true);
    List()->item(2)->setSelected(true);
    dialog.DeleteSelectedColors();
    EXPECT_EQ(Chosen(), std::vector<plat::gdi::Color>{Red});
    EXPECT_EQ(List()->count(), 1);
    // White is painted again, red stays transparent.
    EXPECT_EQ(dialog.PreviewImage().pixel(20, 10), qRgb(255, 255, 255));
    EXPECT_NE(dialog.PreviewImage().pixel(2, 2), qRgb(255, 0, 0));

    // Reset also drops the page colour the dialog started with, so the result is an empty list and
    // not the initial one.
    dialog.OnReset();
    EXPECT_EQ(dialog.GetColorCount(), 0);
    EXPECT_EQ(List()->count(), 0);
    // An empty list is a valid choice for OK. Accepting lets go of the picture, while the colour
    // count can still be read.
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.GetColorCount(), 0);
    EXPECT_FALSE(dialog.HasPicture());
}

TEST_F(TransparentDialog, ZoomEnablesScrollingWhichStopsAtHalfThePicture)
{
    auto* vertical = dialog.Item<QScrollBar>(CDlgChoixTransparent::IDC_VSCROLL);
    EXPECT_FALSE(vertical->isEnabled());
    const plat::Rect whole = dialog.PaintedRect();
    dialog.Item<QComboBox>(CDlgChoixTransparent::IDC_ZOOM)->setCurrentIndex(2);
    dialog.OnZoomChanged();
    EXPECT_TRUE(vertical->isEnabled());
    // 3x: each side grows by width / 2 - width x 0.3 = 8 (and 4 for the height).
    const plat::Rect zoomed = dialog.PaintedRect();
    // The 40-wide picture gives 20 - 12 = 8 and the 20-high one 10 - 6 = 4, so the painted area
    // grows outwards on both sides of its centre.
    EXPECT_EQ(zoomed.left, whole.left - 8);
    EXPECT_EQ(zoomed.bottom, whole.bottom + 4);

    using Scroll = CDlgChoixTransparent::Scroll;
    // Far more steps than needed, to reach the limit: the offset stops at 10, half the height of
    // 20. Scrolling up makes the offset positive, as the picture moves down.
    for (int i = 0; i < 30; ++i)
        dialog.OnScroll(true, Scroll::LineUp);
    EXPECT_EQ(dialog.Offsets().y, 10);
    // A page step is 10 on both axes. Vertically, two steps go from 10 through 0 to -10;
    // horizontally, two steps reach 20, half the width of 40.
    dialog.OnScroll(true, Scroll::PageDown);
    EXPECT_EQ(dialog.Offsets().y, 0);
    dialog.OnScroll(true, Scroll::PageDown);
    EXPECT_EQ(dialog.Offsets().y, -10);
    dialog.OnScroll(false, Scroll::PageUp);
    EXPECT_EQ(dialog.Offsets().x, 10);
    dialog.OnScroll(false, Scroll::PageUp);
    EXPECT_EQ(dialog.Offsets().x, 20);
    dialog.OnScroll(false, Scroll::ThumbPosition, 25); // thumb was at 0
    // The offset moves against the thumb and by the distance it travelled: 20 - (25 - 0) = -5.
    EXPECT_EQ(dialog.Offsets().x, -5);
    // The zoom growth and the scroll offset add up in the painted rectangle, which is also what
    // Over relies on to find a pixel.
    EXPECT_EQ(dialog.PaintedRect().left, whole.left - 8 - 5);

    dialog.Item<QComboBox>(CDlgChoixTransparent::IDC_ZOOM)->setCurrentIndex(0);
    dialog.OnZoomChanged();
    EXPECT_FALSE(vertical->isEnabled());
}

} // namespace
