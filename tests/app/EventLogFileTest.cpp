// The event log file "Sysop.dat" as the program's writer keeps it: a document file cut inside
// its elements is read as far as it goes, the user is told, and the log gets one entry of four
// lines (date, save-as code, the text, a rule), read back from the file.

#include "document/DocFileTestSupport.h"
#include "support/EventLogScope.h"
#include "support/PathBuilders.h"

#include "settings/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The end of a file: reference points, the current one and no container items.
FileBytes Tail(const PointList& points, int32_t current)
{
    FileBytes b;
    b.U16(static_cast<uint16_t>(points.size()));
    for (const IPoint& p : points)
        b.I32(p.x).I32(p.y);
    return b.I32(current).U32(0);
}

class EventLogFile : public DocFileFixture {};

} // namespace

TEST_F(EventLogFile, AFileCutInsideTheElementsIsToldAndLoggedInTheLogFile)
{
    const EventLogScope eventLog;
    SDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddElementNoUndo(MakeRect(i * 1000, 0, i * 1000 + 500, 500));
    std::vector<uint8_t> bytes = SaveToBytes(doc);
    // Cut a few bytes before the end of the third element's record.
    bytes.resize(bytes.size() - Tail({}, -1).Bytes().size() - 5);

    SDoc copy;
    LoadFromBytes(copy, bytes);
    EXPECT_EQ(copy.elements.size(), 2u);
    EXPECT_TRUE(copy.IsPartlyRead());
    EXPECT_FALSE(OldRecordsLatch);
    EXPECT_EQ(responder_.Texts(),
              std::vector<std::string>{"Warning File error some part of your file can be missing"});
    const std::vector<std::string> log = EventLogLines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].rfind("--- Date du message : ", 0), 0u);
    EXPECT_EQ(log[1], "--- Version du logiciel Calquerix: 105");
    EXPECT_FALSE(log[2].empty());
    EXPECT_EQ(log[3], std::string(57, '-'));
}

