// The DXF reader on any bytes: every pair sequence is read in bounded work, a damaged file
// adds at most one group, and what it made can be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "io/CDxf.h"
#include "view/SView.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("calquerix-dxf-fuzz-" + std::to_string(::getpid()) + ".dxf"))
                                        .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SDoc doc;
    SView view(&doc);
    SetActiveView(&view); // texts are read too
    {
        CDxf reader(path, 1);
        reader.Import(doc);
    }
    SetActiveView(nullptr);
    if (doc.elements.size() > 1)
        std::abort();
    fuzz::UseElements(doc.elements);
    std::filesystem::remove(path);
    return 0;
}
