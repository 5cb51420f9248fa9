#include "AffixExpander.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace affix {
namespace {

using Flag = std::uint32_t;
using Flags = std::vector<Flag>; // sorted

enum class FlagKind { Char, Long, Number, Utf8 };

std::u32string Decode(const std::string& bytes, bool utf8)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (!utf8 || c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        if (extra == 0 || i + extra >= bytes.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t value = c & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            good = good && (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        out += good ? value : U'\uFFFD';
        i += good ? extra + 1 : 1;
    }
    return out;
}

std::string Encode(const std::u32string& chars)
{
    std::string out;
    out.reserve(chars.size() + 8);
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

// One position of an affix condition: a character, a class [..], a negated class [^..] or '.'.
struct ConditionChar {
    bool any = false;
    bool negated = false;
    std::u32string chars;
    bool Matches(char32_t c) const
    {
        if (any)
            return true;
        const bool in = chars.find(c) != std::u32string::npos;
        return negated ? !in : in;
    }
};

std::vector<ConditionChar> ParseCondition(const std::u32string& text)
{
    std::vector<ConditionChar> condition;
    if (text == U".")
        return condition;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ConditionChar position;
        if (text[i] == U'.') {
            position.any = true;
        } else if (text[i] == U'[') {
            std::size_t end = text.find(U']', i);
            if (end == std::u32string::npos)
                end = text.size();
            std::size_t first = i + 1;
            if (first < end && text[first] == U'^') {
                position.negated = true;
                ++first;
            }
            position.chars = text.substr(first, end - first);
            i = end;
        } else {
            position.chars = text.substr(i, 1);
        }
        condition.push_back(std::move(position));
    }
    return condition;
}

struct Entry {
    std::u32string strip;
    std::u32string add;
    Flags cont;
    std::vector<ConditionChar> condition;
};

struct Table {
    bool prefix = false;
    bool cross = false;
    std::vector<Entry> entries;
};

bool Has(const Flags& flags, Flag flag)
{
    return flag != 0 && std::binary_search(flags.begin(), flags.end(), flag);
}

class Expander {
public:
    void ReadAffixes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        std::vector<std::vector<std::string>> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            auto fields = Fields(line);
            if (fields.empty() || fields[0][0] == '#')
                continue;
            if (fields[0] == "SET" && fields.size() > 1)
                utf8_ = fields[1] == "UTF-8";
            else if (fields[0] == "FLAG" && fields.size() > 1)
                kind_ = fields[1] == "long"    ? FlagKind::Long
                        : fields[1] == "num"   ? FlagKind::Number
                        : fields[1] == "UTF-8" ? FlagKind::Utf8
                                               : FlagKind::Char;
            lines.push_back(std::move(fields));
        }
        // The flags are read once the flag kind and the character set are known.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& fields = lines[i];
            const std::string& key = fields[0];
            if (fields.size() < 2)
                continue;
            if (key == "NEEDAFFIX")
                needAffix_ = FirstFlag(fields[1]);
            else if (key == "FORBIDDENWORD")
                forbidden_ = FirstFlag(fields[1]);
            else if (key == "ONLYINCOMPOUND")
                onlyInCompound_ = FirstFlag(fields[1]);
            else if (key == "CIRCUMFIX")
                circumfix_ = FirstFlag(fields[1]);
            else if (key == "AF" && fields.size() > 1 && aliasesExpected_ == 0 && aliases_.empty())
                aliasesExpected_ = std::stoul(fields[1]);
            else if (key == "AF" && aliases_.size() < aliasesExpected_)
                aliases_.push_back(ParseFlags(fields[1], false));
            else if ((key == "PFX" || key == "SFX") && fields.size() >= 4)
                i = ReadTable(lines, i);
        }
        if (tables_.empty())
            throw std::runtime_error(path + " holds no affix rules");
    }

    Counts Expand(const std::string& dicPath, const std::function<void(const std::string&)>& each)
    {
        std::ifstream in(dicPath, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + dicPath);
        Counts counts;
        std::string line;
        std::getline(in, line); // the approximate stem count
        std::unordered_set<std::u32string> seen;
        const auto emit = [&](const std::u32string& form) {
            if (!form.empty() && seen.insert(form).second) {
                ++counts.forms;
                each(Encode(form));
            }
        };
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The stem ends at the first unescaped '/', its flags at the first blank.
            std::string stemBytes;
            std::string flagBytes;
            std::size_t i = 0;
            for (; i < line.size() && line[i] != '\t' && line[i] != ' '; ++i) {
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
                    stemBytes += '/';
                    ++i;
                } else if (line[i] == '/') {
                    std::size_t end = line.find_first_of(" \t", i);
                    flagBytes =
                        line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
                    break;
                } else {
                    stemBytes += line[i];
                }
            }
            if (stemBytes.empty())
                continue;
            ++counts.stems;
            ExpandStem(Decode(stemBytes, utf8_), ParseFlags(flagBytes, true), emit);
        }
        return counts;
    }

private:
    Flag FirstFlag(const std::string& bytes) const
    {
        const Flags flags = ParseFlags(bytes, false);
        return flags.empty() ? 0 : flags.front();
    }

    Flags ParseFlags(const std::string& bytes, bool aliased) const
    {
        Flags flags;
        if (bytes.empty())
            return flags;
        if (aliased && !aliases_.empty() && std::all_of(bytes.begin(), bytes.end(), ::isdigit)) {
            const std::size_t index = std::stoul(bytes);
            return index >= 1 && index <= aliases_.size() ? aliases_[index - 1] : flags;
        }
        const std::u32string chars = Decode(bytes, kind_ == FlagKind::Utf8 || utf8_);
        switch (kind_) {
        case FlagKind::Long:
            for (std::size_t i = 0; i + 1 < chars.size(); i += 2)
                flags.push_back((static_cast<Flag>(chars[i]) << 16) | chars[i + 1]);
            break;
        case FlagKind::Number: {
            std::istringstream in(bytes);
            std::string number;
            while (std::getline(in, number, ','))
                if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit))
                    flags.push_back(static_cast<Flag>(std::stoul(number)));
            break;
        }
        default:
            for (char32_t c : chars)
                flags.push_back(c);
        }
        std::sort(flags.begin(), flags.end());
        return flags;
    }

    std::size_t ReadTable(const std::vector<std::vector<std::string>>& lines, std::size_t header)
    {
        const auto& fields = lines[header];
        const Flag flag = FirstFlag(fields[1]);
        Table& table = tables_[flag];
        table.prefix = fields[0] == "PFX";
        table.cross = fields[2] == "Y";
        const std::size_t count =
            std::all_of(fields[3].begin(), fields[3].end(), ::isdigit) ? std::stoul(fields[3]) : 0;
        std::size_t i = header;
        for (std::size_t n = 0; n < count && i + 1 < lines.size(); ++n) {
            const auto& entryFields = lines[i + 1];
            if (entryFields[0] != fields[0] || entryFields.size() < 4 || entryFields[1] != fields[1])
                break;
            ++i;
            Entry entry;
            if (entryFields[2] != "0")
                entry.strip = Decode(entryFields[2], utf8_);
            std::string add = entryFields[3];
            if (const std::size_t slash = add.find('/'); slash != std::string::npos) {
                entry.cont = ParseFlags(add.substr(slash + 1), true);
                add.resize(slash);
            }
            if (add != "0")
                entry.add = Decode(add, utf8_);
            entry.condition = ParseCondition(Decode(entryFields.size() > 4 ? entryFields[4] : ".", utf8_));
            table.entries.push_back(std::move(entry));
        }
        return i;
    }

    static bool SuffixApplies(const Entry& entry, const std::u32string& word)
    {
        if (entry.strip.size() > word.size())
            return false;
        if (word.compare(word.size() - entry.strip.size(), entry.strip.size(), entry.strip) != 0)
            return false;
        if (entry.condition.size() > word.size())
            return false;
        const std::size_t start = word.size() - entry.condition.size();
        for (std::size_t k = 0; k < entry.condition.size(); ++k)
            if (!entry.condition[k].Matches(word[start + k]))
                return false;
        return true;
    }

    static bool PrefixApplies(const Entry& entry, const std::u32string& word)
    {
        if (entry.strip.size() > word.size() || word.compare(0, entry.strip.size(), entry.strip) != 0)
            return false;
        if (entry.condition.size() > word.size())
            return false;
        for (std::size_t k = 0; k < entry.condition.size(); ++k)
            if (!entry.condition[k].Matches(word[k]))
                return false;
        return true;
    }

    static std::u32string WithSuffix(const Entry& entry, const std::u32string& word)
    {
        return word.substr(0, word.size() - entry.strip.size()) + entry.add;
    }

    static std::u32string WithPrefix(const Entry& entry, const std::u32string& word)
    {
        return entry.add + word.substr(entry.strip.size());
    }

    bool Usable(const Entry& entry) const { return !Has(entry.cont, onlyInCompound_); }
    bool UsablePrefix(const Entry& entry) const
    {
        return Usable(entry) && entry.add.find_first_of(separators_) == std::u32string::npos;
    }

    // One applied affix (a table and its entry), or none.
    struct Applied {
        const Table* table = nullptr;
        const Entry* entry = nullptr;
    };

    // A form stands alone unless the stem or its only affix needs another affix, and a circumfix
    // comes with its other half.
    bool Valid(bool stemNeedsAffix, std::initializer_list<Applied> applied) const
    {
        int count = 0;
        bool lastNeedsMore = false;
        bool prefixCircumfix = false;
        bool suffixCircumfix = false;
        for (const Applied& a : applied) {
            if (!a.entry)
                continue;
            ++count;
            lastNeedsMore = Has(a.entry->cont, needAffix_);
            const bool circum = Has(a.entry->cont, circumfix_);
            (a.table->prefix ? prefixCircumfix : suffixCircumfix) |= circum;
        }
        if (stemNeedsAffix && count == 0)
            return false;
        if (count == 1 && lastNeedsMore)
            return false;
        return prefixCircumfix == suffixCircumfix;
    }

    template <typename Emit>
    void ExpandStem(const std::u32string& stem, const Flags& flags, const Emit& emit) const
    {
        if (Has(flags, forbidden_) || Has(flags, onlyInCompound_))
            return;
        const bool needs = Has(flags, needAffix_);
        if (Valid(needs, {}))
            emit(stem);

        // The prefixes that the stem's own flags name.
        std::vector<std::pair<const Table*, Flag>> stemPrefixes;
        std::vector<std::pair<const Table*, Flag>> stemSuffixes;
        for (Flag flag : flags) {
            const auto found = tables_.find(flag);
            if (found != tables_.end())
                (found->second.prefix ? stemPrefixes : stemSuffixes).emplace_back(&found->second, flag);
        }

        const auto prefixesOf = [&](const std::u32string& word, const Applied& s1, const Applied& s2) {
            // A prefix joins a suffixed word when both cross, or when the suffix names it.
            for (const auto& [table, flag] : stemPrefixes) {
                const bool named = s1.entry && Has(s1.entry->cont, flag);
                if (s1.entry && !named && !(table->cross && s1.table->cross))
                    continue;
                for (const Entry& p : table->entries)
                    if (UsablePrefix(p) && PrefixApplies(p, word) && Valid(needs, {{table, &p}, s1, s2}))
                        emit(WithPrefix(p, word));
            }
            if (!s1.entry)
                return;
            for (Flag flag : s1.entry->cont) {
                const auto found = tables_.find(flag);
                if (found == tables_.end() || !found->second.prefix || Has(flags, flag))
                    continue;
                for (const Entry& p : found->second.entries)
                    if (UsablePrefix(p) && PrefixApplies(p, word) &&
                        Valid(needs, {{&found->second, &p}, s1, s2}))
                        emit(WithPrefix(p, word));
            }
        };

        prefixesOf(stem, {}, {});
        for (const auto& [table, flag] : stemSuffixes) {
            for (const Entry& s1 : table->entries) {
                if (!Usable(s1) || !SuffixApplies(s1, stem))
                    continue;
                const std::u32string once = WithSuffix(s1, stem);
                const Applied first{table, &s1};
                if (Valid(needs, {first}))
                    emit(once);
                prefixesOf(once, first, {});
                // Twofold suffixes: the outer one is named by the inner one.
                for (Flag outerFlag : s1.cont) {
                    const auto outer = tables_.find(outerFlag);
                    if (outer == tables_.end() || outer->second.prefix)
                        continue;
                    for (const Entry& s2 : outer->second.entries)
                        if (Usable(s2) && SuffixApplies(s2, once) &&
                            Valid(needs, {first, {&outer->second, &s2}}))
                            emit(WithSuffix(s2, once));
                }
            }
        }
        // Suffixes that a prefix of the stem names (a prefix carrying its own suffix class).
        for (const auto& [table, flag] : stemPrefixes) {
            for (const Entry& p : table->entries) {
                if (!UsablePrefix(p) || p.cont.empty() || !PrefixApplies(p, stem))
                    continue;
                for (Flag suffixFlag : p.cont) {
                    const auto found = tables_.find(suffixFlag);
                    if (found == tables_.end() || found->second.prefix || Has(flags, suffixFlag))
                        continue;
                    for (const Entry& s : found->second.entries)
                        if (Usable(s) && SuffixApplies(s, stem) &&
                            Valid(needs, {{table, &p}, {&found->second, &s}}))
                            emit(WithPrefix(p, WithSuffix(s, stem)));
                }
            }
        }
    }

public:
    std::u32string separators_;

private:
    bool utf8_ = false;
    FlagKind kind_ = FlagKind::Char;
    Flag needAffix_ = 0;
    Flag forbidden_ = 0;
    Flag onlyInCompound_ = 0;
    Flag circumfix_ = 0;
    std::size_t aliasesExpected_ = 0;
    std::vector<Flags> aliases_;
    std::unordered_map<Flag, Table> tables_;
};

} // namespace

Counts Expand(const std::string& dicPath, const std::string& affixPath,
              const std::function<void(const std::string&)>& each, const std::u32string& separators)
{
    Expander expander;
    expander.separators_ = separators;
    expander.ReadAffixes(affixPath);
    return expander.Expand(dicPath, each);
}

} // namespace affix
