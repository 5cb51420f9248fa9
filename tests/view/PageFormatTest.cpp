// The page format command: the page's size, colour and format from the unit and page page of
// the preference sheet, the unit change that keeps the size, and the printer's page.

#include "dialogs/CPreferenceSheet.h"
#include "geometry/Units.h"
#include "platform/system/DefaultPrinter.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "view/TwoRectangles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

std::optional<plat::system::PrinterPage> LetterAt300()
{
    plat::system::PrinterPage page;
    page.widthDots = 2550;
    page.dotsPerInchX = 300;
    page.dotsPerInchY = 600; // the height counts twice as many dots down
    page.heightDots = 6600;
    return page;
}

std::optional<plat::system::PrinterPage> NoPrinter()
{
    return std::nullopt;
}

// Presses the unit's button on the unit page (0 cm .. 5 mm).
void ChooseUnit(CPreference3& page, int unit)
{
    const int buttons[] = {CPreference3::IDC_CM,   CPreference3::IDC_INCH,  CPreference3::IDC_POINT,
                           CPreference3::IDC_PICA, CPreference3::IDC_PIXEL, CPreference3::IDC_MM};
    for (int i = 0; i < 6; ++i)
        page.CheckDlgButton(buttons[i], i == unit);
    page.ClickButton(buttons[unit]);
}

class PageFormat : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        savedQuery_ = plat::system::SetDefaultPrinterPageQuery(&NoPrinter);
        EditGeometrySettings().MeasureUnit = 1; // inch
        EditSettings().usePrinterPage = 0;
        doc.pageWidth = 200000;
        doc.pageHeight = 160000;
        doc.pageFormat = 0; // a size of no named format
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner({});
        plat::system::SetDefaultPrinterPageQuery(savedQuery_);
        TwoRectangles::TearDown();
    }
    // Runs the command with the user's acts on the opened sheet; true: OK, false: Cancel.
    void Answer(std::function<bool(CPreferenceSheet&)> act)
    {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CPreferenceSheet>([this, act](CPreferenceSheet& sheet) {
                sheet.OnInitDialog();
                shownPage = sheet.GetActiveIndex();
                if (!act(sheet)) {
                    sheet.OnCancel();
                    return plat::ui::Dialog::IDCANCEL;
                }
                return sheet.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }));
        ASSERT_TRUE(view.Handle(33010));
    }

    int shownPage = -1;

private:
    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
    plat::system::PrinterPageQuery savedQuery_ = nullptr;
};

TEST_F(PageFormat, ChangingOnlyTheUnitKeepsThePageSize)
{
    // Inches to centimetres and millimetres, shown to three decimals: a width whose shown
    // length comes back a hair short of whole.
    for (int unit : {0, 5}) {
        SCOPED_TRACE(unit);
        EditGeometrySettings().MeasureUnit = 1;
        doc.pageWidth = 100004;
        Answer([unit](CPreferenceSheet& sheet) {
            ChooseUnit(sheet.m_unit, unit);
            return true;
        });
        EXPECT_EQ(shownPage, CPreferenceSheet::UnitPage);
        EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, unit);
        EXPECT_EQ(doc.pageWidth, 100004);
        EXPECT_EQ(doc.pageHeight, 160000);
        EXPECT_EQ(doc.pageFormat, 0);
    }
}

TEST_F(PageFormat, TypedSizeAndColourOnOkNothingOnCancel)
{
    // The same typing, left with Cancel and then with OK.
    const auto typeAndPress = [](bool ok) {
        return [ok](CPreferenceSheet& sheet) {
            sheet.m_unit.SetDlgItemText(CPreference3::IDC_WIDTH, "12.5");
            sheet.m_unit.SetDlgItemText(CPreference3::IDC_HEIGHT, "8");
            sheet.m_unit.pageColour = 0x0000FF;
            return ok;
        };
    };
    Answer(typeAndPress(false));
    EXPECT_EQ(doc.pageWidth, 200000);
    EXPECT_EQ(view.paperColour, 0xFFFFFFu);

    Answer(typeAndPress(true));
    EXPECT_EQ(doc.pageWidth, 125000);
    EXPECT_EQ(doc.pageHeight, 80000);
    EXPECT_EQ(view.paperColour, 0x0000FFu);
    EXPECT_EQ(doc.pageColour, 0x0000FFu);

    // A width that is no number keeps the sheet open and the page as it was.
    Answer([](CPreferenceSheet& sheet) {
        sheet.m_unit.SetDlgItemText(CPreference3::IDC_WIDTH, "large");
        return true;
    });
    EXPECT_EQ(doc.pageWidth, 125000);
}

TEST_F(PageFormat, WithThePrinterPageTheTypedSizeGivesWayToThePrinters)
{
    const struct {
        plat::system::PrinterPageQuery printer;
        int32_t width, height, format;
    } cases[] = {{&LetterAt300, 85000, 110000, 0}, {&NoPrinter, 125000, 80000, 0}};
    for (const auto& c : cases) {
        plat::system::SetDefaultPrinterPageQuery(c.printer);
        Answer([](CPreferenceSheet& sheet) {
            sheet.m_unit.SetDlgItemText(CPreference3::IDC_WIDTH, "12.5");
            sheet.m_unit.SetDlgItemText(CPreference3::IDC_HEIGHT, "8");
            sheet.m_unit.CheckDlgButton(CPreference3::IDC_PRINTER_PAGE, true);
            return true;
        });
        EXPECT_EQ(CurrentSettings().usePrinterPage, 1);
        EXPECT_EQ(doc.pageWidth, c.width);
        EXPECT_EQ(doc.pageHeight, c.height);
        EXPECT_EQ(doc.pageFormat, c.format);
        EditSettings().usePrinterPage = 0;
        doc.pageFormat = 0;
    }
}

} // namespace
