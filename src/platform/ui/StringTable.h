#pragma once
// Texts by number. The program has one table and each library its own, compiled from the
// .tbl files under resources/ (arrays of StringEntry sorted by number). The program installs
// its table at load time; LoadString() looks a number up there.

#include "platform/ui/StringTableData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ui {

class StringTable {
public:
    StringTable() = default;
    // `entries` must stay valid (the generated arrays are static) and be sorted by number.
    StringTable(const StringEntry* entries, std::size_t count) : entries_(entries), count_(count) {}

    // The text of `id`, or nothing when the table has no such number.
    std::optional<std::string_view> Find(int id) const;
    // The text of `id`, or an empty string.
    std::string Load(int id) const;
    std::size_t Size() const { return count_; }

    // The program's table (empty until one is installed).
    static const StringTable& Program();
    // Makes these entries the program's table.
    static void InstallProgram(const StringEntry* entries, std::size_t count);

private:
    const StringEntry* entries_ = nullptr;
    std::size_t count_ = 0;
};

// The text of `id` in the program's table; an empty string when there is none.
std::string LoadString(int id);
// The same, reporting whether the number exists.
bool TryLoadString(int id, std::string& text);

} // namespace plat::ui
