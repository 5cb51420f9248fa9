// The application shell: start-up on an empty profile, file routing, closing documents, the
// start dialog's answers, the rulers' tick plan and the memory report's numbers.

#include "app/CAboutDlg.h"
#include "app/CAfficheContrat.h"
#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CNouvelleJob.h"
#include "app/CommandTable.h"
#include "app/OuvertureLogiciel.h"
#include "app/SplashAnimation.h"
#include "app/StartPicture.h"
#include "document/SDoc.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include "support/BrowserProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs one whole session in order on the shared application object: empty profile, start,
// documents opened and closed, main window closed, exit. Each step starts from the state the one
// before it left, so the order matters.
TEST(AppShell, StartOnAnEmptyProfileGivesTheDocumentedDefaults)
{
    plat::Profile& profile = plat::Profile::Application();
    // Must come before InitInstance: with no key stored, the values checked below can come from
    // nothing but the program's defaults.
    profile.DeleteAll();
    CCalquerixApp& app = TheApp();
    // Without a screen the start dialog answers Cancel: the frame opens without a document.
    ASSERT_TRUE(app.InitInstance({"calquerix"}));
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_EQ(app.DocumentCount(), 0u);
    EXPECT_EQ(CurrentProgramFolders().ProgramFolder, DefaultProgramFolder());
    // The section was emptied above, so finding the folder here shows that start-up wrote it back
    // to the profile.
    EXPECT_EQ(profile.GetString("Settings", "DirEXE"), CurrentProgramFolders().ProgramFolder);
    EXPECT_EQ(CurrentProgramFolders().DocumentFolder, CurrentProgramFolders().ProgramFolder + "/Calquerix");
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 1);
    EXPECT_EQ(CurrentSettings().displayPrecision, 3);
    EXPECT_EQ(CurrentSettings().undoLevels, 40);
    EXPECT_DOUBLE_EQ(CurrentSettings().gridStep, 1.0);
    EXPECT_EQ(CurrentSettings().snapMode, 1);
    EXPECT_EQ(CurrentSettings().snapGrid, 0);
    EXPECT_EQ(CurrentSettings().currentPenWidth, 30);
    EXPECT_EQ(CurrentSettings().bitmapUndoImages, 1);
    EXPECT_EQ(app.firstRun, 1);
    // FirstTime reads 1 during the first session and 0 once ExitInstance has run, as checked at
    // the end. The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(profile.GetInt("Settings", "FirstTime", -1), 1);
    // The first-run toolbar layout.
    EXPECT_TRUE(app.MainFrame()->IsControlBarShown(59392));
    EXPECT_TRUE(app.MainFrame()->IsControlBarShown(3027));
    EXPECT_FALSE(app.MainFrame()->IsControlBarShown(2940));

    // A new document gets a window with its view; "Fermer tout" asks before dropping changes.
    SDoc* first = app.NewDocument();
    SDoc* second = app.NewDocument();
    ASSERT_EQ(app.DocumentCount(), 2u);
    // Both documents are marked as changed so that each of them has a reason to ask.
    first->SetModified(true);
    second->SetModified(true);
    {
        // One text for two changed documents: the Cancel given for the first ends the whole
        // command, so the second is not asked about and both stay open. The block gives each step
        // its own responder, and with it a fresh list of texts.
        plat::ui::ScriptedResponder responder({plat::ui::Answer::Cancel});
        app.OnCloseAll();
        EXPECT_EQ(responder.Texts().size(), 1u);
    }
    EXPECT_EQ(app.DocumentCount(), 2u);
    {
        // Answering No drops the changes and goes on to the next document, so this time both
        // questions are asked.
        plat::ui::ScriptedResponder responder({plat::ui::Answer::No, plat::ui::Answer::No});
        app.OnCloseAll();
        EXPECT_EQ(responder.Texts().size(), 2u);
    }
    EXPECT_EQ(app.DocumentCount(), 0u);

    // The main frame's close asks first; a Cancel keeps the clock running.
    SDoc* third = app.NewDocument();
    third->SetModified(true);
    {
        plat::ui::ScriptedResponder responder({plat::ui::Answer::Cancel});
        EXPECT_FALSE(app.MainFrame()->OnClose());
    }
    EXPECT_EQ(app.DocumentCount(), 1u);
    // With the flag cleared there is nothing to ask, which matters here because no scripted answer
    // is waiting any more.
    third->SetModified(false);
    EXPECT_TRUE(app.MainFrame()->OnClose());
    app.CloseAllDocuments();

    // Exit writes the settings back. The profile began empty, so the 40 read below is the default
    // number of undo levels seen after start-up, now stored.
    app.ExitInstance();
    EXPECT_EQ(profile.GetInt("Settings", "FirstTime", -1), 0);
    EXPECT_EQ(profile.GetInt("Preference", "Undo", -1), 40);
}

TEST(AppShell, FilesAreRoutedByTheirExtension)
{
    struct Case {
        const char* path;
        bool document;
    };
    // The extension alone decides, in either case. The folder CQXWORK and the name Ozuna contain
    // the letters of a document extension without being one, and a file called just "cqx" has no
    // extension at all.
    const Case cases[] = {
        {"/home/a/logo.cqx", true},   {"/home/a/LOGO.CQX", true},
        {"/home/a/old.ozu", true},    {"/home/CQXWORK/logo.dxf", false},
        {"/home/a/Ozuna.dxf", false}, {"/home/a/logo.dxf", false},
        {"/home/a/cqx", false},       {"/home/a/picture.bmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalquerixApp::IsDocumentPath(c.path), c.document) << c.path;
}

TEST(AppShell, AFileToImportWithoutADocumentWindowDoesNothing)
{
    // The active view is program-wide, so one set by an earlier test has to be cleared first.
    SetActiveView(nullptr);
    // No answers are scripted: the responder is there to record, and its empty list shows that the
    // import was dropped without a message.
    plat::ui::ScriptedResponder responder;
    EXPECT_EQ(TheApp().OpenDocumentFile("/tmp/CQXWORK/logo.dxf"), nullptr);
    EXPECT_TRUE(responder.Texts().empty());
}

TEST(AppShell, StartDialogEnterDoesWhatTheHighlightedHotSpotSays)
{
    // The dialog is not run modally; the test calls its handlers directly. The answer starts at 1,
    // pointing at the open place makes it 2, and OnOK closes with whatever was highlighted last.
    OuvertureLogiciel dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.answer, 1);
    dialog.OnHover(OuvertureLogiciel::IDC_OPEN);
    EXPECT_EQ(dialog.GetDlgItemText(OuvertureLogiciel::IDC_HOVER), "Ouvrir un document existant\nOuvrir");
    dialog.OnOK(); // Enter
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
    EXPECT_EQ(dialog.answer, 2);
}

TEST(AppShell, StartDialogTrainingLinkIsAFixedHttpsAddressAndKeepsTheAnswer)
{
    OuvertureLogiciel dialog;
    dialog.OnInitDialog();
    dialog.OnHover(OuvertureLogiciel::IDC_OPEN);
    // Hovering over the open place first gives an answer other than the initial 1, so the check
    // below can tell "kept" from "reset".
    dialog.OnHover(OuvertureLogiciel::IDC_TRAINING);
    EXPECT_EQ(dialog.GetDlgItemText(OuvertureLogiciel::IDC_HOVER), "Accéder à la formation sur internet");
    EXPECT_EQ(dialog.answer, 2); // pointing at the training changes nothing
    const std::string address = OuvertureLogiciel::TrainingAddress();
    // rfind with position 0 can match at the very start and nowhere else, which makes it a prefix
    // test.
    EXPECT_EQ(address.rfind("https://", 0), 0u);
    EXPECT_NE(address.find("viewforum.php?f=3"), std::string::npos);
    EXPECT_EQ(address.find("sid"), std::string::npos); // no session key
}

TEST(AppShell, StartDialogPutsTheDocumentFolderBeforeARootedRecentFile)
{
    // Written before OnInitDialog, which fills recentFiles from this section. The path starts with
    // one backslash and has no drive, which is what makes it rooted.
    plat::Profile::Application().WriteString("Recent File List", "File1", "\\Clients\\logo.cqx");
    OuvertureLogiciel dialog;
    dialog.documentFolder = "/data/Calquerix";
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.recentFiles.size(), 1u);
    dialog.OnRecentFile(0);
    EXPECT_EQ(dialog.answer, 3);
    // The folder is put in front as it stands: no separator is added and the backslashes are not
    // converted.
    EXPECT_EQ(dialog.chosenFile, "/data/Calquerix\\Clients\\logo.cqx");
    // The profile is shared between tests, and a leftover entry would upset those that count
    // recent files.
    plat::Profile::Application().DeleteSection("Recent File List");
}

TEST(AppShell, RecentFileListKeepsFiveNewestFirstEachOnce)
{
    plat::Profile& profile = plat::Profile::Application();
    profile.DeleteSection("Recent File List");
    // After the first six files the list is f, e, d, c, b, with a pushed out. Adding c again moves
    // it to the front instead of listing it twice, which gives c, f, e, d, b and loses no other
    // entry.
    for (const char* file : {"/a.cqx", "/b.cqx", "/c.cqx", "/d.cqx", "/e.cqx", "/f.cqx", "/c.cqx"})
        CCalquerixApp::AddToRecentFileList(file);
    const std::vector<std::string> expected = {"/c.cqx", "/f.cqx", "/e.cqx", "/d.cqx", "/b.cqx"};
    // The profile keys count from 1, the vector from 0.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(profile.GetString("Recent File List", "File" + std::to_string(n)), expected[n - 1]) << n;
    EXPECT_EQ(profile.GetString("Recent File List", "File6"), "");
    profile.DeleteSection("Recent File List");
}

TEST(AppShell, RulerStepsAndLabelDecimals)
{
    struct Case {
        int unit;
        double scale;
        double step;
        int decimals;
    };
    // The scale is in document units per pixel, with 10000 units to the inch. In centimetres at
    // scale 400, 1 cm (3937 units) would be under 10 pixels wide, so the step grows to 10 cm,
    // about 98 pixels.
    const Case cases[] = {
        {1, 100.0, 10000.0, 0},         // 1 inch = 100 pixels: inch ticks
        {1, 10.0, 1000.0, 1},           // zoomed in ten times: tenths of an inch
        {0, 100.0, 10000.0 / 2.54, 1},  // cm: 1 cm (39 pixels) and one decimal
        {0, 400.0, 100000.0 / 2.54, 0}, // 10 cm
    };
    for (const Case& c : cases) {
        const RulerStep step = ComputeRulerStep(c.unit, c.scale);
        // A tolerance is needed because 10000 / 2.54 has no exact binary value.
        EXPECT_NEAR(step.step, c.step, 1e-6) << c.unit << " " << c.scale;
        EXPECT_EQ(step.decimals, c.decimals) << c.unit << " " << c.scale;
    }
}

TEST(AppShell, RulerTickPlanInInchesAndCentimetres)
{
    // Inches: a major tick per inch, quarters of lengths 4, 5, 4.
    const std::vector<RulerTick> inch = RulerTickPlan(1, 10000.0, 0, 20000, false);
    // Guards the fixed indexes 0 to 4 used below.
    ASSERT_GE(inch.size(), 8u);
    // The plan begins one whole step before the visible start of 0, so the part of an inch that
    // reaches into view from the left or top is divided too. The quarters then follow every 10000
    // / 4 = 2500 units.
    EXPECT_EQ(inch[0], (RulerTick{-10000, 8, true}));
    EXPECT_EQ(inch[1], (RulerTick{-7500, 4, false}));
    EXPECT_EQ(inch[2], (RulerTick{-5000, 5, false}));
    EXPECT_EQ(inch[3], (RulerTick{-2500, 4, false}));
    EXPECT_EQ(inch[4], (RulerTick{0, 8, true}));
    // The end is exclusive: 17500 is the last quarter, and the major tick due at 20000 is left
    // out.
    EXPECT_EQ(inch.back().position, 17500);

    // Centimetres: ten divisions of length 4; the horizontal ruler keeps what lies right of
    // its left edge, with major ticks of length 7.
    const double cm = 10000.0 / 2.54;
    // Here the start is 1, so the major tick at 0 is dropped and the first one kept is a division:
    // 3937.008 / 10 = 393.7, cut to 393 and not rounded to 394.
    const std::vector<RulerTick> metric = RulerTickPlan(0, cm, 1, 8000, true);
    ASSERT_FALSE(metric.empty());
    EXPECT_EQ(metric[0], (RulerTick{393, 4, false}));
    int majors = 0;
    for (const RulerTick& tick : metric) {
        EXPECT_GT(tick.position, 1);
        if (tick.major) {
            ++majors;
            EXPECT_EQ(tick.length, 7);
        }
    }
    // The third centimetre would fall at 11811, beyond the end at 8000.
    EXPECT_EQ(majors, 2); // 1 cm and 2 cm (3937 and 7874)
}

TEST(AppShell, MemoryReportNumbersStayPositiveAboveTwoGibibytes)
{
    // 3000000000 is above 2147483647, the largest signed 32-bit number, and would turn negative if
    // it passed through one.
    EXPECT_EQ(CMainFrame::GroupDigits(3000000000ull), "3 000 000 000");
    EXPECT_EQ(CMainFrame::GroupDigits(999), "999");
    // 999 and 1000 are the two sides of the first group boundary.
    EXPECT_EQ(CMainFrame::GroupDigits(1000), "1 000");
}

} // namespace

namespace {

TEST(NewPageDialog, RecentSizesAndTheChosenPage)
{
    // The letter F separates the entries of the stored text. The last piece, a lone x, holds no
    // sizes and is left out of the result.
    EXPECT_EQ(CNouvelleJob::SplitRecentPages("24.5 x 24.0\"F60cm x 60cmFxF"),
              (std::vector<std::string>{"24.5 x 24.0\"", "60cm x 60cm"}));
    // "60cm" leaves the list unchanged even though no whole entry equals it.
    EXPECT_EQ(CNouvelleJob::AddRecentPage("60cm x 60cm", "60cm"), "60cm x 60cm");
    EXPECT_EQ(CNouvelleJob::AddRecentPage("60cm x 60cm", "24.5 x 24.0\""), "24.5 x 24.0\"F60cm x 60cm");
    // Each repeat is 15 characters long, so 17 of them make exactly 255. With the new 13-character
    // entry in front that would be 268, and the result has to be cut to 215 at most. The cut takes
    // the old end, since the new entry must still come first.
    std::string longText;
    while (longText.size() < 255)
        longText += "10.0 x 10.0 cmF";
    const std::string cut = CNouvelleJob::AddRecentPage(longText, "1.0 x 1.0 cm");
    EXPECT_LE(cut.size(), 215u);
    EXPECT_EQ(cut.rfind("1.0 x 1.0 cmF", 0), 0u);

    plat::Profile& profile = plat::Profile::Application();
    // Measure 0 selects centimetres. Removing the two page keys makes the dialog fall back on its
    // default of 60.
    profile.WriteInt("Preference", "Measure", 0);
    profile.DeleteKey("Preference", "PageHauteur1");
    profile.DeleteKey("Preference", "PageLongueur1");
    CNouvelleJob dialog;
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CNouvelleJob::IDC_CM));
    EXPECT_DOUBLE_EQ(dialog.height, 60.0);
    // Choosing an entry in inches, then a width of 24.5: stored as 24, listed as 24.5.
    dialog.recentPages.push_back("24.0 x 24.0\"");
    // The entry was appended after OnInitDialog, so it is the last one however many sizes the
    // profile already held.
    dialog.OnSelectRecent(static_cast<int>(dialog.recentPages.size()) - 1);
    // The inch mark at the end of the entry moves the dialog from centimetres to inches.
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CNouvelleJob::IDC_INCH));
    // Typed after the selection, which would otherwise overwrite it with 24.0. OnOK takes the size
    // from the fields.
    dialog.SetDlgItemText(CNouvelleJob::IDC_WIDTH, "24.5");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(profile.GetInt("Preference", "Measure", -1), 1);
    EXPECT_EQ(profile.GetInt("Preference", "PageLongueur1", -1), 24);
    // Only the start is compared, because older entries may follow the new one in the same text.
    EXPECT_EQ(profile.GetString("Preference", "DefaultPage").rfind("24.5 x 24.0\"", 0), 0u);
}

} // namespace

namespace {

TEST(AboutBox, LinkTurnsGreenUnderThePointerAndTheNoticeIsShown)
{
    CAboutDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CAboutDlg::IDC_VERSION), "Calquerix version 2007");
    // Dark blue at rest; the colour follows the hover state that OnHoverLink sets.
    EXPECT_EQ(dialog.LinkColour(), plat::gdi::MakeColor(0, 0, 128));
    dialog.OnHoverLink(true);
    EXPECT_EQ(dialog.LinkColour(), plat::gdi::MakeColor(0, 128, 0));
    dialog.OnHoverLink(false);
    EXPECT_EQ(dialog.hover, 0);
    EXPECT_EQ(std::string(CAboutDlg::HomePage).rfind("https://", 0), 0u);
}

} // namespace

namespace {

TEST(Splash, ClosesAfterTenSeconds)
{
    // The time is moved by hand, so the test does not wait. It must exist before OnInitDialog,
    // which starts the display timer.
    plat::ui::TimerDriver clock;
    CAfficheContrat splash;
    splash.OnInitDialog();
    clock.Advance(9999);
    // 0 means that no result has been set yet: at 9999 ms the splash is still open, and one more
    // millisecond reaches the 10 seconds exactly.
    EXPECT_EQ(splash.GetResult(), 0);
    clock.Advance(1);
    EXPECT_EQ(splash.GetResult(), plat::ui::Dialog::IDCANCEL);
    // The timer has to stop with the dialog, or it would fire again on a closed splash.
    EXPECT_FALSE(splash.DisplayTimer()->IsActive());
}

TEST(AppShell, SplashAnimationPlaysUntilTheSplashCloses)
{
    CAfficheContrat splash;
    splash.OnInitDialog();
    auto* animation = splash.Item<SplashAnimation>(CAfficheContrat::IDC_ANIMATION);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying());
    // Ends the splash by hand with the same handler a user's cancel takes; the object itself lives
    // on, so the animation can still be asked.
    splash.OnCancel();
    EXPECT_FALSE(animation->IsPlaying());
}

TEST(AppShell, StartPictureAnswersWhereTheHotSpotsLie)
{
    OuvertureLogiciel dialog;
    dialog.OnInitDialog();
    auto* picture = dialog.Item<StartPicture>(OuvertureLogiciel::IDC_PICTURE);
    ASSERT_NE(picture, nullptr);
    // Hot spots and picture are both placed in the dialog's coordinates, while PlaceAt expects a
    // point relative to the picture. Subtracting the picture's corner converts one into the other.
    const auto centreOf = [&](int id) {
        const QWidget* spot = dialog.GetDlgItem(id);
        return spot->geometry().center() - picture->geometry().topLeft();
    };
    for (int id : {OuvertureLogiciel::IDC_NEW, OuvertureLogiciel::IDC_OPEN, OuvertureLogiciel::IDC_TRAINING})
        EXPECT_EQ(picture->PlaceAt(centreOf(id)), id);
    // A point near the corner lies on no hot spot, and 0 says so.
    EXPECT_EQ(picture->PlaceAt({2, 2}), 0);

    // Pointing at the open place shows its text; a click there answers "open".
    const QPointF open = centreOf(OuvertureLogiciel::IDC_OPEN);
    QMouseEvent move(QEvent::MouseMove, open, picture->mapToGlobal(open), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once and leaves ownership with the caller, so the event can live on
    // the stack and its effect be checked on the next line.
    QCoreApplication::sendEvent(picture, &move);
    EXPECT_EQ(picture->Highlighted(), OuvertureLogiciel::IDC_OPEN);
    EXPECT_EQ(dialog.GetDlgItemText(OuvertureLogiciel::IDC_HOVER), "Ouvrir un document existant\nOuvrir");
    QMouseEvent press(QEvent::MouseButtonPress, open, picture->mapToGlobal(open), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    EXPECT_EQ(dialog.answer, 2);
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
}

} // namespace

namespace {

TEST(MainFrameCommands, ToolbarToggleAndStatusBarTurnsTheClockOff)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    // The router hands commands to the objects in its chain; without this the frame would not
    // receive the ones executed below.
    router.SetChain({&frame});
    ASSERT_TRUE(frame.OnCreate(true));
    EXPECT_TRUE(frame.IsControlBarShown(3027));
    // The checked state reported for a command follows the bar it toggles: 3054 belongs to bar
    // 3027.
    EXPECT_EQ(router.Update(3054).checked, 1);
    EXPECT_TRUE(router.Execute(3054));
    EXPECT_FALSE(frame.IsControlBarShown(3027));
    EXPECT_EQ(router.Update(3054).checked, 0);
    EXPECT_TRUE(router.Execute(33315));
    EXPECT_TRUE(frame.IsControlBarShown(2266));

    // Hiding the status bar also turns off the clock, which is a separate flag and is not turned
    // back on with it.
    EXPECT_TRUE(router.Execute(59393));
    EXPECT_EQ(frame.statusBarShown, 0);
    EXPECT_EQ(frame.clockShown, 0);
    EXPECT_TRUE(router.Execute(59393));
    EXPECT_EQ(frame.clockShown, 0); // showing the status bar again leaves the clock off
    // The frame is local to the test, so the view host is cleared before the frame goes and cannot
    // be left pointing at it.
    SetViewHost(nullptr);
}

TEST(MainFrameCommands, VisibleBarsMaskHasABitPerShownBar)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    router.SetChain({&frame});
    ASSERT_TRUE(frame.OnCreate(true));
    // First run: the status bar (bit 0), the standard (1), tools (2), zoom (9) and the bar 3087
    // (30) are shown.
    EXPECT_EQ(frame.GetVisibleBarsMask(), (1u << 0) | (1u << 1) | (1u << 2) | (1u << 9) | (1u << 30));
    EXPECT_TRUE(router.Execute(3054));  // the zoom bar off
    EXPECT_TRUE(router.Execute(59393)); // the status bar off
    // Bits 0 and 9 have gone with the two bars; 2, 4 and 2^30 remain.
    EXPECT_EQ(frame.GetVisibleBarsMask(), (1u << 1) | (1u << 2) | (1u << 30));
    // The member must hold the same value as the one returned.
    EXPECT_EQ(frame.visibleBarsMask, (1u << 1) | (1u << 2) | (1u << 30));

    frame.PrimeRegistrationBar();
    EXPECT_TRUE(frame.IsControlBarShown(3040));
    EXPECT_EQ(frame.DockOf(3040), plat::ui::MainFrame::Dock::Right);
    SetViewHost(nullptr);
}

} // namespace

TEST(MainFrameCommands, BarsAroundALongCommandLeaveTheRegistrationBarAlone)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    router.SetChain({&frame});
    ASSERT_TRUE(frame.OnCreate(true));
    // Enabled by hand so that its starting state is known: it must then stay enabled through both
    // calls, while the other bars go off and come back.
    frame.ControlBar(3040)->setEnabled(true);
    const struct {
        int bar;
        bool whileOff; // enabled after EnableBars(false)
        bool afterOn;  // enabled after EnableBars(true)
    } cases[] = {{59392, false, true}, {2952, false, true}, {3087, false, true},  {3021, false, true},
                 {2317, false, true},  {3067, false, true}, {2322, false, true}, {3040, true, true}};
    frame.EnableBars(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        // Checked in the first pass, so the second loop can use the same bars without asking
        // again.
        ASSERT_NE(frame.ControlBar(c.bar), nullptr);
        EXPECT_EQ(frame.ControlBar(c.bar)->isEnabled(), c.whileOff);
    }
    frame.EnableBars(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        EXPECT_EQ(frame.ControlBar(c.bar)->isEnabled(), c.afterOn);
    }
    SetViewHost(nullptr);
}

// The partner's pattern bar starts hidden; the saved layout shows or hides it, and with no
// layout of the user's yet it comes with an installed pattern set (its folder holds its index).
TEST(MainFrameCommands, PatternBarComesWithTheSavedLayoutOrTheInstalledPatternSet)
{
    TestFolder scratch("patternbar");
    // Puts the program folders back at the end of the test, after LogoFolder has been pointed at
    // the scratch folder.
    const ScopedProgramFolders folderScope;
    EditProgramFolders().LogoFolder = (scratch / "PIC").string();
    plat::Profile& profile = plat::Profile::Application();
    // Each case wipes this profile section, so its keys are copied first and written back at the
    // end.
    std::vector<std::pair<std::string, std::string>> savedLayout;
    for (const std::string& key : profile.GetKeys("CALQUERIX"))
        savedLayout.emplace_back(key, profile.GetString("CALQUERIX", key, ""));
    // A saved value wins both ways: 0 hides the bar though the set is installed, and 1 shows it
    // though the set is missing. Without one, the installed set decides.
    const struct {
        bool installed;
        int savedVisible; // -1: no saved layout
        bool shown;
    } cases[] = {{false, -1, false}, {true, -1, true}, {true, 0, false}, {false, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.installed) + " " + std::to_string(c.savedVisible));
        std::filesystem::remove_all(scratch / "PIC");
        if (c.installed) {
            std::filesystem::create_directories(scratch / "PIC" / "Glazoro");
            // The index is empty: its presence is enough, its content is not needed.
            scratch.Write("PIC/Glazoro/LogoGlazoro.mdb", "");
        }
        profile.DeleteSection("CALQUERIX");
        if (c.savedVisible >= 0) {
            profile.WriteInt("CALQUERIX", "Bar2322-Visible", c.savedVisible);
            profile.WriteInt("CALQUERIX", "Bar2322-Dock", 0);
        }
        // The layout is read while the frame is created, so every case needs a new one, made after
        // the profile and folder are ready. Passing false to OnCreate means this is not a first
        // run.
        plat::ui::CommandRouter router;
        CMainFrame frame(router);
        router.SetChain({&frame});
        ASSERT_TRUE(frame.OnCreate(false));
        EXPECT_EQ(frame.IsControlBarShown(2322), c.shown);
        SetViewHost(nullptr);
    }
    // Clears what the cases wrote before the old keys return, so none of theirs stays among them.
    profile.DeleteSection("CALQUERIX");
    for (const auto& [key, value] : savedLayout)
        profile.WriteString("CALQUERIX", key, value);
}

TEST(MainFrameCommands, EveryToolbarButtonIsNamed)
{
    // A button without a row in the command table would show its number instead of a name.
    // 33391 has no text of its own and does nothing.
    const plat::ui::CommandTable& commands = ProgramCommands();
    for (const ToolbarInfo& bar : ProgramToolbars())
        for (int id : bar.buttons) {
            if (id == 0 || id == 33391)
                continue;
            const auto row = std::find_if(commands.begin(), commands.end(),
                                          [id](const plat::ui::CommandInfo& info) { return info.id == id; });
            // Has to stop the test, because the next line reads through row.
            ASSERT_NE(row, commands.end()) << id;
            EXPECT_NE(row->label, std::to_string(id)) << "toolbar " << bar.id;
        }
}

TEST(MainFrameCommands, WebLogoSearchOpensTheServersSearchPageOnlyWhenSecureOrLocal)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    router.SetChain({&frame});
    ASSERT_TRUE(frame.OnCreate(true));
    plat::Profile& profile = plat::Profile::Application();
    const std::string saved = profile.GetString("Internet", "WebServer", "");
    struct Case {
        const char* server;
        std::vector<std::string> opened;
    };
    // The first address ends with a slash and the second does not, yet both give a single slash
    // before the page. Plain http is accepted for the local machine and refused for another host.
    const Case cases[] = {
        {"https://www.calquerix.example/",
         {"https://www.calquerix.example/buyonline/LogoSearch.aspx?LANG=FRA"}},
        {"http://127.0.0.1:8080", {"http://127.0.0.1:8080/buyonline/LogoSearch.aspx?LANG=FRA"}},
        {"http://www.calquerix.example", {}},
        {"file:///etc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // A new probe per case starts with an empty list, so an address opened in one case cannot
        // count for the next.
        BrowserProbe browser;
        profile.WriteString("Internet", "WebServer", c.server);
        // The command counts as handled even when the address is refused; the difference shows in
        // the list of opened pages.
        EXPECT_TRUE(router.Execute(33398));
        EXPECT_EQ(browser.opened, c.opened);
    }
    // GetString gives the same empty text for a missing key, so the key is removed rather than
    // stored empty.
    if (saved.empty())
        profile.DeleteKey("Internet", "WebServer");
    else
        profile.WriteString("Internet", "WebServer", saved);
    SetViewHost(nullptr);
}

// A click on a place of the start picture ends the dialog with that place's answer, whether or
// not the pointer was seen moving over it first.
TEST(AppShell, StartDialogClickOnAPlaceOfThePictureGivesItsAnswer)
{
    struct Case {
        int place;
        int answer;
    };
    for (const Case& c : {Case{OuvertureLogiciel::IDC_NEW, 1}, Case{OuvertureLogiciel::IDC_OPEN, 2}}) {
        OuvertureLogiciel dialog;
        dialog.OnInitDialog();
        // Highlights the other place first, so the answer held before the click is the wrong one.
        // For IDC_NEW it is 2, and the click alone has to bring it to 1.
        dialog.OnHover(c.place == OuvertureLogiciel::IDC_NEW ? OuvertureLogiciel::IDC_OPEN
                                                               : OuvertureLogiciel::IDC_NEW);
        QWidget* picture = dialog.GetDlgItem(OuvertureLogiciel::IDC_PICTURE);
        QWidget* spot = dialog.GetDlgItem(c.place);
        ASSERT_TRUE(picture && spot);
        const QPoint at = spot->geometry().center() - picture->geometry().topLeft();
        // Sent without a mouse move before it, so the picture must work out the place from the
        // position of the press itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), picture->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK) << c.place;
        EXPECT_EQ(dialog.answer, c.answer) << c.place;
    }
}
