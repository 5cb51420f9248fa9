// The toolbars' logo search buttons open the logo library on the logo folder; sharing files the
// selection as a logo of the group "Test" and sends that group to the maker's (loopback) server;
// the partner toolbar's send button publishes the pattern folder there.

#include "app/AppTestFolder.h"
#include "elements/SElem.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/Dlglogosharing.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/MakerServers.h"
#include "settings/ProgramFolders.h"
#include "support/LoopbackServer.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using plat::ui::Dialog;

// Fires the toolbar commands on a view and checks what reaches the dialogs, the local logo folder
// and a loopback FTP server. Two temporary folders are kept apart: one is the user's logo folder,
// the other is the root the server writes into, so a file found in the second has been sent. Tests
// that send must call StartServer first, as it creates the remote folders and writes the
// connection settings to the application profile. Dialogs are answered by a modal runner that is
// emptied after each command.
class LogoToolbarCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditProgramFolders().LogoFolder = folder.Path().string();
    }
    // The maker's server on loopback, with the account and folders of the tests.
    void StartServer()
    {
        server = std::make_unique<LoopbackServer>(
            "loopback_ftp.py", std::vector<std::string>{home.Path().string(), "writer", "s123456", "60"});
        ASSERT_NE(server->Port(), 0);
        fs::create_directories(home.Path() / "patterns");
        fs::create_directories(home.Path() / "www" / "userlogo");
        plat::Profile& profile = plat::Profile::Application();
        ASSERT_TRUE(profile.WriteString("Internet", "FtpServer", "127.0.0.1"));
        // The port is known only once the server runs, so the profile is filled after the start.
        ASSERT_TRUE(profile.WriteInt("Internet", "FtpPort", server->Port()));
        ASSERT_TRUE(profile.WriteString("Internet", "FtpUser", "writer"));
        ASSERT_TRUE(profile.WriteString("Internet", "FtpPassword", "s123456"));
        // This remote path is the patterns directory created above under the server's root, where
        // the sending test looks for its files.
        ASSERT_TRUE(profile.WriteString("Internet", "PartnerFolder", "/patterns/"));
        ASSERT_TRUE(profile.WriteString("Internet", "SiteFolder", ""));
        ASSERT_TRUE(profile.WriteInt("Internet", "Timeout", 10));
        // The loopback server has no TLS: plain FTP is allowed here, its warning counted as shown.
        ASSERT_TRUE(profile.WriteInt("Internet", "FtpRequireTls", 0));
        // This flag is set apart from the profile, so TearDown sets it to true again for the tests
        // that follow.
        SetPlainFtpWarningDue(false);
    }
    std::vector<std::string> Shared() const
    {
        std::vector<std::string> names;
        // Throws if the directory is missing, so StartServer must have run. The order of entries
        // is unspecified, which does not matter while at most one file is expected.
        for (const auto& entry : fs::directory_iterator(home.Path() / "www" / "userlogo"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    void TearDown() override
    {
        Dialog::SetModalRunner({});
        SetPlainFtpWarningDue(true);
        ViewDocumentTest::TearDown();
    }

    AppTestFolder folder;
    AppTestFolder home;
    // Null in tests that need no server. Declared after `home`, so it is destroyed first and the
    // server goes before its root folder is removed.
    std::unique_ptr<LoopbackServer> server;
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
};

TEST_F(LogoToolbarCommands, BothSearchButtonsOpenTheLibraryOnTheLogoFolder)
{
    for (const int id : {33364, 33389}) {
        SCOPED_TRACE(id);
        std::vector<std::string> shown;
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>([&](CDlgNewLogo& library) {
            shown.push_back(library.collectionFolder);
            return int{Dialog::IDCANCEL};
        }));
        view.Handle(id);
        Dialog::SetModalRunner({});
        // Comparing the whole list checks both the folder and that the library opened exactly once
        // for each button.
        EXPECT_EQ(shown, std::vector<std::string>{folder.Path().string()});
    }
}

TEST_F(LogoToolbarCommands, SendingNewLogosPublishesThePatternFolder)
{
    StartServer();
    AppTestFolder::Write(folder.Path() / "Glazoro" / "TSPic1.pic", "pattern one");

    view.Handle(33394);
    // The file arrives directly in the remote folder, without its local Glazoro subfolder.
    EXPECT_EQ(AppTestFolder::Read(home.Path() / "patterns" / "TSPic1.pic"), "pattern one");
    // The test writes no such list itself, so the command has to produce it. Entries count from 0,
    // so the single pattern is L0.
    EXPECT_NE(AppTestFolder::Read(home.Path() / "patterns" / "ListLogo.ini").find("L0Name=TSPic1.pic"),
              std::string::npos);
}

TEST_F(LogoToolbarCommands, SharingFilesTheSelectionAndSendsTheGroupOnlyAfterOk)
{
    StartServer();
    plat::Profile& profile = plat::Profile::Application();
    ASSERT_TRUE(profile.WriteString("Settings", "Author", "Marie"));
    ASSERT_TRUE(profile.WriteString("Settings", "Email", "marie@atelier.example"));
    // The order matters: the remote folder and the profile are not reset between cases, so the
    // case that sends and changes the author has to come last.
    const struct {
        const char* name;
        bool selection;
        int answer;
        bool sent;
    } cases[] = {
        {"nothing selected", false, Dialog::IDOK, false},
        {"cancelled", true, Dialog::IDCANCEL, false},
        {"shared", true, Dialog::IDOK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        // Without a selection the page still holds the square added below, so the first case tests
        // a missing selection and not an empty page.
        if (c.selection) {
            Add(MakeRect(1000, 1000, 3000, 2000))->Select(true);
            doc.RecomputeSelectionKinds(doc.elements);
        }
        // An element that is not selected stays out of the shared logo.
        Add(MakeRect(5000, 5000, 6000, 6000));
        // Filled only when the dialog opens, so an empty list also shows that the command stopped
        // before asking.
        std::vector<std::string> prefilled;
        Dialog::SetModalRunner(Dialog::RunnerFor<Dlglogosharing>([&](Dlglogosharing& dialog) {
            prefilled = {dialog.GetDlgItemText(Dlglogosharing::IDC_AUTHOR),
                         dialog.GetDlgItemText(Dlglogosharing::IDC_EMAIL)};
            if (c.answer != Dialog::IDOK)
                return c.answer;
            // Differs from the author in the profile, so the checks can tell the typed name from
            // the prefilled one.
            dialog.SetDlgItemText(Dlglogosharing::IDC_AUTHOR, "Marie Roy");
            dialog.SetDlgItemText(Dlglogosharing::IDC_MESSAGE, "Sapin de Noel");
            dialog.SetDlgItemText(Dlglogosharing::IDC_KEYWORD2, "Sapin");
            // Pressing the button runs the dialog's own OK handling; returning IDOK alone would
            // skip it.
            dialog.ClickButton(Dialog::IDOK);
            return dialog.GetResult();
        }));
        view.Handle(33460);
        Dialog::SetModalRunner({});
        EXPECT_EQ(prefilled.empty(), !c.selection);
        if (c.selection) {
            EXPECT_EQ(prefilled, (std::vector<std::string>{"Marie", "marie@atelier.example"}));
        }
        const std::vector<std::string> shared = Shared();
        if (!c.sent) {
            EXPECT_TRUE(shared.empty());
            // Holds both when the dialog never opened and when it was cancelled: the stored author
            // changes only after OK.
            EXPECT_EQ(profile.GetString("Settings", "Author", ""), "Marie");
            continue;
        }
        // Must stop the test here, because the next lines read the first entry.
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_TRUE(shared[0].ends_with("Test.pic")) << shared[0];
        const std::string sent = AppTestFolder::Read(home.Path() / "www" / "userlogo" / shared[0]);
        // The uploaded file is the local group file byte for byte, so the text searches below hold
        // for both copies.
        EXPECT_EQ(sent, AppTestFolder::Read(folder.Path() / "Test.pic"));
        EXPECT_NE(sent.find("Marie Roy"), std::string::npos);
        EXPECT_NE(sent.find("Sapin de Noel"), std::string::npos);
        EXPECT_EQ(profile.GetString("Settings", "Author", ""), "Marie Roy");
    }
}

} // namespace
