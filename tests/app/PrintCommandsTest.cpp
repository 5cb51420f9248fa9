// The printer setup and the print preview commands, answered headless through the print
// dialogs' responder with PDF printers.

#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "colours/window/CSetupPenBrush.h"
#include "document/SDoc.h"
#include "platform/ui/PrintDialogs.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include "AppTestFolder.h"

#include <QDialog>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Answers both dialogs with the same Letter-size PDF printer and counts the calls. The settings
// are made whether or not setup is confirmed, so a cancelled setup still hands back a changed
// printer that the command has to ignore.
class PdfResponder : public plat::ui::PrintDialogResponder {
public:
    explicit PdfResponder(std::string path) : path_(std::move(path)) {}
    bool RespondPrinterSetup(QPrinter& printer) override
    {
        ++setups;
        SetUp(printer);
        return confirm;
    }
    bool RespondPrintPreview(QPrinter& printer, const plat::ui::PreviewPainter& painter) override
    {
        ++previews;
        SetUp(printer);
        // Runs while the command is still waiting for the preview to close, which lets a test look
        // at the state in between. An empty function is skipped.
        if (whilePreviewing)
            whilePreviewing();
        // The painter does the actual drawing; without this call no sheet would reach the PDF
        // file.
        painter(printer);
        return true;
    }
    bool confirm = true;
    std::function<void()> whilePreviewing;
    int setups = 0;
    int previews = 0;

private:
    void SetUp(QPrinter& printer) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path_));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setResolution(600);
    }
    std::string path_;
};

class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_.OnNewDocument();
        // The commands are sent through the application's router, not to this frame, and act on
        // the active view.
        SetActiveView(&frame_.View());
        previous_ = plat::ui::SetPrintDialogResponder(&responder_);
    }
    void TearDown() override
    {
        // Both globals point into this fixture and must be reset before its members are destroyed.
        plat::ui::SetPrintDialogResponder(previous_);
        SetActiveView(nullptr);
    }
    AppTestFolder folder_;
    // The member order matters: the path needs the folder, and the responder below is built from
    // the path.
    std::string pdf_ = (folder_.Path() / "sheet.pdf").string();
    PdfResponder responder_{pdf_};
    SDoc doc_;
    CChildFrame frame_{&doc_};

private:
    ScopedSettings settings_;
    plat::ui::PrintDialogResponder* previous_ = nullptr;
};

TEST_F(PrintCommands, PrinterSheetSetsThePrintableAreaAndWithTheSwitchThePage)
{
    // Letter at 600 dpi with an eighth of an inch unprintable all round.
    plat::gdi::PrinterDC::SheetMetrics sheet;
    sheet.dotsPerInchX = sheet.dotsPerInchY = 600;
    // 5100 dots at 600 per inch are 8.5 inches, and 6600 are 11. The offset of 75 dots is 0.125
    // inch, which leaves 8.25 by 10.75 inches printable.
    sheet.physicalWidth = 5100;
    sheet.physicalHeight = 6600;
    sheet.offsetX = sheet.offsetY = 75;
    sheet.printableWidthMm = 8.25 * 25.4;
    sheet.printableHeightMm = 10.75 * 25.4;
    SView& view = frame_.View();
    const int32_t width = doc_.pageWidth, height = doc_.pageHeight;

    // With the switch off the page keeps its size, but the printable area is still updated.
    EditSettings().usePrinterPage = 0;
    CCalquerixApp::ApplyPrinterSheet(view, sheet);
    EXPECT_EQ(doc_.pageWidth, width);
    EXPECT_EQ(doc_.pageHeight, height);
    EXPECT_NEAR(view.printableRect.left, 1250, 1);
    // Lengths are in 10000 units per inch: the left edge is 0.125 * 10000 = 1250, and the right
    // one is 1250 + 8.25 * 10000 = 83750.
    EXPECT_NEAR(view.printableRect.right, 83750, 1);
    EXPECT_NEAR(view.printableRect.bottom, 1250, 1); // y grows upward: bottom below top
    EXPECT_NEAR(view.printableRect.top, 108750, 1);

    EditSettings().usePrinterPage = 1;
    // Starts from a nonzero format so that the reset to 0 can be seen.
    doc_.pageFormat = 3;
    CCalquerixApp::ApplyPrinterSheet(view, sheet);
    EXPECT_EQ(doc_.pageWidth, 85000);
    EXPECT_EQ(doc_.pageHeight, 110000);
    EXPECT_EQ(doc_.pageFormat, 0);

    // A printer that gives no usable resolution is read at 72 dpi with a paper of one unit.
    sheet.dotsPerInchX = sheet.dotsPerInchY = 0;
    CCalquerixApp::ApplyPrinterSheet(view, sheet);
    EXPECT_EQ(doc_.pageWidth, 1);
    EXPECT_EQ(doc_.pageHeight, 1);
}

TEST_F(PrintCommands, PrinterSetupCommandReadsTheChosenPaperAndCancelChangesNothing)
{
    EditSettings().usePrinterPage = 1;
    responder_.confirm = false;
    const int32_t width = doc_.pageWidth;
    ASSERT_TRUE(TheApp().router.Execute(57606));
    EXPECT_EQ(responder_.setups, 1);
    // The responder had already set the printer to Letter, so an unchanged width shows that the
    // refusal was respected.
    EXPECT_EQ(doc_.pageWidth, width);

    responder_.confirm = true;
    ASSERT_TRUE(TheApp().router.Execute(57606));
    EXPECT_EQ(responder_.setups, 2);
    EXPECT_NEAR(doc_.pageWidth, 85000, 1);
    EXPECT_NEAR(doc_.pageHeight, 110000, 1);
    // Only the order of the edges is checked, because the margins come from the printer and not
    // from this test.
    EXPECT_LT(frame_.View().printableRect.left, frame_.View().printableRect.right);
    EXPECT_LT(frame_.View().printableRect.bottom, frame_.View().printableRect.top);
}

TEST_F(PrintCommands, PrintPreviewDrawsTheSheetsThroughTheView)
{
    ASSERT_TRUE(TheApp().router.Execute(57609));
    EXPECT_EQ(responder_.previews, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf_));
    EXPECT_GT(std::filesystem::file_size(pdf_), 0u);
}

TEST_F(PrintCommands, PrintPreviewFirstRecordsWhichToolbarsAreShown)
{
    plat::ui::CommandRouter router;
    CMainFrame main(router);
    ASSERT_TRUE(main.OnCreate(true));
    // Cleared so that a value other than zero afterwards must have been written by the preview
    // command.
    main.visibleBarsMask = 0;
    ASSERT_TRUE(TheApp().router.Execute(57609));
    EXPECT_NE(main.visibleBarsMask, 0u);
    EXPECT_EQ(main.visibleBarsMask, main.GetVisibleBarsMask());
}

TEST_F(PrintCommands, PrintPreviewPutsToolWindowsAndRulersAwayUntilItCloses)
{
    SView& view = frame_.View();
    ASSERT_TRUE(view.Handle(33177));
    ASSERT_NE(PenBrushWindow, nullptr);
    QDialog* window = PenBrushWindow->Window();
    ASSERT_TRUE(window->isVisible());
    frame_.showRulers = 1;
    // Both start at values that fail the checks below, so the test also fails if the preview never
    // calls back.
    bool hidden = false;
    int32_t rulersDuring = -1;
    responder_.whilePreviewing = [&] {
        hidden = !window->isVisible();
        rulersDuring = frame_.showRulers;
    };
    ASSERT_TRUE(TheApp().router.Execute(57609));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(rulersDuring, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frame_.showRulers, 1);

    // A window the user left hidden stays hidden.
    window->hide();
    // The callback runs again here, but only the state after closing matters: restoring must bring
    // back just the windows the preview itself hid.
    ASSERT_TRUE(TheApp().router.Execute(57609));
    EXPECT_FALSE(window->isVisible());
    delete PenBrushWindow;
}

} // namespace
