#pragma once
// Facts about the system's default printer.

#include <cstdint>
#include <optional>

namespace plat::system {

// The whole sheet of the default printer's current paper, in printer dots, and its
// horizontal resolution.
struct PrinterPage {
    int32_t widthDots = 0;
    int32_t heightDots = 0;
    int32_t dotsPerInchX = 0;
    int32_t dotsPerInchY = 0; // 0: the same as across
    // The printable area inside the sheet, in dots; a width of 0 means the whole sheet.
    int32_t printableLeftDots = 0;
    int32_t printableTopDots = 0;
    int32_t printableWidthDots = 0;
    int32_t printableHeightDots = 0;

    int32_t DotsPerInchDown() const { return dotsPerInchY > 0 ? dotsPerInchY : dotsPerInchX; }
};

// The default printer's page; nothing when there is no default printer or it gives no
// usable page.
std::optional<PrinterPage> DefaultPrinterPage();

// Replaces the query behind DefaultPrinterPage() (null: back to the system's). Tests use it
// to play a printer. Returns the query it replaces.
using PrinterPageQuery = std::optional<PrinterPage> (*)();
PrinterPageQuery SetDefaultPrinterPageQuery(PrinterPageQuery query);

// Installs the system's query, asked when no query is set (null: none, no default printer).
// The platform's window library installs the print system's as it loads. Returns the query it
// replaces.
PrinterPageQuery SetSystemPrinterPageQuery(PrinterPageQuery query);

} // namespace plat::system
