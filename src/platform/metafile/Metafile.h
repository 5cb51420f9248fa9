#pragma once
// A metafile read by our own parser: an enhanced metafile (EMF) or a Windows metafile
// (WMF), with or without the 22-byte placeable header. The whole metafile is checked when it
// is read: every record size, count and offset against the record and the file, so that a
// damaged metafile is refused before a single record is played. Playing hands the records,
// decoded, to a visitor in file order, up to and including the end record.

#include "platform/Types.h"
#include "platform/metafile/MetafileRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace plat::metafile {

enum class Kind {
    Enhanced,         // EMF
    PlaceableWindows, // WMF with the placeable header (the .WMF files)
    Windows,          // WMF without it (the old-style metafiles of the clipboard)
};

struct Header {
    Kind kind = Kind::Enhanced;
    // Enhanced: the bounds of the drawing in device units. Placeable Windows: the bounding box
    // of the picture in logical units. Windows: empty.
    Rect bounds;
    // The picture frame in 0.01 mm. Enhanced: as stored. Placeable Windows: the bounding box
    // at its units per inch (empty when that is 0). Windows: empty.
    Rect frame;
    // Enhanced: the reference device's size in pixels and in millimetres.
    Size devicePixels;
    Size deviceMillimeters;
    // Enhanced: the reference device's size in micrometres when the header holds it (its
    // second extension), else empty.
    Size deviceMicrometers;
    // Enhanced: the number of records and of object handles the header announces.
    uint32_t recordCount = 0;
    uint32_t handleCount = 0;
    // Placeable Windows: logical units per inch of the bounding box.
    uint16_t unitsPerInch = 0;
    // Windows: the size of the object table the header announces.
    uint16_t objectCount = 0;
};

class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;
    // Receives one record; returns false to stop playing. The record and its parameter bytes
    // are valid during the call only.
    virtual bool OnRecord(const Record& record) = 0;
};

class Metafile {
public:
    // Reads a metafile from its bytes. Throws plat::ArchiveException (Cause::Damaged, or
    // Cause::EndOfFile when it is cut short) for bytes that are not a sound metafile.
    static Metafile FromBytes(std::vector<uint8_t> bytes);
    // Reads a metafile file. Throws plat::FileException when it cannot be read, and
    // plat::ArchiveException as FromBytes.
    static Metafile ReadFile(const std::filesystem::path& path);

    Kind GetKind() const { return header_.kind; }
    const Header& GetHeader() const { return header_; }
    // The number of records Play delivers.
    std::size_t GetRecordCount() const { return recordCount_; }

    // Plays every record in file order. Returns false when the visitor stopped the play.
    bool Play(RecordVisitor& visitor) const;
    bool Play(const std::function<bool(const Record&)>& visitor) const;

private:
    Metafile() = default;
    // Decodes every record and hands it on; the same walk checks the metafile when read.
    bool Walk(const std::function<bool(const Record&)>& visitor) const;
    bool WalkEnhanced(const std::function<bool(const Record&)>& visitor) const;
    bool WalkWindows(const std::function<bool(const Record&)>& visitor) const;

    std::vector<uint8_t> bytes_;
    // Where the records start and end in bytes_: after the file header (and, for a Windows
    // metafile, after the placeable header and the metafile header).
    std::size_t recordsBegin_ = 0;
    std::size_t recordsEnd_ = 0;
    Header header_;
    std::size_t recordCount_ = 0;
};

} // namespace plat::metafile
