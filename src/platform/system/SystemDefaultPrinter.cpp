// The print system's default printer, asked through Qt's print support: the system's query of
// DefaultPrinter.h, installed as the platform's window library loads.

#include "platform/system/DefaultPrinter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat::system {

namespace {

std::optional<PrinterPage> SystemDefaultPrinterPage()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    const int resolution = printer.resolution();
    if (resolution <= 0)
        return std::nullopt;
    const QRect sheet = printer.pageLayout().fullRectPixels(resolution);
    if (sheet.width() <= 0 || sheet.height() <= 0)
        return std::nullopt;
    const QRect printable = printer.pageLayout().paintRectPixels(resolution);
    return PrinterPage{sheet.width(),    sheet.height(),  resolution,        resolution,
                       printable.left(), printable.top(), printable.width(), printable.height()};
}

const bool installed = (SetSystemPrinterPageQuery(&SystemDefaultPrinterPage), true);

} // namespace

} // namespace plat::system
