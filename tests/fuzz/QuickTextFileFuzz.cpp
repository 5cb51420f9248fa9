// The quick text editor's text file reader on any bytes: it gives UTF-8 lines with no CR and
// no NUL, ends with the extra empty line, and what it read saves and reads back unchanged.

#include "dialogs/SDlgFastTexte.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = SDlgFastTexte::TextFromFile(bytes);
    if (text.empty() || text.back() != '\n')
        std::abort();
    if (text.find('\r') != std::string::npos || text.find('\0') != std::string::npos)
        std::abort();
    // Every byte of the code page has a character, so a save of what was read loses nothing.
    const std::string_view lines(text.data(), text.size() - 1);
    if (SDlgFastTexte::TextFromFile(SDlgFastTexte::TextToFile(lines)) != text)
        std::abort();
    return 0;
}
