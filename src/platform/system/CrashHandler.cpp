// Crash report and rescue at the crash. Inside the handler only async-signal-safe calls are
// made (open, write, read, pread, close, stat, uname, time, sigaction, raise) and text is
// formatted by hand into a fixed buffer; the unwinder is loaded at installation so that
// walking the stack at the crash allocates nothing.

#include "platform/system/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

namespace plat::system {

namespace {

constexpr std::size_t PathCapacity = 1024;

struct State {
    char reportPath[PathCapacity] = {};
    char rescuePath[PathCapacity] = {};
    char notePath[PathCapacity] = {};
    char dumpPath[PathCapacity] = {};
    char programName[256] = {};
    char handlerText[256] = {};
    char programPath[PathCapacity] = {};
    char userName[200] = {};
    long timeZoneOffset = 0; // seconds east of UTC at installation
    long processors = 0;
    uintptr_t stackBase = 0;
};

State state;

// The version texts of the modules, fixed at installation: the handler only reads them.
struct ModuleVersion {
    char path[PathCapacity] = {};
    char company[128] = {};
    char product[128] = {};
    char description[256] = {};
    char fileVersion[32] = {};
    char productVersion[32] = {};
};
constexpr std::size_t MaxModuleVersions = 16;
ModuleVersion moduleVersions[MaxModuleVersions];
std::size_t moduleVersionCount = 0;

const ModuleVersion* VersionOf(const char* path, std::size_t length)
{
    for (std::size_t i = 0; i < moduleVersionCount; ++i)
        if (std::strlen(moduleVersions[i].path) == length &&
            std::memcmp(moduleVersions[i].path, path, length) == 0)
            return &moduleVersions[i];
    return nullptr;
}
std::atomic<bool> reportWritten{false};
// The rescue bytes: the handler reads whichever block is current; replaced blocks are kept
// alive until the next replacement, so the handler never reads freed memory.
struct RescueBlock {
    std::vector<uint8_t> bytes;
};
std::atomic<RescueBlock*> currentRescue{nullptr};
std::unique_ptr<RescueBlock> previousRescue;
std::unique_ptr<RescueBlock> ownedRescue;

void CopyText(char* target, std::size_t capacity, const std::string& text)
{
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), n);
    target[n] = 0;
}

// A report written through one buffer with hand-made formatting.
class Writer {
public:
    explicit Writer(int fd) : fd_(fd) {}
    ~Writer() { Flush(); }
    void Flush()
    {
        std::size_t done = 0;
        while (done < used_) {
            const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        used_ = 0;
    }
    Writer& Text(const char* text)
    {
        for (; text && *text; ++text)
            Char(*text);
        return *this;
    }
    Writer& Char(char c)
    {
        if (used_ == sizeof(buffer_))
            Flush();
        buffer_[used_++] = c;
        return *this;
    }
    Writer& Dec(int64_t value, int width = 0, bool leftAlign = false)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        uint64_t v = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        const int length = n + (negative ? 1 : 0);
        if (!leftAlign)
            for (int i = length; i < width; ++i)
                Char(' ');
        if (negative)
            Char('-');
        while (n)
            Char(digits[--n]);
        if (leftAlign)
            for (int i = length; i < width; ++i)
                Char(' ');
        return *this;
    }
    Writer& Dec2(int value) // two digits
    {
        Char(static_cast<char>('0' + value / 10 % 10));
        return Char(static_cast<char>('0' + value % 10));
    }
    Writer& Hex(uint64_t value, int digits)
    {
        static const char hex[] = "0123456789abcdef";
        char out[16];
        int n = 0;
        do {
            out[n++] = hex[value & 15];
            value >>= 4;
        } while (value && n < 16);
        for (int i = n; i < digits; ++i)
            Char('0');
        while (n)
            Char(out[--n]);
        return *this;
    }

private:
    int fd_;
    char buffer_[8192];
    std::size_t used_ = 0;
};

// Civil date of a day count since 1970-01-01 (Howard Hinnant's algorithm).
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// "%d/%d/%d %02d:%02d:%02d" (month, day, year) of a time in local time.
void WriteTime(Writer& w, time_t when)
{
    const int64_t local = static_cast<int64_t>(when) + state.timeZoneOffset;
    int64_t days = local / 86400;
    int64_t seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    int year, month, day;
    CivilFromDays(days, year, month, day);
    w.Dec(month).Char('/').Dec(day).Char('/').Dec(year).Char(' ');
    w.Dec2(static_cast<int>(seconds / 3600)).Char(':').Dec2(static_cast<int>(seconds / 60 % 60)).Char(':');
    w.Dec2(static_cast<int>(seconds % 60));
}

// The value in kB of a /proc/meminfo line, or -1.
int64_t MemInfoValue(const char* text, const char* key)
{
    const char* at = std::strstr(text, key);
    if (!at)
        return -1;
    at += std::strlen(key);
    while (*at == ' ' || *at == ':')
        ++at;
    int64_t value = 0;
    while (*at >= '0' && *at <= '9')
        value = value * 10 + (*at++ - '0');
    return value;
}

struct SignalCode {
    uint32_t code;
    const char* description;
};

uint32_t CodeOf(int signal, const siginfo_t* info)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return 0x80000002;
    case SIGILL:
        return 0xC000001D;
    case SIGFPE:
        if (info && info->si_code == FPE_INTDIV)
            return 0xC0000094;
        if (info && info->si_code == FPE_INTOVF)
            return 0xC0000095;
        if (info && info->si_code == FPE_FLTDIV)
            return 0xC000008E;
        return 0xC0000090;
    case SIGABRT:
        return 0xC0000025;
    default:
        return static_cast<uint32_t>(signal);
    }
}

// Reads memory of this process without faulting: through /proc/self/mem.
bool ReadOwnMemory(int memFd, uintptr_t address, void* target, std::size_t size)
{
    return memFd >= 0 &&
           ::pread(memFd, target, size, static_cast<off_t>(address)) == static_cast<ssize_t>(size);
}

// Calls `visit` with each line of /proc/self/maps (without its line feed) until it returns
// false; reads byte by byte into a fixed buffer, so nothing is allocated.
template <typename Visit> void ForEachMapping(Visit visit)
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char line[PathCapacity + 128];
    std::size_t used = 0;
    char c;
    while (::read(fd, &c, 1) == 1) {
        if (c != '\n') {
            if (used < sizeof(line) - 1)
                line[used++] = c;
            continue;
        }
        line[used] = 0;
        used = 0;
        char* dash = std::strchr(line, '-');
        if (!dash)
            continue;
        const uintptr_t from = std::strtoull(line, nullptr, 16);
        const uintptr_t to = std::strtoull(dash + 1, nullptr, 16);
        if (!visit(line, dash, from, to))
            break;
    }
    ::close(fd);
}

// The module (mapped file) holding the address.
void ModuleOf(uintptr_t address, char* name, std::size_t capacity)
{
    CopyText(name, capacity, "Unknown");
    ForEachMapping([&](const char* line, const char*, uintptr_t from, uintptr_t to) {
        const char* path = std::strchr(line, '/');
        if (address >= from && address < to && path) {
            CopyText(name, capacity, std::strrchr(path, '/') + 1);
            return false;
        }
        return true;
    });
}

void WriteModules(Writer& w)
{
    int number = 0;
    ForEachMapping([&](const char* line, const char* dash, uintptr_t from, uintptr_t to) {
        // Only the first mapping of each file: offset 0 and a path.
        const char* path = std::strchr(line, '/');
        const char* fields = std::strchr(dash, ' ');
        const char* offset = fields ? std::strchr(fields + 1, ' ') : nullptr;
        if (!path || !offset || std::strtoull(offset + 1, nullptr, 16) != 0)
            return true;
        struct stat info {};
        const bool known = ::stat(path, &info) == 0;
        w.Text("Module ").Dec(++number).Text("\r\n").Text(path).Text("\r\n");
        w.Text("Image Base: 0x").Hex(from, 8).Text("  Image Size: 0x").Hex(to - from, 8).Text("\r\n");
        w.Text("Checksum:   0x").Hex(0, 8).Text("  Time Stamp: 0x").Hex(0, 8).Text("\r\n");
        w.Text("File Size:  ")
            .Dec(known ? static_cast<int64_t>(info.st_size) : 0, 10, true)
            .Text("  File Time:  ");
        if (known)
            WriteTime(w, info.st_mtime);
        w.Text("\r\n");
        const char* pathEnd = std::strchr(path, '\n');
        const ModuleVersion* version =
            VersionOf(path, pathEnd ? static_cast<std::size_t>(pathEnd - path) : std::strlen(path));
        w.Text("Version Information:\r\n   Company:    ").Text(version ? version->company : "");
        w.Text("\r\n   Product:    ").Text(version ? version->product : "");
        w.Text("\r\n   FileDesc:   ").Text(version ? version->description : "").Text("\r\n");
        w.Text("   FileVer:    ").Text(version ? version->fileVersion : "0.0.0.0");
        w.Text("\r\n   ProdVer:    ").Text(version ? version->productVersion : "0.0.0.0").Text("\r\n\r\n");
        return true;
    });
}

void WriteReport(int signal, siginfo_t* info, void* context)
{
    const int fd = ::open(state.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    Writer w(fd);
    const auto* uc = static_cast<const ucontext_t*>(context);
    uintptr_t ip = 0, sp = 0;
#if defined(__x86_64__)
    const greg_t* r = uc ? uc->uc_mcontext.gregs : nullptr;
    if (r) {
        ip = static_cast<uintptr_t>(r[REG_RIP]);
        sp = static_cast<uintptr_t>(r[REG_RSP]);
    }
#endif
    const uint32_t code = CodeOf(signal, info);
    char module[256];
    ModuleOf(ip, module, sizeof(module));

    // 1, 2
    w.Text(state.programName).Text(" caused ").Text(ExceptionDescription(code)).Text(" (0x").Hex(code, 8);
    w.Text(") \r\nin module ").Text(module).Text(" at ");
#if defined(__x86_64__)
    w.Hex(r ? static_cast<uint64_t>((r[REG_CSGSFS]) & 0xFFFF) : 0, 4);
#else
    w.Hex(0, 4);
#endif
    w.Char(':').Hex(ip, 8).Text(".\r\n\r\n");
    w.Text("Exception handler called in ").Text(state.handlerText).Text(".\r\n");

    // 3: the system
    w.Text("Error occurred at ");
    WriteTime(w, ::time(nullptr));
    w.Text(".\r\n");
    w.Text(state.programPath[0] ? state.programPath : "Unknown").Text(", run by ");
    w.Text(state.userName[0] ? state.userName : "Unknown").Text(".\r\n");
    struct utsname system {};
    if (::uname(&system) == 0)
        w.Text("Operating system:  ").Text(system.sysname).Text(" (").Text(system.release).Text(").\r\n");
    else
        w.Text("Operating system:  unknown (0.0.0).\r\n");
    w.Dec(state.processors).Text(" processor(s), type ").Dec(0).Text(".\r\n");
    char meminfo[4096];
    const int mfd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    ssize_t mlen = mfd >= 0 ? ::read(mfd, meminfo, sizeof(meminfo) - 1) : -1;
    if (mfd >= 0)
        ::close(mfd);
    meminfo[mlen > 0 ? mlen : 0] = 0;
    const int64_t total = MemInfoValue(meminfo, "MemTotal");
    const int64_t available = MemInfoValue(meminfo, "MemAvailable");
    const int64_t swapTotal = MemInfoValue(meminfo, "SwapTotal");
    const int64_t swapFree = MemInfoValue(meminfo, "SwapFree");
    const auto mib = [](int64_t kib) { return kib < 0 ? 0 : (kib * 1024 + 1048575) >> 20; };
    w.Dec(total > 0 && available >= 0 ? (total - available) * 100 / total : 0).Text("% memory in use.\r\n");
    w.Dec(mib(total)).Text(" MBytes physical memory.\r\n");
    w.Dec(mib(available)).Text(" MBytes physical memory free.\r\n");
    w.Dec(mib(swapTotal)).Text(" MBytes paging file.\r\n");
    w.Dec(mib(swapFree)).Text(" MBytes paging file free.\r\n");
    w.Dec(int64_t{1} << 27).Text(" MBytes user address space.\r\n");
    w.Dec(int64_t{1} << 27).Text(" MBytes user address space free.\r\n");

    // 4
    if (signal == SIGSEGV && info) {
        bool writing = false;
#if defined(__x86_64__)
        writing = r && (r[REG_ERR] & 2) != 0;
#endif
        w.Text(writing ? "Write to" : "Read from").Text(" location ");
        w.Hex(reinterpret_cast<uintptr_t>(info->si_addr), 8).Text(" caused an access violation.\r\n");
    }

    // 5: registers
    w.Text("\r\nContext:\r\n");
#if defined(__x86_64__)
    if (r) {
        w.Text("RDI:    0x").Hex(r[REG_RDI], 16).Text("  RSI: 0x").Hex(r[REG_RSI], 16).Text("  RAX:   0x");
        w.Hex(r[REG_RAX], 16).Text("\r\n");
        w.Text("RBX:    0x").Hex(r[REG_RBX], 16).Text("  RCX: 0x").Hex(r[REG_RCX], 16).Text("  RDX:   0x");
        w.Hex(r[REG_RDX], 16).Text("\r\n");
        w.Text("RIP:    0x").Hex(r[REG_RIP], 16).Text("  RBP: 0x").Hex(r[REG_RBP], 16).Text("  SegCs: 0x");
        w.Hex(r[REG_CSGSFS] & 0xFFFF, 8).Text("\r\n");
        w.Text("EFlags: 0x").Hex(r[REG_EFL], 8).Text("  RSP: 0x").Hex(r[REG_RSP], 16).Text("  SegSs: 0x");
        w.Hex(0, 8).Text("\r\n");
    }
#endif

    // 6: code bytes
    const int memFd = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    w.Text("\r\nBytes at CS:EIP:\r\n");
    for (int i = 0; i < 16; ++i) {
        uint8_t byte = 0;
        if (ReadOwnMemory(memFd, ip + static_cast<uintptr_t>(i), &byte, 1))
            w.Hex(byte, 2).Char(' ');
        else
            w.Text("?? ");
    }

    // 7: stack words, then the call stack from the unwinder
    w.Text("\r\n\r\nStack:\r\n");
    uintptr_t end = sp + 0x3000;
    if (state.stackBase > sp && state.stackBase < end)
        end = state.stackBase;
    bool faulted = false;
    for (uintptr_t row = sp; row + 4 <= end && !faulted; row += 16) {
        uint32_t words[4];
        int count = 0;
        for (; count < 4 && row + static_cast<uintptr_t>(count + 1) * 4 <= end; ++count)
            if (!ReadOwnMemory(memFd, row + static_cast<uintptr_t>(count) * 4, &words[count], 4)) {
                faulted = true;
                break;
            }
        if (faulted)
            break;
        w.Text("0x").Hex(row, 8).Text(": ");
        for (int i = 0; i < count; ++i)
            w.Hex(words[i], 8).Char(' ');
        for (int i = count; i < 4; ++i)
            w.Text("         ");
        for (int i = 0; i < count; ++i)
            for (int b = 0; b < 4; ++b) {
                const auto c = static_cast<uint8_t>(words[i] >> (8 * b));
                w.Char(c < 0x20 || c > 0x7E ? '.' : static_cast<char>(c));
            }
        w.Text("\r\n");
    }
    if (faulted)
        w.Text("Exception encountered during stack dump.\r\n");
    w.Text("\r\n");
    if (memFd >= 0)
        ::close(memFd);
    w.Text("Call stack:\r\n");
    w.Flush();
    void* frames[64];
    const int frameCount = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, frameCount, fd);
    w.Text("\r\n");

    // 8, 9
    WriteModules(w);
    w.Text("\r\n===== [end of ERRORLOG.TXT] =====\r\n");
    w.Flush();
    ::fsync(fd);
    ::close(fd);

    // The dump file beside the report is made anew at each crash, empty: the report already
    // holds the stack words, and no raw memory leaves the process.
    if (state.dumpPath[0]) {
        const int dump = ::open(state.dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (dump >= 0)
            ::close(dump);
    }
}

void WriteRescue()
{
    const RescueBlock* block = currentRescue.load();
    if (!block || block->bytes.empty() || !state.rescuePath[0])
        return;
    const int fd = ::open(state.rescuePath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < block->bytes.size()) {
        const ssize_t n = ::write(fd, block->bytes.data() + done, block->bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    // A second fault (inside the handler or another thread) keeps the first report.
    if (!reportWritten.exchange(true)) {
        WriteReport(signal, info, context);
        WriteRescue();
        if (state.notePath[0]) {
            const int fd =
                ::open(state.notePath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0)
                ::close(fd);
        }
    }
    // The default action ends the process with the signal.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    ::raise(signal);
}

} // namespace

bool InstallCrashHandler(const CrashHandlerSettings& settings)
{
    CopyText(state.reportPath, PathCapacity, settings.reportPath);
    CopyText(state.rescuePath, PathCapacity, settings.rescuePath);
    CopyText(state.notePath, PathCapacity, settings.notePath);
    if (!settings.reportPath.empty()) {
        const std::string::size_type slash = settings.reportPath.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : settings.reportPath.substr(0, slash + 1);
        CopyText(state.dumpPath, PathCapacity, folder + "CRASH.DMP");
    }
    CopyText(state.programName, sizeof(state.programName), settings.programName);
    CopyText(state.handlerText, sizeof(state.handlerText), settings.handlerText);
    moduleVersionCount = 0;
    for (const ModuleVersionText& module : settings.moduleVersions) {
        if (moduleVersionCount == MaxModuleVersions)
            break;
        ModuleVersion& target = moduleVersions[moduleVersionCount++];
        CopyText(target.path, sizeof(target.path), module.path);
        CopyText(target.company, sizeof(target.company), module.company);
        CopyText(target.product, sizeof(target.product), module.product);
        CopyText(target.description, sizeof(target.description), module.description);
        CopyText(target.fileVersion, sizeof(target.fileVersion), module.fileVersion);
        CopyText(target.productVersion, sizeof(target.productVersion), module.productVersion);
    }
    char path[PathCapacity] = {};
    if (::readlink("/proc/self/exe", path, sizeof(path) - 1) > 0)
        CopyText(state.programPath, PathCapacity, path);
    if (const passwd* user = ::getpwuid(::getuid()))
        CopyText(state.userName, sizeof(state.userName), user->pw_name);
    const time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    state.timeZoneOffset = local.tm_gmtoff;
    state.processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    // The top of the main thread's stack: the stack dump stops there.
    {
        int here = 0;
        state.stackBase = reinterpret_cast<uintptr_t>(&here) + 0x100000;
    }
    // Loads the unwinder now: its first use may allocate.
    void* warm[2];
    ::backtrace(warm, 2);
    reportWritten = false;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // An alternate stack, so that a stack overflow can still be reported.
    static std::vector<char> alternateStack(64 * 1024);
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    bool ok = true;
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

std::vector<uint8_t> SetRescueBytes(std::vector<uint8_t> bytes)
{
    auto block = std::make_unique<RescueBlock>();
    block->bytes = std::move(bytes);
    currentRescue.store(block.get());
    std::unique_ptr<RescueBlock> retired = std::move(previousRescue);
    previousRescue = std::move(ownedRescue);
    ownedRescue = std::move(block);
    return retired ? std::move(retired->bytes) : std::vector<uint8_t>{};
}

const char* ExceptionDescription(uint32_t code)
{
    static const SignalCode table[] = {
        {0x40010005, "a Control-C"},
        {0x40010008, "a Control-Break"},
        {0x80000002, "a Datatype Misalignment"},
        {0x80000003, "a Breakpoint"},
        {0xC0000005, "an Access Violation"},
        {0xC0000006, "an In Page Error"},
        {0xC0000017, "a No Memory"},
        {0xC000001D, "an Illegal Instruction"},
        {0xC0000025, "a Noncontinuable Exception"},
        {0xC0000026, "an Invalid Disposition"},
        {0xC000008C, "a Array Bounds Exceeded"},
        {0xC000008D, "a Float Denormal Operand"},
        {0xC000008E, "a Float Divide by Zero"},
        {0xC000008F, "a Float Inexact Result"},
        {0xC0000090, "a Float Invalid Operation"},
        {0xC0000091, "a Float Overflow"},
        {0xC0000092, "a Float Stack Check"},
        {0xC0000093, "a Float Underflow"},
        {0xC0000094, "an Integer Divide by Zero"},
        {0xC0000095, "an Integer Overflow"},
        {0xC0000096, "a Privileged Instruction"},
        {0xC00000FD, "a Stack Overflow"},
        {0xC0000142, "a DLL Initialization Failed"},
        {0xE06D7363, "a Microsoft C++ Exception"},
    };
    for (const SignalCode& entry : table)
        if (entry.code == code)
            return entry.description;
    return "an Unknown exception type";
}

} // namespace plat::system
