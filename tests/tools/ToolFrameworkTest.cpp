// The tool list, the current tool with its context menu, the default operations and the
// rubber-band helpers.

#include "ToolTestSupport.h"

#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/ToolCommands.h"
#include "tools/ToolList.h"
#include "tools/ToolMenus.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {

class ToolFramework : public ToolFixture {};

// Counts its deactivations.
class CountingTool : public STool {
public:
    // The number lies outside the 0 to 56 of the program's own tools, so this object takes no
    // tool's place, and the test reaches it by number alone.
    CountingTool() : STool(900) {}
    void Deactivate(SView*, plat::gdi::DC*) override { ++deactivations; }
    int deactivations = 0;
};

TEST_F(ToolFramework, EveryToolNumberHasOneObjectWithItsClassName)
{
    // Two numbers answered by one object would leave fewer than 57 entries here, which the check
    // of each number by itself might not show.
    std::set<STool*> seen;
    for (int32_t id = 0; id <= 56; ++id) {
        STool* tool = ToolList::FindTool(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(tool->GetToolId(), id);
        seen.insert(tool);
    }
    EXPECT_EQ(seen.size(), 57u);
    EXPECT_EQ(ToolList::FindTool(57), nullptr);
    const struct {
        int32_t id;
        const char* name;
    } names[] = {{0, "SToolBrise"},       {1, "SToolSel"},          {2, "SToolMan"},
                 {4, "SToolSeg"},         {9, "SToolRec"},          {17, "SMoveStart"},
                 {35, "SToolEraseColor"}, {47, "SToolCiseauFerme"}, {51, "SToolTangente"},
                 {56, "SToolRotation3d"}};
    for (const auto& n : names)
        EXPECT_EQ(ToolList::FindTool(n.id)->GetClassName(), n.name);
    // Construction order: tool 41 first.
    EXPECT_EQ(ToolList::Tools().front()->GetToolId(), 41);
}

TEST_F(ToolFramework, ChoosingAToolSetsTheContextMenuUnlessItKeepsIt)
{
    SetCurrentTool(&view, nullptr, 4, true);
    EXPECT_EQ(view.contextMenuId, 2178);
    // Tool 4 goes first so that 2178 is already set: the number stays while CurrentToolId moves to
    // 46, so the choice went through without touching the menu.
    SetCurrentTool(&view, nullptr, 46, true);
    EXPECT_EQ(view.contextMenuId, 2178);
    EXPECT_EQ(CurrentToolId, 46);
    SetCurrentTool(&view, nullptr, 1, true);
    EXPECT_EQ(view.contextMenuId, 2179);
    EXPECT_FALSE(ToolMenuItems(2179).empty());
    EXPECT_EQ(ToolMenuItems(2179).front().text, "Tout sélectionner\tCtrl+A");
}

TEST_F(ToolFramework, ChoosingTheCurrentToolAgainDeactivatesItOnce)
{
    CountingTool counting;
    SetCurrentTool(nullptr, nullptr, 900, false);
    // The tool is already current here, and the last argument true makes the repeated choice
    // deactivate it. The same choice with false leaves the count at 1.
    SetCurrentTool(&view, nullptr, 900, true);
    EXPECT_EQ(counting.deactivations, 1);
    SetCurrentTool(&view, nullptr, 900, false);
    EXPECT_EQ(counting.deactivations, 1);
    // The counting tool is a local object, so another tool must be current before it goes out of
    // scope.
    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
}

TEST_F(ToolFramework, PressAndReleaseLeaveNoPenAndNoCapture)
{
    STool* plain = ToolList::FindTool(49);
    plain->OnLButtonDown(&view, nullptr, MouseFlag::LButton, 10, 20);
    EXPECT_TRUE(XorPen.has_value());
    EXPECT_EQ(CaptureView.get(), &view);
    EXPECT_EQ(DownClientPoint, (IPoint{10, 20}));
    EXPECT_EQ(AnchorPoint, view.ClientToDoc({10, 20}));
    plain->OnLButtonUp(&view, nullptr, 0, 10, 20);
    EXPECT_FALSE(XorPen.has_value());
    EXPECT_EQ(CaptureView.get(), nullptr);
}

TEST_F(ToolFramework, KeyUpReleasesTheCaptureOnlyForTheTextAndColourTakingTools)
{
    STool* plain = ToolList::FindTool(49);
    // Tool 49 receives the events in each round and only the current tool's number changes, so
    // that number decides whether the capture goes.
    for (const auto& [current, released] : {std::pair{3, true}, std::pair{4, false}, std::pair{22, true}}) {
        plain->OnLButtonDown(&view, nullptr, MouseFlag::LButton, 0, 0);
        SetCurrentTool(nullptr, nullptr, current, false);
        plain->OnKeyUp(&view, nullptr, 65, 1, 0);
        EXPECT_EQ(CaptureView == nullptr, released) << current;
        // With tool 4 the capture is still held at this point; letting the button go ends it, so
        // the next round starts clean.
        plain->OnLButtonUp(&view, nullptr, 0, 0, 0);
    }
}

TEST_F(ToolFramework, XorArcDrawnTwiceLeavesThePictureAndCollinearPointsDrawALine)
{
    auto dc = plat::gdi::DC::CreateRaster(100, 100);
    CreateXorPen();
    // This mode stores NOT (pen XOR pixel), which undoes itself when repeated: for a pen byte of
    // 0, white 255 becomes 0 and then 255 again.
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    const auto drawn = [&] {
        int count = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                count += dc->GetPixel(x, y) != plat::gdi::MakeColor(255, 255, 255);
        return count;
    };
    DrawXorArc(&view, dc.get(), {10, 50}, {50, 20}, {90, 50});
    EXPECT_GT(drawn(), 20);
    DrawXorArc(&view, dc.get(), {10, 50}, {50, 20}, {90, 50});
    EXPECT_EQ(drawn(), 0);
    // Three points on a line: the line from the first to the third, and only there.
    DrawXorArc(&view, dc.get(), {10, 10}, {20, 10}, {30, 10});
    EXPECT_GT(drawn(), 4);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            if (y != 10) {
                // ASSERT ends the test at the first stray pixel, where EXPECT could report up to
                // 9900 of them.
                ASSERT_EQ(dc->GetPixel(x, y), plat::gdi::MakeColor(255, 255, 255));
            }
    ReleaseXorPen();
}

} // namespace

namespace {

class CalculatorCommand : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A writable array, because mkdtemp puts the folder's real name over the X characters in
        // place.
        char pattern[] = "/tmp/calquerix-calc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // getenv gives null when PATH is not set, and a std::string must not be assigned from
        // null.
        if (const char* path = std::getenv("PATH"))
            savedPath = path;
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(folder);
        ToolFixture::TearDown();
    }

    std::filesystem::path folder;
    std::string savedPath;
    plat::ui::ScriptedResponder responder;
};

TEST_F(CalculatorCommand, StartsTheCalculatorOnTheSearchPathOrSaysThereIsNone)
{
    plat::ui::CommandUI ui;
    ui.id = cmd::Calculator;
    view.Update(ui);
    EXPECT_TRUE(ui.enabled);

    // No calculator on the path: the user is told, nothing else happens.
    setenv("PATH", folder.c_str(), 1);
    // The folder is the whole search path and still empty, so a calculator installed on the
    // machine cannot be found.
    view.Handle(cmd::Calculator);
    ASSERT_EQ(responder.Texts().size(), 1u);

    // A calculator on the path is started and left running on its own.
    const std::filesystem::path marker = folder / "started";
    const std::filesystem::path program = folder / "xcalc";
    {
        // The inner block closes the stream before the script is started: its text is then on
        // disk, and Linux refuses to execute a file still open for writing.
        std::ofstream script(program);
        // The script needs only the shell's built-in colon and a redirection, since PATH leads to
        // no other program such as touch.
        script << "#!/bin/sh\n: > '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    view.Handle(cmd::Calculator);
    // The script runs in its own process, so its marker may appear late: the loop looks every 50
    // ms, for about 5 seconds at most.
    for (int wait = 0; wait < 100 && !std::filesystem::exists(marker); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(marker));
    // Still the one text from the failed start, so the successful start told the user nothing.
    EXPECT_EQ(responder.Texts().size(), 1u);
}

} // namespace
