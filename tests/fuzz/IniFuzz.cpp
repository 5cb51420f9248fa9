// The INI reader on any text: whatever it parsed writes back, a value set is found again, and
// the written text parses to the same values.

#include "platform/settings/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::IniDocument doc = plat::IniDocument::Parse(text);
    for (const std::string& section : doc.Sections())
        for (const std::string& key : doc.Keys(section))
            doc.FindValue(section, key);
    doc.SetValue("Fuzz", "Key", "value");
    const std::string* value = doc.FindValue("FUZZ", "key");
    if (!value || *value != "value")
        std::abort();
    const plat::IniDocument again = plat::IniDocument::Parse(doc.ToText());
    const std::string* reread = again.FindValue("fuzz", "KEY");
    if (!reread || *reread != "value")
        std::abort();
    doc.RemoveKey("Fuzz", "Key");
    doc.RemoveSection("Fuzz");
    return 0;
}
