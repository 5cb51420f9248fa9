// The preference commands of the view: the sheet's page size, colour and format reach the
// document after OK and nothing changes after Cancel; the print permission of the selection.

#include "dialogs/CMusicBox.h"
#include "dialogs/CPreferenceSheet.h"
#include "elements/SElem.h"
#include "geometry/Units.h"
#include "pathops/MeasurementReport.h"
#include "platform/settings/Profile.h"
#include "platform/system/DefaultPrinter.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/TwoRectangles.h"
#include "view/ViewCommandTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <iterator>
#include <optional>

namespace {

// Runs preference commands and some neighbouring ones by number, then checks the document, the
// settings and the command states that follow. SetUp gives each test the same start: unit 1, a
// page of 85000 by 110000 in format 1, and an unmodified document. AnswerSheet only installs a
// runner that fills in the sheet's unit page, so it comes before the command that opens the sheet.
// The runner, the printer query and the profile section outlast a test object, which is why
// TearDown clears them.
class PreferenceCommands : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        settings_->usePrinterPage = 0;
        doc.pageWidth = 85000;
        doc.pageHeight = 110000;
        doc.pageFormat = 1;
        doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        plat::system::SetDefaultPrinterPageQuery(nullptr);
        plat::Profile::Application().DeleteSection("Preference");
        TwoRectangles::TearDown();
    }

    // The sheet answered on the unit page: the unit to mm, then the width typed there.
    static void AnswerSheet(const char* width, bool accept, bool printerPage = false)
    {
        // The lambda copies the width pointer, not the text, so the string must live until the
        // command has run; the callers pass literals.
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CPreferenceSheet>([=](CPreferenceSheet& sheet) {
                // Initialised first, so that the values set below come after whatever
                // initialisation puts into the controls.
                sheet.OnInitDialog();
                CPreference3& page = sheet.m_unit;
                // CheckDlgButton sets one button at a time, so the five other units are unchecked
                // one by one and mm alone stays checked.
                for (int id : {CPreference3::IDC_CM, CPreference3::IDC_INCH, CPreference3::IDC_POINT,
                               CPreference3::IDC_PICA, CPreference3::IDC_PIXEL, CPreference3::IDC_MM})
                    page.CheckDlgButton(id, id == CPreference3::IDC_MM);
                // The unit is clicked before the width is typed, so that the number counts as
                // millimetres.
                page.ClickButton(CPreference3::IDC_MM);
                page.SetDlgItemText(CPreference3::IDC_WIDTH, width);
                page.CheckDlgButton(CPreference3::IDC_PRINTER_PAGE, printerPage);
                if (!accept) {
                    sheet.OnCancel();
                    return plat::ui::Dialog::IDCANCEL;
                }
                // If OnOK refuses the values, the command is told Cancel, as though the sheet had
                // not been accepted.
                return sheet.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }));
    }

private:
    // Members are constructed before SetUp and destroyed after TearDown, so SetUp can already
    // change the settings through them.
    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
};

TEST_F(PreferenceCommands, PageCommandGivesTheDocumentTheSheetsPageOnOkOnly)
{
    // The cancelled run comes first, while the page still has its starting values; after the
    // accepted run, unchanged values would prove nothing.
    AnswerSheet("100", false);
    view.Handle(33010);
    EXPECT_EQ(doc.pageWidth, 85000);
    EXPECT_EQ(doc.pageFormat, 1);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 1);

    AnswerSheet("100", true);
    view.Handle(33010);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 5);
    // At 10000 units to the inch, 100 / 25.4 * 10000 = 39370.08, which is stored as 39370.
    EXPECT_EQ(doc.pageWidth, 39370); // 100 mm
    // The height was not typed, but the sheet changed its unit from under it, so a rounding
    // difference of one unit is allowed.
    EXPECT_NEAR(doc.pageHeight, 110000, 1);
    EXPECT_EQ(doc.pageFormat, 0);
}

TEST_F(PreferenceCommands, PrinterPageWithoutAPrinterKeepsTheTypedSize)
{
    // An empty optional stands for a machine without a printer; the typed 254 mm, ten inches, then
    // gives 100000.
    plat::system::SetDefaultPrinterPageQuery([]() -> std::optional<plat::system::PrinterPage> { return {}; });
    AnswerSheet("254", true, true);
    view.Handle(33011);
    EXPECT_EQ(CurrentSettings().usePrinterPage, 1);
    EXPECT_EQ(doc.pageWidth, 100000);

    // 2550 dots at 300 to the inch are 8.5 inches, so 85000, and 3300 dots are 11 inches, so
    // 110000; this page wins over the typed 254.
    plat::system::SetDefaultPrinterPageQuery([]() -> std::optional<plat::system::PrinterPage> {
        plat::system::PrinterPage page;
        page.widthDots = 2550;
        page.heightDots = 3300;
        page.dotsPerInchX = 300;
        return page;
    });
    AnswerSheet("254", true, true);
    view.Handle(33011);
    EXPECT_EQ(doc.pageWidth, 85000);
    EXPECT_EQ(doc.pageHeight, 110000);
    EXPECT_EQ(doc.pageFormat, 0);
}

TEST_F(PreferenceCommands, PrintPermissionTogglesTheSelectionAndMarksTheDocumentModified)
{
    EXPECT_FALSE(State(33234).enabled);
    SelectFirst();
    EXPECT_TRUE(State(33234).enabled);
    // Left unselected, so it shows that the command changes the selection alone.
    SElem* second = std::next(doc.elements.begin())->get();
    view.Handle(33234);
    EXPECT_FALSE(first->IsPrintable());
    EXPECT_TRUE(second->IsPrintable());
    EXPECT_TRUE(doc.IsModified());
    view.Handle(33234);
    EXPECT_TRUE(first->IsPrintable());
}

TEST_F(PreferenceCommands, ReferencePointsCommandIsCheckedWhileShown)
{
    const bool before = view.showReferencePoints;
    view.Handle(33231);
    EXPECT_EQ(view.showReferencePoints, !before);
    // Either starting state is accepted, so the expected mark is the reverse of it: shown before
    // gives 0, hidden before gives 1.
    EXPECT_EQ(State(33231).checked, before ? 0 : 1);
    view.Handle(33231);
    EXPECT_EQ(view.showReferencePoints, before);
}

TEST_F(PreferenceCommands, SimplifyPathWorksOnASelectedPathInOneUndoLevel)
{
    EXPECT_FALSE(State(33159).enabled);
    SelectFirst();
    EXPECT_TRUE(State(33159).enabled);
    const int32_t level = doc.docUndoLevel;
    view.Handle(33159);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Simplification de chemin\tCtrl+Z");
}

TEST_F(PreferenceCommands, ObjectMeasurementsReportTheSelectedElements)
{
    // The dialog function is a replaceable global. The replacement refers to a local variable and
    // must not outlive this test; the checks in between are EXPECTs, which do not return, so the
    // restoring line is reached.
    const auto saved = ShowMeasurementDialog;
    std::size_t reported = 0;
    ShowMeasurementDialog = [&](const MeasureRecords& records) {
        reported = records.size();
        return false;
    };
    // Offered even before anything is selected, unlike the print permission and the path
    // simplification.
    EXPECT_TRUE(State(2919).enabled);
    SelectFirst();
    view.Handle(2919);
    EXPECT_EQ(reported, 1u);
    ShowMeasurementDialog = saved;
}

TEST_F(PreferenceCommands, CommentCreationOpensTheSoundBoxAndSponsorsAreAvailable)
{
    int runs = 0;
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CMusicBox>([&](CMusicBox&) {
        ++runs;
        return plat::ui::Dialog::IDCANCEL;
    }));
    EXPECT_TRUE(State(33262).enabled);
    view.Handle(33262);
    EXPECT_EQ(runs, 1);
    // The sponsors' command is there only with its logo file.
    const bool sponsorsFile = std::filesystem::is_regular_file(
        std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "PIC" / "lunaCom.pic");
    EXPECT_EQ(State(33283).enabled, sponsorsFile);
    // The visible field is optional, and the comparison demands that it be set, to true or to
    // false, rather than left empty.
    EXPECT_EQ(State(33283).visible, std::optional<bool>(sponsorsFile));

    // Gives the path of the first menu place with this id, or an empty path if there is none, so a
    // missing entry fails the comparison below.
    const auto placed = [](int id) {
        for (const ViewMenuPlace& place : ViewMenuPlaces())
            if (place.id == id)
                return place.path;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(placed(33262), (std::vector<std::string>{"&Edition", "Commentaires", "Création"}));
    EXPECT_EQ(placed(33159), (std::vector<std::string>{"Chemin", "Simplifier le chemin\tAlt+P"}));
    EXPECT_EQ(placed(2919), (std::vector<std::string>{"Outils", "Mesure des objets"}));
}

} // namespace
