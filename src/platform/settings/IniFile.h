#pragma once
// Reading and writing arbitrary INI files the way the classic private-profile calls do:
// sections and keys without regard to case, values trimmed (and stripped of one pair of
// surrounding quotes), Windows-1252 text on disk and UTF-8 in memory. Each call reads the file
// afresh; each change rewrites it atomically, keeping its line ends (CR LF or LF) and every
// other line as it was. A new file gets CR LF line ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One key to set in a batch rewrite.
struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& GetPath() const { return path_; }

    // The value, or `defaultValue` when the file, the section or the key is missing. As with
    // a caller's buffer of `bufferSize` characters, at most bufferSize - 1 characters
    // (counted in the file's 8-bit text) are returned.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize = 256) const;
    // The leading decimal number of the value (0 when the value does not start with one),
    // or `defaultValue` when the key is missing.
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // Every key of a section with its value as GetString gives it, in file order, read in one
    // pass; a key written twice counts once, with its first value.
    std::vector<IniEntry> GetSection(std::string_view section, std::size_t bufferSize = 256) const;
    std::vector<std::string> GetSections() const;
    std::vector<std::string> GetKeys(std::string_view section) const;

    // Sets a key, creating the file and the section when needed. False when the file cannot
    // be written (it is then left as it was).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // Removes the named sections, then sets every entry in order, in one rewrite: the file
    // holds either all of it or what it held before. False, with nothing written, when an
    // entry is refused or the file cannot be written.
    bool Rewrite(const std::vector<std::string>& removedSections, const std::vector<IniEntry>& entries);

private:
    std::filesystem::path path_;
};

} // namespace plat
