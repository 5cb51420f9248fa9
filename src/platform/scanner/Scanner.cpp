#include "platform/scanner/Scanner.h"

#include "platform/ui/PumpEvents.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace plat::scanner {

namespace {

// SANE keeps one session a process; a scan still running after its time holds it until the
// device gives up, and the next request is refused meanwhile rather than queued.
std::mutex SessionMutex;

// Reads are bounded so that a device that never says "end of frame" cannot fill the memory.
constexpr std::size_t MaxFrameBytes = std::size_t{1} << 30;
// How long a device gets to stop after being told to cancel.
constexpr auto CancelGrace = std::chrono::seconds(10);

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

// What the worker and the waiting thread share; the worker may outlive the wait.
struct Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    SANE_Handle handle = nullptr; // set while the device is open
    bool cancelled = false;
    ScanResult result = ScanResult::Failed;
    imaging::Bitmap picture;
};

ScanResult RunScan(const ScanRequest& request, Job& job)
{
    Session session;
    if (!session.Ok())
        return ScanResult::NoScanner;
    std::string device = request.device;
    if (device.empty()) {
        const std::vector<std::string> names = DeviceNames();
        if (names.empty())
            return ScanResult::NoScanner;
        device = names.front();
    }
    SANE_Handle handle = nullptr;
    if (sane_open(device.c_str(), &handle) != SANE_STATUS_GOOD || handle == nullptr)
        return ScanResult::NoScanner;
    {
        std::lock_guard lock(job.mutex);
        if (job.cancelled) {
            sane_close(handle);
            return ScanResult::TimedOut;
        }
        job.handle = handle;
    }
    ScanResult result = ScanResult::Failed;
    for (const auto& [name, value] : request.options)
        SetOption(handle, name, value);
    const int32_t dpi = ReadResolution(handle);
    SANE_Parameters parameters{};
    if (sane_start(handle) == SANE_STATUS_GOOD &&
        sane_get_parameters(handle, &parameters) == SANE_STATUS_GOOD &&
        (parameters.format == SANE_FRAME_GRAY || parameters.format == SANE_FRAME_RGB) &&
        parameters.last_frame) {
        std::vector<uint8_t> bytes;
        std::vector<SANE_Byte> buffer(64 * 1024);
        SANE_Status status = SANE_STATUS_GOOD;
        while (status == SANE_STATUS_GOOD) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            if (status == SANE_STATUS_GOOD && length > 0) {
                if (bytes.size() + static_cast<std::size_t>(length) > MaxFrameBytes) {
                    status = SANE_STATUS_NO_MEM;
                    break;
                }
                bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + length);
            }
        }
        FrameLayout layout;
        layout.colour = parameters.format == SANE_FRAME_RGB;
        layout.depth = parameters.depth;
        layout.bytesPerLine = parameters.bytes_per_line;
        layout.pixelsPerLine = parameters.pixels_per_line;
        layout.lines = parameters.lines;
        layout.dotsPerInch = dpi;
        if (status == SANE_STATUS_EOF && PictureFromFrame(layout, bytes, job.picture))
            result = ScanResult::Done;
    }
    {
        std::lock_guard lock(job.mutex);
        job.handle = nullptr;
        if (job.cancelled)
            result = ScanResult::TimedOut;
    }
    sane_cancel(handle);
    sane_close(handle);
    return result;
}

} // namespace

std::vector<std::string> ListScanners()
{
    std::unique_lock lock(SessionMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return {};
    Session session;
    return session.Ok() ? DeviceNames() : std::vector<std::string>{};
}

ScanResult Scan(const ScanRequest& request, imaging::Bitmap& picture)
{
    auto job = std::make_shared<Job>();
    std::thread worker([job, request] {
        ScanResult result = ScanResult::Failed;
        {
            std::unique_lock session(SessionMutex, std::try_to_lock);
            if (session.owns_lock())
                result = RunScan(request, *job);
        }
        std::lock_guard lock(job->mutex);
        job->result = result;
        job->done = true;
        job->finished.notify_all();
    });
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    std::unique_lock lock(job->mutex);
    // Short waits between which the user interface goes on painting.
    while (!job->done && std::chrono::steady_clock::now() < deadline) {
        job->finished.wait_for(lock, std::chrono::milliseconds(20));
        lock.unlock();
        ui::PumpEvents();
        lock.lock();
    }
    if (!job->done) {
        job->cancelled = true;
        if (job->handle != nullptr)
            sane_cancel(job->handle);
        if (!job->finished.wait_for(lock, CancelGrace, [&job] { return job->done; })) {
            // The device does not stop: its thread is left to end on its own.
            lock.unlock();
            worker.detach();
            return ScanResult::TimedOut;
        }
    }
    lock.unlock();
    worker.join();
    if (job->result == ScanResult::Done)
        picture = std::move(job->picture);
    return job->result;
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
