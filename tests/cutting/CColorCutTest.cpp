// The cutting panel: set-up from the installed cutters, speed presets, panel tiling, the colour
// strip and preview, the job geometry options and closing.

#include "cutting/window/CColorCut.h"

#include "CutJobFixtures.h"
#include "cutlink/Cutlink.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/CRegistre.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/window/ZelkoraTips.h"
#include "cutting/ZelkoraUsb.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::ui::ListBox;

// Records what the panel asks of the ZELKORA link.
class FakeZelkora : public ZelkoraUsb {
public:
    // The link counts as present from the start, so a test with a ZELKORA cutter opens the panel
    // without touching this field.
    bool IsConnected() override { return connected; }
    int DeviceValue() override { return 0; }
    void SetReportWindow(Window) override {}
    void SetMode(int, int, float) override {}
    int StartJob(Window) override { return 0; }
    void FinishJob() override {}
    int Status() override { return 1; }
    int32_t MillimetresToDevice(double, int) override { return 0; }
    // Calls are kept in order of arrival and pile up over several openings, so a test that opens
    // the panel more than once must clear the vector before it counts.
    void SetParameter(Window, const Parameter& parameter) override { parameters.push_back(parameter); }
    void Pause(Window) override {}
    void Resume(Window) override {}
    void CloseLink() override { ++closed; }

    bool connected = true;
    // This is a count rather than a flag, so a test can tell one closing of the link from two and
    // see that a refused return left the link alone.
    int closed = 0;
    std::vector<Parameter> parameters;
};

// Starts from the shared HPGL record and replaces just the name and the command family. Port,
// width, resolution and presets keep the record's values until a test overwrites them.
PInformation Cutter(const std::string& type, const std::string& family = "HPGL")
{
    PInformation record = cut_test::HpglRecord();
    record.type = type;
    record.vinylCmd = family;
    return record;
}

// A recalculated rectangle over the corners, drawn with the pen colour.
std::unique_ptr<EPath> Box(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    // Coordinates are ten-thousandths of an inch: the size test below shows 21000 as 2.10 inches
    // or 53.34 mm. A box from 0 to 10000 is therefore one inch wide.
    auto path = Recalculated(MakeRect(left, top, right, bottom));
    path->SetPenColor(colour, 0);
    return path;
}

// Reads the rows in list order. The loop tests the pointer before the count, so a null list gives
// an empty vector instead of a crash.
std::vector<std::string> ListRows(const ListBox* list)
{
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->GetCount(); ++i)
        lines.push_back(list->GetText(i));
    return lines;
}

// Shared ground for the panel tests: a temporary program folder, an empty document with its view,
// a job record and scripted message boxes. A test installs cutters, adds elements, sets profile
// values or answers, and then calls Open, because the panel reads these while it is being set up.
class CutPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One temporary folder serves as the program folder, so the cutter files that Install
        // writes there are the ones the panel finds.
        folder = cut_test::MakeTempFolder("cutpanel");
        fs::create_directories(folder / "cfg");
        EditProgramFolders().ProgramFolder = folder.string();
        // Unit 1 is inches, which the size text test confirms. Tests that need another unit set it
        // before PrepareJob.
        EditGeometrySettings().MeasureUnit = 1;
        // The panel reads the curve resolution from the profile into the program-wide value.
        for (const char* section : {"Cut", "ROUTER", "PREFERENCE"})
            profile().DeleteSection(section);
        view.SetClientSize(800, 600);
        // Replaces the modal showing of the tips with a counter that answers OK at once, so a test
        // never waits for a user. The lambda captures the fixture, which is why TearDown has to
        // take it out again.
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<ZelkoraTips>([this](ZelkoraTips&) {
            ++tipsShown;
            return plat::ui::Dialog::IDOK;
        }));
    }
    void TearDown() override
    {
        // The runner goes first because it points into this fixture. The panel is then destroyed
        // while the link it was opened with is still installed, and the link is removed after
        // that.
        plat::ui::Dialog::SetModalRunner(nullptr);
        panel.reset();
        InstallZelkoraUsb(nullptr);
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not turn a passed test into a failed one.
        fs::remove_all(folder, ignored);
    }

    // The profile belongs to the whole application, not to one test. Values written by an earlier
    // test would still be there, which is why SetUp deletes the three sections.
    static plat::Profile& profile() { return plat::Profile::Application(); }

    void Install(const std::vector<PInformation>& cutters) { cut_test::InstallCutters(folder, cutters); }

    // Prepares the job and then creates the window, in that order: preparation is the step that
    // can refuse, as it does when no cutter is installed.
    CColorCut& Open(std::vector<uint32_t> colours = {})
    {
        // The new panel is constructed before the assignment destroys the previous one. A second
        // Open without OnCancel therefore drops the old panel without its closing steps, and the
        // document stays as that panel left it.
        panel = std::make_unique<CColorCut>(&view);
        // This has to be an EXPECT: the fatal ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(panel->PrepareJob(&job, colours));
        panel->CreatePanel();
        return *panel;
    }

    ListBox* List(int id) { return panel->Item<ListBox>(id); }

    fs::path folder;
    SDoc doc;
    SView view{&doc};
    // Passed to the panel by address, so a test that wants other job values changes them here
    // before PrepareJob runs.
    CCutInfo job;
    plat::ui::ScriptedResponder messages;
    std::unique_ptr<CColorCut> panel;
    int tipsShown = 0; // showings of the cutting tips

private:
    // Both scopes are constructed with the fixture, before SetUp runs, so the changes SetUp makes
    // to folders and measure unit fall within their lifetime.
    ScopedProgramFolders folders_;
    ScopedGeometrySettings geometry_;
};

TEST_F(CutPanelTest, WithoutCuttersThePanelIsRefusedWithOneMessage)
{
    Install({});
    // Built by hand because Open expects the preparation to succeed.
    CColorCut refused(&view);
    EXPECT_FALSE(refused.PrepareJob(&job, {}));
    // Comparing the whole list of texts also proves that no second message followed the first.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucun découpeur de sélectionné."});
    EXPECT_FALSE(refused.HasWindow());
}

TEST_F(CutPanelTest, SetUpSelectsTheFirstCutterAndNamesItInTheCaption)
{
    PInformation second = Cutter("Second");
    // The second cutter gets another port so that the caption shows both name and port following
    // the selection. The first keeps the port of the shared record, COM1.
    second.port = "LPT1";
    Install({Cutter("First"), second});
    Open();
    EXPECT_EQ(ListRows(List(CColorCut::IDC_CUTTERS)), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(List(CColorCut::IDC_CUTTERS)->GetCurSel(), 0);
    EXPECT_EQ(panel->Window()->windowTitle().toStdString(),
              "Panneau de contrôle pour la découpe   (First  COM1)");
    EXPECT_EQ(panel->Window()->pos(), QPoint(0, 0));

    // SetCurSel is enough to run the panel's selection handler: cutterIndex and the caption change
    // with no further call from the test.
    List(CColorCut::IDC_CUTTERS)->SetCurSel(1);
    EXPECT_EQ(panel->cutterIndex, 1);
    EXPECT_EQ(panel->Window()->windowTitle().toStdString(),
              "Panneau de contrôle pour la découpe   (Second  LPT1)");
}

TEST_F(CutPanelTest, SetUpOpensOnTheCutterTheSetUpMadeCurrent)
{
    // The third record differs from the other two in port, width, resolution and presets, so a
    // panel that merely moved the list selection without loading the record would be caught.
    PInformation third = Cutter("Third");
    third.port = "LPT1";
    third.hardwareWidth = "48";
    third.resolution = "20";
    third.option1 = "Rapide=VS40;";
    const struct {
        const char* chosen; // config.cfg's Sel
        int line;
        const char* caption;
    } cases[] = {{"2", 2, "(Third  LPT1)"}, {"0", 0, "(First  COM1)"}, {"7", 0, "(First  COM1)"},
                 {"-1", 0, "(First  COM1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The records are written afresh in each pass. The previous pass changed the Sel entry,
        // and the search for "Sel=0" below would find nothing in a file that already says "Sel=2".
        Install({Cutter("First"), Cutter("Second"), third});
        std::string list = cut_test::ReadAll(folder / "config.cfg");
        list.replace(list.find("Sel=0"), 5, std::string("Sel=") + c.chosen);
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before Open reads it.
        std::ofstream(folder / "config.cfg", std::ios::binary) << list;
        Open();
        EXPECT_EQ(List(CColorCut::IDC_CUTTERS)->GetCurSel(), c.line);
        EXPECT_EQ(panel->cutterIndex, c.line);
        const std::string title = panel->Window()->windowTitle().toStdString();
        EXPECT_NE(title.find(c.caption), std::string::npos) << title;
        if (c.line == 2) {
            EXPECT_EQ(panel->cutLengthLimit, 48.0);
            EXPECT_EQ(panel->resolution, 20);
            // The list shows the part of the preset before the equals sign: "Rapide=VS40;" gives
            // the row "Rapide".
            EXPECT_EQ(ListRows(List(CColorCut::IDC_SPEEDS)), std::vector<std::string>{"Rapide"});
        }
        panel->OnCancel();
        panel.reset();
    }
}

TEST_F(CutPanelTest, ACornerReadingCutterOffersToFrameAPageWithoutMarks)
{
    Install({Cutter("Corner reader", "REDSAIL")});
    for (const plat::ui::Answer answer : {plat::ui::Answer::No, plat::ui::Answer::Yes}) {
        SCOPED_TRACE(answer == plat::ui::Answer::Yes ? "Oui" : "Non");
        doc.elements.clear();
        // The box is 2 inches by 1 inch, which makes the expected frame easy to work out.
        doc.AddElement(Box(20000, 20000, 40000, 30000, 0), false);
        // The question comes up while the panel opens, so the answer has to be scripted before
        // Open.
        messages.Script({answer});
        Open();
        // A fatal check, because the next line reads the first text.
        ASSERT_EQ(messages.Texts().size(), 1u);
        // A result of 0 from rfind with start position 0 means that the text begins with this
        // sentence; the rest of the message is left free.
        EXPECT_EQ(messages.Texts()[0].rfind("Ce découpeur lit les repères d'angle", 0), 0u);
        int corners = 0;
        // While the panel is open the drawing itself lies in stashList and elements holds the
        // preview, so the marks are looked for among the stashed elements.
        for (auto& element : doc.stashList)
            if (auto* mark = dynamic_cast<CRegistre*>(element.get()); mark && mark->m_markType == CRegistre::CornerMark)
                ++corners;
        const bool yes = answer == plat::ui::Answer::Yes;
        EXPECT_EQ(corners, yes ? 3 : 0);
        EXPECT_EQ(panel->pageMarks, yes ? CColorCut::PageMarks::Corners : CColorCut::PageMarks::None);
        // The frame: the box and 0.1181 inch all round.
        EXPECT_FLOAT_EQ(panel->redsailMarkWidth, yes ? 2.24f : 0.0f);
        EXPECT_FLOAT_EQ(panel->redsailMarkHeight, yes ? 1.24f : 0.0f);
        // isVisibleTo tells whether the control would be seen if the window were shown, so the
        // check does not depend on the panel really being on screen.
        EXPECT_EQ(panel->GetDlgItem(CColorCut::IDC_MARK_NOTE)->isVisibleTo(panel->Window()), yes);
        panel->OnCancel();
        panel.reset();
        // Used answers and recorded texts are dropped, otherwise the second pass would count the
        // first pass's message too.
        messages.Script({});
        messages.Clear();
    }
}

TEST_F(CutPanelTest, KnifeOffsetFollowsTheCutterFamily)
{
    struct Case {
        const char* family;
        const char* cutCmd;
        int storedOffset; // -1: none in the profile
        int expected;
    };
    // Stored offsets win for SUMMA and MINICUT, while the families without one show their
    // defaults: 0, 10 and 13. For ROLAND the cutCmd text decides first: "3" lets a stored 8
    // through and gives 3 when none is stored, but "0" and "x" give 0 even though 8 is stored.
    const Case cases[] = {
        {"GRAPHTEC", "", -1, 0}, {"SUMMA", "", 7, 7},    {"DIKA", "", -1, 10},
        {"MINICUT", "", 4, 4},   {"ROLAND", "3", -1, 3}, {"ROLAND", "3", 8, 8},
        {"ROLAND", "0", 8, 0},   {"ROLAND", "x", 8, 0},  {"ZELKORA", "", -1, 13},
    };
    // Needed for the last case, where a ZELKORA cutter is opened; the fake link answers in place
    // of a device.
    InstallZelkoraUsb(std::make_unique<FakeZelkora>());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " cutCmd=" + c.cutCmd);
        // Without this the offset written for one case would still be stored for the next, and a
        // case marked -1 would not really be without one.
        profile().DeleteSection("Cut");
        // At a count of 3 the opening in the tips test below neither shows the tips nor changes
        // the count, so they stay out of this test.
        profile().WriteInt("PREFERENCE", "ZelkoraTips", 3);
        if (c.storedOffset >= 0)
            profile().WriteInt("Cut", "Offset", c.storedOffset);
        PInformation record = Cutter("Cutter", c.family);
        record.cutCmd = c.cutCmd;
        Install({record});
        Open();
        EXPECT_EQ(panel->knifeOffset, c.expected);
    }
}

TEST_F(CutPanelTest, FamilyRulesShowAndHideControls)
{
    Install({Cutter("G", "GRAPHTEC")});
    Open();
    // For GRAPHTEC the pressure field is hidden altogether, whereas the MINICUT below has it
    // disabled.
    EXPECT_FALSE(panel->GetDlgItem(CColorCut::IDC_PRESSURE)->isVisibleTo(panel->Window()));
    EXPECT_FALSE(panel->GetDlgItem(CColorCut::IDC_JOG_VERTICAL)->isVisibleTo(panel->Window()));
    EXPECT_FALSE(panel->IsDlgButtonChecked(CColorCut::IDC_ADVANCE));

    PInformation oriented = Cutter("M", "MINICUT");
    // The expectations that follow belong to this pair of settings, the MINICUT family together
    // with ORIENTATION: vertical jog shown, advance ticked, pressure disabled.
    oriented.tangentMin = "ORIENTATION";
    Install({oriented});
    Open();
    EXPECT_TRUE(panel->GetDlgItem(CColorCut::IDC_JOG_VERTICAL)->isVisibleTo(panel->Window()));
    EXPECT_FALSE(panel->IsItemEnabled(CColorCut::IDC_PRESSURE));
    EXPECT_TRUE(panel->IsDlgButtonChecked(CColorCut::IDC_ADVANCE));
}

// The update button of the partner's patterns is offered where the pattern set is installed.
TEST_F(CutPanelTest, PatternUpdateButtonComesWithTheInstalledPatternSet)
{
    Install({Cutter("G", "GRAPHTEC")});
    const ScopedProgramFolders folderScope;
    EditProgramFolders().LogoFolder = (folder / "PIC").string();
    // The order matters: the file made in the second pass stays in the folder, so the pass without
    // it has to come first.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) {
            fs::create_directories(folder / "PIC" / "Glazoro");
            // Creates an empty file. Its presence is enough for the button to appear; no content
            // is needed.
            std::ofstream(folder / "PIC" / "Glazoro" / "LogoGlazoro.mdb");
        }
        Open();
        EXPECT_EQ(panel->GetDlgItem(CColorCut::IDC_UPDATE_PATTERNS)->isVisibleTo(panel->Window()), installed);
        EXPECT_FALSE(panel->GetDlgItem(CColorCut::IDC_ADD_TEMPLATE)->isVisibleTo(panel->Window()));
    }
}

TEST_F(CutPanelTest, ZelkoraSendsThePressureAndCountsTheTips)
{
    auto fake = std::make_unique<FakeZelkora>();
    // The reference is taken before ownership moves to the panel's link slot. Moving the pointer
    // leaves the object where it is, so the test can keep reading the recorded calls.
    FakeZelkora& link = *fake;
    InstallZelkoraUsb(std::move(fake));
    Install({Cutter("Z", "ZELKORA")});
    struct Case {
        int stored;   // ROUTER/ZStep
        int tips;     // PREFERENCE/ZelkoraTips before
        int32_t sent; // pressure parameter
        int tipsAfter;
        int shown; // tips shown on opening
    };
    // A stored step of 0 still sends a pressure, 33, and 2500 sends 255. The tips count rises by
    // one just when the tips were shown: 0 becomes 1 and 5 becomes 6, while 3 stays 3.
    for (const Case& c : {Case{2500, 3, 255, 3, 0}, Case{0, 0, 33, 1, 1}, Case{450, 5, 83, 6, 1}}) {
        SCOPED_TRACE(c.stored);
        // The fake outlives the pass, so its record is emptied to let the check below demand
        // exactly one parameter per opening.
        link.parameters.clear();
        tipsShown = 0;
        profile().WriteInt("ROUTER", "ZStep", c.stored);
        profile().WriteInt("PREFERENCE", "ZelkoraTips", c.tips);
        Open();
        ASSERT_EQ(link.parameters.size(), 1u);
        EXPECT_EQ(link.parameters[0].code, 1);
        EXPECT_EQ(link.parameters[0].value, c.sent);
        EXPECT_EQ(profile().GetInt("PREFERENCE", "ZelkoraTips", -1), c.tipsAfter);
        EXPECT_EQ(tipsShown, c.shown);
        EXPECT_EQ(panel->GetDlgItemText(CColorCut::IDC_PAUSE), "Tips");
        EXPECT_EQ(panel->zelkoraLinkOpen, 1);
        // Outside a cut the button shows the tips whatever the count.
        panel->ClickButton(CColorCut::IDC_PAUSE);
        // The button adds one showing but leaves the stored count alone. In the last case the
        // opening makes the count 6 with one showing, and the click makes it two showings with the
        // count still 6.
        EXPECT_EQ(tipsShown, c.shown + 1);
        EXPECT_EQ(profile().GetInt("PREFERENCE", "ZelkoraTips", -1), c.tipsAfter);
    }
}

TEST_F(CutPanelTest, SpeedPresetsShowTheirNamesAndFoldThemBackOnACutterChange)
{
    PInformation first = Cutter("First");
    // The four presets cover the possible forms: name with value, empty, value without a name, and
    // value with an empty name.
    first.option1 = "Rapide=2";
    first.option2 = "";
    first.option3 = "7";
    first.option4 = "=3";
    Install({first, Cutter("Second")});
    Open();
    // The empty second preset gets no row, the bare "7" is listed as "Moyenne", and "=3" gives a
    // row with an empty name.
    EXPECT_EQ(ListRows(List(CColorCut::IDC_SPEEDS)), (std::vector<std::string>{"Rapide", "Moyenne", ""}));
    // While a cutter is current its record holds the bare value, since the name has moved to the
    // list.
    EXPECT_EQ(panel->cutterRecords[0].option1, "2");
    EXPECT_EQ(panel->cutterRecords[0].option3, "7");
    // Rows and presets drift apart after an empty preset: row 1 is "Moyenne", which came from
    // option3, index 2 counted from 0. Row 3 is past the end and gives -1.
    EXPECT_EQ(panel->SpeedPresetOfLine(1), 2);
    EXPECT_EQ(panel->SpeedPresetOfLine(3), -1);

    List(CColorCut::IDC_CUTTERS)->SetCurSel(1);
    // Each name goes back to the preset it came from, also after the empty second preset.
    EXPECT_EQ(panel->cutterRecords[0].option1, "Rapide=2");
    EXPECT_EQ(panel->cutterRecords[0].option2, "");
    // The name supplied for the list is folded in as well, so the preset returns as "Moyenne=7"
    // and not as the "7" it started from.
    EXPECT_EQ(panel->cutterRecords[0].option3, "Moyenne=7");
    EXPECT_EQ(panel->cutterRecords[0].option4, "=3");

    // Coming back splits the presets once more, which shows that folding and splitting can be
    // repeated without losing a name.
    List(CColorCut::IDC_CUTTERS)->SetCurSel(0);
    EXPECT_EQ(ListRows(List(CColorCut::IDC_SPEEDS)), (std::vector<std::string>{"Rapide", "Moyenne", ""}));
    EXPECT_EQ(panel->cutterRecords[0].option3, "7");
}

TEST_F(CutPanelTest, ACutterChangeTakesItsLengthLimitAndResolution)
{
    struct Case {
        const char* hardwareWidth;
        double limit;
    };
    // The width is cut to whole inches, 24.7 to 24. An empty, zero or negative width gives the
    // limit 10.
    for (const Case& c : {Case{"24.7", 24}, Case{"", 10}, Case{"0", 10}, Case{"-3", 10}}) {
        SCOPED_TRACE(c.hardwareWidth);
        PInformation second = Cutter("Second");
        second.hardwareWidth = c.hardwareWidth;
        second.resolution = "25";
        Install({Cutter("First"), second});
        Open();
        List(CColorCut::IDC_CUTTERS)->SetCurSel(1);
        EXPECT_EQ(panel->cutLengthLimit, c.limit);
        EXPECT_EQ(panel->resolution, 25);
    }
}

TEST_F(CutPanelTest, PanelsTileTheJobByMaterialAndLengthLimit)
{
    struct Case {
        IRect job;
        double material; // inches
        double limit;    // inches
        std::vector<std::string> labels;
        int32_t product;
    };
    // A label is the row times 100 plus the column. Rows come from the material width, columns
    // from the length limit: a job of 25 by 12 inches on 10 inch material with limit 24 needs two
    // of each. A job that fits one panel lists no label, and the returned value is 1 just for the
    // grid with both a second row and a second column.
    const Case cases[] = {
        {{0, 0, 50000, 50000}, 10, 24, {}, 0},
        {{0, 0, 50000, 120000}, 10, 24, {"101", "201"}, 0},
        {{0, 0, 250000, 120000}, 10, 24, {"101", "102", "201", "202"}, 1},
        {{0, 0, 50000, 25000}, 1, 24, {"101", "201"}, 0}, // the material is raised to 2 inches
    };
    Install({Cutter("First")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.size());
        // The previous pass ended without OnCancel, so both the preview and the stashed drawing
        // are emptied before the next box is added.
        SDoc::FreeList(doc.elements);
        SDoc::FreeList(doc.stashList);
        doc.AddElement(Box(c.job.left, c.job.top, c.job.right, c.job.bottom, 0), false);
        Open();
        panel->SetMaterial(c.material);
        // Set after Open, because opening loads the limit of the current cutter and would
        // overwrite it.
        panel->cutLengthLimit = c.limit;
        int32_t rows = 0, columns = 0;
        EXPECT_EQ(panel->ComputePanels(rows, columns), c.product);
        std::vector<std::string> shown = ListRows(List(CColorCut::IDC_PANELS));
        EXPECT_EQ(shown, c.labels);
        EXPECT_GE(panel->GetMaterial(), 2.0);
    }
}

TEST_F(CutPanelTest, ARepaintKeepsTheChosenPanels)
{
    doc.AddElement(Box(0, 0, 250000, 120000, 0), false);
    Install({Cutter("First")});
    Open();
    panel->SetMaterial(10);
    panel->cutLengthLimit = 24;
    // The panel's own row and column counts are passed, unlike the locals in the tiling test, so
    // the panel remembers this grid when it is repainted.
    panel->ComputePanels(panel->panelRows, panel->panelColumns);
    ListBox* panels = List(CColorCut::IDC_PANELS);
    // Index -1 addresses all the rows of the list, so this clears the selection before two panels
    // are picked.
    panels->SetSel(-1, false);
    panels->SetSel(panels->FindStringExact(-1, "102"), true);
    panels->SetSel(panels->FindStringExact(-1, "201"), true);

    auto dc = view.CreateClientDC();
    // Painted twice, because the choice has to survive repeated repaints and not just the first.
    panel->DrawOverlay(dc.get());
    panel->DrawOverlay(dc.get());
    std::vector<std::string> chosen;
    for (int line : panels->GetSelItems())
        chosen.push_back(panels->GetText(line));
    EXPECT_EQ(chosen, (std::vector<std::string>{"102", "201"}));

    // A grid that changes is listed again, every panel that holds part of the job chosen.
    panel->SetMaterial(20);
    panel->DrawOverlay(dc.get());
    chosen.clear();
    for (int line : panels->GetSelItems())
        chosen.push_back(panels->GetText(line));
    EXPECT_EQ(ListRows(panels), (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(chosen, (std::vector<std::string>{"101", "102"}));
}

TEST_F(CutPanelTest, PanelNeighboursTellTheRowsAboveAndBelow)
{
    Install({Cutter("First")});
    Open();
    ListBox* panels = List(CColorCut::IDC_PANELS);
    struct Case {
        std::vector<const char*> listed;
        int number;
        int expected;
    };
    // The result adds 1 for a row below and 2 for a row above, so 201 between 101 and 301 gives 3.
    // A neighbour in the same row, 102 beside 101, counts for nothing.
    const Case cases[] = {
        {{"101", "201"}, 101, 1},
        {{"101", "201"}, 201, 2},
        {{"101", "201", "301"}, 201, 3},
        {{"101", "102"}, 101, 0},
    };
    for (const Case& c : cases) {
        panels->ResetContent();
        // The labels go straight into the list box, so the neighbours can be tested without a job
        // that would produce such a grid.
        for (const char* label : c.listed)
            panels->AddString(label);
        EXPECT_EQ(panel->GetPanelNeighbours(c.number), c.expected) << c.number;
    }
}

TEST_F(CutPanelTest, SizeTextMeasuresTheJobFromTheOriginInTheDisplayUnit)
{
    Install({Cutter("First")});
    // The job is 2 by 1 inches but starts away from the origin. The text counts up to the right
    // and bottom edges, 2.10 by 1.20, because the offset takes material too.
    job.left = 1000;
    job.top = 2000;
    job.right = 21000;
    job.bottom = 12000;
    struct Case {
        int unit;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "2.10    x   1.20 "}, Case{5, "53.34    x   30.48 "}, Case{0, "5.33    x   3.05 "}}) {
        // The unit is set first, since the text is composed during PrepareJob. No window is needed
        // to read it.
        EditGeometrySettings().MeasureUnit = c.unit;
        CColorCut prepared(&view);
        ASSERT_TRUE(prepared.PrepareJob(&job, {}));
        EXPECT_EQ(prepared.sizeText, c.text);
    }
}

TEST_F(CutPanelTest, PrepareJobTakesTheRecordAndProfileValues)
{
    Install({Cutter("First")});
    // The margin is stored in ten-thousandths of an inch, so 2500 becomes 0.25.
    profile().WriteInt("Cut", "Weed", 2500);
    job.pressure = 6000;
    job.option = 2;
    job.material = 15;
    CColorCut prepared(&view);
    ASSERT_TRUE(prepared.PrepareJob(&job, {0x0000FF, 0x00FF00}));
    EXPECT_EQ(prepared.pressureValue, 100);
    EXPECT_EQ(prepared.speedIndex, 2);
    EXPECT_EQ(prepared.materialValue, 15);
    EXPECT_FLOAT_EQ(prepared.weedMargin, 0.25f);
    EXPECT_EQ(prepared.originalColours, (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
}

TEST_F(CutPanelTest, SwatchClicksBuildThePreviewByColour)
{
    // The lowest byte of a colour is red and the third one is blue.
    constexpr uint32_t Red = 0x0000FF, Blue = 0xFF0000;
    doc.AddElement(Box(0, 0, 10000, 10000, Red), false);
    doc.AddElement(Box(20000, 0, 30000, 10000, Blue), false);
    doc.AddElement(Box(40000, 0, 50000, 10000, Red), false);
    Install({Cutter("First")});
    Open({Red, Blue});
    // Opening leaves the three originals in stashList and puts a preview of the same size in
    // elements. Clicks rebuild the preview from the colours chosen.
    ASSERT_EQ(doc.stashList.size(), 3u);
    EXPECT_EQ(doc.elements.size(), 3u);
    // Click points are worked out from the panel's own layout, so the test holds if the strip is
    // moved or resized.
    const auto centre = [&](int k) {
        const plat::Rect r = panel->SwatchRect(k);
        return plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };

    // A plain click replaces the choice, so one blue box remains in the preview.
    panel->OnLButtonDown(0, centre(1));
    EXPECT_EQ(panel->selectedColours, std::vector<uint32_t>{Blue});
    ASSERT_EQ(doc.elements.size(), 1u);
    EXPECT_EQ(doc.elements.front()->GetPenColor(), Blue);
    EXPECT_EQ(panel->allColours, 0);

    panel->OnLButtonDown(CColorCut::ShiftKey, centre(0));
    EXPECT_EQ(panel->selectedColours, (std::vector<uint32_t>{Blue, Red}));
    EXPECT_EQ(doc.elements.size(), 3u);
    // The preview follows the order of the clicks and not that of the drawing: blue was chosen
    // first and comes first, although a red box was drawn before it.
    EXPECT_EQ(doc.elements.front()->GetPenColor(), Blue);

    // Between swatches: nothing chosen, the preview stays.
    const plat::Rect first = panel->SwatchRect(0);
    panel->OnLButtonDown(0, {first.right + 1, first.top + 1});
    // The choice becomes empty, yet the preview is not rebuilt, so it still holds the three boxes
    // of the last click.
    EXPECT_TRUE(panel->selectedColours.empty());
    EXPECT_EQ(doc.elements.size(), 3u);
}

TEST_F(CutPanelTest, ColourStripScrollsOneSwatchWithinTheColours)
{
    Install({Cutter("First")});
    Open({1, 2, 3, 4, 5, 6, 7, 8});
    panel->OnColoursLeft();
    EXPECT_EQ(panel->firstSwatch, 0);
    for (int i = 0; i < 4; ++i)
        panel->OnColoursRight();
    // Six swatches fit the strip, so eight colours leave 8 - 6 = 2 steps and the last two of the
    // four clicks have no effect.
    EXPECT_EQ(panel->firstSwatch, 2);
    panel->OnColoursLeft();
    EXPECT_EQ(panel->firstSwatch, 1);

    // With exactly six colours there is nothing to scroll to, and the first swatch stays at 0.
    Open({1, 2, 3, 4, 5, 6});
    panel->OnColoursRight();
    EXPECT_EQ(panel->firstSwatch, 0);
}

TEST_F(CutPanelTest, SelectedSwatchesAreFramedBlackOrWhiteOnBlack)
{
    Install({Cutter("First")});
    Open({0x000000, 0x00FFFF});
    // The choice is set directly, without a click, so just the painting is tested.
    panel->selectedColours = {0x000000, 0x00FFFF};
    const QImage shown = panel->Window()->grab().toImage();
    struct Probe {
        int k;
        QColor frame;
    };
    for (const Probe& p : {Probe{0, Qt::white}, Probe{1, Qt::black}}) {
        const plat::Rect r = panel->SwatchRect(p.k);
        // The probe lies two pixels left of the square at half its height, where the frame runs.
        // The black swatch needs a white frame to stand out.
        EXPECT_EQ(shown.pixelColor(r.left - 2, (r.top + r.bottom) / 2), p.frame) << p.k;
    }
    // An unselected swatch has no frame outside its square.
    panel->selectedColours = {};
    const QImage plain = panel->Window()->grab().toImage();
    const plat::Rect r = panel->SwatchRect(1);
    EXPECT_NE(plain.pixelColor(r.left - 2, (r.top + r.bottom) / 2), QColor(Qt::black));
}

TEST_F(CutPanelTest, RotationTwiceGivesBackTheJobAndAnchorsAtTheOrigin)
{
    doc.AddElement(Box(10000, 20000, 50000, 30000, 0), false);
    Install({Cutter("First")});
    Open();
    // Turned off so that the first half of the test sees the turn alone, without a shift of the
    // job.
    panel->moveToOrigin = 0;
    const IRect before = doc.GetDocumentBounds(true, false);
    panel->CheckDlgButton(CColorCut::IDC_ROTATE, true);
    panel->ApplyMirrorRotation();
    const IRect turned = doc.GetDocumentBounds(true, false);
    // The box is 4 inches by 1 inch, so a quarter turn is visible in the bounds as an exchange of
    // width and height.
    EXPECT_EQ(turned.right - turned.left, before.bottom - before.top);
    panel->CheckDlgButton(CColorCut::IDC_ROTATE, false);
    panel->ApplyMirrorRotation();
    const IRect back = doc.GetDocumentBounds(true, false);
    EXPECT_EQ(back.right - back.left, before.right - before.left);
    EXPECT_EQ(back.bottom - back.top, before.bottom - before.top);

    // With the move to the origin, the quarter turn leaves the job 200 units in from both axes;
    // the check box handler counts the weeding margin too.
    panel->moveToOrigin = 1;
    panel->contour = 0;
    panel->weedMargin = 0.05f;
    // Called directly, the turn leaves out the weeding margin: the job lands at 200 although the
    // margin is already set.
    panel->RotateJob90();
    IRect anchored = doc.GetDocumentBounds(true, false);
    EXPECT_EQ(anchored.left, 200);
    EXPECT_EQ(anchored.top, 200);
    // Marks the job as not turned, so the ticked box counts as a change and the handler makes a
    // new turn.
    panel->rotated = 0;
    panel->CheckDlgButton(CColorCut::IDC_ROTATE, true);
    panel->ApplyMirrorRotation();
    anchored = doc.GetDocumentBounds(true, false);
    // The margin of 0.05 inch is 500 units, and 200 + 500 = 700.
    EXPECT_EQ(anchored.left, 700);
    EXPECT_EQ(anchored.top, 700);

    // JAGUARIII micro offsets shift the anchored job.
    panel->jaguar = 1;
    panel->microX = 5;
    panel->microY = -3;
    panel->ApplyMirrorRotation();
    anchored = doc.GetDocumentBounds(true, false);
    // The micro offsets are added in drawing units: 700 + 5 = 705 across and 700 - 3 = 697 down.
    EXPECT_EQ(anchored.left, 705);
    EXPECT_EQ(anchored.top, 697);
}

TEST_F(CutPanelTest, SelectionOnlyWithoutSelectionWarnsAndStaysOff)
{
    doc.AddElement(Box(0, 0, 10000, 10000, 0x0000FF), false);
    Install({Cutter("First")});
    Open({0x0000FF});
    // Cleared after opening, so that the preview itself holds no selected element when the handler
    // looks.
    doc.ClearSelection(&view);
    panel->CheckDlgButton(CColorCut::IDC_SELECTION_ONLY, true);
    panel->OnSelectionOnly();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucune sélection!"});
    // The handler takes the tick away itself, so the box and the selectionOnly flag stay in step
    // after the refusal.
    EXPECT_FALSE(panel->IsDlgButtonChecked(CColorCut::IDC_SELECTION_ONLY));
    EXPECT_EQ(panel->selectionOnly, 0);
    EXPECT_EQ(doc.elements.size(), 1u);
}

TEST_F(CutPanelTest, SelectionOnlyCutsTheSelectedElementsAndBack)
{
    doc.AddElement(Box(0, 0, 10000, 10000, 0x0000FF), false);
    doc.AddElement(Box(20000, 0, 30000, 10000, 0x00FF00), false);
    Install({Cutter("First")});
    Open({0x0000FF, 0x00FF00});
    panel->moveToOrigin = 0;
    doc.ClearSelection(&view);
    // The selection is made on the preview elements, which the user sees while the panel is open.
    doc.elements.back()->Select(true);
    panel->CheckDlgButton(CColorCut::IDC_SELECTION_ONLY, true);
    panel->OnSelectionOnly();
    ASSERT_EQ(doc.elements.size(), 1u);
    // The colour strip shrinks with the job, to the colour of the one selected box, and gets both
    // colours back when the option is switched off.
    EXPECT_EQ(panel->documentColours, std::vector<uint32_t>{0x00FF00});

    panel->CheckDlgButton(CColorCut::IDC_SELECTION_ONLY, false);
    panel->OnSelectionOnly();
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_EQ(panel->documentColours, (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
}

TEST_F(CutPanelTest, MultipleContourFramesEveryElementAndTakesTheFramesAway)
{
    doc.AddElement(Box(0, 0, 10000, 10000, 0), false);
    doc.AddElement(Box(20000, 0, 30000, 10000, 0), false);
    Install({Cutter("First")});
    Open();
    // Even with no margin the frame stands 10 units outside the element, which gives -10 and 10010
    // for a box from 0 to 10000.
    panel->weedMargin = 0.0f;
    panel->CheckDlgButton(CColorCut::IDC_MULTIPLE_CONTOUR, true);
    panel->OnMultipleContour();
    ASSERT_EQ(doc.elements.size(), 4u);
    // A frame is inserted right behind the element it surrounds, so the second entry is the frame
    // of the first box.
    const IRect frame = (*std::next(doc.elements.begin()))->GetBoundRect(false);
    EXPECT_EQ(frame.left, -10);
    EXPECT_EQ(frame.right, 10010);

    panel->CheckDlgButton(CColorCut::IDC_MULTIPLE_CONTOUR, false);
    panel->OnMultipleContour();
    // Frames may stay in the list marked as deleted, so the test counts the elements without that
    // mark instead of the list size.
    int live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted ? 0 : 1;
    EXPECT_EQ(live, 2);
}

TEST_F(CutPanelTest, ReturnPutsTheDrawingBackAndKeepsTheSettings)
{
    doc.AddElement(Box(0, 0, 10000, 10000, 0), false);
    auto inserted = Box(20000, 0, 30000, 10000, 0);
    // Stands for an element the panel added itself. On closing it stays in the list marked as
    // deleted, while the user's own box comes back unmarked.
    inserted->m_insertedByPanel = 1;
    doc.AddElement(std::move(inserted), false);
    doc.colourList = {0x0000FF, 0xFF0000};
    doc.colourStates = {1, 2};
    Install({Cutter("First")});
    Open();
    // Whatever the panel does with the document's colours, closing gives them back.
    doc.colourList = {0x00FF00};
    doc.colourStates = {7, 8};
    view.cutPanelOpen = true;
    // Closing stores these fields in the profile: the speed as ROUTER/ZSpeed, the pressure as
    // ROUTER/ZStep and the contour tick as Cut/UseWeed.
    panel->SetDlgItemText(CColorCut::IDC_ZSPEED, "7");
    panel->SetDlgItemText(CColorCut::IDC_PRESSURE, "321");
    panel->CheckDlgButton(CColorCut::IDC_CONTOUR, true);
    panel->OnCancel();
    EXPECT_TRUE(doc.stashList.empty());
    ASSERT_EQ(doc.elements.size(), 2u);
    EXPECT_EQ(doc.elements.front()->GetBoundRect(false).right, 10000);
    EXPECT_EQ(doc.elements.front()->m_deleted, 0);
    EXPECT_EQ(doc.elements.back()->m_deleted, 1);
    EXPECT_FALSE(view.cutPanelOpen);
    EXPECT_EQ(panel->panelOpen, 0);
    EXPECT_EQ(profile().GetInt("ROUTER", "ZSpeed", 0), 7);
    EXPECT_EQ(profile().GetInt("ROUTER", "ZStep", 0), 321);
    EXPECT_EQ(profile().GetInt("Cut", "UseWeed", 0), 1);
    // The tick is cleared on closing although the stored value is 1, so the setting has to be
    // saved before the box is reset.
    EXPECT_FALSE(panel->IsDlgButtonChecked(CColorCut::IDC_CONTOUR));
    EXPECT_EQ(doc.colourList, (std::vector<uint32_t>{0x0000FF, 0xFF0000}));
    EXPECT_EQ(doc.colourStates, (std::array<int32_t, 2>{1, 2}));
}

TEST_F(CutPanelTest, ReturnDoesNothingWhileAZelkoraJobIsBusy)
{
    auto fake = std::make_unique<FakeZelkora>();
    FakeZelkora& link = *fake;
    InstallZelkoraUsb(std::move(fake));
    profile().WriteInt("PREFERENCE", "ZelkoraTips", 3);
    doc.AddElement(Box(0, 0, 10000, 10000, 0), false);
    Install({Cutter("Z", "ZELKORA")});
    Open();
    // With busy set, OnCancel returns before it touches anything: the panel stays open and the
    // drawing stays stashed. The same call succeeds once busy is 0.
    panel->busy = 1;
    panel->OnCancel();
    EXPECT_EQ(panel->panelOpen, 1);
    EXPECT_FALSE(doc.stashList.empty());
    panel->busy = 0;
    panel->OnCancel();
    // One closing after two calls shows that the refused return did not close the link.
    EXPECT_EQ(link.closed, 1);
    EXPECT_TRUE(doc.stashList.empty());
}

TEST_F(CutPanelTest, JaguarOffersThePagesRegistrationMarks)
{
    for (const plat::ui::Answer answer : {plat::ui::Answer::Yes, plat::ui::Answer::No}) {
        // Passes end without OnCancel, so marks and boxes of the previous pass are removed from
        // both lists by hand.
        SDoc::FreeList(doc.elements);
        SDoc::FreeList(doc.stashList);
        auto box = Box(0, 0, 20000, 10000, 0);
        box->Select(true);
        doc.AddElement(std::move(box), false);
        doc.AddCropMarks(&view);
        // Written anew in each pass, because accepting the marks switches the stored weeding
        // contour off and declining leaves it at 1.
        profile().WriteInt("Cut", "UseWeed", 1);
        messages.Clear();
        messages.Script({answer});
        Install({Cutter("J", "JAGUARIII")});
        Open();
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"CropMark detected do you want to use Morvane AAS"});
        EXPECT_EQ(panel->aasMode, answer == plat::ui::Answer::Yes ? 1 : 0);
        EXPECT_EQ(panel->jaguar, 1);
        EXPECT_EQ(profile().GetInt("Cut", "UseWeed", -1), answer == plat::ui::Answer::Yes ? 0 : 1);
    }
}

TEST_F(CutPanelTest, RouterControlsComeAndGo)
{
    Install({Cutter("First")});
    Open();
    // Asks for visibility relative to the panel, so the result is the same whether or not the
    // window is shown.
    const auto shown = [&](int id) { return panel->GetDlgItem(id)->isVisibleTo(panel->Window()); };
    EXPECT_FALSE(shown(CColorCut::IDC_ZU));
    EXPECT_TRUE(shown(CColorCut::IDC_SPEEDS));
    panel->SetRouterControls(true);
    EXPECT_TRUE(shown(CColorCut::IDC_ZU));
    EXPECT_FALSE(shown(CColorCut::IDC_SPEEDS));
    EXPECT_EQ(panel->GetDlgItemText(CColorCut::IDC_PRESSURE_LABEL), "# steps:");
    EXPECT_EQ(panel->GetPressure(), 1);
    panel->SetRouterControls(false);
    EXPECT_FALSE(shown(CColorCut::IDC_ZU));
    EXPECT_EQ(panel->GetDlgItemText(CColorCut::IDC_PRESSURE_LABEL), "# steps:");
}

TEST_F(CutPanelTest, BitSizeIsAppliedOnceAfterTheNextTransferAndHeldToHalfAnInch)
{
    doc.AddElement(Box(0, 0, 100000, 100000, 0), false);
    Install({Cutter("First")});
    // The test advances time itself through this driver, so the timer's behaviour does not depend
    // on how fast the test runs.
    plat::ui::TimerDriver clock;
    Open();
    const IRect before = doc.GetDocumentBounds(true, false);
    // Setting the text starts the timer at once; the size itself is applied later.
    panel->SetDlgItemText(CColorCut::IDC_BIT_SIZE, "0.7");
    EXPECT_EQ(panel->bitSizeTimer, CColorCut::BitSizeTimerId);
    // Nothing has read the field yet: the timer waits.
    clock.Advance(100);
    EXPECT_EQ(panel->bitSizeTimer, CColorCut::BitSizeTimerId);
    // Computing the panels transfers the dialog's fields, which is what the waiting timer needs.
    // The next 100 ms then apply the size and stop the timer.
    panel->ComputePanels(panel->panelRows, panel->panelColumns);
    clock.Advance(100);
    EXPECT_EQ(panel->bitSizeTimer, 0);
    EXPECT_FLOAT_EQ(panel->bitSize, 0.5f);
    EXPECT_DOUBLE_EQ(panel->lastBitSize, 0.5);
    // Half of the half inch on each side (out or in by the path's direction): 2500 units.
    const IRect after = doc.GetDocumentBounds(true, false);
    // Both sides together change the width by 5000 units, so 100000 becomes about 105000 or 95000.
    // The absolute value accepts either, and 2 units are allowed for rounding.
    EXPECT_NEAR(std::abs((after.right - after.left) - (before.right - before.left)), 2 * 2500, 2);
}

TEST_F(CutPanelTest, ToolTipsNameTheControls)
{
    // The lookup is static, so the texts can be tested without cutters, job or window.
    EXPECT_EQ(CColorCut::OnToolTipText(CColorCut::IDOK), "Démarrer la découpe");
    EXPECT_EQ(CColorCut::OnToolTipText(CColorCut::IDC_ZOOM_IN), "Zoom out");
    // A control without a tip gives an empty text.
    EXPECT_EQ(CColorCut::OnToolTipText(CColorCut::IDC_MIRROR), "");
}

} // namespace
