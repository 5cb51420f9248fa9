#pragma once
// The connection of the last cut transfer. It may outlive the engine that opened it: the
// system can still be writing the job's last bytes to the port when the job object is gone.
// There is one for the whole program; whoever opens a cutter or a printer port next (the
// cutting panel, a closing view, printing on the same port) waits for it or closes it first.
// Touched on the user-interface thread only.

#include <memory>
#include <string>

// A write still on its way to the port.
class PendingTransfer {
public:
    virtual ~PendingTransfer() = default;
    // Whether the last write has reached the port; asked without waiting.
    virtual bool WriteFinished() = 0;
    // Sets a break state on the line and clears it again, so that the device drops the
    // command it is reading.
    virtual void SendBreak() {}
};

namespace cut_transport {

// Whether a transfer is held.
bool IsOpen();
// The port it writes to ("COM1", "LPT1", a device path); empty when none is held.
std::string PortName();
// Whether its last write has reached the port; true when none is held.
bool WriteFinished();
// Holds `transfer`, closing any transfer held before.
void Hold(std::unique_ptr<PendingTransfer> transfer, std::string portName);
// Closes the held transfer and forgets it.
void Close();
// Stops the held transfer at once: a break on the line, then the transfer is closed.
void BreakAndClose();

} // namespace cut_transport
