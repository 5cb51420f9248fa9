#pragma once
// Cutters written as files: a parallel or USB printer port (a device node of the port table)
// and a job written into a file. Nothing is written through a symbolic link, and an output
// file replaces its target only when the job is complete.

#include "platform/comm/Port.h"

#include <memory>
#include <string>

namespace plat::comm {

struct FileOpening {
    std::unique_ptr<Port> port; // null on failure
    std::string error;
};

// Opens a printer port's device node for writing; anything but a character device is refused.
FileOpening OpenPrinterPort(const std::string& deviceNode);

// The first device node of the port name that opens (the nodes of PortDeviceNodes in order).
FileOpening OpenPrinterPortByName(const std::string& portName);

// Prepares the output file `path`: the bytes go to a new file beside it, which replaces `path`
// when the job closes complete. Refused when `path` is a symbolic link or exists as anything
// but a regular file, or its folder does not exist.
FileOpening CreateOutputFile(const std::string& path);

} // namespace plat::comm
