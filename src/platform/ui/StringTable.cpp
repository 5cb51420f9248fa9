/*
 * Looks texts up by number with a binary search over an array it does not own. Load(),
 * LoadString() and TryLoadString() all go through Find(); the last two search the program's table.
 */
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <atomic>

namespace plat::ui {

namespace {

// Installed once at load time, before any lookup; read-only afterwards.
constinit StringTable programTable;

} // namespace

std::optional<std::string_view> StringTable::Find(int id) const
{
    if (!entries_ || count_ == 0)
        return std::nullopt;
    const StringEntry* end = entries_ + count_;
    // Finds the first entry not below the number, which is why the array must be sorted. With 10,
    // 20 and 30, a search for 15 stops at 20, and the test below rejects it.
    const StringEntry* found = std::lower_bound(
        entries_, end, id, [](const StringEntry& entry, int value) { return entry.id < value; });
    if (found == end || found->id != id || !found->text)
        return std::nullopt;
    return std::string_view(found->text);
}

std::string StringTable::Load(int id) const
{
    const auto text = Find(id);
    return text ? std::string(*text) : std::string();
}

const StringTable& StringTable::Program()
{
    return programTable;
}

void StringTable::InstallProgram(const StringEntry* entries, std::size_t count)
{
    programTable = StringTable(entries, count);
}

std::string LoadString(int id)
{
    return programTable.Load(id);
}

// Tells an empty text from a missing one, and leaves `text` untouched when the number is missing.
bool TryLoadString(int id, std::string& text)
{
    const auto found = programTable.Find(id);
    if (!found)
        return false;
    text = std::string(*found);
    return true;
}

} // namespace plat::ui
