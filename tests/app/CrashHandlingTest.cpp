// A crash forced in a child process leaves a report and a rescue file; the next start shows
// the report and the first view offers the rescued document back.

#include "AppTestFolder.h"

#include "app/CErrorMessage.h"
#include "app/CrashReportSending.h"
#include "app/CrashRescue.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/system/CrashHandler.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/EventLogScope.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

class CrashHandling : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditProgramFolders().ProgramFolder = (folder_.Path() / "program").string();
        std::filesystem::create_directories(CurrentProgramFolders().ProgramFolder);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime ? runtime : "";
        const auto privateRoot = folder_.Path() / "run";
        std::filesystem::create_directories(privateRoot);
        std::filesystem::permissions(privateRoot, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", privateRoot.c_str(), 1);
    }
    void TearDown() override
    {
        if (savedRuntime_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    }

    // Written in the test's own folder: tests of this suite run side by side in other processes.
    std::vector<uint8_t> DocumentBytes() const
    {
        SDoc doc;
        doc.AddElement(std::make_unique<EPath>(1000, 1000, 5000, 3000, 1), false);
        doc.AddElement(std::make_unique<EPath>(6000, 1000, 9000, 3000, 1), false);
        const std::filesystem::path file = folder_.Path() / "rescue-source.cqx";
        EXPECT_TRUE(doc.OnSaveDocument(file.string()));
        const std::string text = AppTestFolder::Read(file);
        std::filesystem::remove(file);
        return {text.begin(), text.end()};
    }

    AppTestFolder folder_;
    ScopedProgramFolders folders_;
    std::string savedRuntime_;
};

[[gnu::noinline]] void WriteThrough(volatile int* pointer)
{
    *pointer = 1;
}

TEST_F(CrashHandling, ACrashLeavesAReportAndTheRescueFile)
{
    const std::vector<uint8_t> rescue = DocumentBytes();
    ASSERT_FALSE(rescue.empty());
    // Forked without a new start, so that the child writes where this test looks.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            InstallCrashHandling();
            plat::system::SetRescueBytes(rescue);
            WriteThrough(nullptr);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::string report = AppTestFolder::Read(CrashReportPath());
    EXPECT_EQ(report.rfind("calquerix caused an Access Violation (0xc0000005) \r\nin module ", 0), 0u)
        << report;
    EXPECT_NE(report.find("Write to location 00000000 caused an access violation.\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nContext:\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nBytes at CS:EIP:\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n\r\nStack:\r\n0x"), std::string::npos);
    EXPECT_NE(report.find("Module 1\r\n"), std::string::npos);
    // The program's own libraries are listed with their version texts. (The stack's bytes,
    // shown as text too, may hold the library's path: the module list's line is the one that
    // goes on with its image base.)
    const std::size_t cutlink = report.find("libcutlink.so\r\nImage Base: ");
    ASSERT_NE(cutlink, std::string::npos);
    const std::size_t texts = report.find("Version Information:\r\n", cutlink);
    ASSERT_NE(texts, std::string::npos);
    const std::string expected = "Version Information:\r\n   Company:    Atelier Calquerix\r\n"
                                 "   Product:    Calquerix\r\n"
                                 "   FileDesc:   Calquerix : liaison avec les découpeurs\r\n";
    EXPECT_EQ(report.compare(texts, expected.size(), expected), 0) << report.substr(texts, 200);
    EXPECT_NE(report.find("\r\n===== [end of ERRORLOG.TXT] =====\r\n"), std::string::npos);
    // What would be sent to the maker holds no copy of memory and keeps the rest.
    const std::string sendable = CrashReportForSending(report);
    EXPECT_EQ(sendable.find("Bytes at CS:EIP"), std::string::npos);
    EXPECT_EQ(sendable.find("Stack:\r\n0x"), std::string::npos);
    EXPECT_EQ(sendable.rfind("calquerix caused an Access Violation", 0), 0u);
    EXPECT_NE(sendable.find("\r\nContext:\r\n"), std::string::npos);
    EXPECT_NE(sendable.find("Call stack:\r\n"), std::string::npos);
    EXPECT_NE(sendable.find("Module 1\r\n"), std::string::npos);
    const std::string saved = AppTestFolder::Read(RescueDocumentPath());
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.end()), rescue);
    EXPECT_TRUE(std::filesystem::exists(PendingCrashNotePath()));
    EXPECT_TRUE(std::filesystem::exists(CrashReportPath().parent_path() / "CRASH.DMP"));

    // The next start: the report is shown once, in the error dialog.
    int shown = 0;
    std::string head;
    const auto previous = plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CErrorMessage>(
        std::function<int(CErrorMessage&)>([&](CErrorMessage& dialog) {
            ++shown;
            head = dialog.ReportHead();
            return plat::ui::Dialog::IDCANCEL;
        })));
    EXPECT_TRUE(OfferPendingCrashReport());
    EXPECT_FALSE(OfferPendingCrashReport());
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(head.rfind("calquerix caused an Access Violation", 0), 0u);

    // The first view offers the document back; Yes puts its elements into the new document,
    // and a user's own "Document.cqx" in the program folder is never touched.
    const std::filesystem::path own =
        std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "Document.cqx";
    AppTestFolder::Write(own, "mine");
    SDoc doc;
    SView view(&doc);
    view.SetClientSize(800, 600);
    {
        plat::ui::ScriptedResponder responder({plat::ui::Answer::Yes});
        view.OnInitialUpdate();
        ASSERT_EQ(responder.Texts().size(), 1u);
        EXPECT_NE(responder.Texts()[0].find("récupérer le dernier travail"), std::string::npos);
    }
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(RescueDocumentPath()));
    EXPECT_FALSE(std::filesystem::exists(OfferedRescuePath()));
    EXPECT_EQ(AppTestFolder::Read(own), "mine");

    // A second view asks nothing: the rescue is gone.
    SDoc other;
    SView second(&other);
    plat::ui::ScriptedResponder responder;
    second.OnInitialUpdate();
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(CrashHandling, NoOfferWhenTheAnswerIsNoAndTheRescueIsDiscarded)
{
    const std::vector<uint8_t> bytes = DocumentBytes();
    AppTestFolder::Write(RescueDocumentPath(), std::string(bytes.begin(), bytes.end()));
    SDoc doc;
    SView view(&doc);
    plat::ui::ScriptedResponder responder({plat::ui::Answer::No});
    view.OnInitialUpdate();
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_FALSE(std::filesystem::exists(OfferedRescuePath()));
}

// A document too large for a second copy in memory: the autosave skips that snapshot, keeps
// the last good one and says so in the event log, and the program goes on.
TEST_F(CrashHandling, TheRescueAutosaveSkipsASnapshotItCannotMake)
{
    const EventLogScope eventLog;
    class Unstorable : public EPath {
    public:
        Unstorable() : EPath(0, 0, 1000, 1000, 1) {}
        void Serialize(plat::Archive&) override { throw std::bad_alloc(); }
    };
    SDoc doc;
    doc.AddElement(std::make_unique<Unstorable>(), false);
    const auto log = std::filesystem::path(EventLogPath());
    const auto logged = [&log] {
        std::error_code error;
        const auto size = std::filesystem::file_size(log, error);
        return error ? std::uintmax_t{0} : size;
    };
    const std::uintmax_t before = logged();
    EXPECT_NO_THROW(UpdateRescueSnapshot(doc));
    EXPECT_GT(logged(), before);
}

// The rescue copy follows the document's changes only: an unchanged document is not copied
// again, and a copy made in slices between events comes out as the one-go copy does.
TEST_F(CrashHandling, TheRescueCopyIsMadeOnlyAfterAChangeAndInSlices)
{
    ClearRescueSnapshot();
    SDoc doc;
    for (int32_t i = 0; i < 3000; ++i)
        doc.AddElement(std::make_unique<EPath>(i * 10, 0, i * 10 + 8, 8, 1), false);
    plat::MemoryFile whole;
    {
        plat::Archive archive(whole, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Close();
    }

    const uint64_t before = RescueSnapshotsTaken();
    UpdateRescueSnapshot(doc);
    EXPECT_EQ(RescueSnapshotsTaken(), before + 1);
    EXPECT_EQ(RescueSnapshotSize(), whole.Data().size());
    // Nothing changed: no second copy, whichever way it is asked for.
    UpdateRescueSnapshot(doc);
    ScheduleRescueSnapshot(doc);
    EXPECT_FALSE(StepRescueSnapshot(0));
    EXPECT_EQ(RescueSnapshotsTaken(), before + 1);

    // A change: the copy is made again, a slice of (almost) no time at a time.
    doc.AddElement(std::make_unique<EPath>(0, 100, 8, 108, 1), false);
    ScheduleRescueSnapshot(doc);
    int slices = 0;
    while (StepRescueSnapshot(0))
        ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_EQ(RescueSnapshotsTaken(), before + 2);
    EXPECT_GT(RescueSnapshotSize(), whole.Data().size());

    // A change between slices starts the copy over from the document as it is then.
    doc.AddElement(std::make_unique<EPath>(0, 200, 8, 208, 1), false);
    ScheduleRescueSnapshot(doc);
    ASSERT_TRUE(StepRescueSnapshot(0));
    doc.DeleteElement(doc.elements.front().get());
    while (StepRescueSnapshot(0)) {
    }
    EXPECT_EQ(RescueSnapshotsTaken(), before + 3);
    plat::MemoryFile now;
    {
        plat::Archive archive(now, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Close();
    }
    EXPECT_EQ(RescueSnapshotSize(), now.Data().size());

    // A document that closes takes its unfinished copy with it.
    doc.AddElement(std::make_unique<EPath>(0, 300, 8, 308, 1), false);
    ScheduleRescueSnapshot(doc);
    ForgetRescueDocument(doc);
    EXPECT_FALSE(StepRescueSnapshot(0));
    EXPECT_EQ(RescueSnapshotsTaken(), before + 3);

    // The last copy holds what a save wrote, byte for byte: the crash handler hands a copy
    // back, to be freed, once two others have replaced it.
    plat::system::SetRescueBytes({});
    const std::vector<uint8_t> last = plat::system::SetRescueBytes({});
    EXPECT_TRUE(std::equal(last.begin(), last.end(), now.Data().begin(), now.Data().end()));
    ClearRescueSnapshot();
}

TEST(CrashReport, DescriptionsOfExceptionCodes)
{
    EXPECT_STREQ(plat::system::ExceptionDescription(0xC0000005), "an Access Violation");
    EXPECT_STREQ(plat::system::ExceptionDescription(0xC0000094), "an Integer Divide by Zero");
    EXPECT_STREQ(plat::system::ExceptionDescription(0x12345678), "an Unknown exception type");
}

} // namespace
