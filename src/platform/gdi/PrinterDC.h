#pragma once
// A device context on a printer. Pages are opened and closed explicitly, as the print loop
// of the view does; raster operations other than copy draw as copy on paper.

#include "platform/gdi/DC.h"

#include <memory>
#include <string>

class QPrinter;

namespace plat::gdi {

class PrinterDC : public DC {
public:
    // Prints into a PDF file of that resolution (letter paper unless asked otherwise).
    static std::unique_ptr<PrinterDC> ForPdfFile(const std::string& path, int dotsPerInch = 600,
                                                 double pageWidthInches = 8.5,
                                                 double pageHeightInches = 11.0);
    // Prints on a printer set up by the print dialog; the printer must outlive the context.
    static std::unique_ptr<PrinterDC> ForPrinter(QPrinter& printer);
    ~PrinterDC() override;

    // Starts the document; false when the printer cannot be opened.
    bool StartDoc(const std::string& documentName);
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    bool AbortDoc();
    int PageCount() const;

    // The measures of a sheet: resolution, the whole paper and the offset of its printable
    // area in dots, and the printable area in millimetres.
    struct SheetMetrics {
        int dotsPerInchX = 0;
        int dotsPerInchY = 0;
        int physicalWidth = 0;
        int physicalHeight = 0;
        int offsetX = 0;
        int offsetY = 0;
        double printableWidthMm = 0.0;
        double printableHeightMm = 0.0;
    };
    SheetMetrics Sheet() const;

private:
    struct Printer;
    PrinterDC(std::unique_ptr<Impl> impl, std::unique_ptr<Printer> printer);
    std::unique_ptr<Printer> printer_;
};

} // namespace plat::gdi
