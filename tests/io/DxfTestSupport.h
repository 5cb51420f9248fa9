#pragma once
// Small helpers of the DXF tests: files in a scratch folder, a DXF text built from pairs, and
// an import into a fresh document.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/CDxf.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace dxftest {

inline std::filesystem::path ScratchFolder()
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("calquerix-dxf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string WriteScratch(const std::string& name, const std::string& bytes)
{
    const auto path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pairs as a DXF text: each code on one line, its value on the next, lines ending in CR LF.
inline std::string Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::string(code) + "\r\n" + value + "\r\n";
    return text;
}

// An ENTITIES section around the entities' pairs, and the end of the file.
inline std::string Entities(const std::string& body)
{
    return Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + body + Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
}

// Imports the file into the document; the group it added, or null.
inline EPicture* Import(SDoc& doc, const std::string& path)
{
    const size_t before = doc.elements.size();
    {
        CDxf reader(path, 1);
        reader.Import(doc);
    }
    if (doc.elements.size() == before)
        return nullptr;
    return dynamic_cast<EPicture*>(doc.elements.back().get());
}

inline EPicture* ImportText(SDoc& doc, const std::string& text)
{
    return Import(doc, WriteScratch("in.dxf", text));
}

} // namespace dxftest
