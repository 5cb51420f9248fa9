// The crash report read back from the program folder before it is offered for sending: the
// filter that leaves out the report's copies of memory.

#include "app/CrashReportSending.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string report(reinterpret_cast<const char*>(data), size);
    const std::string sendable = CrashReportForSending(report);
    // Only whole lines are left out, and filtering again changes nothing.
    if (sendable.size() > report.size() || CrashReportForSending(sendable) != sendable)
        __builtin_trap();
    // No line of what is sent opens the code bytes.
    std::size_t start = 0;
    while (start < sendable.size()) {
        std::size_t end = sendable.find('\n', start);
        end = end == std::string::npos ? sendable.size() : end;
        std::string line = sendable.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "Bytes at CS:EIP:")
            __builtin_trap();
        start = end + 1;
    }
    return 0;
}
