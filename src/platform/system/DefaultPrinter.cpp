#include "platform/system/DefaultPrinter.h"

#include <atomic>

namespace plat::system {

namespace {

std::atomic<PrinterPageQuery> installedQuery{nullptr};
std::atomic<PrinterPageQuery> systemQuery{nullptr};

} // namespace

std::optional<PrinterPage> DefaultPrinterPage()
{
    PrinterPageQuery query = installedQuery.load();
    if (query == nullptr)
        query = systemQuery.load();
    return query ? query() : std::nullopt;
}

PrinterPageQuery SetDefaultPrinterPageQuery(PrinterPageQuery query)
{
    return installedQuery.exchange(query);
}

PrinterPageQuery SetSystemPrinterPageQuery(PrinterPageQuery query)
{
    return systemQuery.exchange(query);
}

} // namespace plat::system
