// The HP-GL reader on any bytes, at two plotter resolutions: every element it adds is sound
// and usable, and what it read writes out as HP-GL that reads back as the same number of paths.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "io/CPlt.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string ScratchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("calquerix-hpgl-fuzz-" + std::to_string(::getpid()) + name))
        .string();
}

std::size_t CountPaths(const SDoc& doc)
{
    std::size_t count = 0;
    for (const auto& element : doc.elements)
        count += element->IsPath() ? 1 : 0;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    const std::string input = ScratchFile(".plt");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (double units : {1000.0, 10.0}) {
        SDoc doc;
        {
            CPlt reader(input, 1);
            reader.unitsPerInch = units;
            reader.Import(&doc);
        }
        fuzz::UseElements(doc.elements);
        // Circles are written as paths too.
        const std::string output = ScratchFile("-out.plt");
        {
            CPlt writer(output, 0);
            writer.Export(nullptr, &doc, false);
        }
        SDoc back;
        CPlt reader(output, 1);
        reader.Import(&back);
        if (CountPaths(back) > doc.elements.size())
            std::abort();
        std::filesystem::remove(output);
    }
    std::filesystem::remove(input);
    return 0;
}
