#pragma once
// The program's settings profile: integer and string values by section and key, sections and
// keys matched without regard to case ("Preference" and "PREFERENCE" are one section). Kept
// in one INI-style UTF-8 file, by default $XDG_CONFIG_HOME/Calquerix/Calquerix.ini (falling
// back to ~/.config). The file is read once and cached; every write goes through to the file
// at once, as a complete new file renamed over the old one. It holds the FTP password: the
// file is written with mode 0600 in a folder of mode 0700.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniDocument;

class Profile {
public:
    // A profile kept in `file`. Nothing is read until the first access.
    explicit Profile(std::filesystem::path file);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The program's own profile (one per process).
    static Profile& Application();
    // Where the program's profile lives: $XDG_CONFIG_HOME/Calquerix/Calquerix.ini, else
    // ~/.config/Calquerix/Calquerix.ini. Empty when the user has no home folder.
    static std::filesystem::path DefaultPath();
    // $HOME, else the home folder of the password database; empty when neither names one.
    static std::filesystem::path HomeFolder();

    // The stored integer, or `defaultValue` when the key is missing or not a number.
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // The same value seen as unsigned (a stored -1 reads as 0xFFFFFFFF).
    uint32_t GetUInt(std::string_view section, std::string_view key, uint32_t defaultValue) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    // The value as stored, or nothing when the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Writes return false (and leave the cached values as they were) when the file cannot
    // be written.
    bool WriteInt(std::string_view section, std::string_view key, int32_t value);
    bool WriteUInt(std::string_view section, std::string_view key, uint32_t value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // Removes every section: the next start runs on defaults.
    bool DeleteAll();

    // Section names and the keys of one section, in file order, with their stored case.
    std::vector<std::string> GetSections() const;
    std::vector<std::string> GetKeys(std::string_view section) const;

    // Drops the cache; the next access reads the file again.
    void Reload();
    const std::filesystem::path& GetPath() const { return path_; }

private:
    IniDocument& Loaded() const;
    bool Save(const IniDocument& document);

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<IniDocument> cache_;
    // The file exists but could not be read: writing would lose what it holds.
    mutable bool unreadable_ = false;
};

} // namespace plat
