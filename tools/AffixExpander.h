#pragma once
// Expands a hunspell dictionary (a .dic word list with its .aff affix rules) into every form it
// accepts: each stem with its prefixes and suffixes, twofold suffixes and the prefixes and
// suffixes that an affix's continuation classes allow, as the spelling checker would accept them
// alone (no compounds). The spelling library has no affix engine of its own, so its starter
// dictionary holds the forms themselves.

#include <functional>
#include <string>

namespace affix {

struct Counts {
    std::size_t stems = 0;
    std::size_t forms = 0; // distinct forms handed out
};

// Reads `dicPath` and `affixPath` and calls `each` once per distinct form, in UTF-8. A prefix
// whose added text holds one of `separators` is left out: a caller that splits words there
// gets nothing from it but the forms without it (the French elisions l', d', qu'). Throws
// std::runtime_error when a file cannot be read or is not a hunspell file.
Counts Expand(const std::string& dicPath, const std::string& affixPath,
              const std::function<void(const std::string&)>& each, const std::u32string& separators = {});

} // namespace affix
