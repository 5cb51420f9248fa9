// The pattern folder kept in step with a loopback FTP server through the list file: what an
// update fetches and dates, what a publish sends, and what neither may do.

#include "logos/CInfoweb.h"

#include "app/AppTestFolder.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/MakerServers.h"
#include "support/LoopbackServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using plat::ui::Answer;

// Seconds since 1970, the unit of both the list's dates and the files' write times, so the two can
// be compared directly.
constexpr int32_t DateA = 1600000000;

// Test content that differs by seed: seed 1 starts 1, 14, 27. The pattern repeats after 251 bytes,
// which is no divisor of the usual block sizes, so a lost or repeated block shows. From 251 bytes
// on it also holds 0, CR and LF, which a text transfer could alter.
std::string Bytes(std::size_t length, int seed)
{
    std::string content(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        content[i] = static_cast<char>((i * 13 + seed) % 251);
    return content;
}

// Whole seconds, or -1 if the file cannot be read, which differs from all the dates used here.
int64_t WriteTime(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : -1;
}

void SetWriteTime(const fs::path& path, int64_t seconds)
{
    // The first entry is the access time, which is left alone. The second is the write time.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A list file as the server holds it: entries of (name, date).
std::string ListText(const std::vector<std::pair<std::string, int64_t>>& entries)
{
    // The entries count from 0, while NbLogo holds their number: one entry ("a.pic", 5) gives
    // NbLogo=1, L0Name=a.pic and L0Date=5.
    std::string text = "[ListLogo]\r\nNbLogo=" + std::to_string(entries.size()) + "\r\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += "L" + std::to_string(i) + "Name=" + entries[i].first + "\r\nL" + std::to_string(i) +
                "Date=" + std::to_string(entries[i].second) + "\r\n";
    return text;
}

// Joins two temporary folders through a real loopback server: home is what the server offers,
// local is the user's pattern folder. Both sides are checked on disk, without going through the
// code under test.
class PatternFolderSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<LoopbackServer>(
            "loopback_ftp.py", std::vector<std::string>{home.Path().string(), "writer", "s123456", "60"});
        // Port 0 means there is no server to talk to. The assertion ends the setup here, and the
        // test body is then not run.
        ASSERT_NE(server->Port(), 0);
        fs::create_directories(Remote());
        // Needs the server's port, so it follows the start of the server.
        UseAccount("writer", "s123456");
        // The tests compare the exact messages shown, so the warning about plain FTP must not be
        // among them. TearDown turns it on again, as the setting outlives the fixture.
        SetPlainFtpWarningDue(false);
    }
    void TearDown() override { SetPlainFtpWarningDue(true); }
    void UseAccount(const std::string& user, const std::string& password)
    {
        // These values stay in the application's profile after a test. Each SetUp writes them
        // again, and a test may call this once more to change the account.
        plat::Profile& profile = plat::Profile::Application();
        ASSERT_TRUE(profile.WriteString("Internet", "FtpServer", "127.0.0.1"));
        ASSERT_TRUE(profile.WriteInt("Internet", "FtpPort", server->Port()));
        ASSERT_TRUE(profile.WriteString("Internet", "FtpUser", user));
        ASSERT_TRUE(profile.WriteString("Internet", "FtpPassword", password));
        // The path as the server sees it: under its root this is the folder that Remote() names on
        // disk.
        ASSERT_TRUE(profile.WriteString("Internet", "PartnerFolder", "/patterns/"));
        ASSERT_TRUE(profile.WriteInt("Internet", "Timeout", 10));
        // The loopback server has no TLS: plain FTP is allowed here.
        ASSERT_TRUE(profile.WriteInt("Internet", "FtpRequireTls", 0));
    }
    fs::path Remote() const { return home.Path() / "patterns"; }
    std::string Folder() const { return local.Path().string() + "/"; }

    AppTestFolder home;
    AppTestFolder local;
    // Declared last so that it is destroyed first, before the folder it serves is removed.
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(PatternFolderSync, AnUpdateFetchesTheChangedListedFilesAndDatesThemOnce)
{
    AppTestFolder::Write(Remote() / "a.pic", Bytes(1300, 1));
    AppTestFolder::Write(Remote() / "b.pic", Bytes(300, 2));
    // A date of 0 keeps b.pic from being fetched although it is listed and present on the server.
    AppTestFolder::Write(Remote() / "ListLogo.ini", ListText({{"a.pic", DateA}, {"b.pic", 0}}));
    plat::ui::ScriptedResponder responder;

    CInfoweb web;
    std::vector<std::string> names;
    EXPECT_EQ(web.ListChangedRemoteFiles(names, Folder()), 1);
    EXPECT_EQ(names, std::vector<std::string>{"a.pic"});
    EXPECT_EQ(web.UpdateFolder(Folder()), 0);
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "a.pic"), Bytes(1300, 1));
    // The fetched file takes the list's date as its write time. That is how the next update knows
    // it is current.
    EXPECT_EQ(WriteTime(local.Path() / "a.pic"), DateA);
    EXPECT_FALSE(fs::exists(local.Path() / "b.pic"));

    // The server's copy changes under the same date: the second update fetches nothing.
    AppTestFolder::Write(Remote() / "a.pic", "changed");
    // Dates are compared, not contents, so the changed copy goes unnoticed while its date in the
    // list stays the same.
    EXPECT_EQ(web.ListChangedRemoteFiles(names, Folder()), 0);
    web.UpdateFolder(Folder());
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "a.pic"), Bytes(1300, 1));
    // The text after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
}

// Only plain group file names of the list become local files; a listed file the server does
// not have is skipped without a message and is not dated.
TEST_F(PatternFolderSync, OnlyPlainGroupFilesOfTheListAreFetched)
{
    // Sits one level above the served pattern folder, where "../escape.pic" points. The file does
    // exist, so it is the name that must be refused.
    AppTestFolder::Write(home.Path() / "escape.pic", "outside");
    AppTestFolder::Write(Remote() / "notes.txt", "text");
    AppTestFolder::Write(Remote() / "sub" / "c.pic", "deep");
    AppTestFolder::Write(Remote() / "good.pic", "good");
    AppTestFolder::Write(local.Path() / "gone.pic", "mine");
    // An old date makes gone.pic due for fetching. As the server lacks it, content and date must
    // both survive: dated DateA, it would pass for current from then on.
    SetWriteTime(local.Path() / "gone.pic", 1000);
    AppTestFolder::Write(Remote() / "ListLogo.ini", ListText({{"../escape.pic", DateA},
                                                              {"notes.txt", DateA},
                                                              {"sub/c.pic", DateA},
                                                              {"sub\\c.pic", DateA},
                                                              {"w:\\..\\escape.pic", DateA},
                                                              {"/escape.pic", DateA},
                                                              {"..", DateA},
                                                              {"", DateA},
                                                              {"gone.pic", DateA},
                                                              {"good.pic", DateA}}));
    plat::ui::ScriptedResponder responder;
    CInfoweb().UpdateFolder(Folder());

    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "good.pic"), "good");
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "gone.pic"), "mine");
    EXPECT_EQ(WriteTime(local.Path() / "gone.pic"), 1000);
    std::vector<std::string> present;
    // Walks subfolders too, so a "sub" folder created for one of the refused names would show up
    // here.
    for (const auto& entry : fs::recursive_directory_iterator(local.Path()))
        present.push_back(entry.path().filename().string());
    std::sort(present.begin(), present.end());
    // The downloaded list stays in the local folder. It sorts first because capitals come before
    // small letters.
    EXPECT_EQ(present, (std::vector<std::string>{"ListLogo.ini", "gone.pic", "good.pic"}));
    // Where "../escape.pic" would land if it were joined to the local folder.
    EXPECT_FALSE(fs::exists(local.Path().parent_path() / "escape.pic"));
}

// A link planted in the local folder in place of a listed file is not written through: the
// file it points to keeps its content, and the user is told.
TEST_F(PatternFolderSync, AnUpdateRefusesALinkPlantedInPlaceOfAFile)
{
    AppTestFolder outside;
    AppTestFolder::Write(outside.Path() / "victim", "precious");
    AppTestFolder::Write(Remote() / "a.pic", Bytes(300, 1));
    AppTestFolder::Write(Remote() / "ListLogo.ini", ListText({{"a.pic", DateA}}));
    // The link has the listed name, so a plain write to a.pic would go through it into the file
    // outside.
    fs::create_symlink(outside.Path() / "victim", local.Path() / "a.pic");
    plat::ui::ScriptedResponder responder;
    CInfoweb().UpdateFolder(Folder());
    EXPECT_EQ(AppTestFolder::Read(outside.Path() / "victim"), "precious");
    // The link itself is left in place too, neither replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(local.Path() / "a.pic"));
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("lien"), std::string::npos) << responder.Texts()[0];
}

// Stop, confirmed in the progress window during a fetch: the local file keeps its content and
// its date, so the next update fetches it again; an update that gets no list from the server
// dates nothing.
TEST_F(PatternFolderSync, AStoppedFetchLeavesTheLocalFileUndatedForTheNextUpdate)
{
    // Large enough for the fetch to be still running when the timer below presses Stop.
    AppTestFolder::Write(Remote() / "big.pic", Bytes(64 * 1024, 3));
    AppTestFolder::Write(Remote() / "ListLogo.ini", ListText({{"big.pic", DateA}}));
    AppTestFolder::Write(local.Path() / "big.pic", "old");
    // Differs from DateA, so the file is due for fetching.
    SetWriteTime(local.Path() / "big.pic", 1000);

    plat::ui::ScriptedResponder responder({Answer::Yes});
    int pumps = 0;
    QTimer presser;
    presser.setInterval(0);
    // With interval 0 this runs on each turn of the event loop that UpdateFolder keeps going. The
    // test for exactly 12 presses Stop once, some way into the update, and ignores the later
    // turns, including those while the question is open.
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (++pumps != 12)
            return;
        // The progress window and its Stop button are found by their object names, since
        // UpdateFolder does not return until the update is over.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "130" && window->isVisible())
                if (auto* stop = window->findChild<QAbstractButton*>("4729"))
                    stop->click();
    });
    presser.start();
    CInfoweb().UpdateFolder(Folder());
    presser.stop();
    // Also proves that the button was found and pressed: without the click there would be no
    // question, and the checks below would mean nothing.
    ASSERT_EQ(responder.Texts(), std::vector<std::string>{"Voulez-vous arrêter l'envoie de fichier?"});
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "big.pic"), "old");
    EXPECT_EQ(WriteTime(local.Path() / "big.pic"), 1000);

    // Without the server's list, the local list (the one of the stopped update) dates nothing.
    fs::rename(Remote() / "ListLogo.ini", Remote() / "kept.ini");
    // Drops the recorded question, so the count below covers the next update alone.
    responder.Clear();
    CInfoweb().UpdateFolder(Folder());
    EXPECT_EQ(responder.Texts().size(), 1u);
    // The local list already gives big.pic the date DateA. Applying it would mark the old content
    // as current, and the file would not be fetched again.
    EXPECT_EQ(WriteTime(local.Path() / "big.pic"), 1000);
    fs::rename(Remote() / "kept.ini", Remote() / "ListLogo.ini");

    CInfoweb().UpdateFolder(Folder());
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "big.pic"), Bytes(64 * 1024, 3));
    // The date was still 1000, so this update fetched the whole file and then dated it.
    EXPECT_EQ(WriteTime(local.Path() / "big.pic"), DateA);
}

// A publish sends the unlisted and differently dated group files, then a list of every group
// file; a second publish sends nothing.
TEST_F(PatternFolderSync, APublishSendsTheChangedFilesAndTheNewListOnce)
{
    // One file for each case: A.pic matches the listed a.pic, as case is ignored, and has the same
    // date, so it stays. b.pic is 60 seconds off, c.pic is not listed and d.pic is listed with
    // date 0, so these three are sent.
    AppTestFolder::Write(local.Path() / "A.pic", "same");
    SetWriteTime(local.Path() / "A.pic", DateA);
    AppTestFolder::Write(local.Path() / "b.pic", Bytes(1300, 4));
    SetWriteTime(local.Path() / "b.pic", DateA + 60);
    AppTestFolder::Write(local.Path() / "c.pic", "new");
    AppTestFolder::Write(local.Path() / "d.pic", "dated 0 on the server");
    AppTestFolder::Write(local.Path() / "readme.txt", "not a group");
    AppTestFolder::Write(Remote() / "ListLogo.ini",
                         ListText({{"a.pic", DateA}, {"b.pic", DateA}, {"d.pic", 0}}));
    plat::ui::ScriptedResponder responder;

    CInfoweb web;
    std::vector<std::string> paths;
    uint64_t total = 0;
    EXPECT_EQ(web.ListChangedLocalFiles(paths, Folder(), total), 3);
    // The total counts the bytes of the files to send: 1300 for b.pic, 3 for c.pic and 21 for
    // d.pic.
    EXPECT_EQ(total, 1300u + 3u + 21u);
    EXPECT_EQ(web.PublishFolder(Folder()), 0);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
    // A.pic was never put on the server by this test, so its absence shows that it was not sent.
    EXPECT_FALSE(fs::exists(Remote() / "A.pic"));
    EXPECT_FALSE(fs::exists(Remote() / "readme.txt"));
    EXPECT_EQ(AppTestFolder::Read(Remote() / "b.pic"), Bytes(1300, 4));
    EXPECT_EQ(AppTestFolder::Read(Remote() / "c.pic"), "new");
    EXPECT_EQ(AppTestFolder::Read(Remote() / "d.pic"), "dated 0 on the server");
    const std::optional<std::vector<CInfoweb::ListEntry>> list =
        CInfoweb::ReadList((Remote() / "ListLogo.ini").string());
    ASSERT_TRUE(list);
    // The new list also names A.pic, which was not sent: it describes the whole folder, not just
    // the last publish.
    ASSERT_EQ(list->size(), 4u);
    // Looks each file up by its listed name. On a file system that tells case apart, this also
    // requires the local spelling "A.pic".
    for (const CInfoweb::ListEntry& entry : *list)
        EXPECT_EQ(entry.date, WriteTime(local.Path() / entry.name)) << entry.name;
    EXPECT_EQ(AppTestFolder::Read(Remote() / "ListLogo.ini"),
              AppTestFolder::Read(local.Path() / "ListLogo.ini"));

    // The second publish compares with the list and not with the files on the server, so the
    // missing c.pic is not noticed or sent again.
    fs::remove(Remote() / "c.pic");
    EXPECT_EQ(web.ListChangedLocalFiles(paths, Folder(), total), 0);
    web.PublishFolder(Folder());
    EXPECT_FALSE(fs::exists(Remote() / "c.pic"));
}

// Publishing needs the user's own account; a refused file stops the publish before the list.
TEST_F(PatternFolderSync, APublishWithoutTheUsersAccountSendsNothing)
{
    // A null message stands for a refusal by the server, where some message is required but its
    // text is left open. The first two cases lack a password or a user name and must give exactly
    // this one message.
    const struct {
        const char* user;
        const char* password;
        const char* message;
    } cases[] = {
        {"writer", "", "Aucun compte FTP n'est configuré pour l'envoi des fichiers."},
        {"", "s123456", "Aucun compte FTP n'est configuré pour l'envoi des fichiers."},
        {"reader", "reader", nullptr},
    };
    AppTestFolder::Write(local.Path() / "c.pic", "new");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        UseAccount(c.user, c.password);
        // Created anew for each case, so it holds the messages of that case alone.
        plat::ui::ScriptedResponder responder;
        CInfoweb().PublishFolder(Folder());
        ASSERT_FALSE(responder.Texts().empty());
        if (c.message) {
            EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.message});
        }
        EXPECT_FALSE(fs::exists(Remote() / "c.pic"));
        EXPECT_FALSE(fs::exists(Remote() / "ListLogo.ini"));
        // No list is left on the local side either, so nothing there records the file as
        // published.
        EXPECT_FALSE(fs::exists(local.Path() / "ListLogo.ini"));
    }
}

TEST(PatternFolderList, ReadsUsableEntriesInListOrderAndRefusesAListWithoutCount)
{
    AppTestFolder folder;
    // A date of 0 drops y.pic, while -7 is kept, as is the ending "PIC". NbLogo is an upper limit:
    // L1 is ignored when the count is 1, and with the huge count the absent L0 is skipped and L1
    // still read. A missing or negative count, or another section, gives no list at all.
    const struct {
        const char* text;
        std::optional<std::vector<std::string>> names;
    } cases[] = {
        {"[ListLogo]\nNbLogo=3\nL0Name=x.pic\nL0Date=5\nL1Name=y.pic\nL1Date=0\nL2Name=z.PIC\nL2Date=-7\n",
         std::vector<std::string>{"x.pic", "z.PIC"}},
        {"[ListLogo]\nNbLogo=1\nL0Name=x.pic\nL0Date=5\nL1Name=y.pic\nL1Date=9\n",
         std::vector<std::string>{"x.pic"}},
        {"[ListLogo]\nNbLogo=2000000000\nL1Name=q.pic\nL1Date=1\n", std::vector<std::string>{"q.pic"}},
        {"[ListLogo]\nL0Name=x.pic\nL0Date=5\n", std::nullopt},
        {"[ListLogo]\nNbLogo=-1\nL0Name=x.pic\nL0Date=5\n", std::nullopt},
        {"[Other]\nNbLogo=1\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AppTestFolder::Write(folder.Path() / "ListLogo.ini", c.text);
        const auto list = CInfoweb::ReadList((folder.Path() / "ListLogo.ini").string());
        // Fatal on purpose: past this line both sides have a value or neither has, so names can be
        // dereferenced below.
        ASSERT_EQ(list.has_value(), c.names.has_value());
        if (!list)
            continue;
        std::vector<std::string> names;
        for (const auto& entry : *list)
            names.push_back(entry.name);
        EXPECT_EQ(names, *c.names);
    }
}

} // namespace
