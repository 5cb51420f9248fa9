// The PostScript-family import on any bytes: compressed streams, the header scan, the token
// cutter and every producer's dispatcher work in bounded time and memory, and the elements
// made can be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "io/eps/CImportEpsCorel.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    // The first byte chooses the file name's extension and the creator test's answer.
    static const char* const extensions[] = {"ai", "eps", "ps", "prn"};
    const uint8_t choice = size > 0 ? data[0] : 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);
    SDoc doc;
    std::string title;
    try {
        CImportEpsCorel::ImportBytes(bytes, extensions[choice % 4], &doc, nullptr, choice & 4 ? "Eps" : "AI",
                                     title);
    } catch (const plat::Exception&) {
    }
    fuzz::UseElements(doc.elements);
    return 0;
}
