#include "app/EventLog.h"

#include "elements/RecordCodes.h"
#include "platform/Errors.h"
#include "platform/archive/DiskFile.h"
#include "platform/text/Text.h"
#include "settings/ProgramFolders.h"

#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint64_t MaxLogBytes = 1048576;

void AppendLine(std::vector<uint8_t>& out, std::string_view utf8)
{
    const std::string line = plat::text::Utf8ToCp1252(utf8);
    const auto length = static_cast<int32_t>(line.size());
    const auto put = [&out](int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(bits >> shift));
    };
    put(length);
    for (int32_t i = 0; i < length; ++i)
        put(static_cast<int32_t>(static_cast<int8_t>(line[static_cast<std::size_t>(i)])) + length - i);
    out.push_back(0x0A);
}

} // namespace

void WriteEventLogEntry(std::string_view text)
{
    if (CurrentProgramFolders().ProgramFolder.empty())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    std::vector<uint8_t> entry;
    AppendLine(entry, plat::text::Format("--- Date du message : %d/%d/%d --- Heure : %d:%d:%d ---",
                                         local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour,
                                         local.tm_min, local.tm_sec));
    AppendLine(entry,
               plat::text::Format("--- Version du logiciel Calquerix: %d", CurrentRecordCodes().SaveAsCode));
    AppendLine(entry, text);
    AppendLine(entry, std::string(57, '-'));

    // The log names the user's files: it is the user's alone, and a link in its place is not
    // followed.
    const int own = ::open(EventLogPath().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (own < 0)
        return;
    struct stat info {};
    const bool usable = ::fstat(own, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    if (usable && (info.st_mode & 077) != 0)
        ::fchmod(own, 0600);
    ::close(own);
    if (!usable)
        return;
    try {
        plat::DiskFile file;
        if (!file.TryOpen(EventLogPath(), plat::DiskFile::Mode::Update))
            return;
        if (file.GetLength() > MaxLogBytes) {
            file.Close();
            if (!file.TryOpen(EventLogPath(), plat::DiskFile::Mode::Write))
                return;
        }
        file.Seek(0, plat::File::SeekFrom::End);
        file.Write(entry.data(), entry.size());
        file.Close();
    } catch (const plat::FileException&) {
        // The log is the last resort of failure reports: it never fails its caller.
    }
}
