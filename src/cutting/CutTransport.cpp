#include "cutting/CutTransport.h"

#include <utility>

namespace cut_transport {
namespace {

struct LastTransfer {
    std::unique_ptr<PendingTransfer> transfer;
    std::string portName;
};

LastTransfer& Last()
{
    static LastTransfer last;
    return last;
}

} // namespace

bool IsOpen()
{
    return Last().transfer != nullptr;
}

std::string PortName()
{
    return Last().portName;
}

bool WriteFinished()
{
    return !Last().transfer || Last().transfer->WriteFinished();
}

void Hold(std::unique_ptr<PendingTransfer> transfer, std::string portName)
{
    Close();
    Last().transfer = std::move(transfer);
    Last().portName = Last().transfer ? std::move(portName) : std::string();
}

void Close()
{
    // Taken out first: closing may run the transfer's own clean-up, which must not find
    // itself still held.
    std::unique_ptr<PendingTransfer> closing = std::move(Last().transfer);
    Last().portName.clear();
    closing.reset();
}

void BreakAndClose()
{
    if (Last().transfer)
        Last().transfer->SendBreak();
    Close();
}

} // namespace cut_transport
