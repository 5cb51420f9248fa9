#pragma once
// Hand-made enhanced metafiles and the setting shared by the metafile import tests.

#include "document/MetafileImport.h"

#include "elements/EPath.h"
#include "elements/RecordBytes.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/metafile/Metafile.h"
#include "platform/system/SystemClipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace metafile_test {

namespace fs = std::filesystem;

namespace emr = plat::metafile::emr;

// An enhanced metafile written record by record: the header first, the end record last.
class EmfBuilder {
public:
    explicit EmfBuilder(plat::Rect frame = {})
    {
        RecordBytes header;
        header.I32(0).I32(0).I32(100).I32(100); // bounds
        header.I32(frame.left).I32(frame.top).I32(frame.right).I32(frame.bottom);
        header.U32(0x464D4520).U32(0x10000).U32(0).U32(0); // signature, version, size, records
        header.U16(1).U16(0).U32(0).U32(0).U32(0);         // handles, reserved, description, palette
        header.I32(1024).I32(768).I32(320).I32(240);       // device pixels and millimetres
        Record(1, header);
    }

    EmfBuilder& Record(uint32_t type, const RecordBytes& parameters = {})
    {
        const auto& p = parameters.Bytes();
        RecordBytes head;
        head.U32(type).U32(static_cast<uint32_t>(8 + p.size()));
        bytes_.insert(bytes_.end(), head.Bytes().begin(), head.Bytes().end());
        bytes_.insert(bytes_.end(), p.begin(), p.end());
        ++records_;
        return *this;
    }
    EmfBuilder& MapMode(uint32_t mode) { return Record(emr::SetMapMode, RecordBytes().U32(mode)); }
    EmfBuilder& Poly(uint32_t type, std::vector<plat::Point> points)
    {
        RecordBytes p;
        p.I32(0).I32(0).I32(0).I32(0).U32(static_cast<uint32_t>(points.size()));
        for (const plat::Point& point : points) {
            if (type >= emr::PolyBezier16)
                p.U16(static_cast<uint16_t>(point.x)).U16(static_cast<uint16_t>(point.y));
            else
                p.I32(point.x).I32(point.y);
        }
        return Record(type, p);
    }
    EmfBuilder& Select(uint32_t handle) { return Record(emr::SelectObject, RecordBytes().U32(handle)); }
    EmfBuilder& Box(uint32_t type, plat::Rect r)
    {
        return Record(type, RecordBytes().I32(r.left).I32(r.top).I32(r.right).I32(r.bottom));
    }
    EmfBuilder& Point(uint32_t type, plat::Point p) { return Record(type, RecordBytes().I32(p.x).I32(p.y)); }
    EmfBuilder& Extent(uint32_t type, int32_t cx, int32_t cy)
    {
        return Record(type, RecordBytes().I32(cx).I32(cy));
    }

    // The finished metafile, with its end record and the totals in its header.
    std::vector<uint8_t> Bytes() const
    {
        EmfBuilder done = *this;
        done.Record(emr::Eof, RecordBytes().U32(0).U32(16).U32(20));
        auto put = [&done](std::size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                done.bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        put(48, static_cast<uint32_t>(done.bytes_.size()));
        put(52, done.records_);
        return done.bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
    uint32_t records_ = 0;
};

// A text record: reference point, characters (8-bit or wide) from byte 76.
inline RecordBytes TextRecord(plat::Point reference, const std::string& text, bool wide)
{
    RecordBytes p;
    p.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1.0f).F32(1.0f); // bounds, graphics mode, scales
    p.I32(reference.x).I32(reference.y).U32(static_cast<uint32_t>(text.size())).U32(76).U32(0);
    p.I32(0).I32(0).I32(0).I32(0).U32(0); // rectangle, spacing offset
    for (char c : text) {
        if (wide)
            p.U16(static_cast<uint8_t>(c));
        else
            p.U8(static_cast<uint8_t>(c));
    }
    return p;
}

inline RecordBytes FontRecord(uint32_t handle, int32_t height, const std::string& face,
                              int32_t escapement = 0)
{
    RecordBytes p;
    p.U32(handle).I32(height).I32(0).I32(escapement).I32(escapement).I32(400);
    p.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    for (std::size_t i = 0; i < 32; ++i)
        p.U16(i < face.size() ? static_cast<uint8_t>(face[i]) : 0);
    return p;
}

class MetafileImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditMetafileConversion().MetafileImport.screenPixelsPerInch = 96;
        std::string base = (fs::temp_directory_path() / "calquerix-metafile-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        folder_ = base;
    }
    void TearDown() override
    {
        plat::system::ClearClipboard();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Plays a metafile through the converter and takes what it made.
    static SElem::ElemList Convert(const std::vector<uint8_t>& bytes)
    {
        const auto metafile = plat::metafile::Metafile::FromBytes(bytes);
        EditMetafileConversion().MetafileImport.BeginMetafile(metafile.GetHeader());
        metafile.Play([](const plat::metafile::Record& record) {
            return EnhMetaRecordToElements(record, nullptr) == 1;
        });
        SElem::ElemList made = std::move(EditMetafileConversion().MetafileElementList);
        EditMetafileConversion().MetafileElementList.clear();
        return made;
    }

    static EPath& PathAt(SElem::ElemList& list, std::size_t index)
    {
        auto* path = dynamic_cast<EPath*>(list.at(index).get());
        if (!path)
            throw std::runtime_error("not a path");
        return *path;
    }

    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path folder_;

private:
    ScopedMetafileConversion conversion_;
    // Importing text makes its font the current one: each test gives it back.
    ScopedTextSettings text_;
};

} // namespace metafile_test
