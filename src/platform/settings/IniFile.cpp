#include "platform/settings/IniFile.h"

#include "platform/archive/AtomicFile.h"
#include "platform/settings/IniDocument.h"
#include "platform/text/Text.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace plat {

namespace {

// Files of Windows origin: a new one gets their line ends.
constexpr std::string_view kNewLineEnd = "\r\n";

std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The document, an empty one when the file does not exist, nothing when it cannot be read.
std::optional<IniDocument> Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code error;
        if (std::filesystem::exists(path, error) || (error && error != std::errc::no_such_file_or_directory))
            return std::nullopt;
        return IniDocument::Parse({}, kNewLineEnd);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return IniDocument::Parse(text::Cp1252ToUtf8(bytes.str()), kNewLineEnd);
}

bool Store(const std::filesystem::path& path, const IniDocument& document)
{
    try {
        const std::string bytes = text::Utf8ToCp1252(document.ToText());
        AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ValidName(std::string_view name, bool isSection)
{
    if (Trim(name).empty())
        return false;
    for (char c : name)
        if (c == '\n' || c == '\r' || (isSection ? c == ']' : c == '='))
            return false;
    return true;
}

// At most `limit` characters of the 8-bit text.
std::string Cut(std::string_view utf8, std::size_t limit)
{
    std::string bytes = text::Utf8ToCp1252(utf8);
    if (bytes.size() <= limit)
        return std::string(utf8);
    bytes.resize(limit);
    return text::Cp1252ToUtf8(bytes);
}

// A raw value as the caller sees it: trimmed, without one pair of surrounding quotes, cut to
// the buffer.
std::string Cooked(std::string_view raw, std::size_t bufferSize)
{
    std::string_view value = Trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Cut(value, bufferSize - 1);
}

} // namespace

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                               std::size_t bufferSize) const
{
    if (bufferSize == 0)
        return {};
    const auto document = Load(path_);
    const std::string* raw = document ? document->FindValue(section, key) : nullptr;
    if (!raw)
        return Cut(defaultValue, bufferSize - 1);
    return Cooked(*raw, bufferSize);
}

std::vector<IniEntry> IniFile::GetSection(std::string_view section, std::size_t bufferSize) const
{
    std::vector<IniEntry> entries;
    const auto document = Load(path_);
    if (!document || bufferSize == 0)
        return entries;
    for (const auto& [key, raw] : document->Entries(section))
        entries.push_back({std::string(section), key, Cooked(raw, bufferSize)});
    return entries;
}

int32_t IniFile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    const auto document = Load(path_);
    const std::string* raw = document ? document->FindValue(section, key) : nullptr;
    if (!raw)
        return defaultValue;
    const std::string_view value = Trim(*raw);
    std::size_t i = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (!value.empty() && (value[0] == '-' || value[0] == '+'))
        ++i;
    int64_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min<int64_t>(number * 10 + (value[i] - '0'), int64_t(1) << 32);
    // Wraps as a 32-bit number would.
    return static_cast<int32_t>(static_cast<uint32_t>(negative ? -number : number));
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const
{
    const auto document = Load(path_);
    return document && document->FindValue(section, key);
}

std::vector<std::string> IniFile::GetSections() const
{
    const auto document = Load(path_);
    return document ? document->Sections() : std::vector<std::string>{};
}

std::vector<std::string> IniFile::GetKeys(std::string_view section) const
{
    const auto document = Load(path_);
    return document ? document->Keys(section) : std::vector<std::string>{};
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!ValidName(section, true) || !ValidName(key, false) ||
        value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    auto document = Load(path_);
    if (!document)
        return false;
    const std::string* old = document->FindValue(section, key);
    if (old && *old == value)
        return true;
    document->SetValue(Trim(section), Trim(key), value);
    return Store(path_, *document);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    auto document = Load(path_);
    if (!document)
        return false;
    if (!document->RemoveKey(section, key))
        return true;
    return Store(path_, *document);
}

bool IniFile::DeleteSection(std::string_view section)
{
    auto document = Load(path_);
    if (!document)
        return false;
    if (!document->RemoveSection(section))
        return true;
    return Store(path_, *document);
}

bool IniFile::Rewrite(const std::vector<std::string>& removedSections, const std::vector<IniEntry>& entries)
{
    for (const IniEntry& entry : entries)
        if (!ValidName(entry.section, true) || !ValidName(entry.key, false) ||
            entry.value.find_first_of("\r\n") != std::string::npos)
            return false;
    auto document = Load(path_);
    if (!document)
        return false;
    for (const std::string& section : removedSections)
        document->RemoveSection(section);
    for (const IniEntry& entry : entries)
        document->SetValue(Trim(entry.section), Trim(entry.key), entry.value);
    return Store(path_, *document);
}

} // namespace plat
