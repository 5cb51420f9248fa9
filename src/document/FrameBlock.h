#pragma once
// What a document's child frame keeps besides its windows: the guide lines, the document's
// palette with its screen-to-print colour map, the customer job card and a reserved
// attachment. The document file stores all of it as one block, the frame block, whose layout
// depends on the file version being read or written. The child frame window derives from
// this record; a document shown in no window keeps one of its own.

#include "colours/elements/PalInfo.h"
#include "document/ClientInfo.h"
#include "platform/gdi/GdiTypes.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

class FrameBlock {
public:
    // A guide line: a document x for a vertical line, a document y for a horizontal one.
    struct BaseLine {
        plat::gdi::Color colour = 0;
        int32_t position = 0;
        friend bool operator==(const BaseLine&, const BaseLine&) = default;
    };

    // The newest block version, written unless the document asks for an older one.
    static constexpr int32_t CurrentFileVersion = 10;

    // The record of a new frame: current file version, no attachment, no guide lines, the
    // palette flag from the profile ("Preference"/"ShowColorPalette", 1), a job card that
    // starts today and is delivered "00-00-0000".
    FrameBlock();
    virtual ~FrameBlock();
    FrameBlock(const FrameBlock&) = default;
    FrameBlock& operator=(const FrameBlock&) = default;

    // The version the next Serialize() writes or reads.
    void SetFileVersion(int32_t version) { fileVersion = version; }
    // Writes or reads the frame block with `fileVersion`. Both directions first stamp the
    // job card's end date with today's date; a read then replaces it with the stored one.
    // A damaged block throws plat::ArchiveException.
    void Serialize(plat::Archive& archive);

    // The job card as the block stores it: fifteen strings, then the price.
    static void WriteJobCard(plat::Archive& archive, const ClientInfo& card);
    static ClientInfo ReadJobCard(plat::Archive& archive);

    // Replaces the document's palette by a copy of `palette`.
    void SetPalette(const std::vector<PalInfo>& palette) { documentPalette = palette; }
    // The print colour mapped to a screen colour, or the colour itself.
    plat::gdi::Color MapPrintColor(plat::gdi::Color colour) const;

    // Today's date as the job card writes it, "%m/%d/%Y" in local time.
    static std::string FormatDate(std::chrono::system_clock::time_point when);

    int32_t fileVersion = CurrentFileVersion;
    // Opaque bytes and a name kept from a version-10 block and written back unchanged.
    std::vector<uint8_t> attachmentData;
    std::string attachmentName;
    std::map<uint32_t, uint32_t> printColourMap;
    ClientInfo jobCard;
    int32_t showColourPalette = 1;
    std::vector<BaseLine> verticalBaseLines;
    std::vector<BaseLine> horizontalBaseLines;
    std::vector<PalInfo> documentPalette;
    // When the frame was made or its block last read: the main window shows the time spent
    // on the job since then.
    std::chrono::system_clock::time_point jobStartTime;

private:
    void WritePaletteSection(plat::Archive& archive) const;
    void ReadPaletteSection(plat::Archive& archive);
};
