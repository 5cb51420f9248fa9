#pragma once
// The USB cutters the user can choose from: printer queues of the local print scheduler that
// print to a USB device, and cutters with an FTDI interface. Each list is empty when it cannot
// be had (no scheduler, no USB access).

#include <string>
#include <string_view>
#include <vector>

namespace plat::comm {

struct PrinterQueue {
    std::string name;
    std::string deviceUri;
};

// The queues of the local print scheduler with the URIs of their devices.
std::vector<PrinterQueue> ListPrinterQueues();

// True when a queue's device URI names a USB device: the scheduler writes these "usb://...".
bool IsUsbDeviceUri(std::string_view uri);

// The longest description kept of an FTDI device.
inline constexpr std::size_t FtdiDescriptionLength = 64;

// The descriptions of the connected FTDI devices, each cut at its first zero or after
// FtdiDescriptionLength characters; a device whose description cannot be read is left out.
std::vector<std::string> ListFtdiDescriptions();

} // namespace plat::comm
