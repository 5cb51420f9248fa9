#include "platform/settings/Profile.h"

#include "platform/archive/AtomicFile.h"
#include "platform/settings/IniDocument.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Values are kept on one line: backslash, line feed and carriage return are escaped.
std::string Escape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

// A whole decimal number, optionally signed and surrounded by blanks.
std::optional<int64_t> ParseInteger(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Section and key names come from the program; one that could not be read back is refused.
// A section name keeps its trailing blanks (the header holds them before its ']'); a key's
// would be lost.
bool ValidName(std::string_view name, bool isSection)
{
    if (name.empty() || name.front() == ';' || name.front() == '[' || name.front() == ' ' ||
        (!isSection && name.back() == ' ') || name.find_first_not_of(' ') == std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '\n' || c == '\r' || (isSection ? c == ']' : c == '='))
            return false;
    return true;
}

// The folders up to `folder` that are missing are made for the user alone; `folder` itself
// must be a real folder (not a link) of the user's, and loses any group or other permission.
// A folder of another account (a profile folder in a shared place) is refused: its owner could
// swap the files in it.
bool MakePrivateFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return false;
    std::filesystem::path walked;
    for (const std::filesystem::path& part : folder) {
        walked /= part;
        struct stat existing {};
        if (::mkdir(walked.c_str(), 0700) != 0 && (::stat(walked.c_str(), &existing) != 0 || !S_ISDIR(existing.st_mode)))
            return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

Profile::Profile(std::filesystem::path file) : path_(std::move(file)) {}

Profile::~Profile() = default;

Profile& Profile::Application()
{
    static Profile profile(DefaultPath());
    return profile;
}

std::filesystem::path Profile::HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

std::filesystem::path Profile::DefaultPath()
{
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config && config[0] == '/')
        base = config;
    else if (const std::filesystem::path home = HomeFolder(); !home.empty())
        base = home / ".config";
    else
        return {};
    return base / "Calquerix" / "Calquerix.ini";
}

IniDocument& Profile::Loaded() const
{
    if (cache_)
        return *cache_;
    unreadable_ = false;
    // A profile an earlier version left readable by others is made private before it is read.
    if (struct stat info {}; !path_.empty() && ::lstat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                             info.st_uid == ::getuid() && (info.st_mode & 077) != 0)
        ::chmod(path_.c_str(), info.st_mode & 0700);
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        std::error_code error;
        unreadable_ =
            std::filesystem::exists(path_, error) || (error && error != std::errc::no_such_file_or_directory);
        cache_ = std::make_unique<IniDocument>();
        return *cache_;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        unreadable_ = true;
        cache_ = std::make_unique<IniDocument>();
        return *cache_;
    }
    cache_ = std::make_unique<IniDocument>(IniDocument::Parse(text.str()));
    return *cache_;
}

bool Profile::Save(const IniDocument& document)
{
    if (unreadable_ || path_.empty())
        return false;
    try {
        // The profile holds passwords: only the user may read it, or enter its folder.
        if (!MakePrivateFolder(path_.parent_path()))
            return false;
        const std::string text = document.ToText();
        // A link planted in the profile's place is refused: writing through it would put the
        // password in whatever file it names.
        AtomicFile::WriteWhole(path_, text.data(), text.size(), {.mode = 0600, .refuseLinks = true});
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::optional<std::string> Profile::Find(std::string_view section, std::string_view key) const
{
    std::lock_guard lock(mutex_);
    if (const std::string* value = Loaded().FindValue(section, key))
        return Unescape(*value);
    return std::nullopt;
}

int32_t Profile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    return static_cast<int32_t>(GetUInt(section, key, static_cast<uint32_t>(defaultValue)));
}

uint32_t Profile::GetUInt(std::string_view section, std::string_view key, uint32_t defaultValue) const
{
    const auto text = Find(section, key);
    if (!text)
        return defaultValue;
    const auto value = ParseInteger(*text);
    // A stored 32-bit value, signed or unsigned; anything else is not ours.
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<uint32_t>::max())
        return defaultValue;
    return static_cast<uint32_t>(*value);
}

std::string Profile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    auto value = Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteUInt(std::string_view section, std::string_view key, uint32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!ValidName(section, true) || !ValidName(key, false))
        return false;
    std::lock_guard lock(mutex_);
    IniDocument changed = Loaded();
    const std::string escaped = Escape(value);
    if (const std::string* old = changed.FindValue(section, key); old && *old == escaped)
        return true;
    changed.SetValue(section, key, escaped);
    if (!Save(changed))
        return false;
    *cache_ = std::move(changed);
    return true;
}

bool Profile::DeleteKey(std::string_view section, std::string_view key)
{
    std::lock_guard lock(mutex_);
    IniDocument changed = Loaded();
    if (!changed.RemoveKey(section, key))
        return true;
    if (!Save(changed))
        return false;
    *cache_ = std::move(changed);
    return true;
}

bool Profile::DeleteSection(std::string_view section)
{
    std::lock_guard lock(mutex_);
    IniDocument changed = Loaded();
    if (!changed.RemoveSection(section))
        return true;
    if (!Save(changed))
        return false;
    *cache_ = std::move(changed);
    return true;
}

bool Profile::DeleteAll()
{
    std::lock_guard lock(mutex_);
    IniDocument changed = Loaded();
    changed.Clear();
    if (!Save(changed))
        return false;
    *cache_ = std::move(changed);
    return true;
}

std::vector<std::string> Profile::GetSections() const
{
    std::lock_guard lock(mutex_);
    return Loaded().Sections();
}

std::vector<std::string> Profile::GetKeys(std::string_view section) const
{
    std::lock_guard lock(mutex_);
    return Loaded().Keys(section);
}

void Profile::Reload()
{
    std::lock_guard lock(mutex_);
    cache_.reset();
}

} // namespace plat
