#include "cutlink/CutlinkStrings.h"

#include "cutlink/CutterFolder.h"

#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"

extern const plat::ui::StringEntry CutlinkStrings[];
extern const std::size_t CutlinkStringsCount;

std::string CutlinkString(int id)
{
    static const plat::ui::StringTable table(CutlinkStrings, CutlinkStringsCount);
    return table.Load(id);
}

std::string YesText()
{
    return CutlinkString(YesStringId);
}

std::string YesNoText(bool yes)
{
    return CutlinkString(yes ? YesStringId : NoStringId);
}

bool IsYes(const std::string& value)
{
    return plat::text::EqualNoCase(value, YesText());
}
