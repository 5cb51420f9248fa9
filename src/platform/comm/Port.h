#pragma once
// An open connection to a cutter: a serial line, a printer device node, an output file, a
// print-scheduler job, an FTDI chip or a channel of a vendor's USB library. Every write is
// carried to its end or fails: a device that stops taking bytes is waited for in short slices,
// between which the caller's poll runs (it pumps the user interface and says whether the user
// cancelled), and a device that takes nothing for the stall limit fails the write.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace plat::comm {

struct WriteControl {
    // Runs between two waits; true stops the write.
    std::function<bool()> poll;
    // The longest time the device may take no byte at all.
    std::chrono::milliseconds stallLimit{60000};
};

enum class WriteResult { Done, Cancelled, Stalled, Failed };

struct WriteOutcome {
    WriteResult result = WriteResult::Done;
    std::size_t written = 0;
    int error = 0; // errno of a failure
};

class Port {
public:
    virtual ~Port() = default;
    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    virtual WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) = 0;
    // Drops what waits in the system's queues for the device (a cancelled job).
    virtual void DiscardPending() {}
    // Ends the connection. `complete` false: the job was not finished, and what can be taken
    // back (an output file, a print job) is. Waits, within the stall limit, until the device
    // took what was queued. False when the end failed (the job is not known to be complete).
    virtual bool Close(bool complete, const WriteControl& control) = 0;
    // Reads what the device sent, without waiting; -1 when it cannot be read.
    virtual long Read(std::span<uint8_t> buffer);
};

// A device node or channel held as a non-blocking descriptor, which the port closes.
class DescriptorPort : public Port {
public:
    explicit DescriptorPort(int descriptor) : descriptor_(descriptor) {}
    ~DescriptorPort() override;
    WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) override;
    bool Close(bool complete, const WriteControl& control) override;
    long Read(std::span<uint8_t> buffer) override;

private:
    int descriptor_ = -1;
};

// The common write loop of a non-blocking descriptor.
WriteOutcome WriteDescriptor(int descriptor, std::span<const uint8_t> bytes, const WriteControl& control);

// The text of a system error number.
std::string ErrorText(int error);

} // namespace plat::comm
