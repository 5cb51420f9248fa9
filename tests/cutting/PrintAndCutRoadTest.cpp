// Print and cut on the road a user takes: the printer set up (a PDF printer whose sheet keeps a
// quarter inch unprintable all round, as a real printer does), the drawing selected, Fichier >
// "Crop Marks", the sheet printed; every mark is found in poppler's rendering of the PDF, where
// the document puts it, within 0.2 mm.

#include "ProgramRoad.h"
#include "CutterLanguageReaders.h"
#include "TestScheduler.h"
#include "cutting/CRegistre.h"
#include "geometry/Rects.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PrintDialogs.h"
#include "support/PdfInfo.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::ui::Dialog;
using program_road::ProgramRoad;

constexpr int DotsPerInch = 254; // a tenth of a millimetre a pixel
constexpr double Margin = 0.25;  // inches the printer cannot print at each edge

// Letter paper with the margins a printer keeps, at 600 dots an inch: on a PDF file given by
// its path, or (an empty path) on the queue "cutter" of a print scheduler the test starts, where
// what reaches the queue's device is the PDF the print system made of the page.
class SheetPrinter : public plat::ui::PrintDialogResponder {
public:
    explicit SheetPrinter(std::string pdf = {}) : pdf_(std::move(pdf)) {}
    bool RespondPrinterSetup(QPrinter& printer) override
    {
        SetUp(printer);
        return true;
    }
    bool RespondPrintPreview(QPrinter& printer, const plat::ui::PreviewPainter& painter) override
    {
        SetUp(printer);
        painter(printer);
        return true;
    }

private:
    void SetUp(QPrinter& printer) const
    {
        if (pdf_.empty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName("cutter");
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf_));
        }
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setResolution(600);
        printer.setPageMargins(QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Inch);
    }
    std::string pdf_;
};

// The dark run of a row or column of the picture through `from`, as [first, last] pixels; an
// empty run (first > last) when `from` is not dark.
std::pair<int, int> DarkRun(const QImage& page, int x, int y, bool across)
{
    const auto dark = [&](int at) {
        const int px = across ? at : x, py = across ? y : at;
        if (px < 0 || py < 0 || px >= page.width() || py >= page.height())
            return false;
        return qGray(page.pixel(px, py)) < 128;
    };
    int from = across ? x : y;
    if (!dark(from))
        return {1, 0};
    int first = from, last = from;
    while (dark(first - 1))
        --first;
    while (dark(last + 1))
        ++last;
    return {first, last};
}

class PrintAndCutRoad : public ProgramRoad {};

TEST_F(PrintAndCutRoad, EveryCropMarkIsPrintedWhereTheDocumentPutsIt)
{
    ASSERT_EQ(std::system("command -v pdftoppm > /dev/null"), 0) << "poppler-utils is a test dependency";
    const std::string pdf = (files / "sheet.pdf").string();
    SheetPrinter printer(pdf);
    plat::ui::PrintDialogResponder* previous = plat::ui::SetPrintDialogResponder(&printer);
    ASSERT_TRUE(app.router.Execute(cmd::FilePrintSetup));
    // A sign of 100 x 60 mm: with its marks it fits the sheet's printable area.
    doc->elements.clear();
    doc->AddElement(Recalculated(MakeRect(20000, 20000, 20000 + 39370, 20000 + 23622)), false);
    doc->SelectAll();
    ASSERT_TRUE(app.router.Execute(cmd::CropMarks));

    std::vector<IRect> marks;
    for (auto& element : doc->elements)
        if (!element->m_deleted && element->IsRegistre())
            marks.push_back(element->GetBoundRect(false));
    ASSERT_EQ(marks.size(), 4u);
    // The marks and the drawing lie inside the printable area of the sheet.
    const IRect all = doc->GetDocumentBounds(true, false);
    const int32_t margin = static_cast<int32_t>(Margin * 10000);
    EXPECT_GE(all.left, margin - 1);
    EXPECT_GE(all.top, margin - 1);
    EXPECT_LE(all.right, 85000 - margin + 1);
    EXPECT_LE(all.bottom, 110000 - margin + 1);

    ASSERT_TRUE(app.router.Execute(cmd::FilePrintPreview));
    plat::ui::SetPrintDialogResponder(previous);
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QImage page = RenderedPdfPage(pdf, (files / "sheet").string(), DotsPerInch);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.height(), 11 * DotsPerInch);
    const double pixel = 10000.0 / DotsPerInch; // document units
    const double tolerance = 0.2 / 25.4 * DotsPerInch;
    for (const IRect& mark : marks) {
        SCOPED_TRACE(std::to_string(mark.left) + "," + std::to_string(mark.top));
        // Paper pixels: x from the left edge, y from the top edge of the sheet.
        const double left = mark.left / pixel, right = mark.right / pixel;
        const double upper = (110000 - mark.bottom) / pixel, lower = (110000 - mark.top) / pixel;
        const int x = static_cast<int>((left + right) / 2), y = static_cast<int>((upper + lower) / 2);
        const auto [first, last] = DarkRun(page, x, y, true);
        ASSERT_LE(first, last) << "no mark printed there";
        EXPECT_NEAR(first, left, tolerance + 1);
        EXPECT_NEAR(last + 1, right, tolerance + 1);
        const auto [top, bottom] = DarkRun(page, x, y, false);
        ASSERT_LE(top, bottom);
        EXPECT_NEAR(top, upper, tolerance + 1);
        EXPECT_NEAR(bottom + 1, lower, tolerance + 1);
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Gives the file dialog one name.
class OneFile : public plat::ui::FileDialogResponder {
public:
    explicit OneFile(std::string name) : name_(std::move(name)) { previous_ = plat::ui::SetFileDialogResponder(this); }
    ~OneFile() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return name_; }

private:
    std::string name_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

TEST_F(PrintAndCutRoad, TheCutJobIsPlacedFromTheLowerLeftMarkOfEitherMarkSet)
{
    ASSERT_EQ(std::system("command -v hp2xx > /dev/null"), 0) << "hp2xx is a test dependency";
    ASSERT_EQ(std::system("command -v pdftoppm > /dev/null"), 0) << "poppler-utils is a test dependency";
    const struct {
        const char* name;
        int command;
        int marks;
    } sets[] = {{"Crop Marks", cmd::CropMarks, 4}, {"Repères d'angle", cmd::CornerMarks, 3}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const std::string pdf = (files / "marks.pdf").string();
        SheetPrinter printer(pdf);
        plat::ui::PrintDialogResponder* previous = plat::ui::SetPrintDialogResponder(&printer);
        ASSERT_TRUE(app.router.Execute(cmd::FilePrintSetup));
        doc->elements.clear();
        doc->AddElement(Recalculated(MakeRect(20000, 20000, 20000 + 39370, 20000 + 23622)), false);
        doc->SelectAll();
        ASSERT_TRUE(app.router.Execute(set.command));
        IRect marks{};
        int count = 0;
        IRect sign{};
        for (auto& element : doc->elements) {
            if (element->m_deleted)
                continue;
            const IRect r = element->GetBoundRect(false);
            if (!element->IsRegistre()) {
                sign = r;
                continue;
            }
            marks = count++ == 0 ? r : UnionRects(marks, r);
        }
        ASSERT_EQ(count, set.marks);
        const int32_t margin = static_cast<int32_t>(Margin * 10000);
        EXPECT_NEAR(marks.left, margin, 1);
        EXPECT_NEAR(marks.top, margin, 1);

        // Printed: every arm of every mark is on the sheet where the document has it.
        ASSERT_TRUE(app.router.Execute(cmd::FilePrintPreview));
        plat::ui::SetPrintDialogResponder(previous);
        const QImage page = RenderedPdfPage(pdf, (files / "marks").string(), DotsPerInch);
        ASSERT_FALSE(page.isNull());
        const double pixel = 10000.0 / DotsPerInch;
        const int near = static_cast<int>(0.2 / 25.4 * DotsPerInch) + 1;
        const auto inked = [&](double x, double y) {
            const int px = static_cast<int>(x / pixel), py = static_cast<int>((110000 - y) / pixel);
            for (int dy = -near; dy <= near; ++dy)
                for (int dx = -near; dx <= near; ++dx)
                    if (page.valid(px + dx, py + dy) && qGray(page.pixel(px + dx, py + dy)) < 200)
                        return true;
            return false;
        };
        for (auto& element : doc->elements) {
            auto* mark = dynamic_cast<CRegistre*>(element.get());
            if (element->m_deleted || !mark)
                continue;
            const IRect r = mark->GetBoundRect(false);
            SCOPED_TRACE("mark at " + std::to_string(r.left) + "," + std::to_string(r.top));
            if (mark->m_markType != CRegistre::CornerMark) {
                EXPECT_TRUE(inked((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0));
                continue;
            }
            // Halfway along each arm from the corner: right and up from the lower-left corner,
            // right and down from the upper-left one, left and up from the lower-right one.
            const double half = mark->m_armLength / 2;
            const IPoint corner = mark->m_cornerRole == 1   ? IPoint{r.left, r.top}
                                  : mark->m_cornerRole == 2 ? IPoint{r.left, r.bottom}
                                                            : IPoint{r.right, r.top};
            const double alongX = mark->m_cornerRole == 3 ? -half : half;
            const double alongY = mark->m_cornerRole == 2 ? -half : half;
            EXPECT_TRUE(inked(corner.x + alongX, corner.y)) << "role " << mark->m_cornerRole;
            EXPECT_TRUE(inked(corner.x, corner.y + alongY)) << "role " << mark->m_cornerRole;
        }

        // Cut: F10, the shipped HP-GL cutter, to a file; the sign comes out placed from the
        // lower-left mark, within one step.
        ASSERT_TRUE(app.router.Execute(cmd::CutPanel));
        ASSERT_NE(CutPanel, nullptr);
        const std::string note = CutPanel->GetDlgItemText(CColorCut::IDC_MARK_NOTE);
        EXPECT_NE(note.find("l'origine de la découpe est le coin du repère en bas à gauche"), std::string::npos)
            << note;
        CutPanel->CheckDlgButton(CColorCut::IDC_WRITE_TO_FILE, true);
        const fs::path job = files / "marks.CUT";
        {
            OneFile name(job.string());
            CutPanel->ClickButton(Dialog::IDOK);
        }
        const cut_read::Reading reading = cut_read::ReplayWithHp2xx(cut_test::ReadAll(job), files);
        ASSERT_EQ(reading.error, "");
        double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
        for (const auto& run : reading.runs)
            for (const cut_read::Point& p : run) {
                // The knife's start stroke at the origin aside.
                if (std::hypot(p.x, p.y) < 1000 + reading.step)
                    continue;
                left = std::min(left, p.x), right = std::max(right, p.x);
                bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            }
        EXPECT_NEAR(left, sign.left - marks.left, reading.step);
        EXPECT_NEAR(bottom, sign.top - marks.top, reading.step);
        EXPECT_NEAR(right, sign.right - marks.left, reading.step);
        EXPECT_NEAR(top, sign.bottom - marks.top, reading.step);
        CutPanel->ClickButton(Dialog::IDCANCEL);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
    }
}

TEST_F(PrintAndCutRoad, OnAPrintQueueEveryCropMarkIsPrintedToo)
{
    if (!fs::exists(cut_test::Scheduler))
        GTEST_SKIP() << "cups is a test dependency";
    cut_test::TestScheduler scheduler(files / "cups");
    ASSERT_TRUE(scheduler.Running());
    SheetPrinter printer;
    plat::ui::PrintDialogResponder* previous = plat::ui::SetPrintDialogResponder(&printer);
    ASSERT_TRUE(app.router.Execute(cmd::FilePrintSetup));
    doc->elements.clear();
    doc->AddElement(Recalculated(MakeRect(20000, 20000, 20000 + 39370, 20000 + 23622)), false);
    doc->SelectAll();
    ASSERT_TRUE(app.router.Execute(cmd::CropMarks));
    ASSERT_TRUE(app.router.Execute(cmd::FilePrintPreview));
    plat::ui::SetPrintDialogResponder(previous);
    const std::string job = scheduler.Output();
    ASSERT_EQ(job.rfind("%PDF", 0), 0u) << job.substr(0, 40);
    const std::string pdf = (files / "queued.pdf").string();
    std::ofstream(pdf, std::ios::binary) << job;
    const QImage page = RenderedPdfPage(pdf, (files / "queued").string(), DotsPerInch);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.height(), 11 * DotsPerInch);
    const double pixel = 10000.0 / DotsPerInch;
    const double tolerance = 0.2 / 25.4 * DotsPerInch;
    int found = 0;
    for (auto& element : doc->elements) {
        if (element->m_deleted || !element->IsRegistre())
            continue;
        const IRect mark = element->GetBoundRect(false);
        SCOPED_TRACE(std::to_string(mark.left) + "," + std::to_string(mark.top));
        const double left = mark.left / pixel, right = mark.right / pixel;
        const double upper = (110000 - mark.bottom) / pixel, lower = (110000 - mark.top) / pixel;
        const auto [first, last] =
            DarkRun(page, static_cast<int>((left + right) / 2), static_cast<int>((upper + lower) / 2), true);
        ASSERT_LE(first, last) << "no mark printed there";
        EXPECT_NEAR(first, left, tolerance + 1);
        EXPECT_NEAR(last + 1, right, tolerance + 1);
        ++found;
    }
    EXPECT_EQ(found, 4);
}

TEST_F(PrintAndCutRoad, MarksWiderThanThePrintableAreaAreSaidWithBothSizes)
{
    SheetPrinter printer((files / "sheet.pdf").string());
    plat::ui::PrintDialogResponder* previous = plat::ui::SetPrintDialogResponder(&printer);
    ASSERT_TRUE(app.router.Execute(cmd::FilePrintSetup));
    plat::ui::SetPrintDialogResponder(previous);
    EditGeometrySettings().MeasureUnit = 1;
    // 200 x 100 mm: with its marks, about ten inches wide on a sheet that prints eight.
    doc->SelectAll();
    ASSERT_TRUE(app.router.Execute(cmd::CropMarks));
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string text = messages.Texts()[0];
    EXPECT_NE(text.find("Les repères et le dessin (10.47 x 5.29 "), std::string::npos) << text;
    EXPECT_NE(text.find("la zone imprimable de la feuille (8.00 x 10.50 "), std::string::npos) << text;
}

} // namespace
