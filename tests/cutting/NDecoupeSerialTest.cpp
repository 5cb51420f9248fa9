// A cutter on a serial line, played by the far end of a pseudo-terminal: the whole job arrives,
// XOFF pauses the sender and XON resumes it without a byte lost, Esc or the job's wait parks the
// head and still sends the end command, and a cutter that never resumes fails the job once, in
// bounded time.

#include "CutJobFixtures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cut_test::CutJobTest;
using cut_test::HpglRecord;
using cut_test::PtyCutter;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr char Xon = 0x11;
constexpr char Xoff = 0x13;

class SerialCutter : public CutJobTest {
protected:
    PInformation Record()
    {
        PInformation r = HpglRecord();
        r.tangentCmd = "XONXOFF";
        return r;
    }
    std::unique_ptr<NDecoupe> OpenOnLine(PtyCutter& cutter)
    {
        auto engine = MakeEngine(Record());
        engine->deviceNode = cutter.Device();
        EXPECT_EQ(engine->OpenJob(&job, 10000, 0), 1);
        return engine;
    }
    // Many small squares, so that the job is far longer than any buffer on the way.
    static void CutSquares(NDecoupe& e, int count)
    {
        for (int i = 0; i < count && !e.aborted; ++i) {
            auto square = MakeSquare(0, 0, 10000);
            for (IPoint& p : square->m_points)
                p.x += (i % 20) * 12000, p.y += (i / 20) * 12000;
            square->Recalc(0);
            e.OutputPath(square.get());
        }
    }
    int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(SerialCutter, XoffPausesTheJobAndXonResumesItWithoutLosingAByte)
{
    const std::string expected = FileJob(Record(), [](NDecoupe& e) { CutSquares(e, 400); });
    ASSERT_GT(expected.size(), 10000u);

    PtyCutter cutter;
    std::string received;
    std::size_t duringPause = 0;
    std::thread machine([&] {
        cutter.Read(received, 5s, [&] {
            std::lock_guard lock(cutter.mutex_);
            return received.size() >= 2000;
        });
        cutter.Answer(Xoff);
        cutter.Read(received, 100ms); // what was already on its way
        const std::size_t before = received.size();
        std::this_thread::sleep_for(400ms);
        cutter.Read(received, 50ms);
        duringPause = received.size() - before;
        cutter.Answer(Xon);
        cutter.Read(received, 700ms);
    });
    const auto start = std::chrono::steady_clock::now();
    auto engine = OpenOnLine(cutter);
    CutSquares(*engine, 400);
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    const auto took = std::chrono::steady_clock::now() - start;
    machine.join();
    EXPECT_EQ(duringPause, 0u);
    EXPECT_GE(took, 400ms);
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SerialCutter, EscLiftsTheToolAndStillSendsTheEndCommand)
{
    // Written as it is made, and spooled in memory and written at the end.
    for (const int spooled : {0, 1}) {
        SCOPED_TRACE(spooled);
        messages.Clear();
        PtyCutter cutter;
        QWidget window;
        std::string received;
        std::thread machine([&] {
            cutter.Read(received, 5s, [&] {
                std::lock_guard lock(cutter.mutex_);
                return received.size() >= 2000;
            });
            cutter.Answer(Xoff);
            // Other keys and other events while the job waits change nothing; Esc cancels it.
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
            QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
            std::this_thread::sleep_for(200ms);
            QCoreApplication::postEvent(&window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            std::this_thread::sleep_for(300ms);
            cutter.Answer(Xon);
            cutter.Read(received, 700ms);
        });
        auto engine = MakeEngine(Record());
        engine->deviceNode = cutter.Device();
        engine->spoolJob = spooled;
        ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1);
        CutSquares(*engine, 400);
        EXPECT_EQ(engine->aborted, spooled ? 0 : 1);
        EXPECT_EQ(engine->CloseJob(&job, 1), 1);
        EXPECT_EQ(engine->aborted, 1);
        machine.join();
        ASSERT_GT(received.size(), 6u);
        // The tool comes up at the park position and the end command closes the job.
        EXPECT_EQ(received.substr(received.size() - 9), "PU0,0;PU;");
        EXPECT_LT(Count(received, "PD"), 400 * 4);
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// The wait the job was given opens once when the cutter keeps a write waiting and hears how much
// went out; its stop ends the job as Esc does: the tool up, then the end command. A job given no
// wait waits silently (the tests above).
TEST_F(SerialCutter, TheJobsWaitHearsTheProgressAndItsStopEndsTheJob)
{
    class RecordingWait : public CutWait {
    public:
        RecordingWait(std::vector<std::size_t>& sent, const std::atomic<bool>& stop)
            : sent_(sent), stop_(stop)
        {
        }
        void ShowProgress(std::size_t sent, std::size_t) override { sent_.push_back(sent); }
        bool StopRequested() const override { return stop_; }

    private:
        std::vector<std::size_t>& sent_;
        const std::atomic<bool>& stop_;
    };
    PtyCutter cutter;
    std::string received;
    std::atomic<bool> stop{false};
    std::thread machine([&] {
        cutter.Read(received, 5s, [&] {
            std::lock_guard lock(cutter.mutex_);
            return received.size() >= 2000;
        });
        cutter.Answer(Xoff);
        std::this_thread::sleep_for(300ms);
        stop = true;
        std::this_thread::sleep_for(200ms);
        cutter.Answer(Xon);
        cutter.Read(received, 700ms);
    });
    std::vector<std::size_t> sent;
    int opened = 0;
    auto engine = MakeEngine(Record());
    engine->deviceNode = cutter.Device();
    engine->spoolJob = 0;
    engine->openWait = [&]() -> std::unique_ptr<CutWait> {
        ++opened;
        return std::make_unique<RecordingWait>(sent, stop);
    };
    ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1);
    CutSquares(*engine, 400);
    EXPECT_EQ(engine->aborted, 1);
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    machine.join();
    EXPECT_EQ(opened, 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    EXPECT_GT(sent.back(), 0u);
    EXPECT_LE(sent.back(), received.size());
    ASSERT_GT(received.size(), 6u);
    EXPECT_EQ(received.substr(received.size() - 9), "PU0,0;PU;");
    EXPECT_LT(Count(received, "PD"), 400 * 4);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SerialCutter, ASpooledJobsWaitCountsTheBytesSentOfItsWhole)
{
    class RecordingWait : public CutWait {
    public:
        explicit RecordingWait(std::vector<std::pair<std::size_t, std::size_t>>& shown) : shown_(shown) {}
        void ShowProgress(std::size_t sent, std::size_t total) override { shown_.push_back({sent, total}); }
        bool StopRequested() const override { return false; }

    private:
        std::vector<std::pair<std::size_t, std::size_t>>& shown_;
    };
    PtyCutter cutter;
    std::string received;
    std::thread machine([&] {
        cutter.Read(received, 5s, [&] {
            std::lock_guard lock(cutter.mutex_);
            return received.size() >= 2000;
        });
        cutter.Answer(Xoff);
        std::this_thread::sleep_for(300ms);
        cutter.Answer(Xon);
        cutter.Read(received, 700ms);
    });
    std::vector<std::pair<std::size_t, std::size_t>> shown;
    auto engine = MakeEngine(Record());
    engine->deviceNode = cutter.Device();
    engine->spoolJob = 1;
    engine->openWait = [&]() -> std::unique_ptr<CutWait> { return std::make_unique<RecordingWait>(shown); };
    ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1);
    CutSquares(*engine, 400);
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    machine.join();
    // The whole job is known once it is spooled: every count is of that whole.
    ASSERT_FALSE(shown.empty());
    for (const auto& [sent, total] : shown) {
        EXPECT_GT(total, 0u);
        EXPECT_LE(sent, total);
        EXPECT_LE(total, received.size());
    }
    EXPECT_EQ(shown.back().first, shown.back().second);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SerialCutter, ACutterThatNeverResumesFailsTheJobOnce)
{
    PtyCutter cutter;
    std::string received;
    std::thread machine([&] {
        cutter.Read(received, 5s, [&] {
            std::lock_guard lock(cutter.mutex_);
            return received.size() >= 2000;
        });
        cutter.Answer(Xoff);
        cutter.Read(received, 1500ms);
    });
    auto engine = OpenOnLine(cutter);
    engine->stallLimitMs = 300;
    const auto start = std::chrono::steady_clock::now();
    CutSquares(*engine, 400);
    EXPECT_EQ(engine->CloseJob(&job, 1), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    machine.join();
    cutter.Answer(Xon);
    const auto texts = messages.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("ne répond plus"), std::string::npos);
}

TEST_F(SerialCutter, ALineThatCannotBeOpenedFailsTheJobWithAMessage)
{
    const fs::path plainFile = folder / "not-a-line";
    std::ofstream(plainFile) << "x";
    for (const std::string& node : {std::string("/nonexistent/ttyS9"), plainFile.string()}) {
        SCOPED_TRACE(node);
        messages.Clear();
        auto engine = MakeEngine(Record());
        engine->deviceNode = node;
        EXPECT_EQ(engine->OpenJob(&job, 10000, 0), 0);
        EXPECT_EQ(engine->portError, 1);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("Impossible d'initialiser"), std::string::npos);
    }
}

TEST_F(SerialCutter, APrinterPortThatCannotBeOpenedFailsTheJob)
{
    PInformation r = HpglRecord();
    r.port = "LPT4";
    auto engine = MakeEngine(r);
    engine->deviceNode = (folder / "missing-lp").string();
    EXPECT_EQ(engine->OpenJob(&job, 10000, 0), 0);
    EXPECT_EQ(messages.Texts().size(), 1u);
}

} // namespace
