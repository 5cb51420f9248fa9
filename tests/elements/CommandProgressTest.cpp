// The progress of a long command: no window before it has run half a second, then the host's
// progress window, moved and asked for a cancel at most every 40 ms of the clock; a cancel
// kept for every later check; the loops' own progress windows and a command's progress made
// inside another as parts of the one that runs.

#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using std::chrono_literals::operator""h;
using Clock = std::chrono::steady_clock;

// Every call the host's progress windows receive, and the display check that answers a cancel.
struct Log {
    std::vector<std::string> calls;
    // Counts from 1. The count is raised before the comparison, so 0 never cancels.
    int cancelAtCheck = 0;
    int checks = 0;
};

class LoggedDisplay final : public ProgressDisplay {
public:
    explicit LoggedDisplay(Log& log) : log_(log) {}
    bool Create(QWidget*) override { return Add("Create"), true; }
    bool CreateDelayed(int32_t, QWidget*) override { return Add("CreateDelayed"), true; }
    bool DestroyWindow() override { return Add("Destroy"), true; }
    int32_t SetRange(int32_t lower, int32_t upper) override
    {
        return Add("Range " + std::to_string(lower) + " " + std::to_string(upper)), 0;
    }
    // Not noted, like OffsetPos and the text status, so the expected lists say nothing about these
    // calls.
    int32_t SetStep(int32_t) override { return 0; }
    int32_t SetPos(int32_t position) override { return Add("Pos " + std::to_string(position)), 0; }
    int32_t OffsetPos(int32_t) override { return 0; }
    int32_t StepIt() override { return Add("StepIt"), 0; }
    bool CheckCancelButton() override
    {
        Add("Check");
        // True for a single check only: any later yes must come from the cancel that
        // CommandProgress has kept.
        return ++log_.checks == log_.cancelAtCheck;
    }
    void SetStatus(const std::string&) override {}
    void SetStatus(uint32_t id) override { Add("Caption " + std::to_string(id)); }

private:
    void Add(std::string call) { log_.calls.push_back(std::move(call)); }
    // Belongs to the host, so the calls can still be read after the window is gone.
    Log& log_;
};

class LoggingHost final : public SilentDocumentHost {
public:
    std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t captionId) override
    {
        log.calls.push_back("Make " + std::to_string(captionId));
        return std::make_unique<LoggedDisplay>(log);
    }
    Log log;
};

class CommandProgressTest : public ::testing::Test {
protected:
    // The former host is read before this one takes its place; the destructor puts it back while
    // host still exists.
    CommandProgressTest() : previous_(&DocumentHost::Get()) { DocumentHost::Register(&host); }
    ~CommandProgressTest() override { DocumentHost::Register(previous_); }

    // The clock reads the start, then each time of the list in turn (milliseconds after it).
    CommandProgress::ScopedTestClock ClockAt(std::vector<int> times)
    {
        reads_ = 0;
        return CommandProgress::ScopedTestClock([this, times = std::move(times)] {
            const std::size_t read = reads_++;
            // Read 0 is the start and read n gives entry n - 1; after the last entry its time
            // repeats. An empty list would make at() throw.
            const int ms = read == 0 ? 0 : times.at(std::min(read - 1, times.size() - 1));
            // The hour keeps the start apart from a default time point.
            return Clock::time_point{} + 1h + std::chrono::milliseconds(ms);
        });
    }

    LoggingHost host;

private:
    DocumentHost* previous_;
    std::size_t reads_ = 0;
};

TEST_F(CommandProgressTest, TheWindowOpensAfterHalfASecondAndIsAskedOnlySoOften)
{
    using Calls = std::vector<std::string>;
    // The window opens at 500 and asks at once. With checks at 500, 520, 539, 540 and 541, the
    // next question comes at 540, 40 ms later. Step 1 of 4 on the range 0 to 100 is position 25.
    const struct {
        const char* name;
        std::vector<int> times; // of the checks, each Step(1, 4)
        int cancelAtCheck;
        std::vector<bool> answers;
        Calls calls; // the window's, up to the end of the command
    } cases[] = {
        {"a command that ends sooner shows nothing", {100, 499}, 0, {false, false}, {}},
        {"at half a second the window opens, is moved and asked",
         {499, 500},
         0,
         {false, false},
         {"Make 0", "Range 0 100", "Create", "Pos 25", "Check", "Destroy"}},
        {"between two pumps nothing is asked",
         {500, 520, 539, 540, 541},
         0,
         {false, false, false, false, false},
         {"Make 0", "Range 0 100", "Create", "Pos 25", "Check", "Pos 25", "Check", "Destroy"}},
        {"a cancel answers every later check without asking again",
         {600, 700, 800},
         1,
         {true, true, true},
         {"Make 0", "Range 0 100", "Create", "Pos 25", "Check", "Destroy"}},
        {"a cancel is seen at the first check after it",
         {600, 640, 680},
         2,
         {false, true, true},
         {"Make 0", "Range 0 100", "Create", "Pos 25", "Check", "Pos 25", "Check", "Destroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also sets the count of checks back to 0, so it must come before cancelAtCheck is set.
        host.log = {};
        host.log.cancelAtCheck = c.cancelAtCheck;
        std::vector<bool> answers;
        {
            // Made before the progress, whose start is the first read, and destroyed after it.
            const auto clock = ClockAt(c.times);
            CommandProgress progress;
            EXPECT_EQ(CommandProgress::Current(), &progress);
            for (std::size_t i = 0; i < c.times.size(); ++i)
                answers.push_back(CommandProgress::Step(1, 4));
            EXPECT_EQ(progress.WasCancelled(), c.cancelAtCheck != 0);
        }
        EXPECT_EQ(CommandProgress::Current(), nullptr);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(host.log.calls, c.calls);
    }
}

TEST_F(CommandProgressTest, WithoutACommandNothingIsCheckedAndALoopsWindowIsItsOwn)
{
    EXPECT_FALSE(CommandProgress::Step(1, 2));
    EXPECT_FALSE(CommandProgress::Cancelled());
    // Without a command the loop asks the host for a window of its own at once, with no half
    // second to wait.
    ProgressWindow window(2526);
    EXPECT_EQ(host.log.calls, std::vector<std::string>{"Make 2526"});
}

TEST_F(CommandProgressTest, ALoopsWindowIsTheCommandsProgress)
{
    host.log.cancelAtCheck = 4;
    // The times lie 100 ms apart, so no check is left out for coming too soon: the two steps and
    // the two button checks make four, and the fourth cancels.
    const auto clock = ClockAt({600, 700, 800, 900});
    CommandProgress progress;
    {
        // "Traitement", the loop's caption, becomes the command's.
        ProgressWindow loop(2526);
        loop.SetRange(0, 4);
        EXPECT_TRUE(loop.Create(nullptr));
        loop.StepIt();
        loop.StepIt();
        EXPECT_FALSE(loop.CheckCancelButton());
        EXPECT_TRUE(loop.CheckCancelButton());
        // Answers true but leaves the command's window open, so no Destroy is in the list below.
        EXPECT_TRUE(loop.DestroyWindow());
    }
    EXPECT_TRUE(progress.WasCancelled());
    EXPECT_TRUE(CommandProgress::Cancelled());
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"Make 2526", "Range 0 100", "Create", "Pos 25", "Check",
                                                        "Pos 50", "Check", "Check", "Check"}));
}

TEST_F(CommandProgressTest, ACommandInsideAnotherIsPartOfIt)
{
    host.log.cancelAtCheck = 1;
    // The time counts from the start of the outer command: were the inner one to start anew, it
    // would read 600 both at its start and at its check, and no window would open.
    const auto clock = ClockAt({600});
    CommandProgress outer;
    {
        CommandProgress inner;
        EXPECT_EQ(CommandProgress::Current(), &inner);
        EXPECT_TRUE(inner.CheckStep(1, 2));
        EXPECT_TRUE(inner.WindowShown());
    }
    // The end of the inner command brings the outer one back and closes no window, and the cancel
    // it met stays with the outer one.
    EXPECT_EQ(CommandProgress::Current(), &outer);
    EXPECT_TRUE(outer.WasCancelled());
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"Make 0", "Range 0 100", "Create", "Pos 50", "Check"}));
}

} // namespace
