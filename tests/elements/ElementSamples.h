#pragma once
// A sample element state and the record bytes it makes, shared by the record tests, and the
// program-wide settings that records depend on, restored after each test (RecordSettings.h).

#include "RecordBytes.h"
#include "RecordSettings.h"
#include "elements/RecordCodes.h"

#include "elements/SElem.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <gtest/gtest.h>

#include <vector>

class SDoc;

// Sets every field the element base stores to a value other than its default.
inline void FillSampleElement(SElem& e)
{
    e.m_locked = 1;
    e.m_scalePenWidth = 0;
    e.m_lineCap = 0x100;
    e.m_lineJoin = 0x2000;
    e.m_miterLimit = 4.5f;
    e.m_printable = 0;
    e.m_closed = 1;
    e.m_bounds = {12345, -20000, 30000, 40000};
}

inline RecordBytes SampleBoundsBytes()
{
    RecordBytes b;
    b.F64(1.2345).F64(-2.0).F64(3.0).F64(4.0);
    return b;
}

// The element base's part of the record of the sample element, by save-as code.
inline RecordBytes SampleElementPart(int32_t code)
{
    RecordBytes b;
    if (code >= 103 && code <= 107)
        b.I32(1).I32(0).I32(0x100).I32(0x2000).F32(4.5f).I32(0).U8(0);
    else if (code >= 100 && code <= 102)
        b.I32(0).I32(0x100).I32(0x2000).F32(4.5f).I32(0).U8(0);
    else if (code == 90)
        b.I32(0).U8(0);
    else if (code == 71 || code == 72 || code == 80)
        b.U8(0);
    else
        return b;
    return b.Append(SampleBoundsBytes()).U8(1);
}

inline std::vector<uint8_t> StoreRecord(SElem& e)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    e.Serialize(archive);
    archive.Flush();
    return file.Data();
}

// Reads the element's record from the bytes (the schema comes from m_schemaRead) and checks
// that the whole record was used.
inline void LoadRecord(SElem& e, const std::vector<uint8_t>& bytes, SDoc* doc = nullptr)
{
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load, doc);
    e.Serialize(archive);
    archive.Flush();
    EXPECT_EQ(file.BytesRemaining(), 0u);
}
