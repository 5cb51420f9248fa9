#pragma once
// Frame blocks for the document file's tests: one written by a version into bytes, read back
// from bytes, and a sample holding every part of the block.

#include "document/FrameBlock.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace frame_block_test {

inline std::vector<uint8_t> WriteBlock(FrameBlock& frame, int32_t version)
{
    frame.SetFileVersion(version);
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    frame.Serialize(archive);
    archive.Flush();
    return file.Data();
}

// Reads the block into `frame` and checks that it took every byte.
inline void ReadBlock(FrameBlock& frame, int32_t version, std::vector<uint8_t> bytes)
{
    frame.SetFileVersion(version);
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    frame.Serialize(archive);
    EXPECT_EQ(archive.BytesRemaining(), 0u);
}

inline FrameBlock SampleFrame()
{
    FrameBlock frame;
    frame.showColourPalette = 0;
    frame.verticalBaseLines = {{0x0000FF, 1000}, {0x00FF00, -2000}};
    frame.horizontalBaseLines = {{0xFF0000, 3000}};
    PalInfo red;
    red.colour = 0x0000FF;
    red.name = "Rouge";
    red.group = "Vinyle";
    red.swatch = {1, 2, 3, 4};
    PalInfo blue;
    blue.colour = 0xFF0000;
    blue.name = "Bleu é";
    frame.documentPalette = {red, blue};
    frame.printColourMap = {{0x0000FF, 0x000080}};
    frame.jobCard.customerName = "Atelier";
    frame.jobCard.comments = "Première ligne\r\nDeuxième";
    frame.jobCard.price = 99.95;
    frame.attachmentData = {1, 2, 3};
    frame.attachmentName = "pièce";
    return frame;
}

} // namespace frame_block_test
