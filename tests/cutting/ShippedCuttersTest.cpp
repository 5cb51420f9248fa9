// Every cutter the program ships, on the road a user takes: a program folder filled from data/
// as at first start, a drawing of a square, a circle and a letter in each font kind, F10, the
// cutter chosen in the panel, "Découper", the cutter's line the far end of a pseudo-terminal.
// What the cutter received is read back by hp2xx or by a reader of its language and must lie
// on the drawing within one step of the machine, and cover all of it.

#include "CutJobFixtures.h"
#include "CutterLanguageReaders.h"
#include "app/CCalquerixApp.h"
#include "cutlink/Cutlink.h"
#include "cutting/window/CColorCut.h"
#include "cutting/CRegistre.h"
#include "cutting/CutActionSteps.h"
#include "cutting/elements/CutSettings.h"
#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "support/StrokeFontFolderScope.h"
#include "view/SView.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""ms;
using cut_read::Point;

double SegmentDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double Distance(Point p, const std::vector<std::vector<Point>>& lines)
{
    double best = 1e300;
    for (const auto& line : lines)
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            best = std::min(best, SegmentDistance(p, line[i], line[i + 1]));
    return best;
}

// The drawing's outlines as fine polylines: straight parts as they are, curves at 256 points.
void AddOutline(const EPath& path, std::vector<std::vector<Point>>& lines)
{
    Point at;
    for (std::size_t i = 0, k = 0; i < path.m_kinds.size(); ++i) {
        const auto p = [&](std::size_t n) { return Point{double(path.m_points[k + n].x), double(path.m_points[k + n].y)}; };
        switch (path.m_kinds[i]) {
        case PathMoveTo:
            at = p(0);
            lines.push_back({at});
            k += 1;
            break;
        case PathLineTo:
            at = p(0);
            lines.back().push_back(at);
            k += 1;
            break;
        case PathBezier: {
            const Point a = at, b = p(0), c = p(1), d = p(2);
            for (int s = 1; s <= 256; ++s) {
                const double t = s / 256.0, u = 1 - t;
                lines.back().push_back({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                                        u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
            }
            at = d;
            k += 3;
            break;
        }
        default:
            ADD_FAILURE() << "outline part of kind " << path.m_kinds[i];
            return;
        }
    }
    if (path.m_closed && !lines.empty() && !lines.back().empty())
        lines.back().push_back(lines.back().front());
}

struct Shipped {
    const char* name; // the cutter's line in the panel
    cut_read::Reading (*read)(const std::string&, const fs::path&);
    bool knife; // a drag knife, turned by a start stroke; a router's bit would mill it
};

cut_read::Reading Hp2xx(const std::string& bytes, const fs::path& folder)
{
    return cut_read::ReplayWithHp2xx(bytes, folder);
}
cut_read::Reading Dmpl(const std::string& bytes, const fs::path&)
{
    return cut_read::ReadDmpl(bytes);
}
cut_read::Reading Gpgl(const std::string& bytes, const fs::path&)
{
    return cut_read::ReadGpgl(bytes);
}
cut_read::Reading Gcode(const std::string& bytes, const fs::path&)
{
    return cut_read::ReadGcode(bytes);
}

const Shipped ShippedCutters[] = {
    {"HP-GL CUTTER", Hp2xx, true}, {"DMPL CUTTER", Dmpl, true}, {"GP-GL CUTTER", Gpgl, true},
    {"CAMM-GL CUTTER", Hp2xx, true}, {"GCODE", Gcode, false}, {"ZRF ROUTER", Hp2xx, false},
};

class ShippedCutterRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = cut_test::MakeTempFolder("shipped");
        ASSERT_TRUE(FillProgramFolder(folder.string(), std::string(CALQUERIX_SOURCE_DIR) + "/data"));
        EditProgramFolders().ProgramFolder = folder.string();
        fonts_ = std::make_unique<StrokeFontFolderScope>((folder / "VEX").string());
        for (const char* section : {"Cut", "ROUTER", "PREFERENCE", "Overlap", "Spooler", "PlotterInfo"})
            plat::Profile::Application().DeleteSection(section);
        view.SetClientSize(800, 600);
        savedFonts_ = TheApp().installedFonts;
    }
    void TearDown() override
    {
        CutJobCreated = nullptr;
        if (CutPanel)
            CutPanel->OnCancel();
        TheApp().installedFonts = savedFonts_;
        fonts_.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A one-inch-and-a-half square, a circle of an inch radius, an S in DejaVu Sans and one in
    // the shipped stroke font, each two inches high; returns their outlines.
    std::vector<std::vector<Point>> Draw()
    {
        std::vector<std::vector<Point>> lines;
        auto square = MakeSquare(5000, 5000, 15000);
        AddOutline(*square, lines);
        doc.AddElementNoUndo(std::move(square));
        auto circle = std::make_unique<ECircle>(30000, 22500, 50000, 2500);
        lines.emplace_back();
        for (int k = 0; k <= 4000; ++k)
            lines.back().push_back({40000 + 10000 * std::cos(k * 2 * std::numbers::pi / 4000),
                                    12500 + 10000 * std::sin(k * 2 * std::numbers::pi / 4000)});
        doc.AddElementNoUndo(std::move(circle));

        const FontEntry* face = nullptr;
        TheApp().EnumerateFonts(1);
        for (const FontEntry& entry : TheApp().installedFonts)
            if (std::strcmp(entry.fullName, "DejaVu Sans") == 0)
                face = &entry;
        EXPECT_NE(face, nullptr) << "fonts-dejavu-core is a test dependency";
        auto trueType = std::make_unique<ETextLine>();
        trueType->SetText("S", 2.0, 60000, 5000, nullptr, nullptr, face ? face->fullName : "", 1,
                          face ? face->logFont : plat::gdi::FontRecord{}, 1);
        auto stroke = std::make_unique<ETextLine>();
        stroke->SetText("S", 2.0, 85000, 5000, nullptr, nullptr,
                        CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", 0, {}, 1);
        for (ETextLine* text : {trueType.get(), stroke.get()}) {
            std::vector<std::unique_ptr<EPath>> paths;
            text->ConvertToPaths(nullptr, nullptr, paths);
            EXPECT_FALSE(paths.empty());
            for (const auto& path : paths)
                AddOutline(*path, lines);
        }
        doc.AddElementNoUndo(std::move(trueType));
        doc.AddElementNoUndo(std::move(stroke));
        return lines;
    }

    // F10, the cutter's line, "Découper"; what reached the cutter.
    std::string Cut(const char* cutter, bool openPanel = true, bool closePanel = true)
    {
        cut_test::PtyCutter line;
        CutJobCreated = [&line](NDecoupe& engine) { engine.deviceNode = line.Device(); };
        if (openPanel)
            view.Handle(33031);
        EXPECT_NE(CutPanel, nullptr);
        if (!CutPanel)
            return {};
        auto* cutters = CutPanel->Item<plat::ui::ListBox>(CColorCut::IDC_CUTTERS);
        const int index = cutters->FindStringExact(-1, cutter);
        EXPECT_GE(index, 0) << cutter;
        cutters->SetCurSel(index);
        const auto* button = qobject_cast<QPushButton*>(CutPanel->GetDlgItem(plat::ui::Dialog::IDOK));
        EXPECT_EQ(button ? button->text().toStdString() : "", "Découper");
        std::string received;
        line.ReadDuring(received, [&] { CutPanel->ClickButton(plat::ui::Dialog::IDOK); }, 1000ms);
        CutJobCreated = nullptr;
        if (closePanel && CutPanel)
            CutPanel->ClickButton(plat::ui::Dialog::IDCANCEL); // "Retour"
        return received;
    }

    fs::path folder;
    SDoc doc;
    SView view{&doc};
    plat::ui::ScriptedResponder messages;

private:
    ScopedProgramFolders folders_;
    std::unique_ptr<StrokeFontFolderScope> fonts_;
    std::vector<FontEntry> savedFonts_;
    ScopedGeometrySettings geometry_;
};

TEST_F(ShippedCutterRoad, EveryShippedCutterCutsTheDrawingWithinOneStep)
{
    ASSERT_EQ(std::system("command -v hp2xx > /dev/null"), 0) << "hp2xx is a test dependency";
    const std::vector<std::vector<Point>> drawing = Draw();
    ASSERT_EQ(GetNbPlotter(CurrentProgramFolders().ProgramFolder.c_str()),
              static_cast<int>(std::size(ShippedCutters)));
    for (const Shipped& cutter : ShippedCutters) {
        SCOPED_TRACE(cutter.name);
        const std::string received = Cut(cutter.name);
        const cut_read::Reading reading = cutter.read(received, folder);
        ASSERT_EQ(reading.error, "") << received;
        std::vector<std::vector<Point>> runs = reading.runs;
        // A knife's start stroke comes first: a tenth of an inch along the x axis at the origin.
        // A router mills none (every run below lies on the drawing).
        ASSERT_FALSE(runs.empty()) << received;
        if (cutter.knife) {
            for (const Point& p : runs.front())
                EXPECT_LT(std::hypot(p.x, p.y), 1000 + reading.step) << "not the start stroke\n" << received;
            runs.erase(runs.begin());
        }
        // Every point the tool went to lies on the drawing within one step of the machine (and
        // the one unit by which the drawing's own points are whole numbers).
        double worst = 0;
        for (const auto& run : runs)
            for (const Point& p : run)
                worst = std::max(worst, Distance(p, drawing));
        EXPECT_LE(worst, reading.step + 1) << received;
        // Every cut lies along the drawing, and the cuts cover all of it: what lies between
        // the points of a curve departs from it by a fraction of a millimetre at most.
        const double along = 0.25 / 25.4 * 10000;
        double strayed = 0;
        for (const auto& run : runs)
            for (std::size_t i = 0; i + 1 < run.size(); ++i)
                strayed = std::max(strayed, Distance({(run[i].x + run[i + 1].x) / 2, (run[i].y + run[i + 1].y) / 2},
                                                     drawing));
        EXPECT_LE(strayed, along) << received;
        double missed = 0;
        for (const auto& line : drawing)
            for (const Point& p : line)
                missed = std::max(missed, Distance(p, runs));
        EXPECT_LE(missed, along) << received;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

TEST_F(ShippedCutterRoad, ANewUserStartsWithFourteenInchesOfMaterialThenKeepsTheLastWidth)
{
    const struct {
        int unit;
        const char* shown;
    } cases[] = {{1, "14"}, {5, "355.6"}, {0, "35.56"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        plat::Profile::Application().DeleteSection("PlotterInfo");
        EditGeometrySettings().MeasureUnit = c.unit;
        view.Handle(33031);
        ASSERT_NE(CutPanel, nullptr);
        EXPECT_EQ(CutPanel->GetDlgItemText(CColorCut::IDC_MATERIAL), c.shown);
    }
    // After a job the panel opens with the width that job was cut with.
    CutPanel->SetDlgItemText(CColorCut::IDC_MATERIAL, "61");
    Cut("HP-GL CUTTER", false, false);
    view.Handle(33031);
    EXPECT_EQ(CutPanel->GetDlgItemText(CColorCut::IDC_MATERIAL), "61");
}

// A job too long for the line to take at once: the cutter reads nothing until the wait
// dialog is up, whose progress line is noted and whose "Annuler la découpe en cours" is
// pressed; then the cutter reads what is left. Sent command by command and spooled alike, the
// bytes end on whole commands, the tool lifted and the end command last.
TEST_F(ShippedCutterRoad, CancellingWhileSendingEndsOnAWholeCommandWithTheToolUpAndTheEndCommand)
{
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 12; ++column)
            doc.AddElementNoUndo(std::make_unique<ECircle>(column * 21000, row * 21000 + 20000,
                                                           column * 21000 + 20000, row * 21000));
    for (const int spooled : {0, 1}) {
        SCOPED_TRACE(spooled);
        plat::Profile::Application().WriteInt("Spooler", "UseSpooler", spooled);
        cut_test::PtyCutter line;
        CutJobCreated = [&line](NDecoupe& engine) { engine.deviceNode = line.Device(); };
        view.Handle(33031);
        ASSERT_NE(CutPanel, nullptr);
        std::atomic<bool> stopped{false};
        std::vector<std::string> progress;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != "2126" || !window->isVisible() || stopped)
                    continue;
                if (auto* label = window->findChild<QLabel*>("3222"))
                    progress.push_back(label->text().toStdString());
                if (auto* button = window->findChild<QPushButton*>("3221"))
                    button->click();
                stopped = true;
            }
        });
        watch.start(20);
        std::string received;
        std::thread machine([&] {
            while (!stopped)
                std::this_thread::sleep_for(10ms);
            line.Read(received, 1000ms);
        });
        CutPanel->ClickButton(plat::ui::Dialog::IDOK);
        stopped = true;
        machine.join();
        watch.stop();
        CutJobCreated = nullptr;
        // A stopped job closes the panel; "Retour" otherwise.
        if (CutPanel && CutPanel->HasWindow() && CutPanel->Window()->isVisible())
            CutPanel->ClickButton(plat::ui::Dialog::IDCANCEL);

        ASSERT_EQ(progress.size(), 1u) << "no wait dialog while the line was full";
        EXPECT_TRUE(std::regex_match(progress[0], std::regex("Envoyé : [1-9]((?:\u00A0)?[0-9])* octets( sur [0-9]((?:\u00A0)?[0-9])* \\([0-9]+ %\\))?")))
            << progress[0];
        // Well short of the whole job: 72 circles of about 200 points each.
        EXPECT_LT(std::count(received.begin(), received.end(), ';'), 72 * 150);
        const std::regex whole("IN|PA|FS[0-9]+|VS[0-9]+|PU(-?[0-9]+,-?[0-9]+)?|PD-?[0-9]+,-?[0-9]+");
        std::vector<std::string> commands;
        std::stringstream split(received);
        for (std::string c; std::getline(split, c, ';');)
            commands.push_back(c);
        ASSERT_GE(commands.size(), 3u);
        EXPECT_EQ(received.back(), ';') << received.substr(received.size() - 80);
        for (const std::string& c : commands)
            EXPECT_TRUE(std::regex_match(c, whole)) << "cut short: " << c;
        // The tool-up move to the origin, then the end command of the cutter (PU0,0 as well).
        EXPECT_EQ(commands[commands.size() - 2], "PU0,0");
        EXPECT_EQ(commands.back(), "PU0,0");
        EXPECT_EQ(cut_read::ReplayWithHp2xx(received, folder).error, "");
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Print-and-cut on a cutter that reads corner marks: the marks made for it stand around the
// job and the panel reads their frame; the cutter finds the printed marks itself, so
// "Découper" cuts the job alone, placed from the lower-left mark's corner.
TEST_F(ShippedCutterRoad, CornerMarksMadeForACornerReadingCutterPlaceTheCutFromTheirFrame)
{
    PInformation corners = cut_test::HpglRecord();
    corners.type = "Corner reader";
    corners.vinylCmd = "REDSAIL";
    cut_test::InstallCutters(folder, {corners});
    // No blade offset: the cut follows the drawn lines themselves.
    plat::Profile::Application().WriteInt("Cut", "Offset", 0);
    doc.AddElementNoUndo(MakeSquare(20000, 20000, 20000));
    doc.ChoosePrintAndCutDevice(nullptr, 500.0);
    IPoint origin{-1, -1};
    for (auto& element : doc.elements)
        if (auto* mark = dynamic_cast<CRegistre*>(element.get()); mark && mark->m_cornerRole == 1)
            origin = mark->m_referencePoint;
    // The frame is 0.1181 inch off the square on every side.
    EXPECT_EQ(origin, (IPoint{18819, 18819}));
    std::vector<std::vector<Point>> drawing;
    AddOutline(*MakeSquare(20000 - origin.x, 20000 - origin.y, 20000), drawing);

    view.Handle(33031);
    ASSERT_NE(CutPanel, nullptr);
    EXPECT_FLOAT_EQ(CutPanel->redsailMarkHeight, 2.24f);
    EXPECT_FLOAT_EQ(CutPanel->redsailMarkWidth, 2.24f);
    const std::string received = Cut("Corner reader", false);
    const cut_read::Reading reading = cut_read::ReplayWithHp2xx(received, folder);
    ASSERT_EQ(reading.error, "");
    std::vector<std::vector<Point>> runs = reading.runs;
    ASSERT_EQ(runs.size(), 2u) << received; // the knife's start stroke, then the square
    runs.erase(runs.begin());
    double worst = 0;
    for (const Point& p : runs[0])
        worst = std::max(worst, Distance(p, drawing));
    EXPECT_LE(worst, reading.step + 1) << received;
    double missed = 0;
    for (const Point& p : drawing[0])
        missed = std::max(missed, Distance(p, runs));
    EXPECT_LE(missed, reading.step + 1) << received;
}

} // namespace

namespace {

bool InsideRun(const Point& p, const std::vector<Point>& run)
{
    bool inside = false;
    for (std::size_t i = 0, j = run.size() - 1; i < run.size(); j = i++)
        if ((run[i].y > p.y) != (run[j].y > p.y) &&
            p.x < (run[j].x - run[i].x) * (p.y - run[i].y) / (run[j].y - run[i].y) + run[i].x)
            inside = !inside;
    return inside;
}

// Whether two runs cross: some edge of one passes properly through an edge of the other.
bool RunsCross(const std::vector<Point>& a, const std::vector<Point>& b)
{
    auto side = [](const Point& p, const Point& q, const Point& r) {
        const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return (v > 1e-9) - (v < -1e-9);
    };
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.size(); ++j)
            if (side(a[i], a[i + 1], b[j]) * side(a[i], a[i + 1], b[j + 1]) < 0 &&
                side(b[j], b[j + 1], a[i]) * side(b[j], b[j + 1], a[i + 1]) < 0)
                return true;
    return false;
}

} // namespace

// A word whose letters touch, welded ("Soudure"), then cut by the shipped router from the
// cutting panel with a bit: the panel replaces each welded outline by its contour at half the
// bit, and the router gets one outer outline per group of touching letters, none crossing
// another. Read back with hp2xx.
TEST_F(ShippedCutterRoad, TheContourOfAWeldedWordIsOneOutlinePerGroupOfLetters)
{
    ASSERT_EQ(std::system("command -v hp2xx > /dev/null"), 0) << "hp2xx is a test dependency";
    const FontEntry* face = nullptr;
    TheApp().EnumerateFonts(1);
    for (const FontEntry& entry : TheApp().installedFonts)
        if (std::strcmp(entry.fullName, "DejaVu Sans") == 0)
            face = &entry;
    ASSERT_NE(face, nullptr) << "fonts-dejavu-core is a test dependency";
    // "OO" set with the second letter over the first, then an "l" well apart: two groups.
    for (const auto& [letter, x] : {std::pair{"O", 5000}, std::pair{"O", 17000}, std::pair{"l", 60000}}) {
        auto text = std::make_unique<ETextLine>();
        text->SetText(letter, 2.0, x, 5000, nullptr, nullptr, face->fullName, 1, face->logFont, 1);
        doc.AddElementNoUndo(std::move(text));
    }
    doc.SelectAll();
    doc.RecomputeSelectionKinds(doc.elements);
    ASSERT_TRUE(view.Handle(33204));
    const IRect drawn = doc.GetDocumentBounds(false, false);

    plat::ui::TimerDriver clock;
    view.Handle(33031);
    ASSERT_NE(CutPanel, nullptr);
    auto* cutters = CutPanel->Item<plat::ui::ListBox>(CColorCut::IDC_CUTTERS);
    cutters->SetCurSel(cutters->FindStringExact(-1, "ZRF ROUTER"));
    CutPanel->SetDlgItemText(CColorCut::IDC_BIT_SIZE, "0.2");
    clock.Advance(100);
    CutPanel->ComputePanels(CutPanel->panelRows, CutPanel->panelColumns);
    clock.Advance(100);
    ASSERT_FLOAT_EQ(CutPanel->bitSize, 0.2f);

    const std::string received = Cut("ZRF ROUTER", false);
    const cut_read::Reading reading = cut_read::ReplayWithHp2xx(received, folder);
    ASSERT_EQ(reading.error, "") << received;
    std::vector<std::vector<Point>> runs = reading.runs;
    ASSERT_FALSE(runs.empty());
    runs.erase(runs.begin()); // the start stroke
    // A run that starts where the one before it ended goes on along the same outline.
    std::vector<std::vector<Point>> outlines;
    for (auto& run : runs) {
        if (!outlines.empty() && std::hypot(outlines.back().back().x - run.front().x,
                                            outlines.back().back().y - run.front().y) <= reading.step)
            outlines.back().insert(outlines.back().end(), run.begin() + 1, run.end());
        else
            outlines.push_back(std::move(run));
    }
    runs = std::move(outlines);
    std::erase_if(runs, [](const std::vector<Point>& run) { return run.size() < 3; });
    int outer = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        bool nested = false;
        for (std::size_t j = 0; j < runs.size() && !nested; ++j)
            nested = j != i && InsideRun(runs[i][runs[i].size() / 2], runs[j]);
        outer += nested ? 0 : 1;
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_FALSE(RunsCross(runs[i], runs[j])) << "outlines " << i << " and " << j << " cross";
    }
    std::ostringstream shapes;
    for (const auto& run : runs)
        shapes << run.size() << " points from (" << run.front().x << ", " << run.front().y << ") to ("
               << run.back().x << ", " << run.back().y << ")\n";
    // The contour runs half the bit, 0.1 inch, outside the letters.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const auto& run : runs)
        for (const Point& p : run) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    const IRect letters = NormalizedRect(drawn.left, drawn.top, drawn.right, drawn.bottom);
    EXPECT_NEAR(right - left, letters.right - letters.left + 2000, 2 * reading.step + 2);
    EXPECT_NEAR(top - bottom, letters.bottom - letters.top + 2000, 2 * reading.step + 2);
    EXPECT_EQ(outer, 2) << runs.size() << " outlines cut:\n" << shapes.str();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}
