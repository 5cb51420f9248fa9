#pragma once
// A raw job of the print scheduler: the cutter's bytes go to a queue unchanged. The scheduler
// is the one the library finds (CUPS_SERVER or the local one).

#include "platform/comm/Port.h"

#include <memory>
#include <string>

namespace plat::comm {

enum class PrinterJobStep { Started, NoQueue, NoDocument };

struct PrinterJobOpening {
    std::unique_ptr<Port> port; // null on failure
    PrinterJobStep step = PrinterJobStep::NoQueue;
    std::string error;
};

// Creates a job named `title` on the queue and starts its raw document. Closing the port
// complete finishes the document; closing it incomplete cancels the job.
PrinterJobOpening StartRawPrinterJob(const std::string& queue, const std::string& title);

} // namespace plat::comm
