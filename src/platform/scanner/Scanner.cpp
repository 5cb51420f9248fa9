#include "platform/scanner/Scanner.h"

#include "platform/ui/PumpEvents.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::scanner {

namespace {

// SANE runs in a child process of its own for each request: some backends stop their reader
// thread by cancelling it asynchronously, which can leave the process's allocator locked, and a
// device may never answer. The child can be killed at the deadline; the program stays sound.

// Reads are bounded so that a device that never says "end of frame" cannot fill the memory.
constexpr std::size_t MaxFrameBytes = std::size_t{1} << 30;
// How long the child gets to stop the device after being told to, or to end after answering.
constexpr auto CancelGrace = std::chrono::seconds(5);
// Listing the local scanners should take seconds; a device that hangs the listing is given up.
constexpr auto ListTimeout = std::chrono::seconds(60);

// One request at a time: events pumped while waiting could start another.
std::atomic<bool> Busy{false};

// Set in the child when the parent asks it to stop.
volatile std::sig_atomic_t StopRequested = 0;

void OnStopRequest(int)
{
    StopRequested = 1;
}

// The child's answer is a series of messages: a 32-bit length and that many bytes of frame,
// then the end mark and the trailer.
constexpr uint32_t EndMark = 0xFFFFFFFFu;
constexpr uint32_t TrailerMagic = 0x43515853u;

struct Trailer {
    uint32_t magic = TrailerMagic;
    int32_t result = static_cast<int32_t>(ScanResult::Failed);
    int32_t colour = 0;
    int32_t depth = 0;
    int32_t bytesPerLine = 0;
    int32_t pixelsPerLine = 0;
    int32_t lines = -1;
    int32_t dotsPerInch = 0;
};

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteChunk(int fd, const void* data, uint32_t size)
{
    return WriteAll(fd, &size, sizeof size) && WriteAll(fd, data, size);
}

bool WriteEnd(int fd, const Trailer& trailer)
{
    return WriteAll(fd, &EndMark, sizeof EndMark) && WriteAll(fd, &trailer, sizeof trailer);
}

class Session {
public:
    Session() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~Session()
    {
        if (ok_)
            sane_exit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

std::vector<std::string> DeviceNames()
{
    std::vector<std::string> names;
    const SANE_Device** devices = nullptr;
    // Local devices only: asking the network could stall on hosts that do not answer.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || devices == nullptr)
        return names;
    for (const SANE_Device** device = devices; *device != nullptr; ++device)
        if ((*device)->name != nullptr)
            names.emplace_back((*device)->name);
    return names;
}

int FindOption(SANE_Handle handle, const std::string& name, const SANE_Option_Descriptor*& found)
{
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (option != nullptr && option->name != nullptr && name == option->name) {
            found = option;
            return i;
        }
    }
    return -1;
}

bool SetOption(SANE_Handle handle, const std::string& name, const std::string& text)
{
    const SANE_Option_Descriptor* option = nullptr;
    const int index = FindOption(handle, name, option);
    if (index < 0 || !SANE_OPTION_IS_ACTIVE(option->cap) || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    try {
        switch (option->type) {
        case SANE_TYPE_BOOL: {
            SANE_Bool value = (text == "yes" || text == "1" || text == "true") ? SANE_TRUE : SANE_FALSE;
            return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr) ==
                   SANE_STATUS_GOOD;
        }
        case SANE_TYPE_INT: {
            SANE_Int value = std::stoi(text);
            return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr) ==
                   SANE_STATUS_GOOD;
        }
        case SANE_TYPE_FIXED: {
            SANE_Fixed value = SANE_FIX(std::stod(text));
            return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr) ==
                   SANE_STATUS_GOOD;
        }
        case SANE_TYPE_STRING: {
            std::vector<char> value(static_cast<std::size_t>(std::max<SANE_Int>(option->size, 1)), '\0');
            if (text.size() >= value.size())
                return false;
            std::memcpy(value.data(), text.data(), text.size());
            return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
                   SANE_STATUS_GOOD;
        }
        default:
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

int32_t ReadResolution(SANE_Handle handle)
{
    const SANE_Option_Descriptor* option = nullptr;
    const int index = FindOption(handle, SANE_NAME_SCAN_RESOLUTION, option);
    if (index < 0 || option->size != sizeof(SANE_Word))
        return 0;
    SANE_Word value = 0;
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    if (option->type == SANE_TYPE_FIXED)
        return static_cast<int32_t>(std::lround(SANE_UNFIX(value)));
    return option->type == SANE_TYPE_INT ? value : 0;
}

// The child's side of a scan: the frame streamed to `out`, then the trailer. The answer is sent
// before the device is closed, so that a backend stuck in its clean-up costs only the grace.
void ScanInChild(const ScanRequest& request, int out)
{
    Trailer trailer;
    Session session;
    if (!session.Ok()) {
        trailer.result = static_cast<int32_t>(ScanResult::NoScanner);
        WriteEnd(out, trailer);
        return;
    }
    std::string device = request.device;
    if (device.empty()) {
        const std::vector<std::string> names = DeviceNames();
        if (!names.empty())
            device = names.front();
    }
    SANE_Handle handle = nullptr;
    if (device.empty() || sane_open(device.c_str(), &handle) != SANE_STATUS_GOOD || handle == nullptr) {
        trailer.result = static_cast<int32_t>(ScanResult::NoScanner);
        WriteEnd(out, trailer);
        return;
    }
    for (const auto& [name, value] : request.options)
        SetOption(handle, name, value);
    trailer.dotsPerInch = ReadResolution(handle);
    SANE_Parameters parameters{};
    if (sane_start(handle) == SANE_STATUS_GOOD &&
        sane_get_parameters(handle, &parameters) == SANE_STATUS_GOOD &&
        (parameters.format == SANE_FRAME_GRAY || parameters.format == SANE_FRAME_RGB) &&
        parameters.last_frame) {
        trailer.colour = parameters.format == SANE_FRAME_RGB;
        trailer.depth = parameters.depth;
        trailer.bytesPerLine = parameters.bytes_per_line;
        trailer.pixelsPerLine = parameters.pixels_per_line;
        trailer.lines = parameters.lines;
        std::vector<SANE_Byte> buffer(64 * 1024);
        std::size_t total = 0;
        SANE_Status status = SANE_STATUS_GOOD;
        bool sent = true;
        while (status == SANE_STATUS_GOOD && sent && !StopRequested) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            if (status == SANE_STATUS_GOOD && length > 0) {
                total += static_cast<std::size_t>(length);
                if (total > MaxFrameBytes) {
                    status = SANE_STATUS_NO_MEM;
                    break;
                }
                sent = WriteChunk(out, buffer.data(), static_cast<uint32_t>(length));
            }
        }
        if (status == SANE_STATUS_EOF && sent && !StopRequested)
            trailer.result = static_cast<int32_t>(ScanResult::Done);
    }
    if (StopRequested)
        trailer.result = static_cast<int32_t>(ScanResult::TimedOut);
    WriteEnd(out, trailer);
    sane_cancel(handle);
    sane_close(handle);
}

void ListInChild(int out)
{
    Session session;
    std::vector<std::string> names;
    if (session.Ok())
        names = DeviceNames();
    for (const std::string& name : names)
        if (!WriteChunk(out, name.data(), static_cast<uint32_t>(name.size())))
            return;
    WriteEnd(out, Trailer{});
}

// What came back from a child: the chunks, and the trailer when the answer was complete.
struct ChildAnswer {
    std::vector<std::vector<uint8_t>> chunks;
    std::optional<Trailer> trailer;
    bool timedOut = false;
};

// Reads the child's messages as they come.
class AnswerReader {
public:
    explicit AnswerReader(ChildAnswer& answer) : answer_(answer) {}

    // Takes the bytes just read; false when the answer is malformed or too long.
    bool Take(const uint8_t* data, std::size_t size)
    {
        pending_.insert(pending_.end(), data, data + size);
        std::size_t used = 0;
        while (!answer_.trailer) {
            const std::size_t left = pending_.size() - used;
            if (left < sizeof(uint32_t))
                break;
            uint32_t length = 0;
            std::memcpy(&length, pending_.data() + used, sizeof length);
            if (length == EndMark) {
                if (left < sizeof(uint32_t) + sizeof(Trailer))
                    break;
                Trailer trailer;
                std::memcpy(&trailer, pending_.data() + used + sizeof(uint32_t), sizeof trailer);
                if (trailer.magic != TrailerMagic)
                    return false;
                answer_.trailer = trailer;
                used += sizeof(uint32_t) + sizeof(Trailer);
                break;
            }
            if (length > MaxFrameBytes || total_ + length > MaxFrameBytes)
                return false;
            if (left < sizeof(uint32_t) + length)
                break;
            const uint8_t* start = pending_.data() + used + sizeof(uint32_t);
            answer_.chunks.emplace_back(start, start + length);
            total_ += length;
            used += sizeof(uint32_t) + length;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
        return true;
    }

private:
    ChildAnswer& answer_;
    std::vector<uint8_t> pending_;
    std::size_t total_ = 0;
};

// Runs `work` in a child process and gathers its answer, pumping the user interface's events
// meanwhile. At the deadline the child is told to stop; a child that has not ended within the
// grace after its answer or its stop request is killed. The child is always reaped.
ChildAnswer RunInChild(const std::function<void(int)>& work, std::chrono::milliseconds timeout)
{
    ChildAnswer answer;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return answer;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return answer;
    }
    if (child == 0) {
        ::close(fds[0]);
        struct sigaction stop {};
        stop.sa_handler = OnStopRequest;
        ::sigaction(SIGTERM, &stop, nullptr);
        ::signal(SIGPIPE, SIG_IGN);
        work(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::optional<Clock::time_point> killAt;
    AnswerReader reader(answer);
    bool open = true;
    std::vector<uint8_t> buffer(64 * 1024);
    while (open) {
        const Clock::time_point now = Clock::now();
        if (!answer.trailer && !answer.timedOut && now >= deadline) {
            answer.timedOut = true;
            ::kill(child, SIGTERM);
            killAt = now + CancelGrace;
        }
        if (answer.trailer && !killAt)
            killAt = now + CancelGrace;
        if (killAt && now >= *killAt)
            break;
        pollfd watch{fds[0], POLLIN, 0};
        const int ready = ::poll(&watch, 1, 20);
        if (ready > 0) {
            const ssize_t got = ::read(fds[0], buffer.data(), buffer.size());
            if (got > 0) {
                if (!reader.Take(buffer.data(), static_cast<std::size_t>(got))) {
                    answer.trailer.reset();
                    break;
                }
            } else if (got == 0 || errno != EINTR) {
                open = false;
            }
        }
        ui::PumpEvents();
    }
    ::close(fds[0]);
    // The child ends on its own once its pipe is read to the end; otherwise it is stopped.
    int status = 0;
    const Clock::time_point reapBy = Clock::now() + (open ? std::chrono::seconds(0) : CancelGrace);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= reapBy) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (answer.timedOut)
        answer.trailer.reset();
    return answer;
}

// Clears the busy flag when a request ends.
struct BusyScope {
    bool owns = !Busy.exchange(true);
    ~BusyScope()
    {
        if (owns)
            Busy = false;
    }
};

} // namespace

std::vector<std::string> ListScanners()
{
    BusyScope busy;
    if (!busy.owns)
        return {};
    const ChildAnswer answer = RunInChild([](int out) { ListInChild(out); }, ListTimeout);
    std::vector<std::string> names;
    if (!answer.trailer)
        return names;
    for (const std::vector<uint8_t>& chunk : answer.chunks)
        names.emplace_back(chunk.begin(), chunk.end());
    return names;
}

ScanResult Scan(const ScanRequest& request, imaging::Bitmap& picture)
{
    BusyScope busy;
    if (!busy.owns)
        return ScanResult::Failed;
    const ChildAnswer answer = RunInChild([&request](int out) { ScanInChild(request, out); }, request.timeout);
    if (answer.timedOut)
        return ScanResult::TimedOut;
    if (!answer.trailer)
        return ScanResult::Failed;
    const auto result = static_cast<ScanResult>(answer.trailer->result);
    if (result != ScanResult::Done)
        return result == ScanResult::NoScanner || result == ScanResult::TimedOut ? result : ScanResult::Failed;
    std::size_t size = 0;
    for (const std::vector<uint8_t>& chunk : answer.chunks)
        size += chunk.size();
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    for (const std::vector<uint8_t>& chunk : answer.chunks)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    FrameLayout layout;
    layout.colour = answer.trailer->colour != 0;
    layout.depth = answer.trailer->depth;
    layout.bytesPerLine = answer.trailer->bytesPerLine;
    layout.pixelsPerLine = answer.trailer->pixelsPerLine;
    layout.lines = answer.trailer->lines;
    layout.dotsPerInch = answer.trailer->dotsPerInch;
    return PictureFromFrame(layout, bytes, picture) ? ScanResult::Done : ScanResult::Failed;
}

bool PictureFromFrame(const FrameLayout& layout, const std::vector<uint8_t>& bytes, imaging::Bitmap& picture)
{
    if (layout.depth != 1 && layout.depth != 8 && layout.depth != 16)
        return false;
    if (layout.pixelsPerLine <= 0 || layout.bytesPerLine <= 0)
        return false;
    const int64_t samples = static_cast<int64_t>(layout.pixelsPerLine) * (layout.colour ? 3 : 1);
    if ((samples * layout.depth + 7) / 8 > layout.bytesPerLine)
        return false;
    int64_t lines = static_cast<int64_t>(bytes.size()) / layout.bytesPerLine;
    if (layout.lines >= 0)
        lines = std::min<int64_t>(lines, layout.lines);
    if (lines <= 0 || lines > INT32_MAX)
        return false;
    imaging::Bitmap made;
    if (imaging::CreateBitmap(made, layout.pixelsPerLine, static_cast<int32_t>(lines), 24) !=
        imaging::status::Success)
        return false;
    // A sample scaled to 0..255; a set bit is black in grey, full intensity in colour.
    const auto sample = [&layout](const uint8_t* line, int64_t index) -> uint8_t {
        switch (layout.depth) {
        case 1: {
            const bool set = (line[index / 8] & (0x80 >> (index % 8))) != 0;
            return (set != layout.colour) ? 0 : 255;
        }
        case 8:
            return line[index];
        default: {
            uint16_t value = 0;
            std::memcpy(&value, line + index * 2, sizeof value); // the host's byte order
            return static_cast<uint8_t>(value >> 8);
        }
        }
    };
    for (int32_t y = 0; y < made.height; ++y) {
        const uint8_t* line = bytes.data() + static_cast<std::size_t>(y) * layout.bytesPerLine;
        uint8_t* row = made.Row(y);
        for (int32_t x = 0; x < made.width; ++x) {
            uint8_t red, green, blue;
            if (layout.colour) {
                red = sample(line, int64_t{x} * 3);
                green = sample(line, int64_t{x} * 3 + 1);
                blue = sample(line, int64_t{x} * 3 + 2);
            } else {
                red = green = blue = sample(line, x);
            }
            row[x * 3] = blue;
            row[x * 3 + 1] = green;
            row[x * 3 + 2] = red;
        }
    }
    if (layout.dotsPerInch > 0)
        imaging::SetResolution(made, layout.dotsPerInch, layout.dotsPerInch);
    picture = std::move(made);
    return true;
}

} // namespace plat::scanner
