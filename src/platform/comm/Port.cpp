#include "platform/comm/Port.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace plat::comm {

namespace {
// Short enough that the interface stays alive, long enough not to spin.
constexpr int WaitSliceMs = 20;
} // namespace

long Port::Read(std::span<uint8_t>)
{
    return -1;
}

DescriptorPort::~DescriptorPort()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

WriteOutcome DescriptorPort::Write(std::span<const uint8_t> bytes, const WriteControl& control)
{
    return WriteDescriptor(descriptor_, bytes, control);
}

bool DescriptorPort::Close(bool, const WriteControl&)
{
    if (descriptor_ < 0)
        return false;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return closed;
}

long DescriptorPort::Read(std::span<uint8_t> buffer)
{
    const ssize_t n = ::read(descriptor_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return n;
}

WriteOutcome WriteDescriptor(int descriptor, std::span<const uint8_t> bytes, const WriteControl& control)
{
    WriteOutcome outcome;
    auto lastProgress = std::chrono::steady_clock::now();
    while (outcome.written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + outcome.written, bytes.size() - outcome.written);
        if (n > 0) {
            outcome.written += static_cast<std::size_t>(n);
            lastProgress = std::chrono::steady_clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            outcome.result = WriteResult::Failed;
            outcome.error = errno;
            return outcome;
        }
        pollfd waiting{descriptor, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, WaitSliceMs);
        if (ready > 0 && (waiting.revents & (POLLERR | POLLNVAL)) != 0) {
            outcome.result = WriteResult::Failed;
            outcome.error = EIO;
            return outcome;
        }
        if (control.poll && control.poll()) {
            outcome.result = WriteResult::Cancelled;
            return outcome;
        }
        if (ready == 0 && std::chrono::steady_clock::now() - lastProgress > control.stallLimit) {
            outcome.result = WriteResult::Stalled;
            outcome.error = ETIMEDOUT;
            return outcome;
        }
    }
    return outcome;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

} // namespace plat::comm
