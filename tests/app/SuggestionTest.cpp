// The suggestion form: its files list, its form text, and a real send to loopback web and FTP
// servers: what arrives, what is reported, and when the dialog can be closed.

#include "AppTestFolder.h"
#include "app/CDlgSuggestion.h"
#include "platform/net/FormText.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/MakerServers.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Answers the open dialog with the files given, all at once.
class ChosenFiles : public plat::ui::FileDialogResponder {
public:
    // The object installs itself as the responder and its destructor puts the previous one back,
    // so its scope must enclose the call that opens the dialog and such objects must end in
    // reverse order.
    explicit ChosenFiles(std::vector<std::string> paths) : paths_(std::move(paths))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~ChosenFiles() override { plat::ui::SetFileDialogResponder(previous_); }
    // A request for a single file gets no answer, so a form that used the wrong kind of dialog
    // would attach nothing.
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<plat::ui::FileDialogAnswer>
    RespondFiles(const plat::ui::FileDialogRequest& request) override
    {
        // Kept so that a test can check that the form asked for several files.
        multiple = request.multiple;
        return plat::ui::FileDialogAnswer{paths_, 1};
    }
    bool multiple = false;

private:
    std::vector<std::string> paths_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

TEST(MakerUpload, RemoteNamesStartWithTheLocalTimeAndEndWithTheFileName)
{
    // In std::tm the year counts from 1900 and the month from 0, so 2 stands for March.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2; // March
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    // A negative value lets mktime work out whether summer time applies. A fixed guess could move
    // the hour by one in some time zones.
    when.tm_isdst = -1;
    const std::time_t time = std::mktime(&when);
    // The prefix is day, month, hour, minute and second, two digits each and without the year: 7
    // March at 09:05:03 gives 0703090503. The folder part is cut off for both kinds of separator.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/Logo.cqx", "0703090503Logo.cqx"},
        {"C:\\Dessins\\Été.bmp", "0703090503Été.bmp"},
        {"plain", "0703090503plain"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(RemoteUploadName(path, time), name) << path;
}

TEST(MakerUpload, ServersComeFromTheProfileWithoutADefaultPassword)
{
    AppTestFolder folder;
    plat::Profile profile(folder.Path() / "profile.ini");
    // The profile has no file yet, so the values read here are the built-in ones.
    MakerServers defaults = ReadMakerServers(profile);
    EXPECT_EQ(defaults.ftpPassword, "");
    EXPECT_EQ(defaults.ftpPort, 21);
    EXPECT_EQ(defaults.ftpRequireTls, 1);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(defaults.webServer.rfind("https://", 0), 0u);
    EXPECT_EQ(SiteFolder(defaults, defaults.suggestionFolder), "www/SuggestionErreur/Suggestion/");

    ASSERT_TRUE(profile.WriteString("Internet", "FtpPassword", "chosen"));
    ASSERT_TRUE(profile.WriteString("Internet", "SiteFolder", "site"));
    ASSERT_TRUE(profile.WriteInt("Internet", "FtpPort", 2121));
    // Read again, because the structure filled earlier does not follow later changes to the
    // profile.
    const MakerServers set = ReadMakerServers(profile);
    EXPECT_EQ(set.ftpPassword, "chosen");
    EXPECT_EQ(set.ftpPort, 2121);
    // The site folder is put in front even when the given folder already begins with "www/".
    EXPECT_EQ(SiteFolder(set, "www/userlogo/"), "site/www/userlogo/");
}

// Gives each test three folders of its own: what the web server recorded, the home of the FTP
// server, and the local files to attach. The servers are started by the tests that need them.
class SuggestionForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ftpHome.Path() / "www/SuggestionErreur/Suggestion");
        AppTestFolder::Write(local.Path() / "plan.cqx", "plan");
        // With the 4 bytes of plan.cqx this makes the total of 1004 that the tests expect. The
        // space and the accents in the name check that it survives both the upload and the form.
        AppTestFolder::Write(local.Path() / "photo été.jpg", std::string(1000, 'x'));
        // The warning about plain FTP is switched off so that the message lists hold only what a
        // test provokes. The flag is global, hence the reset in TearDown.
        SetPlainFtpWarningDue(false);
    }
    void TearDown() override { SetPlainFtpWarningDue(true); }

    MakerServers Servers(int webPort, int ftpPort, const std::string& user = "writer") const
    {
        MakerServers servers;
        // An address without TLS is accepted here because the server is on this computer. The same
        // scheme with another host is refused, as later tests show.
        servers.webServer = "http://127.0.0.1:" + std::to_string(webPort);
        servers.ftpServer = "127.0.0.1";
        servers.ftpPort = ftpPort;
        servers.ftpUser = user;
        // Two accounts are used: "writer" may store files, while uploads by "reader" are refused.
        servers.ftpPassword = user == "reader" ? "reader" : "s123456";
        // The loopback server offers no TLS; the warning that plain FTP was chosen has its own test.
        servers.ftpRequireTls = 0;
        servers.timeoutSeconds = 10;
        return servers;
    }

    // Lets the timer notice the end of the worker, within a bound.
    static void WaitUntilIdle(CDlgSuggestion& dialog)
    {
        // At most 300 pauses of 50 ms, about 15 seconds. The timer handler is called by hand
        // because the end of the worker is noticed there. Callers must still check IsSending,
        // since the loop also ends when the time runs out.
        for (int i = 0; i < 300 && dialog.IsSending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            dialog.OnTimer(CDlgSuggestion::SendTimer);
        }
    }

    std::vector<std::string> Posts() const
    {
        std::vector<std::string> bodies;
        // The web server numbers its records from 1, a .json and a .body file for each request, so
        // the bodies come back in order of arrival and the first missing number ends the list.
        for (int i = 1; fs::exists(record.Path() / (std::to_string(i) + ".json")); ++i)
            bodies.push_back(AppTestFolder::Read(record.Path() / (std::to_string(i) + ".body")));
        return bodies;
    }

    // Only prepares the controls. A test that calls FormBody or SendWorker directly must first
    // call UpdateData(true) to bring the texts into the members.
    void Fill(CDlgSuggestion& dialog)
    {
        dialog.OnInitDialog();
        dialog.suggestion = "Une idée";
        // Copies the members out to the controls, so it has to come before the texts set below,
        // which it would otherwise overwrite.
        dialog.UpdateData(false);
        dialog.SetDlgItemText(CDlgSuggestion::IDC_NAME, "René Côté");
        dialog.SetDlgItemText(CDlgSuggestion::IDC_EMAIL, "rene@example.org");
        dialog.SetDlgItemText(CDlgSuggestion::IDC_COMPANY, "A & B");
        dialog.SetDlgItemText(CDlgSuggestion::IDC_PHONE, "+1 555");
    }

    AppTestFolder record;
    AppTestFolder ftpHome;
    AppTestFolder local;
};

TEST_F(SuggestionForm, TheFileListAddsEachFileOnceAndKeepsTheTotal)
{
    // Nothing is sent in this test, so the port numbers do not matter.
    CDlgSuggestion dialog(Servers(1, 1), nullptr);
    dialog.OnInitDialog();
    {
        ChosenFiles chosen({local / "plan.cqx", local / "photo été.jpg"});
        dialog.OnAttachFile();
        EXPECT_TRUE(chosen.multiple);
    }
    EXPECT_EQ(dialog.attachedBytes, 1004);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgSuggestion::IDC_ATTACHED), "1004");
    {
        // Already listed, whatever the case of its letters.
        ChosenFiles chosen({local / "plan.cqx", local / "PLAN.CQX"});
        dialog.OnAttachFile();
    }
    EXPECT_EQ(dialog.attachedPaths.size(), 2u);
    EXPECT_EQ(dialog.attachedBytes, 1004);

    auto* files = dialog.Item<plat::ui::ListBox>(CDlgSuggestion::IDC_FILES);
    ASSERT_NE(files, nullptr);
    // Removing without a selection must leave the list and the total alone.
    dialog.OnRemoveFile(); // nothing selected
    EXPECT_EQ(files->GetCount(), 2);
    // Entry 0 is plan.cqx, so removing it takes 4 bytes from 1004 and leaves 1000.
    files->SetCurSel(0);
    dialog.OnRemoveFile();
    EXPECT_EQ(dialog.attachedBytes, 1000);
    EXPECT_EQ(dialog.attachedPaths, std::vector<std::string>{local / "photo été.jpg"});
    EXPECT_EQ(dialog.GetDlgItemText(CDlgSuggestion::IDC_ATTACHED), "1000");
}

TEST_F(SuggestionForm, PersonalDataGoesInTheBodyEncodedInWindows1252)
{
    CDlgSuggestion dialog(Servers(8080, 21), nullptr);
    Fill(dialog);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.FormUrl(), "http://127.0.0.1:8080/SuggestionErreur/Suggestion.aspx");
    // An accented é becomes the single byte E9 of Windows-1252, where UTF-8 would give two. The
    // "&" and "+" inside values are escaped too: a bare "&" would start a new field, and a bare
    // "+" is commonly read as a space.
    EXPECT_EQ(dialog.FormBody(), "Nom=Ren%E9%20C%F4t%E9&Email=rene%40example.org&Comp=A%20%26%20B"
                                 "&Tel=%2B1%20555&Suggestion=Une%20id%E9e");

    // Never in the clear to another computer, and the user is told.
    MakerServers plain = Servers(80, 21);
    // The host is not this computer and the address is not https, which together make the post
    // refused.
    plain.webServer = "http://www.calquerix.example/";
    CDlgSuggestion other(plain, nullptr);
    // Starts with old text to show that a refused post clears the answer instead of leaving it.
    std::string response = "old";
    plat::ui::ScriptedResponder messages;
    EXPECT_FALSE(other.PostForm(other.FormUrl(), response, "a=b"));
    EXPECT_EQ(response, "");
    ASSERT_EQ(messages.Texts().size(), 1u);
    // The message must name the setting the user has to change.
    EXPECT_NE(messages.Texts()[0].find("WebServer"), std::string::npos) << messages.Texts()[0];
}

TEST_F(SuggestionForm, ASendUploadsTheFilesThenPostsTheFormAndOnlyThenCanTheDialogClose)
{
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "60"});
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.Path().string(), "writer", "s123456", "60"});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(ftp.Port(), 0);
    plat::ui::ScriptedResponder messages;

    CDlgSuggestion dialog(Servers(web.Port(), ftp.Port()), nullptr);
    Fill(dialog);
    {
        ChosenFiles chosen({local / "plan.cqx", local / "photo été.jpg"});
        dialog.OnAttachFile();
    }
    // Starts the worker and returns while it is still running, which is why the checks that follow
    // can observe the dialog in the middle of a send.
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsSending());
    for (const int id : {CDlgSuggestion::IDOK, CDlgSuggestion::IDCANCEL, CDlgSuggestion::IDC_ATTACH,
                         CDlgSuggestion::IDC_REMOVE})
        EXPECT_FALSE(dialog.IsItemEnabled(id)) << id;
    // While the worker runs a cancel is ignored, and the result stays 0. The same call works once
    // the send is over, as the end of the test shows.
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), 0);

    WaitUntilIdle(dialog);
    ASSERT_FALSE(dialog.IsSending());
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgSuggestion::IDOK));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    const std::string& body = posts[0];
    const std::string fic = "&Fic=";
    ASSERT_NE(body.find(fic), std::string::npos) << body;
    // The list of files comes last in the body, so everything before "&Fic=" must equal the form
    // without attachments.
    EXPECT_EQ(body.substr(0, body.find(fic)), dialog.FormBody());
    EXPECT_EQ(body.rfind("Nom=Ren%E9%20C%F4t%E9&Email=rene%40example.org&", 0), 0u) << body;
    // Each file arrived under the name the form lists for it.
    std::vector<std::string> arrived;
    for (const auto& entry : fs::directory_iterator(ftpHome.Path() / "www/SuggestionErreur/Suggestion"))
        arrived.push_back(entry.path().filename().string());
    // A directory listing has no fixed order.
    std::sort(arrived.begin(), arrived.end());
    ASSERT_EQ(arrived.size(), 2u);
    const std::string names = body.substr(body.find(fic) + fic.size());
    for (const std::string& name : arrived) {
        // The form ends each name with "|". Name and mark are encoded together before the search
        // because the body holds the encoded form.
        EXPECT_NE(names.find(plat::net::FormEncode(name + "|")), std::string::npos) << names;
        // Ten digits of time come first. The check works because neither local name begins with a
        // digit.
        EXPECT_EQ(name.find_first_not_of("0123456789"), 10u) << name;
        EXPECT_TRUE(name.substr(10) == "plan.cqx" || name.substr(10) == "photo été.jpg") << name;
    }
    // The sizes are added up, so it does not matter which file comes first: 4 + 1000 = 1004.
    EXPECT_EQ(AppTestFolder::Read(ftpHome.Path() / "www/SuggestionErreur/Suggestion" / arrived[0]).size() +
                  AppTestFolder::Read(ftpHome.Path() / "www/SuggestionErreur/Suggestion" / arrived[1]).size(),
              1004u);
    const std::string request = AppTestFolder::Read(record.Path() / "1.json");
    EXPECT_NE(request.find("\"/SuggestionErreur/Suggestion.aspx\""), std::string::npos) << request;
    EXPECT_NE(request.find(CDlgSuggestion::AgentName), std::string::npos) << request;

    dialog.OnCancel();
    EXPECT_EQ(dialog.GetResult(), CDlgSuggestion::IDCANCEL);
}

TEST_F(SuggestionForm, WithoutFilesOnlyTheFormIsPosted)
{
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "60"});
    ASSERT_NE(web.Port(), 0);
    plat::ui::ScriptedResponder messages;
    // No FTP server is started for this test, so success without a message shows that the send
    // does not need one when nothing is attached.
    CDlgSuggestion dialog(Servers(web.Port(), 9), nullptr);
    Fill(dialog);
    ASSERT_TRUE(dialog.UpdateData(true));
    // Called directly, the worker does its job on this thread, so its outcome can be checked at
    // once without the timer.
    EXPECT_TRUE(dialog.SendWorker());
    // The body must equal the form exactly, so no empty "&Fic=" field is added.
    EXPECT_EQ(Posts(), std::vector<std::string>{dialog.FormBody()});
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SuggestionForm, UploadFailuresAreReportedAndTheFormStillFollows)
{
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "60"});
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.Path().string(), "writer", "s123456", "60"});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(ftp.Port(), 0);
    struct Case {
        const char* what;
        int ftpPort;
        const char* user;
        // Left empty where the wording is not fixed. The prefix check then accepts any text, and
        // the case is told apart by the number of messages.
        const char* shown; // the start of the message shown
    };
    const Case cases[] = {
        {"the server refuses the files", ftp.Port(), "reader", "550"},
        {"no server answers", 9, "writer", ""},
    };
    // Both cases share one web server and its records, so the number of posts grows from 1 to 2
    // instead of starting again.
    int postCount = 0;
    for (const Case& c : cases) {
        plat::ui::ScriptedResponder messages;
        CDlgSuggestion dialog(Servers(web.Port(), c.ftpPort, c.user), nullptr);
        Fill(dialog);
        {
            ChosenFiles chosen({local / "plan.cqx", local / "photo été.jpg"});
            dialog.OnAttachFile();
        }
        ASSERT_TRUE(dialog.UpdateData(true));
        // A failed upload does not make the send fail: the form is still posted and accepted, and
        // that decides the result.
        EXPECT_TRUE(dialog.SendWorker()) << c.what;
        ++postCount;
        const std::vector<std::string> texts = messages.Texts();
        ASSERT_FALSE(texts.empty()) << c.what;
        EXPECT_EQ(texts[0].rfind(c.shown, 0), 0u) << c.what << ": " << texts[0];
        // A refusal is told for each file; a failed connection once, and nothing more is tried.
        EXPECT_EQ(texts.size(), std::string(c.shown).empty() ? 1u : 2u) << c.what;
        const std::vector<std::string> posts = Posts();
        ASSERT_EQ(posts.size(), static_cast<std::size_t>(postCount)) << c.what;
        // The form carries its file list even though no file arrived.
        EXPECT_NE(posts.back().find("&Fic="), std::string::npos) << c.what;
    }
    EXPECT_FALSE(fs::exists(ftpHome.Path() / "www/SuggestionErreur/Suggestion/plan.cqx"));
    EXPECT_TRUE(fs::is_empty(ftpHome.Path() / "www/SuggestionErreur/Suggestion"));
}

TEST_F(SuggestionForm, AttachmentsAreLimitedToThreeMillionBytes)
{
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "60"});
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.Path().string(), "writer", "s123456", "60"});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(ftp.Port(), 0);
    // The two sizes sit on either side of the limit: 3000000 bytes still fit and one more byte
    // does not.
    for (const std::size_t size : {std::size_t{3000000}, std::size_t{3000001}}) {
        const std::string path = local / ("big" + std::to_string(size));
        AppTestFolder::Write(path, std::string(size, 'b'));
        plat::ui::ScriptedResponder messages;
        CDlgSuggestion dialog(Servers(web.Port(), ftp.Port()), nullptr);
        Fill(dialog);
        {
            ChosenFiles chosen({path});
            dialog.OnAttachFile();
        }
        const bool fits = size <= CDlgSuggestion::MaxAttachedBytes;
        EXPECT_EQ(dialog.AttachmentsFit(), fits) << size;
        ASSERT_TRUE(dialog.UpdateData(true));
        // A file that is too large stops the whole send, so neither it nor the form goes out.
        EXPECT_EQ(dialog.SendWorker(), fits) << size;
        const std::vector<std::string> expected =
            fits ? std::vector<std::string>{}
                 : std::vector<std::string>{"Le fichier est trop volumineux, la capacité maximale est 3Mo."};
        EXPECT_EQ(messages.Texts(), expected) << size;
    }
    // Only the file that fitted was sent, and only its form was posted.
    EXPECT_EQ(Posts().size(), 1u);
    std::size_t sent = 0;
    for (const auto& entry : fs::directory_iterator(ftpHome.Path() / "www/SuggestionErreur/Suggestion"))
        sent += fs::file_size(entry.path());
    // The literal number pins the limit itself, since the expectation in the loop is taken from
    // the program's own constant.
    EXPECT_EQ(sent, 3000000u);
}

TEST_F(SuggestionForm, TheServersAnswerDecidesTheResult)
{
    // The server is told to answer with status 404.
    LoopbackServer web("loopback_http.py", {record.Path().string(), "404", "60"});
    ASSERT_NE(web.Port(), 0);
    CDlgSuggestion dialog(Servers(web.Port(), 9), nullptr);
    std::string response;
    // The request does arrive, as the recorded post shows, but an error status makes the call fail
    // and leaves the answer empty.
    EXPECT_FALSE(dialog.PostForm(dialog.FormUrl(), response, "Suggestion=x"));
    EXPECT_EQ(response, "");
    EXPECT_EQ(Posts().size(), 1u);
}

// The form's address is checked before anything is sent: a form the program would refuse to
// post sends no file either, and the user is told why.
TEST_F(SuggestionForm, AFormAddressThatIsRefusedStopsTheSendBeforeAnyUpload)
{
    // The FTP server writes what it receives to this log. The file can share the record folder
    // because Posts looks only for numbered names.
    const std::string log = (record.Path() / "ftp.log").string();
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.Path().string(), "writer", "s123456", "60", log});
    ASSERT_NE(ftp.Port(), 0);
    MakerServers servers = Servers(80, ftp.Port());
    // Replaces the loopback address with another host over plain http, which the form refuses. The
    // FTP server stays reachable, so a missing upload is due to the refusal alone.
    servers.webServer = "http://www.calquerix.example";
    plat::ui::ScriptedResponder messages;
    CDlgSuggestion dialog(servers, nullptr);
    Fill(dialog);
    {
        ChosenFiles chosen({local / "plan.cqx"});
        dialog.OnAttachFile();
    }
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_FALSE(dialog.SendWorker());
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("http://www.calquerix.example/SuggestionErreur/Suggestion.aspx"),
              std::string::npos)
        << messages.Texts()[0];
    // The empty log shows more than the empty folder does: no FTP command was recorded at all, not
    // even a login.
    EXPECT_EQ(AppTestFolder::Read(log), "");
    EXPECT_TRUE(fs::is_empty(ftpHome.Path() / "www/SuggestionErreur/Suggestion"));
}

// With the settings as shipped TLS is required: the loopback server, which has none, receives
// no user name, no password and no file; the user is told which setting refuses it. Plain FTP
// chosen on purpose is warned about once.
TEST_F(SuggestionForm, WithoutTlsTheAccountAndTheFilesStayHome)
{
    const std::string log = (record.Path() / "ftp.log").string();
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "60"});
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.Path().string(), "writer", "s123456", "60", log});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(ftp.Port(), 0);
    AppTestFolder settings;
    // The servers are read from a profile here, not taken from the Servers helper, because that
    // helper turns the TLS requirement off. "FtpRequireTls" is left out of the keys below, so its
    // default of 1 applies.
    plat::Profile profile(settings.Path() / "profile.ini");
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"WebServer", "http://127.0.0.1:" + std::to_string(web.Port())},
                                     {"FtpServer", "127.0.0.1"},
                                     {"FtpPort", std::to_string(ftp.Port())},
                                     {"FtpUser", "writer"},
                                     {"FtpPassword", "s123456"},
                                     {"Timeout", "10"}})
        ASSERT_TRUE(profile.WriteString("Internet", key, value));
    {
        plat::ui::ScriptedResponder messages;
        CDlgSuggestion dialog(ReadMakerServers(profile), nullptr);
        Fill(dialog);
        {
            ChosenFiles chosen({local / "plan.cqx"});
            dialog.OnAttachFile();
        }
        ASSERT_TRUE(dialog.UpdateData(true));
        dialog.SendWorker();
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("TLS"), std::string::npos) << messages.Texts()[0];
        EXPECT_NE(messages.Texts()[0].find("FtpRequireTls"), std::string::npos) << messages.Texts()[0];
        const std::string commands = AppTestFolder::Read(log);
        // The log need not be empty, since the client may ask for TLS before it gives up. What
        // matters is that none of these three commands, for user name, password and file, was
        // sent.
        for (const char* command : {"USER", "PASS", "STOR"})
            EXPECT_EQ(commands.find(command), std::string::npos) << command << " in " << commands;
        EXPECT_TRUE(fs::is_empty(ftpHome.Path() / "www/SuggestionErreur/Suggestion"));
    }

    ASSERT_TRUE(profile.WriteInt("Internet", "FtpRequireTls", 0));
    // SetUp switched the warning off, so it is made due again to be seen here.
    SetPlainFtpWarningDue(true);
    std::vector<std::string> shown;
    // Two separate dialogs send one after the other, and their messages are gathered in one list.
    // The first send uses up the warning, so the second must add nothing.
    for (int send = 0; send < 2; ++send) {
        plat::ui::ScriptedResponder messages;
        CDlgSuggestion dialog(ReadMakerServers(profile), nullptr);
        Fill(dialog);
        {
            ChosenFiles chosen({local / "plan.cqx"});
            dialog.OnAttachFile();
        }
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_TRUE(dialog.SendWorker());
        for (const std::string& text : messages.Texts())
            shown.push_back(text);
    }
    EXPECT_EQ(shown, std::vector<std::string>{std::string(PlainFtpWarning)});
    // The same log had no STOR in the first part, so finding one now shows that the files go out
    // once plain FTP has been chosen.
    EXPECT_NE(AppTestFolder::Read(log).find("STOR"), std::string::npos);
}

} // namespace
