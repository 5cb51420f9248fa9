/*
 * Looks up the library's texts by number in one string table, built on the first call and then
 * reused.
 */
#include "lexicor/LexicorStrings.h"

#include "platform/ui/StringTable.h"

extern const plat::ui::StringEntry LexicorStrings[];
extern const std::size_t LexicorStringsCount;

std::string LexicorString(int id)
{
    static const plat::ui::StringTable table(LexicorStrings, LexicorStringsCount);
    return table.Load(id);
}
