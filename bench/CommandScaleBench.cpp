// The commands over a whole page as the page grows: a page of lettering-sized paths (closed
// outlines of 50 nodes about an inch tall, 9,500 x 5,800 units apart, as in ViewPaintBench) of
// 10,000, 100,000 and 1,000,000 nodes, everything selected, each command run through the view's
// command handling as the menu runs it. "Fermer tous les chemins" and the weld of open strokes
// run on the same page with every outline left open (a gap wider than the join distance), where
// neither changes anything. The drag moves 2,000, 20,000 and 100,000 selected letters with the
// selection tool, the release included; DragSelectionFrames times each step of the outline
// that follows the mouse in such a drag. The other commands of the Chemin, Outils and Dessiner menus
// that go over the selection run as the menu runs them (Menu<command>), Enter in the shadow tool
// among them (MenuDropShadow, MenuDropShadowWithBackground).
//
// The lettered sign runs a user's whole job on 200, 2,000 and 6,000 letters of Liberation Sans an
// inch tall in lines of 100: the weld of the lettering, an outside contour of 0.1 inch, the cut
// list of F10 and the cut to an HP-GL file; its counters give each stage's processor time.
//
// Each iteration starts from a new page (not timed). Run it under `taskset -c 0,1` for a machine
// of two cores; scripts/bench-commands prints the table of growth per decade.

#include "BenchApplication.h"
#include "HpglCutterRecord.h"
#include "colours/window/CColorListDlg.h"
#include "cutlink/PInformation.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/NDecoupe.h"
#include "cutting/window/Engraver.h"
#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/GeometrySettings.h"
#include "imaging/window/CMyPropertyContour.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolSel.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <QApplication>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int NodesPerPath = 50;
constexpr int32_t ColumnStep = 9500;
constexpr int32_t RowStep = 5800;

// A letter-like outline: a wobbly ring of 50 nodes, about 0.8 inch across; an open one stops
// short of its start by a fifth of the turn.
std::unique_ptr<EPath> Letter(int32_t centreX, int32_t centreY, int seed, bool closed)
{
    PointList points;
    std::vector<int32_t> kinds;
    const double turn = closed ? 1.0 : 0.8;
    for (int i = 0; i < NodesPerPath; ++i) {
        const double a = 2.0 * 3.141592653589793 * turn * i / (NodesPerPath - 1);
        const double r = 4000.0 + 1200.0 * std::sin(a * (3 + seed % 4)) + 300.0 * std::cos(a * 7);
        points.push_back({centreX + static_cast<int32_t>(r * std::cos(a)),
                          centreY + static_cast<int32_t>(r * std::sin(a))});
        kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
    }
    if (closed)
        points.back() = points.front();
    auto path = std::make_unique<EPath>();
    path->SetPolyData(kinds, points);
    path->m_closed = closed ? 1 : 0;
    path->m_pen = {0, 30, 30, 0};
    path->m_brush = {0, static_cast<uint32_t>(0x2040C0 + seed * 37), 0};
    path->Recalc(0);
    return path;
}

struct Page {
    SDoc doc;
    SView view{&doc};

    // With `copies` of every letter, one over the other; the letters `columnStep` and `rowStep`
    // apart.
    Page(int letters, bool closed, int copies = 1, int32_t columnStep = ColumnStep, int32_t rowStep = RowStep)
    {
        const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(letters * 50.0 / 40.0))));
        const int rows = (letters + columns - 1) / columns;
        doc.pageWidth = columns * columnStep + 5000;
        doc.pageHeight = rows * rowStep + 8000;
        int seed = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns && seed < letters * copies; ++column)
                for (int copy = 0; copy < copies; ++copy, ++seed)
                    doc.AddElement(Letter(5000 + column * columnStep, 5000 + row * rowStep, seed - copy, closed),
                                   false);
        view.SetClientSize(1600, 1000);
        view.firstShowPending = 0;
        view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false);
        doc.SelectAll();
        doc.RefreshSelection(&view);
    }
};

// Runs `run` on a new page of range(0) nodes in every iteration.
template <typename Run>
void OnNewPages(benchmark::State& state, bool closed, Run run, int copies = 1, int32_t columnStep = ColumnStep,
                int32_t rowStep = RowStep)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages; // every message answered as a user closing it
    const int letters = static_cast<int>(state.range(0)) / NodesPerPath / copies;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(letters, closed, copies, columnStep, rowStep);
        state.ResumeTiming();
        run(*page);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

void RunCommand(benchmark::State& state, int id, bool closed)
{
    OnNewPages(state, closed, [id](Page& page) { page.view.RunCommand(id); });
}

void SortColours(benchmark::State& state) { RunCommand(state, cmd::SortColours, true); }
void SortInsideOut(benchmark::State& state) { RunCommand(state, cmd::SortInsideOut, true); }
void EraseIdenticalPaths(benchmark::State& state) { RunCommand(state, cmd::EraseIdenticalPaths, true); }
void CloseAllPathsOpen(benchmark::State& state) { RunCommand(state, cmd::CloseAllPaths, false); }
void WeldOpenStrokes(benchmark::State& state) { RunCommand(state, cmd::Weld, false); }
void Weld(benchmark::State& state) { RunCommand(state, cmd::Weld, true); }
// "Ombrage": the shadow tool welds the selection as it starts.
void Shadow(benchmark::State& state) { RunCommand(state, cmd::Shadow, true); }

// Every letter twice, one over the other: half the page goes.
void EraseIdenticalPathsDoubled(benchmark::State& state)
{
    OnNewPages(
        state, true, [](Page& page) { page.view.RunCommand(cmd::EraseIdenticalPaths); }, 2);
}

// The cut list the cutting panel builds as it opens (F10), with its count of identical paths.
void CutListF10(benchmark::State& state)
{
    OnNewPages(state, true, [](Page& page) { page.doc.BuildCutList(page.doc.elements, 0); });
}

#define COMMAND_BENCHMARK(name)                                                                                  \
    BENCHMARK(name)->ArgName("nodes")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

COMMAND_BENCHMARK(SortColours);
COMMAND_BENCHMARK(SortInsideOut);
COMMAND_BENCHMARK(EraseIdenticalPaths);
COMMAND_BENCHMARK(EraseIdenticalPathsDoubled);
COMMAND_BENCHMARK(CutListF10);
COMMAND_BENCHMARK(CloseAllPathsOpen);
COMMAND_BENCHMARK(WeldOpenStrokes);
COMMAND_BENCHMARK(Weld);
// The weld of the shadow tool sweeps its groups on every processor at hand: the processor time
// of them all is given.
COMMAND_BENCHMARK(Shadow)->MeasureProcessCPUTime();

// The other commands of the Chemin, Outils and Dessiner menus that go over the selection or the
// whole page, each on the same page with everything selected, as the menu runs it. A few runs
// each: a command that finds nothing to do takes microseconds, and each run makes a new page.
#define MENU_COMMAND_BENCHMARK(name, closed)                                                                     \
    void Menu##name(benchmark::State& state) { RunCommand(state, cmd::name, closed); }                         \
    COMMAND_BENCHMARK(Menu##name)->Iterations(5)

MENU_COMMAND_BENCHMARK(Reverse, true);
MENU_COMMAND_BENCHMARK(ConvertToSegments, true);
MENU_COMMAND_BENCHMARK(ConvertToBeziers, true);
MENU_COMMAND_BENCHMARK(ToFront, true);
MENU_COMMAND_BENCHMARK(ToBack, true);
MENU_COMMAND_BENCHMARK(Forward, true);
MENU_COMMAND_BENCHMARK(Backward, true);
MENU_COMMAND_BENCHMARK(Group, true);
MENU_COMMAND_BENCHMARK(BreakAll, true);

// "Briser un groupe" and "Briser tout" on the page made one group by "Grouper" (not timed): the
// menu rows above find no group on their page.
void BreakGroupOfPage(benchmark::State& state, int command)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const int letters = static_cast<int>(state.range(0)) / NodesPerPath;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(letters, true);
        page->view.RunCommand(cmd::Group);
        state.ResumeTiming();
        page->view.RunCommand(command);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
void MenuUngroupOfGroupedPage(benchmark::State& state) { BreakGroupOfPage(state, cmd::Ungroup); }
void MenuBreakAllOfGroupedPage(benchmark::State& state) { BreakGroupOfPage(state, cmd::BreakAll); }
COMMAND_BENCHMARK(MenuUngroupOfGroupedPage)->Iterations(5);
COMMAND_BENCHMARK(MenuBreakAllOfGroupedPage)->Iterations(5);
MENU_COMMAND_BENCHMARK(InvertSelection, true);
MENU_COMMAND_BENCHMARK(SelectSameKind, true);
MENU_COMMAND_BENCHMARK(SelectAll, true);
MENU_COMMAND_BENCHMARK(DeselectAll, true);
MENU_COMMAND_BENCHMARK(PathOrientation, true);
MENU_COMMAND_BENCHMARK(EraseInnerLoops, true);
MENU_COMMAND_BENCHMARK(JoinAllPoints, false);
MENU_COMMAND_BENCHMARK(ClosePath, false);
MENU_COMMAND_BENCHMARK(ZoomAll, true);
MENU_COMMAND_BENCHMARK(Erase, true);

// More commands of the Chemin, Outils and Dessiner menus that work on the selection at once,
// without a dialog: the conversions, the transparent group, simplify, the clipping mask, the
// tangents of the engraving, the measures shown, the zooms.
MENU_COMMAND_BENCHMARK(ConvertToSmallSegments, true);
MENU_COMMAND_BENCHMARK(ConvertToBeziersAndSegments, true);
MENU_COMMAND_BENCHMARK(GroupWithTransparency, true);
MENU_COMMAND_BENCHMARK(SimplifyPath, true);
MENU_COMMAND_BENCHMARK(ClipMaskCreate, true);
MENU_COMMAND_BENCHMARK(TangentOnSelection, true);
MENU_COMMAND_BENCHMARK(MeasureObjects, true);
MENU_COMMAND_BENCHMARK(ZoomAllWithPage, true);
MENU_COMMAND_BENCHMARK(ZoomOut, true);

// Runs `command` on `doc` in a window-sized view over its page, everything selected: only the
// command is timed (called with the timing paused, and leaves it paused as it found it).
void RunOnWholePage(benchmark::State& state, std::unique_ptr<SDoc> doc, int command)
{
    auto view = std::make_unique<SView>(doc.get());
    view->SetClientSize(1600, 1000);
    view->firstShowPending = 0;
    view->ZoomToRect({0, 0, doc->pageWidth, doc->pageHeight}, false);
    doc->SelectAll();
    doc->RefreshSelection(view.get());
    state.ResumeTiming();
    view->RunCommand(command);
    state.PauseTiming();
    view.reset();
    doc.reset();
}

// "Briser en morceaux" on a page of circles, one for every 50 nodes of the other pages, each
// broken into four arcs (the dialog answered OK).
void MenuBreakIntoPieces(benchmark::State& state)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const plat::ui::Dialog::ModalRunner previous =
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgBreakCercle>([](CDlgBreakCercle& dialog) {
            dialog.m_count = 4;
            dialog.m_spacing = 200.0;
            dialog.m_close = 0;
            return plat::ui::Dialog::IDOK;
        }));
    const int circles = static_cast<int>(state.range(0)) / NodesPerPath;
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(circles * 50.0 / 40.0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<SDoc>();
        doc->pageWidth = columns * ColumnStep + 5000;
        doc->pageHeight = (circles + columns - 1) / columns * RowStep + 8000;
        for (int i = 0; i < circles; ++i) {
            const int32_t x = 5000 + i % columns * ColumnStep, y = 5000 + i / columns * RowStep;
            auto circle = std::make_unique<ECircle>(x - 4000, y + 4000, x + 4000, y - 4000);
            circle->m_pen = {0, 30, 30, 0};
            doc->AddElement(std::move(circle), false);
        }
        RunOnWholePage(state, std::move(doc), cmd::BreakIntoPieces);
        state.ResumeTiming();
    }
    plat::ui::Dialog::SetModalRunner(previous);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
COMMAND_BENCHMARK(MenuBreakIntoPieces)->Iterations(5);

// The dialogs of "Superposition de couleurs" answered OK: the colours in the order listed, an
// overlap of 0.02.
int ColourOverlapAnswers(plat::ui::Dialog& dialog)
{
    if (dynamic_cast<CColorListDlg*>(&dialog))
        return plat::ui::Dialog::IDOK;
    if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
        prompt->value = 0.02;
        return plat::ui::Dialog::IDOK;
    }
    return plat::ui::Dialog::IDCANCEL;
}

// "Superposition de couleurs" with the colours in the order listed and an overlap of 0.02 (both
// dialogs answered OK); every letter has a colour of its own.
void MenuColourOverlap(benchmark::State& state)
{
    const plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(ColourOverlapAnswers);
    RunCommand(state, cmd::ColourOverlap, true);
    plat::ui::Dialog::SetModalRunner(previous);
}
COMMAND_BENCHMARK(MenuColourOverlap)->Iterations(1);

// "Gravure" "Intérieur" and "Extérieur" with a tool of 0.1 inch filling in lines (the dialog
// answered OK).
void Engrave(benchmark::State& state, int command, int32_t fillStyle = 2)
{
    ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inch
    const plat::ui::Dialog::ModalRunner previous =
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<Engraver>([fillStyle](Engraver& dialog) {
            dialog.toolSize = 0.1;
            dialog.fillStyle = fillStyle;
            dialog.originalPath = 0;
            dialog.cleanUp = 0;
            dialog.overlap = 0;
            return plat::ui::Dialog::IDOK;
        }));
    RunCommand(state, command, true);
    plat::ui::Dialog::SetModalRunner(previous);
}
void MenuEngraveInside(benchmark::State& state) { Engrave(state, cmd::EngraveInside); }
void MenuEngraveOutside(benchmark::State& state) { Engrave(state, cmd::EngraveOutside); }
COMMAND_BENCHMARK(MenuEngraveInside)->Iterations(1);
COMMAND_BENCHMARK(MenuEngraveOutside)->Iterations(1);
// "Gravure" "Intérieur" filling in back-and-forth tool paths ("S-Sweep"), each link checked
// against the shapes.
void MenuEngraveInsideLinked(benchmark::State& state) { Engrave(state, cmd::EngraveInside, 1); }
COMMAND_BENCHMARK(MenuEngraveInsideLinked)->Iterations(1);

// "Superposition de couleurs" (0.02 inch) of two traced outlines of half the nodes each, in two
// colours, the second over the first a third of their size to the right: their edges cross
// along the whole overlap. The outlines have a radius of 20 inches, their nodes as close as the
// size asks; with `longer`, nodes 25 units apart as at 100k nodes, their waves as long, and the
// radius as large as the nodes ask (about 200 inches at 1M nodes), as a larger trace gives.
void OverlapOfTwoOutlines(benchmark::State& state, bool longer)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(ColourOverlapAnswers);
    const int nodes = static_cast<int>(state.range(0)) / 2;
    constexpr double Pi = 3.141592653589793;
    const double radius = longer ? 25.0 * nodes / (2.0 * Pi) : 200000.0;
    // The waves of a long outline as many as its nodes ask, as those of 50,000 nodes.
    const auto waves = [&](int count) { return longer ? std::max(1, count * nodes / 50000) : count; };
    const auto outline = [nodes, radius](int32_t cx, int32_t cy, uint32_t colour, int wobbles) {
        PointList points;
        std::vector<int32_t> kinds;
        for (int i = 0; i <= nodes; ++i) {
            const double a = 2.0 * Pi * (i % nodes) / nodes;
            const double r = radius + 6000.0 * std::sin(a * wobbles) + 2500.0 * std::cos(a * 7 * wobbles);
            points.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
            kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
        }
        auto path = std::make_unique<EPath>();
        path->SetPolyData(kinds, points);
        path->m_closed = 1;
        path->SetPenColor(colour, 0);
        path->SetBrushColor(colour, 0);
        path->Recalc(0);
        return path;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<SDoc>();
        const auto centre = static_cast<int32_t>(radius + 50000), shift = static_cast<int32_t>(0.665 * radius);
        doc->pageWidth = std::max(700000, 2 * centre + shift);
        doc->pageHeight = 2 * centre;
        doc->AddElement(outline(centre, centre, 0x0000FF, waves(40)), false);
        doc->AddElement(outline(centre + shift, centre, 0xFF0000, waves(53)), false);
        RunOnWholePage(state, std::move(doc), cmd::ColourOverlap);
        state.ResumeTiming();
    }
    plat::ui::Dialog::SetModalRunner(previous);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
void MenuColourOverlapOfTwoOutlines(benchmark::State& state) { OverlapOfTwoOutlines(state, false); }
void MenuColourOverlapOfTwoLongOutlines(benchmark::State& state) { OverlapOfTwoOutlines(state, true); }
COMMAND_BENCHMARK(MenuColourOverlapOfTwoOutlines)->Iterations(1);
COMMAND_BENCHMARK(MenuColourOverlapOfTwoLongOutlines)->Iterations(1);

// Enter in the shadow tool, "DROP" (the shadow cut away under the letters, with what shows
// through their holes) and "DROP + FOND" (the shadow welded with the letters), the tool started
// on the page first (not timed: the Shadow row times it). The shadow of each letter falls half an
// inch up and right, onto its own letter and its neighbours. On the page of touching letters the
// shadow welds into bodies of many letters, each cut by all the letters it meets at once; "Apart"
// rows put the letters 1.2 inch apart, so that each letter's shadow stays a shape of its own.
void ShadowCommit(benchmark::State& state, int32_t kind, int32_t step = 0)
{
    const int32_t columnStep = step ? step : ColumnStep, rowStep = step ? step : RowStep;
    OnNewPages(state, true, [&state, kind](Page& page) {
        state.PauseTiming();
        page.view.RunCommand(cmd::Shadow);
        auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
        tool->SetKind(kind);
        state.ResumeTiming();
        tool->OnKeyDown(&page.view, nullptr, ToolKey::Return, 1, 0);
    }, 1, columnStep, rowStep);
}
void MenuDropShadow(benchmark::State& state) { ShadowCommit(state, SToolShadow::TypeDrop); }
void MenuDropShadowApart(benchmark::State& state) { ShadowCommit(state, SToolShadow::TypeDrop, 12000); }
void MenuDropShadowWithBackground(benchmark::State& state) { ShadowCommit(state, SToolShadow::TypeBackground); }
void MenuDropShadowWithBackgroundApart(benchmark::State& state)
{
    ShadowCommit(state, SToolShadow::TypeBackground, 12000);
}
COMMAND_BENCHMARK(MenuDropShadow)->Iterations(3)->MeasureProcessCPUTime();
COMMAND_BENCHMARK(MenuDropShadowApart)->Iterations(3)->MeasureProcessCPUTime();
COMMAND_BENCHMARK(MenuDropShadowWithBackground)->Iterations(3)->MeasureProcessCPUTime();
COMMAND_BENCHMARK(MenuDropShadowWithBackgroundApart)->Iterations(3)->MeasureProcessCPUTime();

// A drag of the whole selection by a few pixels with the selection tool, pressed on the
// selection and released (range(0) letters).
void DragSelection(benchmark::State& state)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const bool dragWas = CurrentSettings().dragEnabled != 0;
    EditSettings().dragEnabled = 1;
    const int letters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(letters, true);
        const IRect tracker = page->doc.selTracker->rect;
        const plat::Point at{(tracker.left + tracker.right) / 2, (tracker.top + tracker.bottom) / 2};
        plat::ui::ScriptedTrackSource source({{plat::ui::TrackEvent::Move, {at.x + 5, at.y + 3}},
                                              {plat::ui::TrackEvent::Release, {at.x + 10, at.y + 6}}});
        page->view.SetTrackSource(&source);
        std::unique_ptr<plat::gdi::DC> dc = page->view.CreateClientDC();
        SToolSel tool(1);
        state.ResumeTiming();
        tool.OnLButtonDown(&page->view, dc.get(), 0, at.x, at.y);
        state.PauseTiming();
        page->view.SetTrackSource(nullptr);
        dc.reset();
        page.reset();
        state.ResumeTiming();
    }
    EditSettings().dragEnabled = dragWas ? 1 : 0;
    state.counters["elements"] = static_cast<double>(letters);
}
BENCHMARK(DragSelection)->ArgName("elements")->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The drawing of the selection's outline as the mouse moves it (the same drag with 30 moves,
// drawn into a window-sized buffer as the window's drag draws it): frame_ms is the median time
// from one mouse move to the next, first_frame_ms the first one (first_frame_cpu_ms its processor
// time); press_ms the time from the press to the first mouse move asked for, in which the drag
// notes the selection and prepares the figures of the paths that need one (press_cpu_ms);
// frame_cpu_ms the median processor time of the process (all its threads) between two moves,
// which a machine busy with other work does not lengthen; kept_mb what the outline's drawings
// keep at the last move (SDoc::SelectionPreviewBytes); kept_after_mb what the drawings and the
// paths' prepared outlines still hold once the mouse is released, heap_after_mb how much more
// of the heap the process uses then than before the press (the move's undo record included).
class TimedTrackSource : public plat::ui::ScriptedTrackSource {
public:
    using ScriptedTrackSource::ScriptedTrackSource;
    plat::ui::TrackEvent NextEvent() override
    {
        asked.push_back(std::chrono::steady_clock::now());
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        used.push_back(static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6);
        kept = SDoc::SelectionPreviewBytes();
        return ScriptedTrackSource::NextEvent();
    }
    std::vector<std::chrono::steady_clock::time_point> asked;
    std::vector<double> used;
    std::size_t kept = 0;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void DragSelectionFrames(benchmark::State& state)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const bool dragWas = CurrentSettings().dragEnabled != 0;
    EditSettings().dragEnabled = 1;
    const int letters = static_cast<int>(state.range(0));
    constexpr int Moves = 30;
    std::vector<double> frames, cpuFrames;
    double first = 0.0, firstCpu = 0.0, press = 0.0, pressCpu = 0.0, keptBytes = 0.0, keptAfterBytes = 0.0,
           heapAfterBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(letters, true);
        const IRect tracker = page->doc.selTracker->rect;
        const plat::Point at{(tracker.left + tracker.right) / 2, (tracker.top + tracker.bottom) / 2};
        std::vector<plat::ui::TrackEvent> events;
        for (int i = 1; i <= Moves; ++i)
            events.push_back({plat::ui::TrackEvent::Move, {at.x + 3 * i, at.y + 2 * i}});
        events.push_back({plat::ui::TrackEvent::Release, {at.x + 3 * Moves, at.y + 2 * Moves}});
        auto feedback = plat::gdi::DC::CreateRaster(1600, 1000);
        TimedTrackSource source(events, feedback.get());
        page->view.SetTrackSource(&source);
        // The window's view is the active one: the elements draw their outline through it.
        SView* const activeWas = GetActiveView();
        SetActiveView(&page->view);
        std::unique_ptr<plat::gdi::DC> dc = page->view.CreateClientDC();
        SToolSel tool(1);
        const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
        const auto pressed = std::chrono::steady_clock::now();
        timespec pressedCpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &pressedCpu);
        state.ResumeTiming();
        tool.OnLButtonDown(&page->view, dc.get(), 0, at.x, at.y);
        state.PauseTiming();
        heapAfterBytes = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) - static_cast<double>(heapBefore);
        auto milliseconds = [&](std::size_t i) {
            return std::chrono::duration<double, std::milli>(source.asked[i + 1] - source.asked[i]).count();
        };
        if (!source.asked.empty()) {
            press = std::chrono::duration<double, std::milli>(source.asked[0] - pressed).count();
            pressCpu = source.used[0] - (static_cast<double>(pressedCpu.tv_sec) * 1e3 +
                                         static_cast<double>(pressedCpu.tv_nsec) * 1e-6);
        }
        if (source.asked.size() > 2) {
            first = milliseconds(0);
            firstCpu = source.used[1] - source.used[0];
            for (std::size_t i = 1; i + 1 < source.asked.size(); ++i) {
                frames.push_back(milliseconds(i));
                cpuFrames.push_back(source.used[i + 1] - source.used[i]);
            }
        }
        keptBytes = static_cast<double>(source.kept);
        std::size_t after = SDoc::SelectionPreviewBytes();
        for (const auto& element : page->doc.elements)
            if (const auto* path = dynamic_cast<const EPath*>(element.get()))
                after += path->m_polyDrawPoints.capacity() * sizeof(IPoint) + path->m_polyDrawTypes.capacity();
        keptAfterBytes = static_cast<double>(after);
        SetActiveView(activeWas);
        page->view.SetTrackSource(nullptr);
        dc.reset();
        page.reset();
        state.ResumeTiming();
    }
    EditSettings().dragEnabled = dragWas ? 1 : 0;
    if (!frames.empty()) {
        state.counters["frame_ms"] = Median(frames);
        state.counters["frame_cpu_ms"] = Median(cpuFrames);
    }
    state.counters["first_frame_ms"] = first;
    state.counters["first_frame_cpu_ms"] = firstCpu;
    state.counters["press_ms"] = press;
    state.counters["press_cpu_ms"] = pressCpu;
    state.counters["kept_mb"] = keptBytes / (1024.0 * 1024.0);
    state.counters["kept_after_mb"] = keptAfterBytes / (1024.0 * 1024.0);
    state.counters["heap_after_mb"] = heapAfterBytes / (1024.0 * 1024.0);
    state.counters["elements"] = static_cast<double>(letters);
}
BENCHMARK(DragSelectionFrames)
    ->ArgName("elements")
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A sign of range(0) letters of Liberation Sans an inch tall, in lines of 100 letters.
struct Sign {
    SDoc doc;
    SView view{&doc};

    explicit Sign(int letters)
    {
        static const std::string words = "CALQUERIXenseignesVINYLEdecoupeLETTRAGEvitrinesAUTOCOLLANTS";
        constexpr int PerLine = 100;
        const int lines = (letters + PerLine - 1) / PerLine;
        plat::gdi::FontRecord font{};
        font.weight = 400;
        for (int l = 0; l < lines; ++l) {
            std::string text;
            for (int k = 0; k < PerLine && l * PerLine + k < letters; ++k)
                text += words[static_cast<std::size_t>(l * 7 + k) % words.size()];
            auto line = std::make_unique<ETextLine>();
            line->SetText(text, 1.0, 5000, 5000 + l * 16000, nullptr, nullptr, "Liberation Sans", 1, font, 0);
            doc.AddElement(std::move(line), false);
        }
        doc.pageWidth = PerLine * 8000;
        doc.pageHeight = lines * 16000 + 10000;
        view.SetClientSize(1600, 1000);
        view.firstShowPending = 0;
        view.ZoomToRect({0, 0, doc.pageWidth, doc.pageHeight}, false);
        doc.SelectAll();
        doc.RefreshSelection(&view);
    }
};

// The weld of the lettering, an outside contour of 0.1 inch, the cut list of F10 and the cut of
// every path of the list to an HP-GL file.
void LetteredSign(benchmark::State& state)
{
    BenchApplication();
    plat::ui::ScriptedResponder messages;
    const ScopedGeometrySettings geometry;
    geometry->MeasureUnit = 1;
    CMyPropertyContour page;
    page.thickness = 0.1;
    page.count = 1;
    page.outside = 1;
    page.cornerType = 2;
    CMyPropertyContour* pageWas = ActiveContourPage;
    ActiveContourPage = &page;
    const auto file = std::filesystem::temp_directory_path() / "calquerix-sign-bench.plt";
    std::size_t paths = 0;
    // The processor time of each stage, summed over the iterations.
    double stage[4] = {0, 0, 0, 0};
    std::clock_t mark = 0;
    auto lap = [&](int k) {
        const std::clock_t now = std::clock();
        stage[k] += static_cast<double>(now - mark) / CLOCKS_PER_SEC;
        mark = now;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto sign = std::make_unique<Sign>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        mark = std::clock();
        sign->view.RunCommand(cmd::Weld);
        lap(0);
        sign->doc.SelectAll();
        sign->doc.RefreshSelection(&sign->view);
        sign->view.ApplyContour(true);
        lap(1);
        SDoc::ElementList list;
        for (auto& element : sign->doc.elements)
            if (!element->m_deleted)
                list.push_back(element->Clone());
        sign->doc.BuildCutList(list, 0);
        lap(2);
        CCutInfo job;
        NDecoupe engine(&job, 10000, 1, 1, 0);
        engine.record = std::make_unique<PInformation>(benchsupport::HpglCutterRecord());
        engine.OpenFileJob(file.string(), &job, 10000);
        paths = 0;
        for (auto& element : list)
            if (auto* path = dynamic_cast<EPath*>(element.get()); path && !path->m_deleted) {
                engine.OutputPath(path);
                ++paths;
            }
        engine.CloseJob(&job, 1);
        lap(3);
        state.PauseTiming();
        sign.reset();
        state.ResumeTiming();
    }
    ActiveContourPage = pageWas;
    std::filesystem::remove(file);
    state.counters["letters"] = static_cast<double>(state.range(0));
    state.counters["cut_paths"] = static_cast<double>(paths);
    const char* names[4] = {"weld_s", "contour_s", "cut_list_s", "cut_file_s"};
    for (int k = 0; k < 4; ++k)
        state.counters[names[k]] = benchmark::Counter(stage[k], benchmark::Counter::kAvgIterations);
}
BENCHMARK(LetteredSign)->ArgName("letters")->Arg(200)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

} // namespace

#undef MENU_COMMAND_BENCHMARK
#undef COMMAND_BENCHMARK
