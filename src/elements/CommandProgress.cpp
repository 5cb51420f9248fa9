/*
 * Runs a chain of nested progresses in which the outermost one does the work. Constructors push
 * onto `current` and destructors pop, while steps, cancel checks and captions are passed along
 * `outer_` to the one that owns the clock, the window and the cancel flag. Loops reach it through
 * the static calls or through a joined display that turns its own range into done and total. Check
 * is where these paths meet: it opens the window late, limits how often events are handled and
 * keeps a cancel.
 */
#include "elements/CommandProgress.h"

#include "elements/DocumentHost.h"

#include <algorithm>

namespace {

// The innermost progress. Each destructor puts back its own `outer_`, so progresses must end in
// the reverse order of their making.
CommandProgress* current = nullptr;
CommandProgress::Clock testClock;
std::function<void(int)> testAtCheck;

// A loop's own progress window while a command's progress runs: its range and position are
// the loop's, its steps and checks the command's.
class JoinedDisplay final : public ProgressDisplay {
public:
    JoinedDisplay(CommandProgress& progress, uint32_t captionId) : progress_(progress), captionId_(captionId) {}
    bool Create(QWidget*) override
    {
        progress_.SetCaption(captionId_);
        return true;
    }
    bool CreateDelayed(int32_t, QWidget* parent) override { return Create(parent); }
    // The window belongs to the command, so a loop that finishes leaves it open for the next one.
    bool DestroyWindow() override { return true; }
    int32_t SetRange(int32_t lower, int32_t upper) override
    {
        lower_ = lower;
        upper_ = upper;
        return 0;
    }
    int32_t SetStep(int32_t step) override
    {
        const int32_t previous = step_;
        step_ = step;
        return previous;
    }
    int32_t SetPos(int32_t position) override { return MoveTo(position); }
    int32_t OffsetPos(int32_t delta) override { return MoveTo(position_ + delta); }
    int32_t StepIt() override { return MoveTo(position_ + step_); }
    bool CheckCancelButton() override { return progress_.CheckCancel(); }
    void SetStatus(const std::string&) override {}
    void SetStatus(uint32_t stringId) override { progress_.SetCaption(stringId); }

private:
    // The answer of CheckStep is dropped here, but a cancel is not lost: the outermost progress
    // keeps it and the next CheckCancelButton returns it. Widening before subtracting keeps a wide
    // range from overflowing. With a range of 10 to 60, position 35 is passed on as 25 of 50.
    int32_t MoveTo(int32_t position)
    {
        const int32_t previous = position_;
        position_ = position;
        progress_.CheckStep(static_cast<int64_t>(position_) - lower_, static_cast<int64_t>(upper_) - lower_);
        return previous;
    }

    CommandProgress& progress_;
    uint32_t captionId_;
    int32_t lower_ = 0;
    int32_t upper_ = 100;
    int32_t step_ = 1;
    int32_t position_ = 0;
};

} // namespace

CommandProgress::CommandProgress(uint32_t captionId) : outer_(current), captionId_(captionId)
{
    current = this;
    if (outer_) {
        outer_->SetCaption(captionId);
        return;
    }
    start_ = Now();
}

CommandProgress::~CommandProgress()
{
    if (window_ && opened_)
        window_->DestroyWindow();
    current = outer_;
}

CommandProgress* CommandProgress::Current()
{
    return current;
}

bool CommandProgress::Step(int64_t done, int64_t total)
{
    return current && current->CheckStep(done, total);
}

bool CommandProgress::Cancelled()
{
    return current && current->CheckCancel();
}

bool CommandProgress::CheckStep(int64_t done, int64_t total)
{
    return Check(done, total, true);
}

bool CommandProgress::CheckCancel()
{
    return Check(0, 0, false);
}

void CommandProgress::SetCaption(uint32_t captionId)
{
    if (outer_) {
        outer_->SetCaption(captionId);
        return;
    }
    if (captionId == 0 || captionId == captionId_)
        return;
    captionId_ = captionId;
    if (window_ && opened_)
        window_->SetStatus(captionId);
}

bool CommandProgress::WasCancelled() const
{
    return outer_ ? outer_->WasCancelled() : cancelled_;
}

bool CommandProgress::WindowShown() const
{
    return outer_ ? outer_->WindowShown() : window_ != nullptr;
}

std::unique_ptr<ProgressDisplay> CommandProgress::MakeJoinedDisplay(uint32_t captionId)
{
    return std::make_unique<JoinedDisplay>(*this, captionId);
}

CommandProgress::Question::Question()
{
    progress_ = current;
    // Only the outermost progress ever holds a window, so the question has to reach that one.
    while (progress_ && progress_->outer_)
        progress_ = progress_->outer_;
    if (!progress_)
        return;
    if (progress_->window_ && progress_->opened_)
        progress_->window_->DestroyWindow();
    progress_->window_.reset();
    // With this cleared, Check goes through the opening delay again; a cancel already given stays.
    progress_->opened_ = false;
}

CommandProgress::Question::~Question()
{
    if (progress_)
        progress_->start_ = progress_->Now();
}

std::chrono::steady_clock::time_point CommandProgress::Now() const
{
    return testClock ? testClock() : std::chrono::steady_clock::now();
}

void CommandProgress::Open()
{
    // Set even if Create fails below: the null window then stops Check from trying again at every
    // step, and the command runs on without one.
    opened_ = true;
    window_ = DocumentHost::Get().MakeProgress(captionId_);
    window_->SetRange(0, 100);
    if (!window_->Create(DocumentHost::Get().MainWindow()))
        window_.reset();
}

bool CommandProgress::Check(int64_t done, int64_t total, bool positioned)
{
    if (outer_)
        return outer_->Check(done, total, positioned);
    // A kept cancel is answered before the clock is read or the check counted.
    if (cancelled_)
        return true;
    ++checks_;
    const auto now = Now();
    if (!opened_) {
        if (now - start_ < ShowAfter)
            return false;
        Open();
        // Dated back by one interval so that the check that opens the window also sets its
        // position and handles events at once.
        lastPump_ = now - PumpEvery;
    }
    // Without a window nothing can cancel; the events are handled only so often.
    if (!window_ || now - lastPump_ < PumpEvery)
        return false;
    lastPump_ = now;
    // A bare cancel check has no position and leaves the bar alone. Otherwise 30 of 40 gives 75,
    // and 50 of 40 is held at 100.
    if (positioned && total > 0)
        window_->SetPos(static_cast<int32_t>(std::clamp<int64_t>(done, 0, total) * 100 / total));
    if (testAtCheck)
        testAtCheck(checks_);
    cancelled_ = window_->CheckCancelButton();
    return cancelled_;
}

CommandProgress::ScopedTestClock::ScopedTestClock(Clock clock, std::function<void(int)> atCheck)
    : previousClock_(std::move(testClock)), previousAtCheck_(std::move(testAtCheck))
{
    testClock = std::move(clock);
    testAtCheck = std::move(atCheck);
}

CommandProgress::ScopedTestClock::~ScopedTestClock()
{
    testClock = std::move(previousClock_);
    testAtCheck = std::move(previousAtCheck_);
}

// While a command's progress runs, a loop's window is that progress.
ProgressWindow::ProgressWindow(uint32_t captionId)
    : display_(CommandProgress::Current() ? CommandProgress::Current()->MakeJoinedDisplay(captionId)
                                          : DocumentHost::Get().MakeProgress(captionId))
{
}

ProgressWindow::~ProgressWindow() = default;
