// The commands that leave the drawing: which are enabled, the addresses the web pages open,
// the document handed to the mail composer, the software update and the estimates component.
// The desktop's programs are played by small scripts on a search path of the test's own.

#include "view/WebCommands.h"
#include "app/CDlgSuggestion.h"
#include "app/CMainFrame.h"
#include "elements/SElem.h"
#include "platform/ui/CommandRouter.h"
#include "settings/ModelSettings.h"
#include "view/TwoRectangles.h"

#include "support/BrowserProbe.h"
#include "support/FileChoice.h"
#include "support/LoopbackServer.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs menu commands by number and checks what leaves the program: pages opened, a file handed to
// a mail program, updater arguments, calls on the estimates component and what a form sends to
// loopback servers. The fixture makes a fresh folder the whole PATH, so a program is found there
// only if the test wrote it first. FakeProgram therefore comes before the command and ArgumentsOf
// after it; the two meet through a `<name>.args` file. PATH and Estimates are shared by the whole
// process, so TearDown restores the one and clears the other.
class CloseCounter : public QObject {
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++closes;
        // True swallows the close, so the watched frame stays open and can serve the next case.
        return true;
    }
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WebCommands : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        std::string pattern = (fs::temp_directory_path() / "calquerix-web-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs a writable buffer; afterwards
        // `pattern` holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer from getenv; a null one cannot be
        // turned into a string.
        savedPath = path ? path : "";
        // The folder replaces the search path instead of going in front of it, so the desktop's
        // real programs are not found through it.
        setenv("PATH", folder.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        // The component is a local of its test, so the pointer must not outlive it.
        Estimates = nullptr;
        std::error_code ignored;
        // With an error code the removal reports failure without throwing out of the teardown.
        fs::remove_all(folder, ignored);
        TwoRectangles::TearDown();
    }

    // A program on the search path that writes its arguments, one a line, to `<name>.args`.
    void FakeProgram(const std::string& name)
    {
        const fs::path program = folder / name;
        // The script finds only the test's folder on its PATH, hence the absolute /bin/mv. It
        // writes to `.args.part` and renames at the end, so whoever waits for `.args` never reads
        // half a list.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                               << program.string() << ".args.part\"\n/bin/mv \"" << program.string()
                               << ".args.part\" \"" << program.string() << ".args\"\n";
        // The temporary stream above is already closed here; a script still open for writing could
        // not be started.
        fs::permissions(program, fs::perms::owner_all);
    }
    // The arguments the program was started with, waiting a little for it to run.
    std::optional<std::string> ArgumentsOf(const std::string& name)
    {
        const fs::path args = folder / (name + ".args");
        // 200 waits of 20 ms: about 4 seconds before the program counts as not started.
        for (int i = 0; i < 200 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // No value means the program never ran; an empty string means it ran without arguments.
        if (!fs::exists(args))
            return std::nullopt;
        return ReadWhole(args);
    }

    fs::path folder;
    std::string savedPath;
};

TEST_F(WebCommands, EnabledStates)
{
    struct Case {
        int id;
        bool enabled;
    };
    // The last three belong to the estimates component and are off here; the estimates test sees
    // them on once `Estimates` is set.
    const Case cases[] = {
        {33327, true}, {33374, true}, {33373, true},  {33457, true},  {33376, true},
        {33375, true}, {33372, true}, {33333, false}, {33334, false}, {33335, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State(c.id).enabled, c.enabled) << c.id;

    // A document that never held an element has nothing to send.
    SDoc empty;
    RecordingDrawingView emptyView(&empty);
    plat::ui::CommandUI ui;
    ui.id = 33327;
    emptyView.Update(ui);
    EXPECT_FALSE(ui.enabled);
}

TEST_F(WebCommands, WebPagesAreTheMakersFixedHttpsAddresses)
{
    BrowserProbe catcher({"https"});
    const std::pair<int, const char*> pages[] = {
        {33374, "https://www.calquerix.example/"},
        {33373, "https://www.calquerix.example/AchatEnLigne/f/index.aspx"},
        {33457, "https://www.calquerix.example/phpBB2/index.php"},
    };
    for (const auto& [id, address] : pages) {
        // Emptied for each page, so the comparison demands exactly one address per command.
        catcher.opened.clear();
        view.Handle(id);
        EXPECT_EQ(catcher.opened, std::vector<std::string>{address}) << id;
    }
    // 33372 opens a form in the program, so it has no page address.
    EXPECT_EQ(MakerPageAddress(33372), "");
}

TEST_F(WebCommands, SendAttachesACopyOfTheDocumentAndLeavesItsStateAlone)
{
    FakeProgram("xdg-email");
    // The slash would split the file name into a folder and a file; the attachment must carry an
    // underscore there. The name comes from the title, not from the path set below.
    doc.SetTitle("Enseigne/Boulangerie");
    doc.SetPathName("/nowhere/Enseigne.cqx");
    doc.SetModified(true);
    view.Handle(33327);
    const std::optional<std::string> args = ArgumentsOf("xdg-email");
    ASSERT_TRUE(args);
    ASSERT_EQ(args->rfind("--attach\n", 0), 0u) << *args;
    // Cuts the 9 characters of "--attach\n" and the final newline: "--attach\n/tmp/a.cqx\n" has 20
    // characters, and the 10 taken from position 9 are "/tmp/a.cqx".
    const fs::path attached = args->substr(9, args->size() - 10);
    EXPECT_EQ(attached.filename(), "Enseigne_Boulangerie.cqx");
    EXPECT_GT(fs::file_size(attached), 0u);
    // An ordinary save would clear the flag and take over the new path; sending must do neither.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "/nowhere/Enseigne.cqx");
    fs::remove(attached);
}

TEST_F(WebCommands, SendWithASelectionAttachesTheSelectionAlone)
{
    FakeProgram("xdg-email");
    doc.SetTitle("Selection");
    SelectFirst();
    const int32_t compress = CurrentSettings().compressImages;
    // Set to a known value, so a command that changes it for the sending and does not put it back
    // is noticed.
    EditSettings().compressImages = 0;
    view.Handle(33327);
    EXPECT_EQ(CurrentSettings().compressImages, 0) << "the setting is given back";
    EditSettings().compressImages = compress;
    EXPECT_EQ(doc.elements.size(), 2u) << "the page is whole again";
    const std::optional<std::string> args = ArgumentsOf("xdg-email");
    ASSERT_TRUE(args);
    const fs::path attached = args->substr(9, args->size() - 10);
    // The folder of the attachment is the user's alone.
    EXPECT_EQ(fs::status(attached.parent_path()).permissions() &
                  (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // Opening the attachment as a document shows what was really written, not just that a file
    // exists.
    SDoc sent;
    ASSERT_TRUE(sent.OnOpenDocument(attached.string()));
    ASSERT_EQ(sent.elements.size(), 1u);
    EXPECT_EQ(sent.elements.front()->GetBoundRect(false).left, 1000);
    fs::remove(attached);
}

TEST_F(WebCommands, UpdateStartsTheSystemUpdaterAndEndsTheProgramUnlessEffectsAreOpen)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    CloseCounter counter;
    frame.installEventFilter(&counter);
    FakeProgram("gnome-software");
    struct Case {
        int id;
        bool effectsOpen;
        int closes;
    };
    // The case with open effects comes last because the property frame is not closed again.
    const Case cases[] = {{33375, false, 1}, {33376, false, 1}, {33375, true, 0}};
    for (const Case& c : cases) {
        counter.closes = 0;
        // A list left by the previous case would satisfy ArgumentsOf at once, even if the updater
        // had not started.
        fs::remove(folder / "gnome-software.args");
        if (c.effectsOpen) {
            ASSERT_NE(frame.OpenPropertyFrame(), nullptr);
        }
        view.Handle(c.id);
        // Delivers events that are still queued, so a posted close is counted before the check.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(counter.closes, c.closes) << c.id;
        // The updater starts even when the program stays open. A missing run gives no value, which
        // is unequal to the text.
        EXPECT_EQ(ArgumentsOf("gnome-software"), "--mode=updates\n") << c.id;
    }
}

// With no program written, the search path is empty; the command must still return, and leave
// nothing in the folder.
TEST_F(WebCommands, UpdateWithoutAnyUpdaterStillAnswers)
{
    view.Handle(33375);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(WebCommands, EstimatesCommandsCallTheirOwnWindowOfTheComponent)
{
    // Each window adds its own letter, so a wrong window, a second call or no call at all changes
    // the string.
    struct Recorder : EstimatesComponent {
        std::string calls;
        void ShowProducts(QWidget*) override { calls += "P"; }
        void ShowFiles(QWidget*) override { calls += "F"; }
        void ShowCustomers(QWidget*) override { calls += "C"; }
    } component;
    // Put back at the end, so a command that changes the working folder does not affect later
    // tests.
    const fs::path before = fs::current_path();
    Estimates = &component;
    const std::pair<int, const char*> cases[] = {{33333, "C"}, {33334, "P"}, {33335, "F"}};
    for (const auto& [id, call] : cases) {
        component.calls.clear();
        EXPECT_TRUE(State(id).enabled) << id;
        view.Handle(id);
        EXPECT_EQ(component.calls, call) << id;
    }
    fs::current_path(before);
}

TEST_F(WebCommands, SuggestionOpensTheEmptySuggestionForm)
{
    int shown = 0;
    // The runner stands in for the modal loop. It captures a local by reference, so the previous
    // one must be back before the test returns.
    const auto previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CDlgSuggestion>([&shown](CDlgSuggestion& dialog) {
            ++shown;
            EXPECT_EQ(dialog.Caption(), "Entrer votre Suggestion");
            EXPECT_EQ(dialog.GetDlgItemText(CDlgSuggestion::IDC_NAME), "");
            EXPECT_EQ(dialog.GetDlgItemText(CDlgSuggestion::IDC_ATTACHED), "0");
            return plat::ui::Dialog::IDCANCEL;
        }));
    view.Handle(33372);
    plat::ui::Dialog::SetModalRunner(previous);
    // The checks inside the runner count only if it ran, so the number of runs is checked too.
    EXPECT_EQ(shown, 1);
}

// The suggestion command as the menu runs it, with the account set up and TLS left as shipped:
// the loopback FTP server, which has no TLS, receives no user name, no password and no file;
// the user is told which setting refuses it, and the form still goes to the web server.
TEST_F(WebCommands, SuggestionSendsNothingOfTheAccountToAnFtpServerWithoutTls)
{
    const fs::path ftpHome = folder / "ftp";
    const fs::path record = folder / "web";
    // Must exist beforehand: the later is_empty check throws on a missing folder.
    fs::create_directories(ftpHome / "www/SuggestionErreur/Suggestion");
    fs::create_directories(record);
    const std::string log = (folder / "ftp.log").string();
    LoopbackServer web("loopback_http.py", {record.string(), "200", "60"});
    LoopbackServer ftp("loopback_ftp.py", {ftpHome.string(), "writer", "s123456", "60", log});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(ftp.Port(), 0);
    plat::Profile& profile = plat::Profile::Application();
    const std::pair<const char*, std::string> settings[] = {
        {"WebServer", "http://127.0.0.1:" + std::to_string(web.Port())},
        {"FtpServer", "127.0.0.1"},
        {"FtpPort", std::to_string(ftp.Port())},
        {"FtpUser", "writer"},
        {"FtpPassword", "s123456"},
        {"Timeout", "10"}};
    for (const auto& [key, value] : settings)
        ASSERT_TRUE(profile.WriteString("Internet", key, value));
    std::ofstream(folder / "plan.cqx") << "plan";
    // Answers the file question that OnAttachFile asks.
    FileChoice chosen((folder / "plan.cqx").string());
    plat::ui::ScriptedResponder messages;
    bool ended = false;
    const auto previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CDlgSuggestion>([&ended](CDlgSuggestion& dialog) {
            dialog.OnAttachFile();
            dialog.SetDlgItemText(CDlgSuggestion::IDC_NAME, "René");
            dialog.OnOK();
            // No event loop runs here, so the timer is called by hand to move the sending on, for
            // at most 300 × 50 ms = 15 seconds.
            for (int i = 0; i < 300 && dialog.IsSending(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                dialog.OnTimer(CDlgSuggestion::SendTimer);
            }
            ended = !dialog.IsSending();
            return plat::ui::Dialog::IDCANCEL;
        }));
    view.Handle(33372);
    plat::ui::Dialog::SetModalRunner(previous);
    ASSERT_TRUE(ended);

    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("FtpRequireTls"), std::string::npos) << messages.Texts()[0];
    const std::string commands = ReadWhole(log);
    // AUTH in the log shows that the client reached the server and the log was read; without it
    // the missing commands below would prove nothing.
    EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
    for (const char* command : {"USER", "PASS", "STOR"})
        EXPECT_EQ(commands.find(command), std::string::npos) << command << " in " << commands;
    EXPECT_TRUE(fs::is_empty(ftpHome / "www/SuggestionErreur/Suggestion"));
    // The é travels as the single Latin-1 byte E9; UTF-8 would give %C3%A9.
    EXPECT_NE(ReadWhole(record / "1.body").find("Nom=Ren%E9"), std::string::npos);
}

} // namespace
