// The program's document host, registered as the program's library loads, answers the model
// with the mouse tool in use and changes it.

#include "support/ViewDocumentFixtures.h"

#include "elements/DocumentHost.h"
#include "generated/ToolIds.h"
#include "tools/CurrentTool.h"

#include <gtest/gtest.h>

namespace {

using DocumentHostTest = ViewDocumentTest;

TEST_F(DocumentHostTest, TheProgramsHostAnswersWithTheCurrentToolAndChangesIt)
{
    for (int32_t id : {tool::Selection, tool::Point, tool::Text, tool::Spacing}) {
        CurrentToolId = id;
        EXPECT_EQ(DocumentHost::Get().CurrentTool(), id);
    }
    DocumentHost::Get().SetCurrentTool(tool::Point);
    EXPECT_EQ(CurrentToolId, tool::Point);
}

} // namespace
