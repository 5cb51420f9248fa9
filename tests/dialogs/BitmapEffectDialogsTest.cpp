// The oil-paint size dialog with its previews, and the Photo Cut settings dialog.

#include "dialogs/CDlgOilyField.h"
#include "dialogs/CDlgPhotoCut.h"

#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/OilPaint.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"

#include "platform/ui/PumpEvents.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::gdi::MakeColor;
using plat::ui::Dialog;

// Drives both dialogs through their handlers and reads back control texts, results and stored
// settings. For the oil paint the order is SetPreviewBitmap, OnInitDialog, then typing or
// clicking: a typed size is pulled into the range 3 to 30, the labels count on from it, and
// OnLButtonDown on a preview accepts the size its label shows. The accepted size lands in
// resultZone, and ApplyEffect works with it. The photo cut tests enter lengths in a display unit
// and check the thousandths of an inch kept in the application profile, which the fixture clears
// before each test.
std::vector<std::string> Labels(const CDlgOilyField& dialog)
{
    std::vector<std::string> texts;
    // The order of LabelIds is the order of the previews, so an index in this list is also the
    // index that Fitted takes.
    for (int id : CDlgOilyField::LabelIds)
        texts.push_back(dialog.GetDlgItemText(id));
    return texts;
}

plat::Point CentreOf(const plat::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One flat colour is enough, because the callers depend on the size of the picture and not on its
// pixels.
plat::imaging::Bitmap Picture(int width, int height)
{
    plat::imaging::Bitmap picture;
    plat::imaging::CreateBitmap(picture, width, height, 24);
    plat::imaging::FillBitmap(picture, MakeColor(200, 30, 30));
    return picture;
}

class BitmapEffectDialogs : public ::testing::Test {
protected:
    // The profile outlives a dialog, so values stored by one test would be the starting values of
    // the next. With the section gone the dialogs open on their defaults.
    void SetUp() override { plat::Profile::Application().DeleteSection("Preference"); }
    // Collects the texts of message boxes. Each test gets a new fixture object, so the count
    // starts at zero.
    plat::ui::ScriptedResponder messages;
};

TEST_F(BitmapEffectDialogs, OilPaintOpensOnZoneThreeAndAPreviewClickAcceptsItsSize)
{
    CDlgOilyField dialog;
    const auto picture = Picture(40, 30);
    ASSERT_EQ(dialog.SetPreviewBitmap(picture, nullptr), plat::imaging::status::Success);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetDlgItemText(CDlgOilyField::IDC_ZONE), "3");
    EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
    // Previews count from zero: index 3 is the fourth one, whose label reads 6.
    dialog.OnLButtonDown(CentreOf(dialog.Fitted(3)));
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.resultZone, 6);
    EXPECT_FALSE(dialog.HasPreview());
}

// Setting the text is enough to correct the field and renew the labels; no button is pressed.
// After 30 the sizes go on at 4, not at 3, so 28 gives 28, 29, 30, 4, 5.
TEST_F(BitmapEffectDialogs, OilPaintKeepsTheTypedZoneWithinItsRange)
{
    struct Case {
        const char* typed;
        const char* shown;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"50", "30", {"30", "4", "5", "6", "7"}},
        {"1", "3", {"3", "4", "5", "6", "7"}},
        // A negative entry is taken as a very large one.
        {"-5", "30", {"30", "4", "5", "6", "7"}},
        {"12", "12", {"12", "13", "14", "15", "16"}},
        {"28", "28", {"28", "29", "30", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case, so that a size typed earlier cannot influence the labels.
        CDlgOilyField dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.SetDlgItemText(CDlgOilyField::IDC_ZONE, c.typed);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgOilyField::IDC_ZONE), c.shown);
        EXPECT_EQ(Labels(dialog), c.labels);
    }
    // "Réinitialiser" brings back the first sizes.
    CDlgOilyField dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(CDlgOilyField::IDC_ZONE, "17");
    dialog.ClickButton(CDlgOilyField::IDC_RESET);
    EXPECT_EQ(dialog.zone, 3);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgOilyField::IDC_ZONE), "3");
    EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
}

TEST_F(BitmapEffectDialogs, OilPaintAcceptsWhatAWrappedLabelShows)
{
    CDlgOilyField dialog;
    const auto picture = Picture(20, 20);
    dialog.SetPreviewBitmap(picture, nullptr);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(CDlgOilyField::IDC_ZONE, "29");
    // From 29 the labels read 29, 30, 4, 5, 6, so the fifth preview stands for 6. A plain 29 + 4
    // would give 33, a size the user was not shown.
    dialog.OnLButtonDown(CentreOf(dialog.Fitted(4)));
    EXPECT_EQ(dialog.resultZone, 6);
}

TEST_F(BitmapEffectDialogs, PreviewsKeepThePictureProportionsCentredInTheirFrames)
{
    // The frame is 80 by 80 and starts away from the origin, so a lost offset shows. For a picture
    // of 75 by 2 the height is 80 * 2 / 75 = 2 in whole units, and the top is 20 + (80 - 2) / 2 =
    // 59.
    const plat::Rect frame{10, 20, 90, 100};
    struct Case {
        int width, height;
        plat::Rect fitted;
    };
    const Case cases[] = {
        {40, 20, {10, 40, 90, 80}},  // twice as wide: full width, half as high, centred
        {20, 40, {30, 20, 70, 100}}, // twice as high: full height, centred across
        {30, 30, {10, 20, 90, 100}},
        {75, 2, {10, 59, 90, 61}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgOilyField::FitInto(frame, c.width, c.height), c.fitted) << c.width << "x" << c.height;

    CDlgOilyField dialog;
    const auto picture = Picture(60, 30);
    dialog.SetPreviewBitmap(picture, nullptr);
    ASSERT_TRUE(dialog.OnInitDialog());
    for (int k = 0; k < CDlgOilyField::Previews; ++k) {
        EXPECT_EQ(dialog.Fitted(k), CDlgOilyField::FitInto(dialog.Frame(k), 60, 30));
        // Two empty rectangles would also compare equal above, so a real width is required as
        // well.
        EXPECT_GT(dialog.Fitted(k).Width(), 0);
    }
    EXPECT_LE(dialog.Fitted(0).right, dialog.Fitted(1).left) << "previews do not overlap";
}

TEST_F(BitmapEffectDialogs, AClickOnAShownPreviewFindsItWhereTheWindowPutIt)
{
    CDlgOilyField dialog;
    const auto picture = Picture(30, 30);
    dialog.SetPreviewBitmap(picture, nullptr);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.Window()->show();
    // The frame's place is read after the window is shown and pending events have run, since the
    // layout may still move it until then.
    plat::ui::PumpEvents();
    QWidget* frame = dialog.GetDlgItem(CDlgOilyField::FrameIds[2]);
    // The handler takes window coordinates, while the centre is relative to the frame widget.
    const QPoint centre = frame->mapTo(dialog.Window(), frame->rect().center());
    dialog.OnLButtonDown({centre.x(), centre.y()});
    EXPECT_EQ(dialog.resultZone, 5);
}

TEST_F(BitmapEffectDialogs, OilPaintCancelFreesItsCopiesAndKeepsTheResult)
{
    CDlgOilyField dialog;
    plat::imaging::Bitmap empty;
    EPath outline;
    std::vector<EPath*> shapes{&outline};
    // An empty picture is turned down as a whole: the outline passed with it is not kept either.
    EXPECT_EQ(dialog.SetPreviewBitmap(empty, &shapes), 0);
    EXPECT_EQ(dialog.ClipShapeCount(), 0u);
    const auto picture = Picture(10, 10);
    EXPECT_EQ(dialog.SetPreviewBitmap(picture, &shapes), plat::imaging::status::Success);
    EXPECT_EQ(dialog.ClipShapeCount(), 1u);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(CDlgOilyField::IDC_ZONE, "9");
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    // The 9 was typed but not accepted, so resultZone still holds its starting value.
    EXPECT_EQ(dialog.resultZone, 3);
    EXPECT_FALSE(dialog.HasPreview());
    EXPECT_EQ(dialog.ClipShapeCount(), 0u);
}

TEST_F(BitmapEffectDialogs, OilPaintAppliesTheAcceptedSizeToTheWholePicture)
{
    plat::imaging::Bitmap picture;
    plat::imaging::CreateBitmap(picture, 30, 20, 24);
    // Red and green stay within a byte (29 * 8 = 232, 19 * 12 = 228) and blue wraps, which gives
    // the filter varied pixels to work on.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            picture.SetPixelColor(x, y, MakeColor(x * 8, y * 12, (x * y) % 256));
    // The reference is a copy taken first, because ApplyEffect changes the picture in place.
    plat::imaging::Bitmap expected = picture;
    plat::imaging::OilPaint(expected, 7);
    CDlgOilyField dialog;
    // No preview picture is set here: a size can be accepted and applied without one.
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.SetDlgItemText(CDlgOilyField::IDC_ZONE, "7");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.ApplyEffect(picture), plat::imaging::status::Success);
    EXPECT_EQ(picture.data, expected.data);
}

TEST_F(BitmapEffectDialogs, PhotoCutShowsDefaultsInTheDisplayUnitAndStoresThemBack)
{
    {
        CDlgPhotoCut dialog(0); // centimetres
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.GetDlgItemText(CDlgPhotoCut::IDC_LINES), "60");
        // Ten thousandths of an inch are 0.01 * 2.54 = 0.0254 cm, and the 500 of the thickness are
        // 1.27 cm.
        EXPECT_EQ(dialog.GetDlgItemText(CDlgPhotoCut::IDC_MIN_BLACK), "0.0254");
        EXPECT_EQ(dialog.GetDlgItemText(CDlgPhotoCut::IDC_MIN_WHITE), "0.0254");
        EXPECT_EQ(dialog.GetDlgItemText(CDlgPhotoCut::IDC_THICKNESS), "1.27");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgPhotoCut::IDC_BAND_LEFT));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(CDlgPhotoCut::IDC_BAND_RIGHT));
        ASSERT_TRUE(dialog.OnOK());
    }
    const plat::Profile& profile = plat::Profile::Application();
    // The fallback 0 differs from each value expected here, so a key that was not written fails
    // the check.
    EXPECT_EQ(profile.GetInt("Preference", "NbLine_PC", 0), 60);
    EXPECT_EQ(profile.GetInt("Preference", "MinBlack", 0), 10);
    EXPECT_EQ(profile.GetInt("Preference", "MinWhite", 0), 10);
    EXPECT_EQ(profile.GetInt("Preference", "OffSide", 0), 500);
    EXPECT_EQ(profile.GetInt("Preference", "SideCut", 0), 1);
}

TEST_F(BitmapEffectDialogs, PhotoCutTruncatesLengthsAndKeepsTheBandSide)
{
    {
        CDlgPhotoCut dialog(1); // inches
        ASSERT_TRUE(dialog.OnInitDialog());
        // 0.0126 inch is 12.6 thousandths and is stored as 12; 0.0199 is 19.9 and is stored as 19.
        // Rounding would give 13 and 20.
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_MIN_BLACK, "0.0126");
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_MIN_WHITE, "0.0199");
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_THICKNESS, "0.75");
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_LINES, "120");
        dialog.CheckRadioButton(CDlgPhotoCut::IDC_BAND_LEFT, CDlgPhotoCut::IDC_BAND_RIGHT,
                                CDlgPhotoCut::IDC_BAND_RIGHT);
        ASSERT_TRUE(dialog.OnOK());
    }
    const plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetInt("Preference", "MinBlack", 0), 12);
    EXPECT_EQ(profile.GetInt("Preference", "MinWhite", 0), 19);
    EXPECT_EQ(profile.GetInt("Preference", "OffSide", 0), 750);
    EXPECT_EQ(profile.GetInt("Preference", "NbLine_PC", 0), 120);
    // The right side is stored as 0, so the fallback is 1 to tell a written 0 from an absent key.
    EXPECT_EQ(profile.GetInt("Preference", "SideCut", 1), 0);
    {
        // A second dialog starts from what the first one stored: 750 comes back as 0.75.
        CDlgPhotoCut dialog(1);
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgPhotoCut::IDC_BAND_RIGHT));
        EXPECT_EQ(dialog.GetDlgItemText(CDlgPhotoCut::IDC_THICKNESS), "0.75");
        // Cancel writes nothing; a length that is not a number keeps the dialog open.
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_THICKNESS, "épais");
        EXPECT_FALSE(dialog.OnOK());
        EXPECT_EQ(messages.Texts().size(), 1u);
        // The dialog goes on after the refusal, and the 7 entered now is dropped by the cancel, so
        // the profile keeps 120.
        dialog.SetDlgItemText(CDlgPhotoCut::IDC_LINES, "7");
        dialog.OnCancel();
    }
    EXPECT_EQ(profile.GetInt("Preference", "NbLine_PC", 0), 120);
}

} // namespace
