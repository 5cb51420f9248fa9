// The preference sheet: the unit page's live conversions and formats, what OK stores (only the
// pages shown) and what Cancel gives back, and the checks and stores of the other pages.

#include "app/AppSettings.h"
#include "dialogs/CPreferenceSheet.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "tools/ToolList.h"

#include <QComboBox>
#include <QSlider>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr const char* Preference = "Preference";

// The sheet works on shared state: the current settings, the measure unit, ToolOptions and the
// application profile. The fixture fixes a known start for these and puts them back afterwards, so
// that tests can change them freely. The framework builds a new fixture for each test, which also
// gives each one a fresh message record.
class PreferenceSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = {CurrentGeometrySettings().MeasureUnit, CurrentSettings().AntialiasFlag, ToolOptions};
        profile().DeleteSection(Preference);
        profile().DeleteSection("Settings");
        // The baseline the expected texts depend on: inches, three decimals, and no printer page,
        // which would disable the size fields. A test wanting another unit sets it before building
        // the sheet, because the sizes given to the constructor are in the unit in force.
        EditGeometrySettings().MeasureUnit = 1;
        settings_->displayPrecision = 3;
        settings_->usePrinterPage = 0;
    }
    void TearDown() override
    {
        EditSettings().AntialiasFlag = saved_.antialias;
        // ToolOptions is a global that OK on the vectorisation page writes to, so it is copied
        // back by hand.
        ToolOptions = saved_.tools;
        profile().DeleteSection(Preference);
        profile().DeleteSection("Settings");
    }

    static plat::Profile& profile() { return plat::Profile::Application(); }
    // Tells a missing key from one stored with any value, which Read alone cannot do.
    static bool Stored(const char* key) { return profile().Find(Preference, key).has_value(); }
    // The fallback is a value no test expects, so a missing key fails the comparison instead of
    // passing for a stored 0.
    static int32_t Read(const char* key) { return profile().GetInt(Preference, key, -12345); }

    // A unit button pressed as the user does.
    static void PressUnit(CPreference3& page, int button)
    {
        // ClickButton runs the page's handler but does not turn the other buttons off here, so the
        // state is set first: one button on, five off. The handler then finds the new unit. With
        // the two steps swapped it would still see the old one.
        for (int id : {CPreference3::IDC_CM, CPreference3::IDC_INCH, CPreference3::IDC_POINT,
                       CPreference3::IDC_PICA, CPreference3::IDC_PIXEL, CPreference3::IDC_MM})
            page.CheckDlgButton(id, id == button);
        page.ClickButton(button);
    }
    // A format chosen in the list.
    static void ChooseFormat(CPreference3& page, int number)
    {
        // The entry is looked up by its name, so its place in the list need not equal the format
        // number. The handler is then called directly. A failed ASSERT here leaves only this
        // helper, not the calling test.
        auto* list = page.Item<QComboBox>(CPreference3::IDC_FORMAT);
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(list->findText(QString::fromStdString(CPreference3::FormatName(number))));
        page.OnFormatChange();
    }

    // Records the texts of the messages raised and gives the scripted answers, so no test waits
    // for a user. Texts accumulate over a test.
    plat::ui::ScriptedResponder messages;

private:
    struct Saved {
        int unit;
        bool antialias;
        StartToolOptions tools;
    } saved_{};
    ScopedSettings settings_;
    ScopedGeometrySettings geometry_;
};

TEST_F(PreferenceSheet, UnitButtonsConvertTheTypedSizeAndChangeTheUnitAtOnce)
{
    struct Case {
        int fromUnit;
        double width;
        int button;
        int toUnit;
        const char* shown;
    };
    // The units are 0 for centimetres, 1 for inches, 2 for points, 3 for picas and 5 for
    // millimetres. 21 / 2.54 = 8.2677 shows as 8.268; the same width is 595.28 points, shown
    // whole; 8.5 x 6 = 51 picas; 8.5 x 25.4 = 215.9 mm.
    const Case cases[] = {
        {0, 21.0, CPreference3::IDC_INCH, 1, "8.268"},
        {0, 21.0, CPreference3::IDC_POINT, 2, "595"},
        {1, 8.5, CPreference3::IDC_PICA, 3, "51"},
        {1, 8.5, CPreference3::IDC_MM, 5, "215.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EditGeometrySettings().MeasureUnit = c.fromUnit;
        CPreferenceSheet sheet(c.width, 10.0, 0xFFFFFF, 0);
        sheet.SetStartPage(CPreferenceSheet::UnitPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        PressUnit(sheet.m_unit, c.button);
        EXPECT_EQ(sheet.m_unit.GetDlgItemText(CPreference3::IDC_WIDTH), c.shown);
        // The shared unit has changed although OK was not pressed, so Cancel has something to
        // undo.
        EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, c.toUnit);
    }
    // A size never rounds to nothing.
    EditSettings().displayPrecision = 1;
    // One point is 1 / 72 = 0.0139 inch, which one decimal would round to 0.0. The conversion
    // returns 1.0 instead.
    EXPECT_EQ(CPreference3::ConvertLength(1.0, 2, 1), 1.0);
}

TEST_F(PreferenceSheet, FormatsShowTheirSizeInTheUnitAndTypingMakesTheFormatCustom)
{
    EditGeometrySettings().MeasureUnit = 5;
    CPreferenceSheet sheet(100.0, 100.0, 0xFFFFFF, 0);
    sheet.SetStartPage(CPreferenceSheet::UnitPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    CPreference3& page = sheet.m_unit;
    ChooseFormat(page, 1);
    EXPECT_EQ(page.GetDlgItemText(CPreference3::IDC_WIDTH), "215.9");
    EXPECT_EQ(page.GetDlgItemText(CPreference3::IDC_HEIGHT), "279.4");
    // Choosing a format fills both size fields, and the format must survive that: only a change
    // made by the user turns it into the custom one, as the next step does.
    EXPECT_EQ(page.formatNumber, 1);

    page.SetDlgItemText(CPreference3::IDC_WIDTH, "200");
    EXPECT_EQ(page.formatNumber, CPreference3::CustomFormat);
    EXPECT_EQ(page.Item<QComboBox>(CPreference3::IDC_FORMAT)->currentText().toStdString(),
              CPreference3::FormatName(CPreference3::CustomFormat));
    ASSERT_TRUE(sheet.OnOK());
    // The custom format is stored as 0, and the size is stored beside it.
    EXPECT_EQ(Read("PageF"), 0);
    EXPECT_EQ(Read("PageW"), 78740); // 200 mm in ten-thousandths of an inch, truncated
}

TEST_F(PreferenceSheet, FormatNamesMatchWithoutCase)
{
    // Case is ignored throughout, and both "ENSEIGNE" and "sign" are recognised. A name that is
    // not in the list gives 0, the custom format. In the other direction a number out of range,
    // such as 12, gives the name of format 0.
    EXPECT_EQ(CPreference3::FormatFromName("page 8.5 x 14"), 2);
    EXPECT_EQ(CPreference3::FormatFromName("96 x 48 ENSEIGNE"), 7);
    EXPECT_EQ(CPreference3::FormatFromName("48 X 96 sign"), 6);
    EXPECT_EQ(CPreference3::FormatFromName("A4"), 0);
    EXPECT_EQ(CPreference3::FormatName(12), CPreference3::FormatName(0));
}

TEST_F(PreferenceSheet, OkStoresOnlyThePagesShown)
{
    EditSettings().gridStep = 0.5;
    EditSettings().snapTolerance = 7;
    {
        // The sheet opens on the document page and no other page is visited, so OK may write that
        // page's keys only. The later checks take one or more keys from each of the other pages.
        CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
        sheet.SetStartPage(CPreferenceSheet::DocumentPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        EXPECT_EQ(sheet.m_document.GetDlgItemText(CPreference1::IDC_GRID), "0.5");
        ASSERT_TRUE(sheet.OnOK());
    }
    // Lengths are stored in ten-thousandths of an inch: 0.5 x 10000 = 5000.
    EXPECT_EQ(Read("Grid"), 5000);
    for (const char* key : {"Measure", "PageW", "Snap Tol", "TolArc", "Embedding"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Stored(key));
    }

    // The first half stored "Grid". Left in place, it would make the check that the unit page does
    // not write it fail.
    profile().DeleteSection(Preference);
    {
        CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
        sheet.SetStartPage(CPreferenceSheet::UnitPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        PressUnit(sheet.m_unit, CPreference3::IDC_CM);
        ASSERT_TRUE(sheet.OnOK());
    }
    EXPECT_EQ(Read("Measure"), 0);
    EXPECT_EQ(Read("UnitFont"), 0);
    EXPECT_EQ(Read("PageF"), 1);
    // The height went through its text in centimetres, 27.94, and back to inches. Since the stored
    // count is truncated, a tiny floating-point error can give 109999, hence the tolerance of 1.
    EXPECT_NEAR(Read("PageH"), 110000, 1);
    EXPECT_EQ(Read("TrueType Height"), 1);
    for (const char* key : {"Grid", "Undo", "Snap Tol", "Snap mode"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Stored(key));
    }
    // Pages that were not shown must leave the settings in memory alone too, not just the profile.
    EXPECT_EQ(CurrentSettings().gridStep, 0.5);
    EXPECT_EQ(CurrentSettings().snapTolerance, 7);
}

TEST_F(PreferenceSheet, CancelPutsTheUnitBack)
{
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    sheet.SetStartPage(CPreferenceSheet::UnitPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    PressUnit(sheet.m_unit, CPreference3::IDC_MM);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 5);
    // The unit was already changed by the button, so Cancel has to restore the one in force when
    // the sheet opened. Not saving is not enough.
    sheet.OnCancel();
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 1);
    EXPECT_FALSE(Stored("Measure"));
}

TEST_F(PreferenceSheet, PageHeightIsLimitedToWhatItsStoredCountHolds)
{
    struct Case {
        int unit;
        const char* height;
        bool accepted;
        int32_t stored;
    };
    // The count of ten-thousandths of an inch must fit 32 bits, at most 2147483647. 214748 inches
    // give 2147480000, one inch more does not fit. 545460 cm are 214748.03 inches, truncated to
    // 2147480314. 1000000 mm would fit as a count, about 393700787, and is still refused, so there
    // is also a limit on the number typed. The last row shows a lower limit: half an inch is too
    // small.
    const Case cases[] = {
        {1, "214748", true, 2147480000},
        {1, "214749", false, 0},
        {0, "545460", true, 2147480314},
        {0, "999999", false, 0},
        {5, "999999", true, 393700393},
        {5, "1000000", false, 0},
        {1, "0.5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " " + c.height);
        // An accepted row stores "PageH", which would break the check of the refused row after it.
        profile().DeleteSection(Preference);
        EditGeometrySettings().MeasureUnit = c.unit;
        CPreferenceSheet sheet(10.0, 10.0, 0xFFFFFF, 0);
        sheet.SetStartPage(CPreferenceSheet::UnitPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        sheet.m_unit.SetDlgItemText(CPreference3::IDC_HEIGHT, c.height);
        // Messages from earlier rows are still recorded, so a refusal is seen as growth of the
        // list and not as a fixed count.
        const size_t before = messages.Texts().size();
        EXPECT_EQ(sheet.OnOK(), c.accepted);
        EXPECT_EQ(messages.Texts().size() > before, !c.accepted);
        if (c.accepted)
            EXPECT_EQ(Read("PageH"), c.stored);
        else
            EXPECT_FALSE(Stored("PageH"));
    }
}

TEST_F(PreferenceSheet, NoUnitChosenKeepsTheUnitInForce)
{
    EditGeometrySettings().MeasureUnit = 5;
    // The page is used alone, without a sheet to fill it. OK must then fall back to the current
    // unit, 5, for both stored keys, and not store 0, which would mean centimetres.
    CPreference3 page; // never filled: no unit button is on
    page.width = 100.0;
    page.height = 50.0;
    ASSERT_TRUE(page.OnInitDialog());
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(Read("Measure"), 5);
    EXPECT_EQ(Read("UnitFont"), 5);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 5);
}

TEST_F(PreferenceSheet, PrinterPageDisablesTheSizeAndKeepsIt)
{
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    sheet.SetStartPage(CPreferenceSheet::UnitPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    CPreference3& page = sheet.m_unit;
    // The state is set first because the click handler reads it; the click itself does not toggle
    // the box.
    page.CheckDlgButton(CPreference3::IDC_PRINTER_PAGE, true);
    page.ClickButton(CPreference3::IDC_PRINTER_PAGE);
    for (int id : {CPreference3::IDC_WIDTH, CPreference3::IDC_HEIGHT, CPreference3::IDC_FORMAT})
        EXPECT_FALSE(page.IsItemEnabled(id));
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(Read("U_P_P"), 1);
    // The disabled fields still count on OK: 8.5 inches are stored as 85000, so the size is there
    // when the printer page is switched off again.
    EXPECT_EQ(Read("PageW"), 85000);
    EXPECT_EQ(CurrentSettings().usePrinterPage, 1);
}

TEST_F(PreferenceSheet, DocumentGridFollowsTheUnitChangedOnTheUnitPage)
{
    // The grid step is held in inches whatever the unit, so 0.5 shows as 1.27 cm.
    EditSettings().gridStep = 0.5;
    EditGeometrySettings().MeasureUnit = 0;
    CPreferenceSheet sheet(20.0, 20.0, 0xFFFFFF, 0);
    sheet.SetStartPage(CPreferenceSheet::DocumentPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    EXPECT_EQ(sheet.m_document.GetDlgItemText(CPreference1::IDC_GRID), "1.27");
    ASSERT_TRUE(sheet.SetActivePage(CPreferenceSheet::UnitPage));
    PressUnit(sheet.m_unit, CPreference3::IDC_MM);
    // Returning to the page has to rewrite the field in the new unit. Had the old text stayed,
    // 1.27 would be read as millimetres, a tenth of the real step.
    ASSERT_TRUE(sheet.SetActivePage(CPreferenceSheet::DocumentPage));
    EXPECT_EQ(sheet.m_document.GetDlgItemText(CPreference1::IDC_GRID), "12.7");
}

TEST_F(PreferenceSheet, ImageUndoCountSetsTheImageUndoSwitch)
{
    // The switch is derived from the count: 0 turns image undo off, and 3 turns it on. It must
    // reach both the profile and the settings in memory.
    for (const auto& [count, enabled] : {std::pair{"0", 0}, std::pair{"3", 1}}) {
        SCOPED_TRACE(count);
        CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
        // With no start page set, the sheet opens on the document page, whose fields can then be
        // used directly.
        ASSERT_TRUE(sheet.OnInitDialog());
        sheet.m_document.SetDlgItemText(CPreference1::IDC_IMAGE_UNDO, count);
        ASSERT_TRUE(sheet.OnOK());
        EXPECT_EQ(Read("EnableBitmap"), enabled);
        EXPECT_EQ(CurrentSettings().bitmapUndoEnabled, enabled);
    }
}

TEST_F(PreferenceSheet, EnhancedDisplayIsStoredAtOnceEvenOnCancel)
{
    EditSettings().AntialiasFlag = true;
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    ASSERT_TRUE(sheet.OnInitDialog());
    sheet.m_document.CheckDlgButton(CPreference1::IDC_ENHANCED, false);
    sheet.m_document.ClickButton(CPreference1::IDC_ENHANCED);
    // Unlike the unit, this choice is not undone: the click handler has already written it to the
    // profile and the settings. For that reason the fixture restores AntialiasFlag itself.
    sheet.OnCancel();
    EXPECT_EQ(Read("Drawing"), 0);
    EXPECT_FALSE(CurrentSettings().AntialiasFlag);
}

TEST_F(PreferenceSheet, CompressionLevelAndSliderPosition)
{
    struct Case {
        int32_t level;
        int position;
        int32_t stored;
    };
    // Levels are negative, from -1 to -9, and the slider shows the magnitude, so -5 sits at 5. A
    // level outside that range falls back to position 1 and is stored as -1; -12 is not brought to
    // the nearest limit, 9.
    const Case cases[] = {{-5, 5, -5}, {-9, 9, -9}, {-1, 1, -1}, {3, 1, -1}, {-12, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EditSettings().compressionLevel = c.level;
        CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
        sheet.SetStartPage(CPreferenceSheet::SavingPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        EXPECT_EQ(sheet.m_saving.Item<QSlider>(CPreference2::IDC_LEVEL)->value(), c.position);
        ASSERT_TRUE(sheet.OnOK());
        EXPECT_EQ(Read("Com Lev"), c.stored);
    }
}

TEST_F(PreferenceSheet, EmbeddingFontsAsksAndNoLeavesTheBoxOff)
{
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    sheet.SetStartPage(CPreferenceSheet::SavingPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    CPreference2& page = sheet.m_saving;
    // The answer has to be queued before the click, since the handler asks its question during it.
    messages.Script({plat::ui::Answer::No});
    page.CheckDlgButton(CPreference2::IDC_EMBED_FONTS, true);
    page.ClickButton(CPreference2::IDC_EMBED_FONTS);
    EXPECT_FALSE(page.IsDlgButtonChecked(CPreference2::IDC_EMBED_FONTS));
    ASSERT_EQ(messages.Texts().size(), 1u);
    // The box is already off after the refusal, so this click runs the handler in the unchecked
    // state. The message count staying at 1 shows that only switching on needs an answer.
    page.ClickButton(CPreference2::IDC_EMBED_FONTS); // unchecking asks nothing
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(PreferenceSheet, VectorisationTolerancesAreChecked)
{
    struct Case {
        const char* arc;
        const char* segment;
        bool accepted;
    };
    // The arc tolerance runs from 2 to 400, with 1 and 401 just outside. The segment tolerance
    // accepts 1 and 400 and refuses 0. In the last row the arc value is good and still not stored,
    // so both are checked before either is written.
    const Case cases[] = {
        {"1", "30", false}, {"401", "30", false}, {"2", "1", true}, {"400", "400", true}, {"32", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arc) + "/" + c.segment);
        // The last row is refused and follows two accepted ones, so a "TolArc" left from them
        // would look like a value wrongly stored.
        profile().DeleteSection(Preference);
        CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
        sheet.SetStartPage(CPreferenceSheet::VectorPage);
        ASSERT_TRUE(sheet.OnInitDialog());
        sheet.m_vector.SetDlgItemText(CPreference4::IDC_TOL_ARC, c.arc);
        sheet.m_vector.SetDlgItemText(CPreference4::IDC_TOL_SEG, c.segment);
        EXPECT_EQ(sheet.OnOK(), c.accepted);
        EXPECT_EQ(Stored("TolArc"), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Read("TolArc"), std::stoi(c.arc));
        }
    }
}

TEST_F(PreferenceSheet, CleaningToleranceFollowsItsBox)
{
    // Set before the sheet is built, as the page takes the state of its box, and so of the
    // tolerance field, from ToolOptions.
    ToolOptions.useClean = 0;
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    sheet.SetStartPage(CPreferenceSheet::VectorPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    CPreference4& page = sheet.m_vector;
    EXPECT_FALSE(page.IsItemEnabled(CPreference4::IDC_CLEAN_TOL));
    page.CheckDlgButton(CPreference4::IDC_USE_CLEAN, true);
    page.ClickButton(CPreference4::IDC_USE_CLEAN);
    EXPECT_TRUE(page.IsItemEnabled(CPreference4::IDC_CLEAN_TOL));
    page.SetDlgItemText(CPreference4::IDC_CLEAN_TOL, "7");
    ASSERT_TRUE(sheet.OnOK());
    // OK writes to both places: ToolOptions, for use in this session, and the profile.
    EXPECT_EQ(ToolOptions.useClean, 1);
    EXPECT_EQ(ToolOptions.cleanTolerance, 7);
    EXPECT_EQ(Read("Clean Tol"), 7);
}

TEST_F(PreferenceSheet, SnapToleranceAndSelectionMode)
{
    // A stored value of 2 leaves the box off, and OK then writes the state of the box, so the 2
    // becomes 0.
    profile().WriteInt(Preference, "Selection", 2);
    CPreferenceSheet sheet(8.5, 11.0, 0xFFFFFF, 1);
    sheet.SetStartPage(CPreferenceSheet::SnapPage);
    ASSERT_TRUE(sheet.OnInitDialog());
    CPreference5& page = sheet.m_snap;
    EXPECT_FALSE(page.IsDlgButtonChecked(CPreference5::IDC_SELECTION));
    // 0 is a valid snap tolerance, unlike the segment tolerance on the vectorisation page. Read
    // returns a different fallback for a missing key, so the 0 found afterwards was really stored.
    page.SetDlgItemText(CPreference5::IDC_SNAP_TOL, "0");
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(Read("Snap Tol"), 0);
    EXPECT_EQ(CurrentSettings().snapTolerance, 0);
    EXPECT_EQ(Read("Selection"), 0);
}

} // namespace
