// The stencil bridge width window: what each typed text stores, and the one window shown again.

#include "ToolTestSupport.h"

#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/Bridge.h"
#include "tools/SToolLines.h"
#include "tools/ToolList.h"

#include <QDialog>

namespace {

// Types widths into the bridge window and reads back what reaches the profile. The "Bridge" entry
// is the state both sides share: SetUp seeds it, ShowFor loads it into the field, and each change
// of the field writes it again.
class BridgePanelTest : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // 10000 stored units make 1 in the field, so this shows as 1.5; it must be written before
        // ShowFor.
        plat::Profile::Application().WriteInt("Settings", "Bridge", 15000);
    }
    void TearDown() override
    {
        // Closing only hides the window, so it is dropped here to keep one test's window out of
        // the next.
        BridgePanel.reset();
        ToolFixture::TearDown();
    }
    static int32_t Stored() { return plat::Profile::Application().GetInt("Settings", "Bridge", -1); }
};

TEST_F(BridgePanelTest, EveryChangeOfTheFieldStoresTheWidthInDocumentUnits)
{
    Bridge& panel = Bridge::ShowFor(&view);
    EXPECT_DOUBLE_EQ(panel.width, 1.5);
    const struct {
        const char* typed;
        // Truncation goes toward zero: -0.00019 gives -1.9 units, stored as -1.
        int32_t stored;
        std::size_t messages;
    } cases[] = {
        {"0.25", 2500, 0},       {"0.00015", 1, 0},  // 1.5 units, truncated
        {"2", 20000, 0},         {"deux", 20000, 1}, // refused: the last good width is stored again
        {"", 20000, 1},          {"-0.00019", -1, 0},
        {"1e12", 2147483647, 0}, // beyond what the profile holds: the largest width
    };
    // The order matters: "deux" and the empty text expect 20000 because "2" was accepted just
    // before them.
    for (const auto& c : cases) {
        // A new responder for each case, so that only its own messages are counted.
        plat::ui::ScriptedResponder responder;
        panel.SetDlgItemText(Bridge::IDC_WIDTH, c.typed);
        EXPECT_EQ(Stored(), c.stored) << c.typed;
        EXPECT_EQ(responder.Texts().size(), c.messages) << c.typed;
    }
}

TEST_F(BridgePanelTest, ClosingHidesTheOneWindowThatTheNextCommandShowsWithTheStoredWidth)
{
    Bridge* first = &Bridge::ShowFor(&view);
    ASSERT_TRUE(first->HasWindow());
    EXPECT_TRUE(first->Window()->isVisible());
    first->SetDlgItemText(Bridge::IDC_WIDTH, "0.5");
    first->OnCancel();
    EXPECT_TRUE(first->HasWindow()) << "closing keeps the window";
    EXPECT_FALSE(first->Window()->isVisible());

    // Differs from the 5000 that "0.5" stored, so 0.75 below can only come from reading the
    // profile again.
    plat::Profile::Application().WriteInt("Settings", "Bridge", 7500);
    Bridge* again = &Bridge::ShowFor(&view);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->Window()->isVisible());
    EXPECT_DOUBLE_EQ(again->width, 0.75);
    EXPECT_EQ(again->GetDlgItemText(Bridge::IDC_WIDTH), "0.75");

    // Leaving the cutting line hides it too.
    Choose(47);
    Choose(SelectionToolId);
    EXPECT_FALSE(again->Window()->isVisible());
}

} // namespace
