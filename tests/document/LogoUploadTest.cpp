// The document's upload of a logo group to the maker's user-logo folder, with the account and
// folders of the program's profile, to a loopback FTP server.

#include "app/AppTestFolder.h"
#include "document/SDoc.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/MakerServers.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(LogoUpload, TheGroupArrivesInTheUserLogoFolderOfTheProfilesAccount)
{
    AppTestFolder home;
    AppTestFolder local;
    fs::create_directories(home.Path() / "site/www/userlogo");
    AppTestFolder::Write(local.Path() / "Fleur.lgo", "logo group");
    LoopbackServer ftp("loopback_ftp.py", {home.Path().string(), "writer", "s123456", "60"});
    ASSERT_NE(ftp.Port(), 0);
    plat::Profile& profile = plat::Profile::Application();
    const std::pair<const char*, std::string> settings[] = {
        {"FtpServer", "127.0.0.1"}, {"FtpPort", std::to_string(ftp.Port())},
        {"FtpUser", "writer"},      {"FtpPassword", "s123456"},
        {"SiteFolder", "site"},     {"Timeout", "10"},
        // The loopback server has no TLS: plain FTP is allowed here, its warning counted as shown.
        {"FtpRequireTls", "0"}};
    for (const auto& [key, value] : settings)
        ASSERT_TRUE(profile.WriteString("Internet", key, value));
    SetPlainFtpWarningDue(false);

    plat::ui::ScriptedResponder messages;
    const MakerServers servers = ReadMakerServers(profile);
    SDoc doc;
    std::string names;
    EXPECT_TRUE(doc.UploadFiles(SiteFolder(servers, servers.userLogoFolder), {local / "Fleur.lgo"}, names));
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(names.size(), 10 + std::string("Fleur.lgo|").size()) << names;
    EXPECT_EQ(names.substr(10), "Fleur.lgo|");
    EXPECT_EQ(AppTestFolder::Read(home.Path() / "site/www/userlogo" / names.substr(0, names.size() - 1)),
              "logo group");

    // Without the account's password nothing is sent, and the user is told why.
    ASSERT_TRUE(profile.DeleteKey("Internet", "FtpPassword"));
    EXPECT_FALSE(doc.UploadFiles("www/userlogo/", {local / "Fleur.lgo"}, names));
    EXPECT_EQ(messages.Texts().size(), 1u);
    SetPlainFtpWarningDue(true);
}

} // namespace
