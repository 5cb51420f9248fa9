#include "platform/comm/UsbDevices.h"

#include <cups/cups.h>
#include <ftdi.h>

#include <algorithm>
#include <memory>

namespace plat::comm {

std::vector<PrinterQueue> ListPrinterQueues()
{
    std::vector<PrinterQueue> queues;
    // Asked of the local scheduler only: browsing the network for printers could take seconds
    // and would list devices that are not plugged into this machine.
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const attributes[] = {"printer-name", "device-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  attributes);
    std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                                                          &ippDelete);
    if (!response)
        return queues;
    PrinterQueue current;
    auto flush = [&] {
        if (!current.name.empty())
            queues.push_back(current);
        current = {};
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute;
         attribute = ippNextAttribute(response.get())) {
        const char* name = ippGetName(attribute);
        if (!name || ippGetGroupTag(attribute) != IPP_TAG_PRINTER) {
            flush(); // the separator between two printers
            continue;
        }
        const char* value = ippGetString(attribute, 0, nullptr);
        if (!value)
            continue;
        if (std::string_view(name) == "printer-name")
            current.name = value;
        else if (std::string_view(name) == "device-uri")
            current.deviceUri = value;
    }
    flush();
    return queues;
}

bool IsUsbDeviceUri(std::string_view uri)
{
    return uri.starts_with("usb://");
}

std::vector<std::string> ListFtdiDescriptions()
{
    std::vector<std::string> descriptions;
    std::unique_ptr<ftdi_context, decltype(&ftdi_free)> context(ftdi_new(), &ftdi_free);
    if (!context)
        return descriptions;
    ftdi_device_list* devices = nullptr;
    // Vendor and product 0: every FTDI chip the library knows.
    if (ftdi_usb_find_all(context.get(), &devices, 0, 0) < 0)
        return descriptions;
    for (ftdi_device_list* device = devices; device; device = device->next) {
        char description[FtdiDescriptionLength + 1] = {};
        if (ftdi_usb_get_strings(context.get(), device->dev, nullptr, 0, description, sizeof description,
                                 nullptr, 0) < 0)
            continue;
        descriptions.emplace_back(description,
                                  std::find(description, description + FtdiDescriptionLength, '\0'));
    }
    ftdi_list_free(&devices);
    return descriptions;
}

} // namespace plat::comm
