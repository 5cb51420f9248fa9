// The document's host: the window host the program registers as its library loads answers with
// the program's tool and dialogs, a host of the test's own sees the progress of a long command
// and can stop it, and the silent host answers without any window.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "generated/ToolIds.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

namespace {

// Registers a host for one test and gives the previous one back.
class ScopedHost {
public:
    explicit ScopedHost(DocumentHost* host) : previous_(&DocumentHost::Get())
    {
        DocumentHost::Register(host);
    }
    ~ScopedHost() { DocumentHost::Register(previous_); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    DocumentHost* previous_;
};

// Every call a progress display receives, in order, and a cancel pressed on the given check.
struct ProgressLog {
    std::vector<std::string> calls;
    int cancelAtCheck = -1;
    int checks = 0;
};

class LoggedProgress final : public ProgressDisplay {
public:
    explicit LoggedProgress(ProgressLog& log) : log_(log) {}
    bool Create(QWidget*) override { return Log("Create"), true; }
    bool CreateDelayed(int32_t, QWidget*) override { return Log("CreateDelayed"), true; }
    bool DestroyWindow() override { return Log("DestroyWindow"), true; }
    int32_t SetRange(int32_t lower, int32_t upper) override
    {
        Log("SetRange " + std::to_string(lower) + " " + std::to_string(upper));
        return 0;
    }
    int32_t SetStep(int32_t) override { return Log("SetStep"), 0; }
    int32_t SetPos(int32_t) override { return Log("SetPos"), 0; }
    int32_t OffsetPos(int32_t) override { return Log("OffsetPos"), 0; }
    int32_t StepIt() override { return Log("StepIt"), 0; }
    bool CheckCancelButton() override { return log_.checks++ == log_.cancelAtCheck; }
    void SetStatus(const std::string&) override {}
    void SetStatus(uint32_t) override {}

private:
    void Log(const std::string& call) { log_.calls.push_back(call); }
    ProgressLog& log_;
};

// A host whose progress displays write to one log; its questions are all cancelled.
class LoggingHost final : public SilentDocumentHost {
public:
    int32_t CurrentTool() const override { return tool::Selection; }
    void SetCurrentTool(int32_t) override {}
    std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t) override
    {
        return std::make_unique<LoggedProgress>(log);
    }

    ProgressLog log;
};

using DocumentHostTest = DocumentTest;

TEST_F(DocumentHostTest, ALongCommandStepsItsProgressOncePerElementAndStopsOnCancel)
{
    for (int i = 0; i < 3; ++i)
        Add(MakeRect(1000 * i, 0, 1000 * i + 500, 500));
    LoggingHost host;
    ScopedHost scope(&host);

    doc.SimulateCutting(&view, nullptr);
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"SetRange 0 4", "Create", "StepIt", "StepIt",
                                                        "StepIt", "DestroyWindow"}));

    host.log = {};
    host.log.cancelAtCheck = 0;
    doc.SimulateCutting(&view, nullptr);
    EXPECT_EQ(host.log.calls,
              (std::vector<std::string>{"SetRange 0 4", "Create", "StepIt", "DestroyWindow"}));
}

TEST_F(DocumentHostTest, TheSilentHostRunsWithoutAnyWindow)
{
    // The model library holds no dialog: nothing here can open a window.
    ScopedHost scope(nullptr);
    DocumentHost& silent = DocumentHost::Get();

    EXPECT_EQ(silent.CurrentTool(), tool::Selection);
    silent.SetCurrentTool(tool::Text);
    EXPECT_EQ(silent.CurrentTool(), tool::Text);
    silent.SetCurrentTool(tool::Selection);

    ProgressWindow progress;
    EXPECT_TRUE(progress.Create());
    progress.SetRange(0, 10);
    EXPECT_EQ(progress.StepIt(), 0);
    EXPECT_FALSE(progress.CheckCancelButton());
    EXPECT_TRUE(progress.DestroyWindow());

    double angle = 10.0, x = 1.0, y = 2.0;
    EXPECT_FALSE(silent.AskRotation(angle, x, y));
    EXPECT_EQ(angle, 10.0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(silent.ShowWebCompression(plat::imaging::Bitmap{}), plat::ui::Dialog::IDCANCEL);
    std::string corrected = "unchanged";
    EXPECT_FALSE(silent.AskSpellingCorrection("/nowhere", "le maisn", corrected));
    EXPECT_EQ(corrected, "unchanged");
    double number = 3.5;
    EXPECT_FALSE(silent.AskNumber("Overlap", number));
    EXPECT_EQ(number, 3.5);
    TextPlaceQuestion place{1.0, 2.0, -1};
    EXPECT_FALSE(silent.AskTextPlace(place));
    EXPECT_EQ(place.mode, -1);
    EXPECT_EQ(silent.ColourName(0x0000FF), "");
    EXPECT_EQ(silent.PrintColour(0x123456), 0x123456u);
    EXPECT_FALSE(silent.ShadowPlacementShown());

    // The rotation command asks its question of the host: cancelled, no line turns.
    auto line = std::make_unique<ETextLine>();
    line->SetText("ABC", 0.1, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 0);
    ETextLine* added = Add(std::move(line));
    added->Select(true);
    const IRect before = added->GetBoundRect(false);
    doc.RotateSelectedText(&view, nullptr);
    EXPECT_EQ(added->GetBoundRect(false), before);
    EXPECT_EQ(added->m_rotation, 0.0);
}

} // namespace
