// Waiting for the last write of a cut transfer: the wait ends when the write is done or when
// the user presses the wait dialog's button, and the transfer is closed either way.

#include "cutting/window/CWaitCutting.h"
#include "cutting/CutTransport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Exercises the wait for a held transfer with a fake write that reports what happened to it.
// cut_transport owns the transfer and destroys it on closing, so the fake notes its polls, breaks
// and destruction in a Trace that lives in the test and can still be read afterwards.
// WaitForPendingTransfer polls WriteFinished until it returns true or the dialog's button is
// pressed, then closes the transfer.
struct Trace {
    int polls = 0;
    int breaks = 0;
    bool closed = false;
    bool windowSeen = false;
};

// A write that ends after `finishAfter` polls (never with -1, up to a bound that fails the test).
class FakeTransfer : public PendingTransfer {
public:
    FakeTransfer(Trace& trace, int finishAfter) : trace_(trace), finishAfter_(finishAfter) {}
    ~FakeTransfer() override { trace_.closed = true; }
    bool WriteFinished() override
    {
        ++trace_.polls;
        // Polling happens inside the wait, which is when the wait window can be seen.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "2126" && window->isVisible())
                trace_.windowSeen = true;
        // The bound keeps a dead button from hanging the run: the write then ends at poll 2000001,
        // one more than the button test accepts.
        if (finishAfter_ < 0)
            return trace_.polls > 2000000;
        return trace_.polls >= finishAfter_;
    }
    void SendBreak() override { ++trace_.breaks; }

private:
    Trace& trace_;
    int finishAfter_;
};

class PendingTransferTest : public ::testing::Test {
protected:
    // The held transfer lives outside the fixture, so it is closed here to let the next test start
    // with none.
    void TearDown() override { cut_transport::Close(); }
};

TEST_F(PendingTransferTest, NothingHeldMeansNoWait)
{
    WaitForPendingTransfer();
    EXPECT_FALSE(cut_transport::IsOpen());
    // With nothing held the write counts as finished, so callers need no check of their own.
    EXPECT_TRUE(cut_transport::WriteFinished());
    EXPECT_EQ(cut_transport::PortName(), "");
}

TEST_F(PendingTransferTest, WaitsBehindTheDialogUntilTheWriteIsDoneThenCloses)
{
    Trace trace;
    cut_transport::Hold(std::make_unique<FakeTransfer>(trace, 5), "COM1");
    EXPECT_EQ(cut_transport::PortName(), "COM1");
    WaitForPendingTransfer();
    // The fifth poll reports the end and no further poll follows.
    EXPECT_EQ(trace.polls, 5);
    EXPECT_TRUE(trace.windowSeen);
    EXPECT_TRUE(trace.closed);
    EXPECT_FALSE(cut_transport::IsOpen());
    EXPECT_EQ(cut_transport::PortName(), "");
    EXPECT_EQ(trace.breaks, 0);
}

TEST_F(PendingTransferTest, TheDialogsButtonEndsAWaitForAWriteThatNeverEnds)
{
    Trace trace;
    cut_transport::Hold(std::make_unique<FakeTransfer>(trace, -1), "COM2");
    // Queued before the wait because that call blocks; the click arrives through the events
    // handled while the dialog is up.
    QTimer::singleShot(50, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "2126")
                if (auto* button = window->findChild<QPushButton*>("3221"))
                    button->click();
    });
    WaitForPendingTransfer();
    EXPECT_LE(trace.polls, 2000000) << "the button did not stop the wait";
    EXPECT_TRUE(trace.closed);
    EXPECT_FALSE(cut_transport::IsOpen());
}

TEST_F(PendingTransferTest, HoldingANewTransferClosesTheOldOneAndStoppingBreaksTheLine)
{
    Trace first, second;
    cut_transport::Hold(std::make_unique<FakeTransfer>(first, 1), "COM1");
    cut_transport::Hold(std::make_unique<FakeTransfer>(second, 1), "LPT1");
    EXPECT_TRUE(first.closed);
    EXPECT_FALSE(second.closed);
    EXPECT_EQ(cut_transport::PortName(), "LPT1");
    // The break goes out while the transfer still exists, and then it is destroyed.
    cut_transport::BreakAndClose();
    EXPECT_EQ(second.breaks, 1);
    EXPECT_TRUE(second.closed);
    EXPECT_FALSE(cut_transport::IsOpen());
}

} // namespace
