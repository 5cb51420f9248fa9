// The printer device context on a QPrinter (a printer chosen by the user, or a PDF file).

#include "platform/gdi/PrinterDC.h"

#include "platform/gdi/DCQt.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace plat::gdi {

// Runs a print job on a QPrinter by lending one QPainter to the base context a page at a time. The
// calls go StartDoc, then StartPage and EndPage for each page, then EndDoc or AbortDoc; one made
// out of turn returns false. The painter lives as long as the document, while the base's
// pagePainter is a borrowed pointer to it, set just between StartPage and EndPage. The printer is
// either owned here or belongs to the caller, who must then keep it alive longer than the context.
struct PrinterDC::Printer {
    std::unique_ptr<QPrinter> owned;
    QPrinter* printer = nullptr;
    std::unique_ptr<QPainter> painter;
    int pages = 0;
    bool documentOpen = false;
};

namespace {
// Takes the page size from the printer as it is set up at this moment, so resolution, paper and
// margins must be set before the call. Fractions of a pixel are cut off; 8.5 by 11 inches without
// margins at 600 dots per inch gives 5100 by 6600.
std::unique_ptr<DC::Impl> MakeImpl(QPrinter& printer)
{
    auto impl = std::make_unique<DC::Impl>();
    impl->printing = true;
    impl->dpiX = impl->dpiY = printer.resolution();
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    impl->width = static_cast<int>(page.width());
    impl->height = static_cast<int>(page.height());
    return impl;
}
} // namespace

PrinterDC::PrinterDC(std::unique_ptr<Impl> impl, std::unique_ptr<Printer> printer)
    : DC(std::move(impl)), printer_(std::move(printer))
{
}

PrinterDC::~PrinterDC()
{
    // A document left open is finished here, not aborted, so its pages are still output.
    if (printer_->documentOpen)
        EndDoc();
}

std::unique_ptr<PrinterDC> PrinterDC::ForPdfFile(const std::string& path, int dotsPerInch,
                                                 double pageWidthInches, double pageHeightInches)
{
    auto printer = std::make_unique<Printer>();
    printer->owned = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->printer = printer->owned.get();
    QPrinter& q = *printer->printer;
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setOutputFileName(QString::fromStdString(path));
    q.setResolution(dotsPerInch > 0 ? dotsPerInch : 600);
    q.setPageSize(QPageSize(QSizeF(pageWidthInches, pageHeightInches), QPageSize::Inch));
    q.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    auto impl = MakeImpl(q);
    return std::unique_ptr<PrinterDC>(new PrinterDC(std::move(impl), std::move(printer)));
}

std::unique_ptr<PrinterDC> PrinterDC::ForPrinter(QPrinter& q)
{
    auto printer = std::make_unique<Printer>();
    // The owned pointer stays empty, so destroying the context does not delete the caller's
    // printer.
    printer->printer = &q;
    auto impl = MakeImpl(q);
    return std::unique_ptr<PrinterDC>(new PrinterDC(std::move(impl), std::move(printer)));
}

bool PrinterDC::StartDoc(const std::string& documentName)
{
    NoteCall("StartDoc", "\"" + documentName + "\"");
    if (printer_->documentOpen)
        return false;
    printer_->printer->setDocName(QString::fromStdString(documentName));
    printer_->painter = std::make_unique<QPainter>();
    if (!printer_->painter->begin(printer_->printer)) {
        printer_->painter.reset();
        return false;
    }
    printer_->documentOpen = true;
    printer_->pages = 0;
    return true;
}

bool PrinterDC::StartPage()
{
    NoteCall("StartPage", {});
    if (!printer_->documentOpen || impl().pagePainter)
        return false;
    // The first page opens with the document.
    if (printer_->pages > 0 && !printer_->printer->newPage())
        return false;
    // Counted only after newPage succeeds, so a failed page can be tried again.
    ++printer_->pages;
    impl().pagePainter = printer_->painter.get();
    return true;
}

bool PrinterDC::EndPage()
{
    NoteCall("EndPage", {});
    if (!impl().pagePainter)
        return false;
    // The sheet is not advanced here but by the next StartPage, so the last page is not followed
    // by a blank one.
    impl().pagePainter = nullptr;
    return true;
}

bool PrinterDC::EndDoc()
{
    NoteCall("EndDoc", {});
    if (!printer_->documentOpen)
        return false;
    impl().pagePainter = nullptr;
    // The document counts as closed even when end fails; the result only reports it.
    const bool done = printer_->painter->end();
    printer_->painter.reset();
    printer_->documentOpen = false;
    return done;
}

bool PrinterDC::AbortDoc()
{
    NoteCall("AbortDoc", {});
    if (!printer_->documentOpen)
        return false;
    impl().pagePainter = nullptr;
    // Abort must come before the painter is destroyed, since a QPainter still active ends its
    // painting in its destructor.
    printer_->printer->abort();
    printer_->painter.reset();
    printer_->documentOpen = false;
    return true;
}

int PrinterDC::PageCount() const
{
    // The count outlives EndDoc and AbortDoc, and goes back to zero at the next successful
    // StartDoc.
    return printer_->pages;
}

PrinterDC::SheetMetrics PrinterDC::Sheet() const
{
    const QPrinter& q = *printer_->printer;
    SheetMetrics sheet;
    sheet.dotsPerInchX = sheet.dotsPerInchY = q.resolution();
    const QRectF paper = q.paperRect(QPrinter::DevicePixel);
    const QRectF page = q.pageRect(QPrinter::DevicePixel);
    sheet.physicalWidth = static_cast<int>(paper.width());
    sheet.physicalHeight = static_cast<int>(paper.height());
    sheet.offsetX = static_cast<int>(page.left() - paper.left());
    sheet.offsetY = static_cast<int>(page.top() - paper.top());
    const QRectF pageMm = q.pageRect(QPrinter::Millimeter);
    sheet.printableWidthMm = pageMm.width();
    sheet.printableHeightMm = pageMm.height();
    return sheet;
}

} // namespace plat::gdi
