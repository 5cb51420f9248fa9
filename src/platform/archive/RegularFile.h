#pragma once
// The one check every road that reads a user's file goes through: only a regular file is read.
// A pipe planted under a file's name would block the opening until a writer comes, a device
// such as /dev/zero never ends, a folder is no file: the name is opened without waiting, the
// opened file looked at, and anything but a regular file refused with the reason in the user's
// words, before a byte is read. A file larger than its reader's budget is refused the same way.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// A regular file opened for reading (blocking reads, closed on exec), or the reason it is not.
struct RegularFileOpening {
    int descriptor = -1;  // -1 when refused; the caller closes it otherwise
    int64_t size = 0;     // its size when it was opened
    std::string refusal;  // why it was refused, in the user's words ("c'est un tube nommé, pas un fichier")
    int error = 0;        // the system's error code of the refusal (EISDIR for a folder, EINVAL for another kind)
};

// No limit on the size.
constexpr int64_t AnySize = -1;

// Opens the user's file for reading when it is a regular file no larger than `mostBytes`.
RegularFileOpening OpenRegularFile(const std::string& path, int64_t mostBytes = AnySize);

// Why the user's file is not read (not a regular file, missing, unreadable, past `mostBytes`);
// nothing for a regular file that opens.
std::optional<std::string> RegularFileRefusal(const std::string& path, int64_t mostBytes = AnySize);

// Why the name is refused for what it names: something else than a regular file (a pipe, a
// device, a folder, a socket), or a regular file past `mostBytes`. Nothing for a regular file
// within the budget, and nothing for a name that names nothing or cannot be looked at: its
// reader tells that its own way. Looking never opens the file, so a pipe does not block it.
std::optional<std::string> RefusalOfKind(const std::string& path, int64_t mostBytes = AnySize);

// The whole of a regular file of at most `mostBytes`; nothing, with the reason in `refusal`
// when asked, otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, int64_t mostBytes,
                                           std::string* refusal = nullptr);

// A size budget in the user's words: "12 Mo", "512 Ko".
std::string SizeInWords(int64_t bytes);

} // namespace plat
