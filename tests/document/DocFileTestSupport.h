#pragma once
// Shared by the document file tests: byte strings written out by hand, saving and reading a
// document through a memory file, the bytes of a fresh frame block, and a fixture that gives
// each test its own program folders, records every message and puts the program-wide values
// the file depends on back afterwards.

#include "document/FrameBlock.h"
#include "document/SDoc.h"
#include "elements/RecordCodes.h"
#include "geometry/GeoTypes.h"
#include "geometry/Units.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class FileBytes {
public:
    FileBytes& I32(int32_t v) { return Raw(&v, 4); }
    FileBytes& U32(uint32_t v) { return Raw(&v, 4); }
    FileBytes& U16(uint16_t v) { return Raw(&v, 2); }
    FileBytes& U8(uint8_t v) { return Raw(&v, 1); }
    FileBytes& F64(double v) { return Raw(&v, 8); }
    FileBytes& Zeros(std::size_t count) { return Raw(std::vector<uint8_t>(count).data(), count); }
    // A short string (below 255 bytes): its length byte and its characters.
    FileBytes& Str(std::string_view text)
    {
        U8(static_cast<uint8_t>(text.size()));
        return Raw(text.data(), text.size());
    }
    FileBytes& Text(std::string_view text) { return Raw(text.data(), text.size()); }
    FileBytes& Append(const std::vector<uint8_t>& bytes) { return Raw(bytes.data(), bytes.size()); }
    FileBytes& ClassHeader(uint16_t schema, std::string_view name)
    {
        return U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size())).Text(name);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    FileBytes& Raw(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

inline std::string Today()
{
    return FrameBlock::FormatDate(std::chrono::system_clock::now());
}

// The frame block of a frame that nobody has changed, as a block of that version is written.
inline FileBytes FreshFrameBlockBytes(int32_t version)
{
    FileBytes b;
    const bool guides = version >= 6 && version <= 10;
    b.I32(1);
    if (guides)
        b.I32(0).I32(1).I32(0).I32(0).U16(0).Zeros(16);
    b.Str("").Str("").Str("").Str("").Str("").Str(Today()).Str("00-00-0000");
    b.Str("").Str("").Str("").Str("").Str("").Str(Today()).Str("").Str("").F64(0.0);
    if (guides) {
        if (version == 10)
            b.U32(0).Str("");
        if (version >= 9)
            b.I32(0);
        b.I32(0).I32(0);
    }
    return b;
}

inline std::vector<uint8_t> SaveToBytes(SDoc& doc)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
    doc.Serialize(archive);
    archive.Flush();
    return file.Data();
}

inline void LoadFromBytes(SDoc& doc, std::vector<uint8_t> bytes)
{
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
    doc.Serialize(archive);
}

// Where `needle` first starts in `haystack`, or npos.
// The end of a file: reference points, the current one and no container items.
inline FileBytes Tail(const PointList& points, int32_t current)
{
    FileBytes b;
    b.U16(static_cast<uint16_t>(points.size()));
    for (const IPoint& p : points)
        b.I32(p.x).I32(p.y);
    return b.I32(current).U32(0);
}

// A document of three rectangles, saved and then cut a few bytes before the end of the third
// element's record.
std::vector<uint8_t> ThreeRectanglesCutInsideTheLast();

inline std::size_t FindBytes(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle)
{
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return found == haystack.end() ? std::string::npos : static_cast<std::size_t>(found - haystack.begin());
}

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of the event log, decoded.
inline std::vector<std::string> EventLogLines()
{
    const std::vector<uint8_t> bytes = ReadFileBytes(EventLogPath());
    std::vector<std::string> lines;
    std::size_t at = 0;
    const auto read32 = [&](std::size_t offset) {
        int32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    while (at + 4 <= bytes.size()) {
        const int32_t length = read32(at);
        at += 4;
        std::string line;
        for (int32_t i = 0; i < length; ++i, at += 4)
            line += static_cast<char>(read32(at) - (length - i));
        EXPECT_EQ(bytes.at(at), 0x0A);
        ++at;
        lines.push_back(line);
    }
    return lines;
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DocFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditRecordCodes().SaveAsCode = 105;
        settings_->embedFonts = 0;

        std::string pattern = (std::filesystem::temp_directory_path() / "docfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        EditProgramFolders().ProgramFolder = (folder_ / "program").string();
        EditProgramFolders().StrokeFontFolder = CurrentProgramFolders().ProgramFolder + "/VEX";
        EditProgramFolders().DocumentFolder = (folder_ / "documents").string();
        std::filesystem::create_directories(CurrentProgramFolders().StrokeFontFolder);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    plat::ui::ScriptedResponder responder_;

private:
    ScopedRecordCodes codes_;
    ScopedGeometrySettings unit_;
    ScopedProgramFolders folders_;
    ScopedSettings settings_;
};
