// The main window as a user meets it: the recent files from one run to the next, the window
// titles after a save, the tip of the day, the document windows of the Window menu, the colour
// windows and the memory report of the main frame, Qt's dialogs in French and the version block
// of the built files. Each through the command router, on the program folder that start-up
// fills from data/.

#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "app/CVersionInfo.h"
#include "app/CommandTable.h"
#include "app/CrashRescue.h"
#include "app/MemoryStatus.h"
#include "app/OuvertureLogiciel.h"
#include "app/QtTranslations.h"
#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSeeCmyk.h"
#include "colours/window/CSetupPenBrush.h"
#include "colours/window/CTipDlg.h"
#include "colours/window/SSeeDataDlg.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SToolSel.h"
#include "tools/ToolList.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include "AppTestFolder.h"
#include "support/ScriptedFileDialog.h"
#include "support/StartedProgram.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using plat::ui::Answer;
using plat::ui::Dialog;

// Answers every modal dialog: the start dialog and the tip through the given functions,
// anything else (the splash, the new page dialog) with Cancel; counts the tips shown.
class DialogScript {
public:
    DialogScript()
    {
        previous_ = Dialog::SetModalRunner([this](Dialog& dialog) {
            if (auto* start = dynamic_cast<OuvertureLogiciel*>(&dialog))
                return onStart ? onStart(*start) : Dialog::IDCANCEL;
            if (auto* tip = dynamic_cast<CTipDlg*>(&dialog)) {
                tips.push_back(tip->tip);
                return onTip ? onTip(*tip) : Dialog::IDCANCEL;
            }
            return Dialog::IDCANCEL;
        });
    }
    ~DialogScript() { Dialog::SetModalRunner(previous_); }

    std::function<int(OuvertureLogiciel&)> onStart;
    std::function<int(CTipDlg&)> onTip;
    std::vector<std::string> tips;

private:
    Dialog::ModalRunner previous_;
};

// The program started on an empty profile, ended at the end of the test.
class StartedProgram : public StartedProgramFixture {
protected:
    CMainFrame& Frame() { return *app.MainFrame(); }
    QMenu* Menu(const std::string& title)
    {
        for (QAction* action : Frame().menuBar()->actions())
            if (action->menu() && action->menu()->title().toStdString() == title)
                return action->menu();
        return nullptr;
    }
    // The menu's items as the user sees them when it opens.
    std::vector<std::string> Open(QMenu* menu)
    {
        emit menu->aboutToShow();
        std::vector<std::string> texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                texts.push_back(action->text().toStdString());
        return texts;
    }

    DialogScript dialogs;
    AppTestFolder files;
};

TEST_F(StartedProgram, ASavedFileIsOfferedAfterQuittingAndStartingAgain)
{
    QMenu* fileMenu = Menu("&Fichier");
    ASSERT_NE(fileMenu, nullptr);
    // Before anything is saved the list holds one greyed item.
    const std::vector<std::string> before = Open(fileMenu);
    EXPECT_EQ(std::count(before.begin(), before.end(), "Fichier récent"), 1);
    EXPECT_FALSE(Frame().Action(57616)->isEnabled());

    SDoc* doc = app.NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Calquerix - [Calqux1]");
    const std::string first = files / "enseigne.cqx";
    const std::string second = files / "vitrine.cqx";
    {
        // An empty page: the program asks whether to save it anyway.
        plat::ui::ScriptedResponder messages({Answer::Yes, Answer::Yes});
        ScriptedFileDialog dialog(first);
        ASSERT_TRUE(app.router.Execute(57604)); // Enregistrer sous
        ASSERT_TRUE(std::filesystem::exists(first));
    }
    EXPECT_EQ(Frame().ActiveChild()->windowTitle().toStdString(), "enseigne.cqx");
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Calquerix - [enseigne.cqx]");
    {
        plat::ui::ScriptedResponder messages({Answer::Yes, Answer::Yes});
        ScriptedFileDialog dialog(second);
        ASSERT_TRUE(app.router.Execute(57604));
    }
    EXPECT_EQ(Frame().ActiveChild()->windowTitle().toStdString(), "vitrine.cqx");
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Calquerix - [vitrine.cqx]");
    // A plain save keeps the name and the list's order.
    {
        plat::ui::ScriptedResponder messages({Answer::Yes, Answer::Yes});
        ASSERT_TRUE(app.router.Execute(57603));
    }
    EXPECT_EQ(CCalquerixApp::RecentFiles(), (std::vector<std::string>{second, first}));
    const std::vector<std::string> items = Open(fileMenu);
    EXPECT_NE(std::find(items.begin(), items.end(), "&1 " + second), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "&2 " + first), items.end());
    EXPECT_TRUE(Frame().Action(57617)->isVisible());
    EXPECT_FALSE(Frame().Action(57618)->isVisible());

    // Quit, then start again: the start dialog lists both, newest first, and opens the one
    // chosen.
    Quit();
    EXPECT_EQ(plat::Profile::Application().GetString("Recent File List", "File1"), second);
    std::vector<std::string> offered;
    dialogs.onStart = [&offered](OuvertureLogiciel& start) {
        offered = start.recentFiles;
        start.OnRecentFile(1);
        return start.GetResult() == 0 ? Dialog::IDOK : start.GetResult();
    };
    Start();
    EXPECT_EQ(offered, (std::vector<std::string>{second, first}));
    ASSERT_EQ(app.DocumentCount(), 1u);
    EXPECT_EQ(app.Document(0)->GetPathName(), first);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Calquerix - [enseigne.cqx]");

    // The File menu's second entry opens the other one.
    ASSERT_TRUE(app.router.Execute(57617));
    ASSERT_EQ(app.DocumentCount(), 2u);
    EXPECT_EQ(app.Document(1)->GetPathName(), second);
}

// A closed square that counts its paints.
class CountedSquare : public EPath {
public:
    CountedSquare(int32_t left, int32_t bottom, int32_t side)
    {
        SetPolyData({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo},
                    {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side},
                     {left, bottom}});
        m_closed = 1;
        Recalc(0);
    }
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override
    {
        ++draws;
        EPath::Draw(view, dc, clip, rasterOp);
    }
    int draws = 0;
};

// A document opened through the Open command is painted once when its window first shows,
// however its window settles about it.
TEST_F(StartedProgram, AnOpenedDocumentIsPaintedOnceWhenItsWindowFirstShows)
{
    const std::string path = files / "page.cqx";
    {
        SDoc saved;
        for (int i = 0; i < 50; ++i)
            saved.AddElement(std::make_unique<CountedSquare>(1000 + i * 3000, 1000, 2000), false);
        ASSERT_TRUE(saved.OnSaveDocument(path));
    }
    Frame().show();
    {
        ScriptedFileDialog dialog(path);
        ASSERT_TRUE(app.router.Execute(57601)); // Ouvrir
    }
    ASSERT_EQ(app.DocumentCount(), 1u);
    SDoc* doc = app.Document(0);
    // A square of the page's left, to count the paints by.
    auto square = std::make_unique<CountedSquare>(500, 500, 2000);
    CountedSquare* counted = square.get();
    doc->AddElement(std::move(square), false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(counted->draws, 1);
}

TEST_F(StartedProgram, TheWindowMenuListsTheDocumentsAndSwitchesBetweenThem)
{
    QMenu* windowMenu = Menu("Fe&nêtre");
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_EQ(Open(windowMenu), (std::vector<std::string>{"Fermer tout"}));

    SDoc* first = app.NewDocument();
    SDoc* second = app.NewDocument();
    EXPECT_EQ(Open(windowMenu), (std::vector<std::string>{"Fermer tout", "&1 Calqux1", "&2 Calqux2"}));
    EXPECT_FALSE(Frame().Action(65280)->isChecked());
    EXPECT_TRUE(Frame().Action(65281)->isChecked());
    EXPECT_EQ(GetActiveView()->GetDocument(), second);

    // Choosing the first activates it, and the commands go to its view.
    ASSERT_TRUE(app.router.Execute(65280));
    EXPECT_EQ(GetActiveView()->GetDocument(), first);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "Calquerix - [Calqux1]");
    Open(windowMenu);
    EXPECT_TRUE(Frame().Action(65280)->isChecked());
    EXPECT_FALSE(Frame().Action(65281)->isChecked());

    // Ctrl+F6 and Ctrl+Tab: the next document, then round to the first.
    const QList<QKeySequence> keys = Frame().Action(61504)->shortcuts();
    EXPECT_TRUE(keys.contains(QKeySequence("Ctrl+F6")));
    EXPECT_TRUE(keys.contains(QKeySequence("Ctrl+Tab")));
    ASSERT_TRUE(app.router.Execute(61504));
    EXPECT_EQ(GetActiveView()->GetDocument(), second);
    ASSERT_TRUE(app.router.Execute(61504));
    EXPECT_EQ(GetActiveView()->GetDocument(), first);

    // The active document fills the area; a restored window keeps a size to work in, not a bare
    // title bar.
    ASSERT_NE(Frame().ActiveChild(), nullptr);
    EXPECT_TRUE(Frame().ActiveChild()->isMaximized());
    for (QMdiSubWindow* window : Frame().DocumentWindows()) {
        window->showNormal();
        EXPECT_GE(window->width(), 640);
        EXPECT_GE(window->height(), 480);
    }

    // One document left: nothing to go to.
    first->SetModified(false);
    app.CloseAllDocuments();
    app.NewDocument();
    EXPECT_FALSE(app.router.Update(61504).enabled);
    EXPECT_EQ(Open(windowMenu), (std::vector<std::string>{"Fermer tout", "&1 Calqux1"}));
}

// A recent file that has become a pipe (a document's name, or a picture's) is refused at once
// with the reason: neither the opening nor the import waits for a writer.
TEST_F(StartedProgram, ARecentFileThatIsAPipeIsRefusedAtOnce)
{
    ASSERT_NE(app.NewDocument(), nullptr);
    const std::size_t documents = app.DocumentCount();
    for (const char* name : {"tube.cqx", "photo.png"}) {
        SCOPED_TRACE(name);
        const std::string pipe = files / name;
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        CCalquerixApp::AddToRecentFileList(pipe);
        plat::ui::ScriptedResponder messages;
        ASSERT_TRUE(app.router.Execute(cmd::RecentFile1));
        EXPECT_EQ(app.DocumentCount(), documents);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts().front().find(name), std::string::npos) << messages.Texts().front();
        EXPECT_NE(messages.Texts().front().find("tube nommé"), std::string::npos) << messages.Texts().front();
        EXPECT_TRUE(app.Document(0)->elements.empty());
        std::filesystem::remove(pipe);
    }
}

TEST_F(StartedProgram, SelectByColourSitsInTheSelectionMenuAndTurnsTheModeOn)
{
    app.NewDocument();
    QMenu* tools = Menu("&Outils");
    ASSERT_NE(tools, nullptr);
    QMenu* selection = nullptr;
    for (QAction* action : tools->actions())
        if (action->menu() && action->menu()->title().toStdString() == "Selection")
            selection = action->menu();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->actions().contains(Frame().Action(33408)));
    auto* tool = ToolList::FindAs<SToolSel>(1);
    ASSERT_NE(tool, nullptr);
    tool->SetSelectByColor(false);
    ASSERT_TRUE(app.router.Execute(33408));
    EXPECT_EQ(CurrentToolId, 1);
    EXPECT_EQ(tool->SelectByColour, 1);
    tool->SetSelectByColor(false);

    // The sponsors' page has its button on the logo bar.
    QToolBar* logoBar = Frame().ControlBar(3087);
    ASSERT_NE(logoBar, nullptr);
    EXPECT_TRUE(logoBar->actions().contains(Frame().Action(33283)));
}

// Whether the menu, or a submenu of it, holds the action.
bool HoldsAction(const QMenu* menu, const QAction* wanted)
{
    for (QAction* action : menu->actions())
        if (action == wanted || (action->menu() && HoldsAction(action->menu(), wanted)))
            return true;
    return false;
}

TEST_F(StartedProgram, TheEditMenuDropsItsAlwaysGreyedEstimatesSubmenuAtTheFirstMenuShown)
{
    app.NewDocument();
    QMenu* edit = Menu("&Édition");
    QMenu* file = Menu("&Fichier");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(file, nullptr);
    const auto submenuTitles = [edit] {
        std::vector<std::string> titles;
        for (QAction* action : edit->actions())
            if (action->menu())
                titles.push_back(action->menu()->title().toStdString());
        return titles;
    };
    const std::vector<std::string> built = submenuTitles();
    ASSERT_NE(std::find(built.begin(), built.end(), "Évaluation"), built.end());
    const QList<QAction*> before = edit->actions();
    EXPECT_EQ(Frame().menuTrimmed, 0);

    // The first menu the user opens, whichever it is, trims the Édition menu.
    Open(file);
    EXPECT_EQ(Frame().menuTrimmed, 1);
    const std::vector<std::string> trimmed = submenuTitles();
    EXPECT_EQ(std::find(trimmed.begin(), trimmed.end(), "Évaluation"), trimmed.end());
    for (int id : {33333, 33334, 33335}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(app.router.Update(id).enabled);
        for (QAction* top : Frame().menuBar()->actions())
            if (top->menu()) {
                EXPECT_FALSE(HoldsAction(top->menu(), Frame().Action(id)));
            }
    }
    // Only the submenu left, and a separator just before it with it; the rest stays in order.
    QList<QAction*> expected;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool estimates = before[i]->menu() && before[i]->menu()->title() == "Évaluation";
        const bool separatorBefore = i + 1 < before.size() && before[i]->isSeparator() &&
                                     before[i + 1]->menu() && before[i + 1]->menu()->title() == "Évaluation";
        if (!estimates && !separatorBefore)
            expected.push_back(before[i]);
    }
    EXPECT_EQ(edit->actions(), expected);
    QMenu* help = Menu("&Aide");
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(HoldsAction(help, Frame().Action(33283)));

    // Once only: the menus opened afterwards keep every item.
    Open(edit);
    Open(help);
    EXPECT_EQ(edit->actions(), expected);
}

// The colouring tool's button: the first press chooses the tool, a second press brings back
// the colour toolbar that the user had hidden meanwhile.
TEST_F(StartedProgram, ASecondPressOfTheColouringButtonBringsBackTheColourToolbar)
{
    app.NewDocument();
    ASSERT_NE(Frame().ControlBar(2330), nullptr);
    Frame().ShowControlBar(2330, false);
    ASSERT_TRUE(app.router.Execute(33172));
    EXPECT_EQ(CurrentToolId, 20);
    EXPECT_FALSE(Frame().IsControlBarShown(2330)) << "the first press only chooses the tool";
    ASSERT_TRUE(app.router.Execute(33172));
    EXPECT_EQ(CurrentToolId, 20);
    EXPECT_TRUE(Frame().IsControlBarShown(2330));
    ASSERT_TRUE(app.router.Execute(33172));
    EXPECT_TRUE(Frame().IsControlBarShown(2330));
    EXPECT_EQ(CurrentToolId, 20);
    ASSERT_TRUE(app.router.Execute(33089));
}

// ---- tip of the day -----------------------------------------------------------------------

std::vector<std::string> ShippedTips()
{
    const std::string text =
        AppTestFolder::Read(std::filesystem::path(CALQUERIX_SOURCE_DIR) / "data" / "tips.txt");
    std::vector<std::string> tips;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != ';' && line[0] != ' ' && line[0] != '\t' && line[0] != '\r')
            tips.push_back(plat::text::Cp1252ToUtf8(line));
    return tips;
}

TEST_F(StartedProgram, TheTipCommandShowsTheShippedTipsInTurn)
{
    const std::vector<std::string> shipped = ShippedTips();
    ASSERT_GE(shipped.size(), 10u);
    // The first start showed the first tip and closed with Escape.
    ASSERT_EQ(dialogs.tips.size(), 1u);
    EXPECT_EQ(dialogs.tips[0], shipped[0]);

    EXPECT_TRUE(app.router.Update(2020).enabled);
    dialogs.onTip = [](CTipDlg& tip) {
        tip.OnNextTip();
        return Dialog::IDCANCEL;
    };
    ASSERT_TRUE(app.router.Execute(2020));
    ASSERT_TRUE(app.router.Execute(2020));
    ASSERT_EQ(dialogs.tips.size(), 3u);
    // Each showing starts after the last tip seen.
    EXPECT_EQ(dialogs.tips[1], shipped[1]);
    EXPECT_EQ(dialogs.tips[2], shipped[3]);
}

TEST_F(StartedProgram, TheShowAtStartUpBoxDecidesWhetherTheNextStartShowsATip)
{
    ASSERT_EQ(dialogs.tips.size(), 1u);
    // Unchecked and closed with "Fermer": the next start shows no tip.
    dialogs.onTip = [](CTipDlg& tip) {
        tip.CheckDlgButton(CTipDlg::IDC_STARTUP, false);
        tip.OnOK();
        return tip.GetResult();
    };
    ASSERT_TRUE(app.router.Execute(2020));
    EXPECT_EQ(plat::Profile::Application().GetInt("Tip", "StartUp", -1), 1);
    Quit();
    dialogs.onTip = nullptr;
    Start();
    EXPECT_EQ(dialogs.tips.size(), 2u);
    // Checked again: shown at the start after.
    dialogs.onTip = [](CTipDlg& tip) {
        tip.CheckDlgButton(CTipDlg::IDC_STARTUP, true);
        tip.OnOK();
        return tip.GetResult();
    };
    ASSERT_TRUE(app.router.Execute(2020));
    EXPECT_EQ(plat::Profile::Application().GetInt("Tip", "StartUp", -1), 0);
    Quit();
    dialogs.onTip = nullptr;
    Start();
    EXPECT_EQ(dialogs.tips.size(), 4u);
}

// The texts between « and » of a tip name a command by its menu text or a menu by its title.
void CollectNames(const std::vector<plat::ui::MenuItem>& items, std::set<std::string>& names)
{
    for (const plat::ui::MenuItem& item : items) {
        std::string text = item.text;
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        if (!text.empty())
            names.insert(text.substr(0, text.find('\t')));
        CollectNames(item.items, names);
    }
}

TEST(ShippedTips, EveryQuotedNameIsACommandOrAMenuOfTheProgram)
{
    std::set<std::string> names;
    for (const plat::ui::CommandInfo& command : ProgramCommands()) {
        std::string label = command.label;
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        names.insert(label.substr(0, label.find('\t')));
    }
    CollectNames(ProgramMenus(), names);
    names.insert("Affichage"); // the view's "Visualiser" menu shows under this title

    int quoted = 0;
    for (const std::string& tip : ShippedTips()) {
        EXPECT_LE(tip.size() + 2, static_cast<std::size_t>(CTipDlg::LineBufferSize)) << tip;
        for (std::size_t open = tip.find("«"); open != std::string::npos; open = tip.find("«", open + 1)) {
            const std::size_t close = tip.find("»", open);
            ASSERT_NE(close, std::string::npos) << tip;
            const std::string name = tip.substr(open + 2, close - open - 2);
            EXPECT_TRUE(names.count(name)) << "no command or menu \"" << name << "\" in: " << tip;
            ++quoted;
        }
    }
    EXPECT_GT(quoted, 20);
}

// ---- colour windows and the memory report --------------------------------------------------

TEST_F(StartedProgram, TheColourWindowsOpenFromTheViewMenu)
{
    QMenu* view = Menu("&Affichage");
    ASSERT_NE(view, nullptr);
    for (int id : {33047, 33288, 33095, 33144})
        EXPECT_TRUE(view->actions().contains(Frame().Action(id))) << id;
    plat::Profile& profile = plat::Profile::Application();

    // The palette: a second command closes it and the profile follows.
    ASSERT_EQ(ColorPanel, nullptr);
    ASSERT_TRUE(app.router.Execute(33047));
    ASSERT_NE(ColorPanel, nullptr);
    EXPECT_TRUE(ColorPanel->HasWindow());
    EXPECT_EQ(profile.GetInt("Preference", "ShowColorPalette", -1), 1);
    EXPECT_EQ(app.router.Update(33047).checked, 1);
    ASSERT_TRUE(app.router.Execute(33047));
    EXPECT_EQ(ColorPanel, nullptr);
    EXPECT_EQ(profile.GetInt("Preference", "ShowColorPalette", -1), 0);
    EXPECT_EQ(app.router.Update(33047).checked, 0);

    // The pen and brush window and the colour read-out: a second command opens no other.
    ASSERT_TRUE(app.router.Execute(33288));
    CSetupPenBrush* penBrush = PenBrushWindow;
    ASSERT_NE(penBrush, nullptr);
    EXPECT_EQ(profile.GetInt("Preference", "ShowPenBrush", -1), 1);
    ASSERT_TRUE(app.router.Execute(33288));
    EXPECT_EQ(PenBrushWindow, penBrush);
    EXPECT_EQ(app.router.Update(33288).checked, 1);
    ASSERT_TRUE(app.router.Execute(33095));
    CSeeCmyk* readout = ColourCodeWindow;
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->HasWindow());
    ASSERT_TRUE(app.router.Execute(33095));
    EXPECT_EQ(ColourCodeWindow, readout);

    // Closing the read-out by its close box: the next command makes a new one.
    readout->OnCancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(ColourCodeWindow, nullptr);

    // Quitting closes the windows without changing what the profile says of them.
    Quit();
    EXPECT_EQ(PenBrushWindow, nullptr);
    EXPECT_EQ(profile.GetInt("Preference", "ShowPenBrush", -1), 1);
}

TEST_F(StartedProgram, TheMemoryReportListsItsEightLinesInTheDataList)
{
    std::vector<std::string> shown;
    const auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<SSeeDataDlg>([&shown](SSeeDataDlg& list) {
        // The lines go into the list at its first paint.
        shown = list.PendingLines();
        if (auto* lines = list.Item<QListWidget>(SSeeDataDlg::IDC_LIST))
            for (int i = 0; i < lines->count(); ++i)
                shown.push_back(lines->item(i)->text().toStdString());
        return Dialog::IDOK;
    }));
    const bool ran = app.router.Execute(33144);
    Dialog::SetModalRunner(previous);
    ASSERT_TRUE(ran);
    ASSERT_EQ(shown.size(), 8u);
    const char* const labels[] = {
        "MÉMOIRE RAM DISPONIBLE ------------------------->",
        "TAILLE DE LA MÉMOIRE PAGINÉE ---------------> ",
        "MÉMOIRE PAGINÉE LIBRE ----------------------------> ",
        "TAILLE DE L'ADRESSE MÉMOIRE ----------------> ",
        "ADRESSE DE L'ESPACE MÉMOIRE LIBRE ---> ",
        "MÉMOIRE RAM UTILISÉE ------------------------------> ",
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].rfind(labels[i], 0), 0u)
            << shown[static_cast<std::size_t>(i)];
    EXPECT_EQ(shown[5].back(), '%');
    EXPECT_EQ(shown[6], "");
    EXPECT_EQ(shown[7].rfind("CALQUERIX ---------------------------> ", 0), 0u);
    EXPECT_EQ(shown[7].substr(shown[7].size() - 3), " Ko");
}

TEST(MemoryReport, ReadsTheSystemStatusAndGroupsTheDigits)
{
    const std::string meminfo = "MemTotal:       16000000 kB\n"
                                "MemFree:         1000000 kB\n"
                                "MemAvailable:    4000000 kB\n"
                                "SwapTotal:       2097152 kB\n"
                                "SwapFree:        1048576 kB\n";
    const MemoryStatus status = ParseMemoryStatus(meminfo, "Name:\tcalquerix\nVmSize:\t  1048576 kB\n");
    EXPECT_EQ(status.availablePhysical, 4000000ull * 1024);
    EXPECT_EQ(status.totalPageFile, 2097152ull * 1024);
    EXPECT_EQ(status.availablePageFile, 1048576ull * 1024);
    EXPECT_EQ(status.totalVirtual, 1ull << 47);
    EXPECT_EQ(status.availableVirtual, (1ull << 47) - 1073741824ull);
    EXPECT_EQ(status.memoryLoad, 75u);
    const std::vector<std::string> lines = CMainFrame::MemoryReportLines(status, "");
    ASSERT_EQ(lines.size(), 7u); // no program file: no last line
    EXPECT_EQ(lines[0], "MÉMOIRE RAM DISPONIBLE ------------------------->4 096 000 000");
    EXPECT_EQ(lines[1], "TAILLE DE LA MÉMOIRE PAGINÉE ---------------> 2 147 483 648");
    EXPECT_EQ(lines[5], "MÉMOIRE RAM UTILISÉE ------------------------------> 75%");

    // An old kernel without MemAvailable, and damaged or missing lines.
    EXPECT_EQ(ParseMemoryStatus("MemTotal: 100 kB\nMemFree: 25 kB\n", "").availablePhysical, 25ull * 1024);
    const MemoryStatus damaged =
        ParseMemoryStatus("MemTotal: lots\nSwapTotal: -\nMemAvailable: 99999999999999999999 kB\n", "");
    EXPECT_EQ(damaged.availablePhysical, 0u);
    EXPECT_EQ(damaged.totalPageFile, 0u);
    EXPECT_EQ(damaged.memoryLoad, 0u);
    EXPECT_EQ(ParseMemoryStatus("", "").availableVirtual, 1ull << 47);
}

// ---- Qt's dialogs, version block ---------------------------------------------------------

TEST(QtDialogs, SpeakFrench)
{
    ASSERT_TRUE(InstallQtTranslations())
        << "qt6-translations-l10n puts qtbase_fr.qm in " << QtTranslationsFolder();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Annuler");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(), "&Nom de fichier :");
}

std::string Dotted(const uint16_t version[4])
{
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) +
           "." + std::to_string(version[3]);
}

// The project's version, as the block holds it: four numbers, missing ones 0.
std::string ProjectVersion()
{
    std::string version = CALQUERIX_PROJECT_VERSION;
    while (std::count(version.begin(), version.end(), '.') < 3)
        version += ".0";
    return version;
}

TEST(VersionBlock, TheBuiltProgramCarriesTheProjectVersion)
{
    CVersionInfo info(CALQUERIX_PROGRAM_FILE);
    ASSERT_EQ(info.Load(), 1);
    uint16_t version[4] = {};
    info.GetFileVersion(version);
    EXPECT_EQ(Dotted(version), ProjectVersion());
    info.GetProductVersion(version);
    EXPECT_EQ(Dotted(version), ProjectVersion());
    char text[CVersionInfo::kTextSize];
    info.GetProductName(text, sizeof(text));
    EXPECT_STREQ(text, "Calquerix");
    info.GetCompanyName(text, sizeof(text));
    EXPECT_STREQ(text, "Atelier Calquerix");
    info.GetFileDescription(text, sizeof(text));
    EXPECT_STREQ(text, "Calquerix : lettrage, enseignes et découpe");
    EXPECT_EQ(info.FileType(), 1u);

    // The crash report's modules: the cutter library this process has loaded carries its own.
    bool found = false;
    for (const auto& module : ProgramModuleVersions())
        if (std::filesystem::path(module.path).filename().string().rfind("libcutlink", 0) == 0) {
            found = true;
            EXPECT_EQ(module.product, "Calquerix");
            EXPECT_EQ(module.description, "Calquerix : liaison avec les découpeurs");
            EXPECT_EQ(module.fileVersion, ProjectVersion());
        }
    EXPECT_TRUE(found);
}

} // namespace
