#include "platform/comm/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace plat::comm {

namespace {

bool SpeedOf(int baudRate, speed_t& speed)
{
    static constexpr std::pair<int, speed_t> speeds[] = {
        {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},   {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const auto& [rate, value] : speeds)
        if (rate == baudRate) {
            speed = value;
            return true;
        }
    return false;
}

class SerialPort : public Port {
public:
    explicit SerialPort(int descriptor) : descriptor_(descriptor) {}
    ~SerialPort() override
    {
        if (descriptor_ >= 0) {
            ::tcflush(descriptor_, TCOFLUSH);
            ::close(descriptor_);
        }
    }

    WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) override
    {
        return WriteDescriptor(descriptor_, bytes, control);
    }

    void DiscardPending() override { ::tcflush(descriptor_, TCOFLUSH); }

    bool Close(bool complete, const WriteControl& control) override
    {
        if (descriptor_ < 0)
            return false;
        bool drained = true;
        if (complete) {
            // Closing a line with bytes still queued would wait in the kernel without a limit.
            auto lastProgress = std::chrono::steady_clock::now();
            int previous = -1;
            for (;;) {
                int queued = 0;
                if (::ioctl(descriptor_, TIOCOUTQ, &queued) != 0 || queued <= 0)
                    break;
                if (queued != previous) {
                    previous = queued;
                    lastProgress = std::chrono::steady_clock::now();
                }
                if ((control.poll && control.poll()) ||
                    std::chrono::steady_clock::now() - lastProgress > control.stallLimit) {
                    drained = false;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (!complete || !drained)
            ::tcflush(descriptor_, TCOFLUSH);
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        return closed && drained;
    }

    long Read(std::span<uint8_t> buffer) override
    {
        const ssize_t n = ::read(descriptor_, buffer.data(), buffer.size());
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
        return n;
    }

private:
    int descriptor_ = -1;
};

bool Apply(int descriptor, const SerialSettings& settings, std::string& error)
{
    termios options{};
    if (::tcgetattr(descriptor, &options) != 0) {
        error = ErrorText(errno);
        return false;
    }
    speed_t speed = B9600;
    if (!SpeedOf(settings.baudRate, speed)) {
        error = "unsupported speed";
        return false;
    }
    ::cfmakeraw(&options);
    ::cfsetispeed(&options, speed);
    ::cfsetospeed(&options, speed);
    options.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    options.c_cflag |= CLOCAL | CREAD;
    switch (settings.dataBits) {
    case 5:
        options.c_cflag |= CS5;
        break;
    case 6:
        options.c_cflag |= CS6;
        break;
    case 7:
        options.c_cflag |= CS7;
        break;
    default:
        options.c_cflag |= CS8;
        break;
    }
    switch (settings.parity) {
    case 1:
        options.c_cflag |= PARENB | PARODD;
        break;
    case 2:
        options.c_cflag |= PARENB;
        break;
    case 3:
        options.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case 4:
        options.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (settings.parity != 0)
        options.c_iflag |= INPCK;
    if (settings.stopBits != 0)
        options.c_cflag |= CSTOPB;
    if (settings.rtsCts)
        options.c_cflag |= CRTSCTS;
    options.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (settings.xonXoff)
        options.c_iflag |= IXON | IXOFF;
    options.c_cc[VMIN] = 0;
    options.c_cc[VTIME] = 0;
    ::tcflush(descriptor, TCIOFLUSH);
    if (::tcsetattr(descriptor, TCSANOW, &options) != 0) {
        error = ErrorText(errno);
        return false;
    }
    return true;
}

} // namespace

SerialOpening OpenSerialPort(const std::string& deviceNode, const SerialSettings& settings)
{
    SerialOpening opening;
    const int descriptor = ::open(deviceNode.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        opening.error = ErrorText(errno);
        return opening;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISCHR(info.st_mode) || !::isatty(descriptor)) {
        ::close(descriptor);
        opening.error = "not a serial line";
        return opening;
    }
    if (::ioctl(descriptor, TIOCEXCL) != 0) {
        ::close(descriptor);
        opening.error = "the line is in use";
        return opening;
    }
    opening.settingsFailed = !Apply(descriptor, settings, opening.error);
    opening.port = std::make_unique<SerialPort>(descriptor);
    return opening;
}

} // namespace plat::comm
