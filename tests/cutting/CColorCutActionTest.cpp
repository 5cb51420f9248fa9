// The cut from the cutting panel: lettering in a stroke font and in a TrueType font reaches a
// cutter on a serial line (the far end of a pseudo-terminal) as HP-GL, every contour once and
// inner contours first; tiled jobs follow the selected panels; a stopped tiled job ends there.

#include "cutting/window/CColorCut.h"

#include "CutJobFixtures.h"
#include "app/CCalquerixApp.h"
#include "cutlink/Cutlink.h"
#include "cutting/window/CCropMark.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/CutActionSteps.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupe.h"
#include "cutting/RouterHeights.h"
#include "cutting/ZelkoraUsb.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/Units.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using cut_test::PtyCutter;
using plat::ui::ListBox;

// One pen-down run of the received job, in device steps.
struct Stroke {
    std::vector<IPoint> points;
    bool Closed() const { return points.size() > 2 && points.front() == points.back(); }
    IRect Bounds() const
    {
        IRect r{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const IPoint& p : points) {
            r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    }
};

// Splits absolute HP-GL into strokes: a move starts one, draws continue it.
std::vector<Stroke> ParseHpgl(const std::string& job)
{
    std::vector<Stroke> strokes;
    IPoint at{0, 0};
    bool started = false;
    std::stringstream commands(job);
    std::string command;
    while (std::getline(commands, command, ';')) {
        command.erase(0, command.find_first_not_of("\r\n "));
        if (command.size() < 3 || (command.compare(0, 2, "PU") != 0 && command.compare(0, 2, "PD") != 0))
            continue;
        int x = 0, y = 0;
        if (std::sscanf(command.c_str() + 2, "%d,%d", &x, &y) != 2)
            continue;
        if (command[1] == 'U') {
            at = {x, y};
            started = false;
            continue;
        }
        if (!started) {
            strokes.push_back({{at}});
            started = true;
        }
        strokes.back().points.push_back({x, y});
    }
    return strokes;
}

bool Inside(const IRect& inner, const IRect& outer)
{
    return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
           inner.bottom < outer.bottom;
}

class CutActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = cut_test::MakeTempFolder("cutaction");
        fs::create_directories(folder / "cfg");
        EditProgramFolders().ProgramFolder = folder.string();
        EditProgramFolders().StrokeFontFolder = (folder / "VEX").string();
        EditGeometrySettings().MeasureUnit = 1;
        // The panel reads the curve resolution from the profile into the program-wide value.
        for (const char* section : {"Cut", "ROUTER", "PREFERENCE", "Overlap", "Spooler", "PlotterInfo"})
            profile().DeleteSection(section);
        view.SetClientSize(800, 600);
        PInformation record = cut_test::HpglRecord();
        record.type = "Line";
        record.vinylCmd = "HPGL";
        record.tangentCmd = "XONXOFF";
        Install(record);
    }
    void TearDown() override
    {
        panel.reset();
        CutJobCreated = nullptr;
        InstallZelkoraUsb(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static plat::Profile& profile() { return plat::Profile::Application(); }

    void Install(const PInformation& record) { cut_test::InstallCutters(folder, {record}); }

    CColorCut& Open()
    {
        panel = std::make_unique<CColorCut>(&view);
        EXPECT_TRUE(panel->PrepareJob(&job, {}));
        panel->CreatePanel();
        return *panel;
    }

    // Every job of the panel goes to `cutter`; the engines made are counted.
    void SendTo(PtyCutter& cutter)
    {
        CutJobCreated = [this, &cutter](NDecoupe& engine) {
            engine.deviceNode = cutter.Device();
            jobs.push_back({engine.windowIndex, engine.advanceToEnd,
                            profile().GetInt("PlotterInfo", "AvanceApresDecoupe", -1)});
        };
    }

    fs::path folder;
    SDoc doc;
    SView view{&doc};
    CCutInfo job;
    plat::ui::ScriptedResponder messages;
    std::unique_ptr<CColorCut> panel;
    // Each engine the panel made: its panel number, its next-panel flag and the advance the
    // job record was stored with.
    struct Job {
        int panel, nextPanel, advance;
        bool operator==(const Job&) const = default;
    };
    std::vector<Job> jobs;

private:
    ScopedProgramFolders folders_;
    ScopedGeometrySettings geometry_;
};

TEST_F(CutActionTest, LetteringInBothFontKindsReachesTheCutterOnceInnerContoursFirst)
{
    const FontEntry* face = nullptr;
    std::vector<FontEntry> savedFonts = TheApp().installedFonts;
    TheApp().EnumerateFonts(1);
    for (const FontEntry& entry : TheApp().installedFonts)
        if (std::strcmp(entry.fullName, "DejaVu Sans") == 0)
            face = &entry;
    ASSERT_NE(face, nullptr) << "fonts-dejavu-core is a test dependency";
    fs::create_directories(CurrentProgramFolders().StrokeFontFolder);
    for (const char* name : {"HELVE.VEX", "HELVEind.VEX"})
        fs::copy_file(fs::path(CALQUERIX_SOURCE_DIR) / "data/VEX" / name,
                      fs::path(CurrentProgramFolders().StrokeFontFolder) / name);
    strokefont::LoadedFont::Instance().Close();

    auto stroke = std::make_unique<ETextLine>();
    stroke->SetText("BOX", 1.0, 10000, 10000, nullptr, nullptr,
                    CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", 0, {}, 1);
    auto trueType = std::make_unique<ETextLine>();
    trueType->SetText("Dog", 1.0, 60000, 10000, nullptr, nullptr, face->fullName, 1, face->logFont, 1);
    doc.AddElementNoUndo(std::move(stroke));
    doc.AddElementNoUndo(std::move(trueType));

    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    Open();
    IRect preview = doc.GetDocumentBounds(false, false);
    cutter.ReadDuring(received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, 1500ms);
    TheApp().installedFonts = savedFonts;
    strokefont::LoadedFont::Instance().Close();

    EXPECT_EQ(jobs.size(), 1u);
    std::vector<Stroke> strokes = ParseHpgl(received);
    // The knife's start orientation: a tenth of an inch (101.6 steps) along the x axis at the
    // origin.
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes[0].points, (std::vector<IPoint>{{0, 0}, {102, 0}}));
    strokes.erase(strokes.begin());
    // The stroke font draws B in three strokes, O in one and X in two; the TrueType letters D,
    // o and g have an outer and an inner contour each.
    std::vector<Stroke> strokeWord, trueTypeWord;
    for (const Stroke& s : strokes)
        (s.Bounds().left < 5000 ? strokeWord : trueTypeWord).push_back(s);
    ASSERT_EQ(strokeWord.size(), 6u) << received;
    ASSERT_EQ(trueTypeWord.size(), 6u) << received;
    EXPECT_TRUE(strokeWord[3].Closed());
    for (const Stroke& s : trueTypeWord)
        EXPECT_TRUE(s.Closed());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        for (std::size_t j = 0; j < strokes.size(); ++j) {
            if (i == j)
                continue;
            EXPECT_NE(strokes[i].points, strokes[j].points) << "sent twice: " << i << " " << j;
            if (strokes[j].Closed() && Inside(strokes[i].Bounds(), strokes[j].Bounds())) {
                EXPECT_LT(i, j) << "outer contour " << j << " before its inner contour " << i;
            }
        }
    }
    // 40 steps per millimetre: 0.1016 step per document unit.
    IRect all = strokes[0].Bounds();
    for (const Stroke& s : strokes) {
        const IRect r = s.Bounds();
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    EXPECT_NEAR(all.left, preview.left * 0.1016, 3.0);
    EXPECT_NEAR(all.right, preview.right * 0.1016, 3.0);
    EXPECT_NEAR(all.top, std::min(preview.top, preview.bottom) * 0.1016, 3.0);
    EXPECT_NEAR(all.bottom, std::max(preview.top, preview.bottom) * 0.1016, 3.0);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CutActionTest, TheChosenSpeedLineSendsItsOwnPresetAfterAnEmptyOne)
{
    PInformation record = cut_test::HpglRecord();
    record.type = "Line";
    record.vinylCmd = "HPGL";
    record.option1 = "Lente=VS10;";
    record.option2 = "";
    record.option3 = "Rapide=VS40;";
    Install(record);
    // The last job ran with the fast preset: it comes back on the second line.
    job.option = 2;
    auto path = std::make_unique<EPath>(0, 0, 20000, 10000, 1);
    path->Recalc(0);
    doc.AddElement(std::move(path), false);

    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    Open();
    EXPECT_EQ(panel->Item<ListBox>(CColorCut::IDC_SPEEDS)->GetCurSel(), 1);
    cutter.ReadDuring(received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, 1500ms);
    EXPECT_NE(received.find("VS40;"), std::string::npos) << received;
    EXPECT_EQ(received.find("VS10;"), std::string::npos) << received;
}

TEST_F(CutActionTest, ATracedLogoWeldsAndReachesTheCutterAsItsOutlines)
{
    // A logo scanned in two black-and-white pictures of 1 by 1 inch that overlap: a disc in
    // each, the discs overlapping, and a bar in the second. Traced over the pictures, which
    // stay off the page, and welded: the two discs become one outline.
    const auto trace = [this](int32_t left, bool bar) {
        auto picture = std::make_unique<EBitmap>();
        plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
        ASSERT_EQ(plat::imaging::CreateBitmap(image, 40, 40, 1), plat::imaging::status::Success);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const bool disc = (x - 16.0) * (x - 16.0) + (y - 20.0) * (y - 20.0) <= 144.0;
                const bool ink = disc || (bar && x >= 32 && x <= 37 && y >= 6 && y <= 34);
                image.SetPixelColor(x, y, plat::gdi::MakeColor(ink ? 0 : 255, ink ? 0 : 255, ink ? 0 : 255));
            }
        picture->SetPlacementRect({left, 10000, left + 10000, 20000});
        picture->Recalc(1);
        auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->VectorizeColorImage(true, &view, picture.get(), nullptr, false), bar ? 2 : 1);
    };
    const int32_t savedPlacement = ToolOptions.vectorOn;
    ToolOptions.vectorOn = 1;
    trace(10000, false);
    trace(14000, true);
    ToolOptions.vectorOn = savedPlacement;
    doc.WeldSelection(&view, nullptr);

    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    Open();
    cutter.ReadDuring(received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, 1500ms);

    std::vector<Stroke> strokes = ParseHpgl(received);
    ASSERT_FALSE(strokes.empty());
    strokes.erase(strokes.begin()); // the knife's start orientation
    ASSERT_EQ(strokes.size(), 2u) << received;
    std::sort(strokes.begin(), strokes.end(),
              [](const Stroke& a, const Stroke& b) { return a.Bounds().left < b.Bounds().left; });
    // In steps of 40 per millimetre (0.1016 a document unit). One outline reaches from the
    // first disc (x 11000 to 17250) over the second (x 15000 to 21250); the bar lies beyond.
    const IRect discs = strokes[0].Bounds(), bar = strokes[1].Bounds();
    EXPECT_TRUE(strokes[0].Closed());
    EXPECT_TRUE(strokes[1].Closed());
    EXPECT_LT(discs.left, 1524);
    EXPECT_GT(discs.right, 1753);
    EXPECT_NEAR(discs.left, 1118, 80);
    EXPECT_NEAR(discs.right, 2159, 80);
    EXPECT_GT(bar.left, discs.right);
    EXPECT_NEAR(bar.left, 2235, 80);
    EXPECT_TRUE(messages.Texts().empty());
}

// The file a job is written to.
struct CutFileAnswer : plat::ui::FileDialogResponder {
    explicit CutFileAnswer(std::string path) : path(std::move(path)) {}
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path; }
    std::string path;
};

// The router commands of a job in the order sent, as "ZU50" and "ZD10".
std::vector<std::string> RouterHeights(const std::string& job)
{
    static const std::regex height("Z[UD][0-9]+;");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(job.begin(), job.end(), height); it != std::sregex_iterator(); ++it)
        found.push_back(it->str().substr(0, it->str().size() - 1));
    return found;
}

TEST_F(CutActionTest, RouterPassesGoOutAtThePanelsHeightsTimesThePassNumber)
{
    // Heights in inches times 100 Z steps: the start commands carry the depth of the pass and
    // the tool-up height; the tool moves carry both times the pass number.
    PInformation record = cut_test::HpglRecord();
    record.type = "Line";
    record.vinylCmd = "HPGL";
    record.startcmd = "IN;ZD%ZD;ZU%ZU;";
    record.movezu = "ZU%z;";
    record.movezd = "ZD%z;";
    Install(record);
    profile().WriteInt("ROUTER", "NbPasse", 2);
    auto path = std::make_unique<EPath>(0, 0, 20000, 10000, 1);
    path->Recalc(0);
    doc.AddElement(std::move(path), false);
    const std::vector<std::string> pass1 = {"ZU50", "ZD10"}, pass2 = {"ZU100", "ZD20"};
    const std::vector<std::string> start1 = {"ZD10", "ZU50"}, start2 = {"ZD20", "ZU50"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        bool toFile;
        // A job in a file begins its second pass with the engine's start commands too.
        std::vector<std::string> expected;
    } cases[] = {
        {false, join({start1, pass1, start2, pass2, {"ZU100"}})},
        {true, join({start1, pass1, start2, start2, pass2, {"ZU100"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toFile ? "file" : "cutter");
        // What an earlier job left behind.
        RouterPassNumber = 3;
        RouterToolUpHeight = RouterToolDownHeight = 2.0;
        PtyCutter cutter;
        std::string received;
        SendTo(cutter);
        Open();
        panel->SetDlgItemText(CColorCut::IDC_ZU, "0.5");
        panel->SetDlgItemText(CColorCut::IDC_ZD, "0.1");
        panel->CheckDlgButton(CColorCut::IDC_WRITE_TO_FILE, c.toFile);
        const fs::path file = folder / "router.CUT";
        CutFileAnswer answer(file.string());
        plat::ui::FileDialogResponder* saved = plat::ui::SetFileDialogResponder(&answer);
        cutter.ReadDuring(
            received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, c.toFile ? 100ms : 1500ms);
        plat::ui::SetFileDialogResponder(saved);
        const std::string job = c.toFile ? cut_test::ReadAll(file) : received;
        EXPECT_EQ(RouterHeights(job), c.expected) << job;
        for (const std::string& text : messages.Texts())
            ADD_FAILURE() << text;
        panel->OnCancel();
        panel.reset();
    }
}

} // namespace

namespace {

class CutPanelsTest : public CutActionTest {
protected:
    // A job of two rows of two panels at 10 inches of material: 101, 102, 201, 202.
    void OpenTiled()
    {
        Open();
        panel->SetMaterial(10);
        panel->cutLengthLimit = 24;
        panel->ComputePanels(panel->panelRows, panel->panelColumns);
    }
    void Choose(const std::vector<std::string>& labels)
    {
        ListBox* panels = panel->Item<ListBox>(CColorCut::IDC_PANELS);
        panels->SetSel(-1, false);
        for (const std::string& label : labels)
            panels->SetSel(panels->FindStringExact(-1, label), true);
    }
};

TEST_F(CutPanelsTest, EachChosenPanelIsAJobThatKnowsWhetherTheNextOneIsBesideIt)
{
    doc.AddElement(Recalculated(MakeRect(0, 0, 250000, 120000)), false);
    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    OpenTiled();
    panel->advance = 0;
    Choose({"101", "102", "201"});
    // Panel 202 holds a part of the rectangle: the user is told, and cuts the three anyway.
    messages.Script({plat::ui::Answer::Yes});
    cutter.ReadDuring(received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, 1500ms);
    // Every job but the last advances the material; the last one takes the user's choice.
    EXPECT_EQ(jobs, (std::vector<Job>{{101, 1, 1}, {102, 0, 1}, {201, 0, 0}}));
    EXPECT_FALSE(panel->currentJob);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("les panneaux 202 en tiennent une partie"), std::string::npos)
        << messages.Texts()[0];
}

TEST_F(CutPanelsTest, APanelJobStartsAtTheFirstPassDepthWhateverTheLastJobEndedOn)
{
    PInformation record = cut_test::HpglRecord();
    record.type = "Line";
    record.vinylCmd = "HPGL";
    record.tangentCmd = "XONXOFF";
    record.startcmd = "IN;ZD%ZD;";
    Install(record);
    profile().WriteInt("ROUTER", "ZD", 100);
    doc.AddElement(Recalculated(MakeRect(0, 0, 250000, 120000)), false);
    RouterPassNumber = 3;
    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    OpenTiled();
    Choose({"101"});
    messages.Script({plat::ui::Answer::Yes});
    cutter.ReadDuring(received, [&] { panel->ClickButton(plat::ui::Dialog::IDOK); }, 1500ms);
    EXPECT_EQ(received.rfind("IN;ZD10;", 0), 0u) << received;
}

TEST_F(CutPanelsTest, PanelsListedButNoneChosenCutNothing)
{
    doc.AddElement(Recalculated(MakeRect(0, 0, 250000, 120000)), false);
    CutJobCreated = [this](NDecoupe& engine) { jobs.push_back({engine.windowIndex, 0, 0}); };
    OpenTiled();
    Choose({});
    panel->ClickButton(plat::ui::Dialog::IDOK);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucun panneau en sélection.  "});
}

TEST_F(CutPanelsTest, StoppingATiledJobEndsItAndCutsNoMorePanelsOfTheRealDrawing)
{
    // Many small squares in the first row, one in the second.
    for (int i = 0; i < 400; ++i) {
        const int32_t x = (i % 40) * 6000, y = (i / 40) * 9000;
        doc.AddElement(Recalculated(MakeRect(x, y, x + 5000, y + 5000)), false);
    }
    doc.AddElement(Recalculated(MakeRect(0, 110000, 5000, 115000)), false);
    const std::size_t drawing = doc.elements.size();
    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    OpenTiled();
    Choose({"101", "201"});
    std::thread machine([&] {
        cutter.Read(received, 5s, [&] {
            std::lock_guard lock(cutter.mutex_);
            return received.size() >= 2000;
        });
        cutter.Answer(0x13); // XOFF: the job waits, and the interface is pumped meanwhile
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { panel->ClickButton(CColorCut::IDC_STOP); },
            Qt::QueuedConnection);
        std::this_thread::sleep_for(300ms);
        cutter.Answer(0x11);
        cutter.Read(received, 1500ms);
    });
    panel->ClickButton(plat::ui::Dialog::IDOK);
    machine.join();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].panel, 101);
    // The panel closed and gave the drawing back, untouched.
    EXPECT_EQ(panel->panelOpen, 0);
    EXPECT_TRUE(doc.stashList.empty());
    EXPECT_EQ(doc.elements.size(), drawing);
    EXPECT_EQ(doc.elements.back()->GetBoundRect(false).top, 110000);
}

} // namespace

namespace {

// What the panel asks of the ZELKORA link.
class PanelZelkora : public ZelkoraUsb {
public:
    bool IsConnected() override { return true; }
    int DeviceValue() override { return 1650; }
    void SetReportWindow(Window) override {}
    void SetMode(int, int, float) override {}
    int StartJob(Window) override { return startResult; }
    void FinishJob() override {}
    int Status() override { return 1; }
    int32_t MillimetresToDevice(double millimetres, int) override
    {
        return static_cast<int32_t>(millimetres);
    }
    void SetParameter(Window, const Parameter& p) override
    {
        parameters.push_back({p.code, p.a, p.b, p.value});
    }
    void Pause(Window) override {}
    void Resume(Window) override {}
    void CloseLink() override {}

    int startResult = 0;
    std::vector<std::array<int32_t, 4>> parameters;
};

class DeviceCommandsTest : public CutActionTest {};

TEST_F(DeviceCommandsTest, JogArrowsSendTheirMoveWithoutTheOpeningSequence)
{
    std::vector<int> skipDuringJob;
    PtyCutter cutter;
    std::string received;
    Open();
    CutJobCreated = [&](NDecoupe& engine) {
        engine.deviceNode = cutter.Device();
        skipDuringJob.push_back(profile().GetInt("Cut", "SkipMini", -1));
    };
    std::thread machine([&] { cutter.Read(received, 1000ms); });
    panel->OnJogVertical(3);
    panel->OnJogHorizontal(2); // not a jog: nothing is sent
    machine.join();
    EXPECT_EQ(skipDuringJob, std::vector<int>{1});
    EXPECT_EQ(profile().GetInt("Cut", "SkipMini", -1), 0);
    EXPECT_NE(received.find(";:H A L0 ECN U V10 U0,-500 U F @ "), std::string::npos) << received;
    EXPECT_FALSE(panel->currentJob);
}

TEST_F(DeviceCommandsTest, MarkAdjustmentSendsTheMarkSetAndKeepsTheMicroShift)
{
    auto job = std::make_unique<EPath>(0, 0, 20000, 10000, 1);
    job->Recalc(0);
    job->Select(true);
    doc.AddSelectionKind(job.get());
    doc.AddElementNoUndo(std::move(job));
    doc.AddCropMarks(&view);
    double height = 0.0, width = 0.0;
    ASSERT_TRUE(doc.GetCropMarkSpan(height, width));

    PtyCutter cutter;
    std::string received;
    SendTo(cutter);
    Open();
    double shownWidth = 0.0;
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CCropMark>([&](CCropMark& dialog) {
        shownWidth = dialog.offsetX.value;
        dialog.SetDlgItemText(CCropMark::IDC_MICRO_X, "20");
        dialog.SetDlgItemText(CCropMark::IDC_MICRO_Y, "-40.7");
        dialog.OnOK();
        return int{plat::ui::Dialog::IDOK};
    }));
    std::thread machine([&] { cutter.Read(received, 1000ms); });
    panel->OnAasOffsets();
    machine.join();
    plat::ui::Dialog::SetModalRunner({});
    // Shown in the display unit with two decimals.
    EXPECT_NEAR(shownWidth, view.ToDisplayUnits(width), 0.005);
    // The mark set of a 2 by 1 inch job is 45979.2 by 23580.2 units wide and high.
    EXPECT_NE(received.find("\x1b.D1;4671;2395:"), std::string::npos) << received;
    EXPECT_EQ(panel->microX, 20);
    EXPECT_EQ(panel->microY, -40);
    EXPECT_EQ(profile().GetInt("Cut", "MicroX", 0), 20);
    EXPECT_EQ(profile().GetInt("Cut", "MicroY", 0), -40);
}

TEST_F(DeviceCommandsTest, ZelkoraPressureReportsComeBackAndAJobStartHoldsThePressure)
{
    auto link = std::make_unique<PanelZelkora>();
    PanelZelkora& fake = *link;
    InstallZelkoraUsb(std::move(link));
    Open();
    panel->zelkora = 1;
    panel->zelkoraLinkOpen = 1;
    // A report of 40 shows 60, which goes back to the device as 40.
    EXPECT_EQ(panel->OnDeviceStatus(14, 40), 1);
    EXPECT_EQ(panel->GetPressure(), 60);
    ASSERT_FALSE(fake.parameters.empty());
    EXPECT_EQ(fake.parameters.back(), (std::array<int32_t, 4>{1, 0, 0, 40}));
    EXPECT_EQ(panel->OnDeviceStatus(12, 99), 1);
    EXPECT_EQ(panel->GetPressure(), 60);

    // A refused start: the pressure was held within 1 to 2000 first, then the panel closes.
    fake.startResult = 1;
    panel->SetPressure(2500);
    panel->ClickButton(plat::ui::Dialog::IDOK);
    EXPECT_EQ(panel->GetPressure(), 2000);
    EXPECT_EQ(messages.Texts().back(), "Failed");
    EXPECT_EQ(panel->busy, 0);
    EXPECT_EQ(panel->panelOpen, 0);
}

} // namespace
