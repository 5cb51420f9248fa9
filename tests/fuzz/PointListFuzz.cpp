// The point-list and plain-text readers on any bytes: the point list gives at most one sound
// path, the text reader one text line per non-blank line at most.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "io/CPointxy.h"
#include "io/CTxt.h"
#include "view/SView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    const std::string input =
        (std::filesystem::temp_directory_path() / ("calquerix-points-fuzz-" + std::to_string(::getpid())))
            .string();
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        SDoc doc;
        CPointxy reader(input, 1);
        reader.Import(&doc);
        if (doc.elements.size() > 1)
            std::abort();
        fuzz::UseElements(doc.elements);
    }
    {
        SDoc doc;
        SView view(&doc);
        CTxt reader(input, 1);
        reader.Import(&view);
        const auto lines = static_cast<std::size_t>(std::count(data, data + size, '\n') + 1);
        if (doc.elements.size() > lines)
            std::abort();
        fuzz::UseElements(doc.elements);
    }
    std::filesystem::remove(input);
    return 0;
}
