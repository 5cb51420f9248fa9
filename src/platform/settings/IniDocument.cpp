#include "platform/settings/IniDocument.h"

#include "platform/text/Text.h"

#include <unordered_set>

namespace plat {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool IniDocument::SameName(std::string_view a, std::string_view b)
{
    return text::EqualNoCase(a, b);
}

bool IniDocument::SameSection(std::string_view asked, std::string_view trimmed, std::string_view exact)
{
    if (!asked.empty() && IsSpace(asked.back()))
        return SameName(asked, exact);
    return SameName(asked, trimmed);
}

IniDocument IniDocument::Parse(std::string_view text, std::string_view newLineEnd)
{
    IniDocument document;
    document.lineEnd_ = std::string(newLineEnd);
    const auto firstNewLine = text.find('\n');
    if (firstNewLine != std::string_view::npos)
        document.lineEnd_ = firstNewLine > 0 && text[firstNewLine - 1] == '\r' ? "\r\n" : "\n";
    document.endsWithLineEnd_ = text.empty() || text.back() == '\n';

    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = end + 1;

        Line line;
        line.text = std::string(raw);
        const std::string_view trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const auto close = trimmed.find(']');
            line.kind = Kind::Section;
            std::string_view inside =
                trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            line.name = std::string(Trim(inside));
            while (!inside.empty() && IsSpace(inside.front()))
                inside.remove_prefix(1);
            line.exact = std::string(inside);
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            const auto equals = raw.find('=');
            if (equals != std::string_view::npos) {
                line.kind = Kind::Entry;
                line.name = std::string(Trim(raw.substr(0, equals)));
                line.value = std::string(raw.substr(equals + 1));
            }
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::string IniDocument::ToText() const
{
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i].text;
        if (i + 1 < lines_.size() || endsWithLineEnd_)
            text += lineEnd_;
    }
    return text;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && SameSection(section, lines_[i].name, lines_[i].exact))
            return i;
    return std::nullopt;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> IniDocument::FindEntry(std::size_t header, std::string_view key) const
{
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key))
            return i;
    return std::nullopt;
}

const std::string* IniDocument::FindValue(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header)
        return nullptr;
    const auto entry = FindEntry(*header, key);
    return entry ? &lines_[*entry].value : nullptr;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    auto header = FindSection(section);
    if (!header) {
        // A file without a final line end gets one before the new section.
        endsWithLineEnd_ = true;
        Line line;
        line.kind = Kind::Section;
        line.name = std::string(Trim(section));
        line.exact = std::string(section);
        line.text = "[" + line.exact + "]";
        lines_.push_back(std::move(line));
        header = lines_.size() - 1;
    }
    if (const auto entry = FindEntry(*header, key)) {
        Line& line = lines_[*entry];
        line.value = std::string(value);
        line.text = line.name + "=" + line.value;
        return;
    }
    // After the section's last entry, before the blank lines and comments that follow it.
    std::size_t insertAt = *header + 1;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry)
            insertAt = i + 1;
    if (insertAt == lines_.size())
        endsWithLineEnd_ = true;
    Line line;
    line.kind = Kind::Entry;
    line.name = std::string(key);
    line.value = std::string(value);
    line.text = line.name + "=" + line.value;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    const auto header = FindSection(section);
    if (!header)
        return false;
    const auto entry = FindEntry(*header, key);
    if (!entry)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*entry));
    return true;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    bool removed = false;
    while (const auto header = FindSection(section)) {
        const std::size_t end = SectionEnd(*header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
        removed = true;
    }
    return removed;
}

void IniDocument::Clear()
{
    lines_.clear();
    endsWithLineEnd_ = true;
}

std::vector<std::string> IniDocument::Sections() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind != Kind::Section)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || SameSection(name, line.name, line.exact);
        if (!seen)
            names.push_back(line.exact);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const auto header = FindSection(section);
    if (!header)
        return entries;
    // Names compare without regard to ASCII case: the lower-case form marks one seen.
    std::unordered_set<std::string> seen;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (lines_[i].kind != Kind::Entry)
            continue;
        std::string lower = lines_[i].name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (seen.insert(std::move(lower)).second)
            entries.emplace_back(lines_[i].name, lines_[i].value);
    }
    return entries;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::string> names;
    for (auto& [name, value] : Entries(section))
        names.push_back(std::move(name));
    return names;
}

} // namespace plat
