#include "platform/system/DefaultPrinter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>

namespace plat::system {

namespace {

std::atomic<PrinterPageQuery> installedQuery{nullptr};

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

} // namespace

std::optional<PrinterPage> DefaultPrinterPage()
{
    const PrinterPageQuery query = installedQuery.load();
    return query ? query() : SystemDefaultPrinterPage();
}

PrinterPageQuery SetDefaultPrinterPageQuery(PrinterPageQuery query)
{
    return installedQuery.exchange(query);
}

} // namespace plat::system
