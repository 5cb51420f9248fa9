#pragma once
// The lines of an INI file, kept as they were so that a rewrite changes only what was asked:
// section headers "[name]", entries "key=value" and every other line (comments, blanks)
// untouched. Sections and keys are matched without regard to (ASCII) case; the first section
// of a name and the first key of a name in it count. Blanks around a section name in the file
// do not count, except for a name asked with trailing blanks: that one matches only a header
// that holds the same blanks before its ']' (a section may be named "Production "). Values are kept raw
// (everything after the first '='); the caller decides how to trim or unescape them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class IniDocument {
public:
    // `newLineEnd` is used when the text holds no line end of its own.
    static IniDocument Parse(std::string_view text, std::string_view newLineEnd = "\n");
    std::string ToText() const;

    const std::string* FindValue(std::string_view section, std::string_view key) const;
    // Sets a value, adding the key at the end of its section and the section at the end of
    // the file when missing.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // True when something was removed.
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);
    void Clear();

    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;
    // The section's names, each once as Keys gives them, with the value FindValue gives: one
    // pass over the section, however many entries it holds.
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
    const std::string& LineEnd() const { return lineEnd_; }

    static bool SameName(std::string_view a, std::string_view b);
    // Whether a section header's line answers to the asked name.
    static bool SameSection(std::string_view asked, std::string_view trimmed, std::string_view exact);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        std::string text;  // the line as read (without its line end); rebuilt when changed
        std::string name;  // section or key name, trimmed
        std::string exact; // section name with its trailing blanks (leading ones dropped)
        std::string value; // raw value of an entry
    };

    // Index of the header line of the first section of that name, or nothing.
    std::optional<std::size_t> FindSection(std::string_view section) const;
    // Index one past the section's last line.
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindEntry(std::size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    std::string lineEnd_ = "\n";
    bool endsWithLineEnd_ = true;
};

} // namespace plat
