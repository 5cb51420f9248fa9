// The crash report on its way to the maker: the user sees the text that will be sent, and
// only what the user agreed to arrives at the (loopback) FTP server.

#include "app/CrashReportSending.h"
#include "AppTestFolder.h"
#include "settings/MakerServers.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string Report =
    "calquerix caused a Segmentation Fault (0xC0000005) \r\n"
    "\r\nContext:\r\nRIP:    0x0000000000401000\r\n"
    "\r\nBytes at CS:EIP:\r\n48 8b 07 c3 \r\n"
    "\r\nStack:\r\n0x7ffd1000: 64726f77 73736170 00000000 00000000 wordpass........\r\n"
    "\r\n"
    "Call stack:\r\n0x401000 main\r\n"
    "\r\nModule 1\r\n/usr/bin/calquerix\r\n";

TEST(CrashReportSending, TheMemoryCopiesAreLeftOut)
{
    const std::string sendable = CrashReportForSending(Report);
    EXPECT_EQ(sendable, "calquerix caused a Segmentation Fault (0xC0000005) \r\n"
                        "\r\nContext:\r\nRIP:    0x0000000000401000\r\n"
                        "\r\n"
                        "Call stack:\r\n0x401000 main\r\n"
                        "\r\nModule 1\r\n/usr/bin/calquerix\r\n");
    // A report cut short inside the stack dump keeps nothing of it.
    EXPECT_EQ(CrashReportForSending("head\r\nBytes at CS:EIP:\r\n48 8b\r\n\r\nStack:\r\n0x1: 41414141"),
              "head\r\n");
}

TEST(CrashReportSending, OnlyAReportTheUserAgreedToArrives)
{
    AppTestFolder home;
    AppTestFolder local;
    fs::create_directories(home.Path() / "www/SuggestionErreur/Erreur");
    LoopbackServer ftp("loopback_ftp.py", {home.Path().string(), "writer", "s123456", "60"});
    ASSERT_NE(ftp.Port(), 0);
    MakerServers servers;
    servers.ftpServer = "127.0.0.1";
    servers.ftpPort = ftp.Port();
    servers.ftpUser = "writer";
    servers.ftpPassword = "s123456";
    // The loopback server has no TLS: plain FTP is allowed here, its warning counted as shown.
    servers.ftpRequireTls = 0;
    servers.timeoutSeconds = 10;
    AppTestFolder::Write(local.Path() / "ERRORLOG.TXT", Report);
    plat::ui::ScriptedResponder messages;
    SetPlainFtpWarningDue(false);

    for (const int answer : {plat::ui::Dialog::IDCANCEL, plat::ui::Dialog::IDOK}) {
        std::string shown;
        const auto previous = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CCrashReportPreview>([&](CCrashReportPreview& preview) {
                shown = preview.Text();
                return answer;
            }));
        EXPECT_EQ(SendCrashReport(servers, local / "ERRORLOG.TXT"), answer == plat::ui::Dialog::IDOK);
        plat::ui::Dialog::SetModalRunner(previous);
        EXPECT_EQ(shown, CrashReportForSending(Report));
    }
    std::vector<fs::path> arrived;
    for (const auto& entry : fs::directory_iterator(home.Path() / "www/SuggestionErreur/Erreur"))
        arrived.push_back(entry.path());
    ASSERT_EQ(arrived.size(), 1u);
    const std::string name = arrived[0].filename().string();
    EXPECT_EQ(name.size(), 10 + std::string("ERRORLOG.TXT").size()) << name;
    EXPECT_EQ(name.substr(10), "ERRORLOG.TXT");
    EXPECT_EQ(AppTestFolder::Read(arrived[0]), CrashReportForSending(Report));
    EXPECT_TRUE(messages.Texts().empty());

    // No report, nothing asked.
    EXPECT_FALSE(SendCrashReport(servers, local / "missing.txt"));
    SetPlainFtpWarningDue(true);
}

} // namespace
