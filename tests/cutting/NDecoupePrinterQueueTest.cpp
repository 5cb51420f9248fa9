// A cutter behind a raw queue of the print scheduler: the test starts its own scheduler on the
// loopback address, in a temporary folder, with a queue whose device writes the job into a
// file, and checks that the file holds the job's exact bytes.

#include "CutJobFixtures.h"
#include "TestScheduler.h"

#include <cups/cups.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using cut_test::CutJobTest;
using cut_test::HpglRecord;
using cut_test::Scheduler;
using cut_test::TestScheduler;

class PrinterQueueCutter : public CutJobTest {
protected:
    PInformation Record(const char* queue)
    {
        PInformation r = HpglRecord();
        r.port = "USB";
        r.tangentMax = queue;
        return r;
    }
};

TEST_F(PrinterQueueCutter, TheRawQueueReceivesTheJobsExactBytes)
{
    ASSERT_TRUE(fs::exists(Scheduler)) << "the print scheduler (cups-daemon) is not installed";
    const std::string expected = FileJob(Record("cutter"), [](NDecoupe& e) {
        auto square = MakeSquare(0, 0, 10000);
        e.OutputPath(square.get());
    });
    TestScheduler scheduler(folder / "cups");
    ASSERT_TRUE(scheduler.Running());
    auto engine = MakeEngine(Record("cutter"));
    ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    auto square = MakeSquare(0, 0, 10000);
    engine->OutputPath(square.get());
    EXPECT_EQ(engine->CloseJob(&job, 1), 1);
    EXPECT_EQ(scheduler.Output(), expected);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PrinterQueueCutter, AnUnknownQueueFailsTheJobWithAMessage)
{
    ASSERT_TRUE(fs::exists(Scheduler));
    TestScheduler scheduler(folder / "cups");
    ASSERT_TRUE(scheduler.Running());
    auto engine = MakeEngine(Record("no-such-queue"));
    EXPECT_EQ(engine->OpenJob(&job, 10000, 0), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("USB Error", 0), 0u);
}

} // namespace
