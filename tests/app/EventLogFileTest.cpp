// The event log file "Sysop.dat" as the program's writer keeps it: a document file cut inside
// its elements is read as far as it goes and the log gets one entry of four lines (date,
// save-as code, the text, a rule), read back from the file (what the user is told:
// tests/document/DocFileTest).

#include "document/DocFileTestSupport.h"
#include "support/EventLogScope.h"
#include "support/PathBuilders.h"

#include "settings/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventLogFile : public DocFileFixture {};

} // namespace

TEST_F(EventLogFile, AFileCutInsideTheElementsIsLoggedInTheLogFile)
{
    const EventLogScope eventLog;
    SDoc copy;
    LoadFromBytes(copy, ThreeRectanglesCutInsideTheLast());
    EXPECT_EQ(copy.elements.size(), 2u);
    const std::vector<std::string> log = EventLogLines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].rfind("--- Date du message : ", 0), 0u);
    EXPECT_EQ(log[1], "--- Version du logiciel Calquerix: 105");
    EXPECT_FALSE(log[2].empty());
    EXPECT_EQ(log[3], std::string(57, '-'));
}

