#pragma once
// The progress of one long command. The command makes one around its work; the loops of the
// work ask it, between elements, whether to go on (CommandProgress::Step, a clock reading
// while nothing is shown). Once the work has run half a second, the program's progress window
// opens over the main window and the bar follows the loops; while it is up, each check at most
// every few hundredths of a second handles the waiting events, so that the screen paints and
// "Annuler" answers. A command that ends sooner shows nothing.
//
// A cancel is kept: every later check answers it too, so that each loop of the command stops
// in turn; the command then puts the document back as it was (document/DocumentRestorePoint.h).
// The progress windows that the loops make themselves (ProgressWindow) while a command's
// progress runs are that progress: they open no window of their own, their steps move its bar
// and their cancel checks are its own. A command's progress made inside another's joins it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class ProgressDisplay;

class CommandProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long a command runs before its window opens.
    static constexpr std::chrono::milliseconds ShowAfter{500};
    // How often, at most, the open window handles the waiting events.
    static constexpr std::chrono::milliseconds PumpEvery{40};

    // The clock starts now. The caption is a string number (0: "En travail......"); a loop's
    // own progress window gives its caption when it is made.
    explicit CommandProgress(uint32_t captionId = 0);
    // Closes the window and gives the command that ran before back its place.
    ~CommandProgress();
    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    // The progress of the command running now; null when none runs.
    static CommandProgress* Current();
    // A loop's step: `done` of `total` parts of its work are done. True when the user
    // cancelled the command (now or at an earlier check); false, at once, when no command's
    // progress runs.
    static bool Step(int64_t done, int64_t total);
    // The same without a position.
    static bool Cancelled();

    // This command's answers.
    bool CheckStep(int64_t done, int64_t total);
    bool CheckCancel();
    // The caption of the window from now on (a string number); 0 leaves it.
    void SetCaption(uint32_t captionId);
    bool WasCancelled() const;
    bool WindowShown() const;

    // A progress display that is this command's progress: what a loop's ProgressWindow uses
    // while the command runs.
    std::unique_ptr<ProgressDisplay> MakeJoinedDisplay(uint32_t captionId);

    // While it lasts the command running now asks the user something: its progress window is
    // closed, so that it neither covers nor blocks the question, and the clock starts again
    // when the answer is in (the window opens once the command has run half a second more).
    // Nothing when no command's progress runs.
    class Question {
    public:
        Question();
        ~Question();
        Question(const Question&) = delete;
        Question& operator=(const Question&) = delete;

    private:
        CommandProgress* progress_ = nullptr;
    };

    // For a test, until it ends: the clock that the progress reads, once as it starts and once
    // at each check, and what runs at each check once the window is up, before the check asks
    // it for a cancel (the test presses "Annuler" there), with the number of the check from 1.
    class ScopedTestClock {
    public:
        ScopedTestClock(Clock clock, std::function<void(int check)> atCheck = {});
        ~ScopedTestClock();
        ScopedTestClock(const ScopedTestClock&) = delete;
        ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    private:
        Clock previousClock_;
        std::function<void(int)> previousAtCheck_;
    };

private:
    bool Check(int64_t done, int64_t total, bool positioned);
    std::chrono::steady_clock::time_point Now() const;
    void Open();

    CommandProgress* outer_ = nullptr;
    uint32_t captionId_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPump_;
    int checks_ = 0;
    bool cancelled_ = false;
    bool opened_ = false;
    std::unique_ptr<ProgressDisplay> window_;
};
