// The commands over the whole page as the menus run them, on a program folder filled as at first
// start: the fill sort, the inside-to-outside order, the removal of identical paths, the closing
// of all paths and the weld of strokes that give no outline. Each page holds letters apart from
// one another besides the shapes the command acts on, as a sign does.

#include "support/ClipperReference.h"
#include "support/ElementStates.h"
#include "support/LiveElements.h"
#include "support/PathBuilders.h"
#include "support/PlainColours.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "colours/window/CColorListDlg.h"
#include "cutting/window/Engraver.h"
#include "document/DocCommandStrings.h"
#include "elements/CoordinateLimit.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "geometry/GeometrySettings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

class PageCommandRoads : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        view.firstShowPending = 0;
    }

    // A row of small squares apart from one another, far from the shapes of the test.
    std::vector<EPath*> AddLetters(int count)
    {
        std::vector<EPath*> letters;
        for (int i = 0; i < count; ++i) {
            EPath* letter = Add(MakeRect(50000 + i * 3000, 50000, 52000 + i * 3000, 52000));
            letter->SetBrushColor(Green, 0);
            letters.push_back(letter);
        }
        return letters;
    }
    EPath* AddOpen(PointList points)
    {
        auto path = MakePolyline(std::move(points));
        path->Recalc(0);
        path->m_closed = 0;
        return Add(std::move(path));
    }
    // What "Briser en morceaux" says of the circles it leaves whole.
    static std::string CirclesTooSmall(int count)
    {
        return "Impossible d'effectuer l'opération sur " + std::to_string(count) +
               " cercle(s).\nCercle trop petit pour le nombre de morceaux et l'espacement "
               "sélectionnés : il reste entier.";
    }
    std::vector<SElem*> Order()
    {
        std::vector<SElem*> order;
        for (auto& element : doc.elements)
            order.push_back(element.get());
        return order;
    }
    int LiveCount()
    {
        int count = 0;
        for (auto& element : doc.elements)
            count += element->m_deleted ? 0 : 1;
        return count;
    }

    // Every live element: a path by its kinds and points, any other by its bounds.
    using State = std::vector<std::tuple<SElem*, std::vector<int32_t>, PointList>>;
    State PageState()
    {
        State shown;
        for (SElem* element : LiveElements(doc)) {
            const IRect r = element->GetBoundRect(false);
            if (element->IsPath()) {
                const auto* path = static_cast<EPath*>(element);
                shown.emplace_back(element, path->m_kinds, path->m_points);
            } else {
                shown.emplace_back(element, std::vector<int32_t>{}, PointList{{r.left, r.top}, {r.right, r.bottom}});
            }
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        return shown;
    }

    // Undo gives back `before` with every element on the page selected, redo `after` with the
    // command's undo text; twice over.
    template <typename Look, typename Shown>
    void ExpectUndoneAndRedoneTwice(const Look& look, const Shown& before, const Shown& after, uint32_t label)
    {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            view.Handle(cmd::EditUndo);
            EXPECT_EQ(look(), before);
            for (SElem* element : LiveElements(doc))
                EXPECT_TRUE(element->IsSelected());
            view.Handle(cmd::EditRedo);
            EXPECT_EQ(look(), after);
            EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(static_cast<int>(label)));
        }
    }

    // After the inside-to-outside order, by Clipper1: every live path runs as its depth asks
    // (those at an even depth one way, those at an odd depth the other) and comes before the
    // outlines that hold it. Gives the deepest nesting seen.
    std::size_t DeepestAfterTurnsByDepth()
    {
        // Each live path by Clipper1: its outline, its place in the list and the outlines holding it.
        struct Outline {
            EPath* path;
            clipref::Path ring;
            std::size_t place;
        };
        std::vector<Outline> outlines;
        std::size_t place = 0;
        for (auto& element : doc.elements) {
            ++place;
            if (element->m_deleted)
                continue;
            if (!element->IsPath())
                continue;
            auto* path = static_cast<EPath*>(element.get());
            const clipref::Paths rings = clipref::Flattened(*path);
            EXPECT_EQ(rings.size(), 1u);
            if (rings.size() != 1)
                continue;
            outlines.push_back({path, rings.front(), place});
        }
        int evenTurn = -1;
        std::size_t deepest = 0;
        for (const Outline& outline : outlines) {
            std::size_t depth = 0;
            for (const Outline& other : outlines)
                if (&other != &outline && ClipperLib::PointInPolygon(outline.ring.front(), other.ring) == 1) {
                    ++depth;
                    EXPECT_LT(outline.place, other.place) << "a held outline comes first";
                }
            deepest = std::max(deepest, depth);
            const int turn = ClipperLib::Orientation(outline.ring) ? 1 : 0;
            if (evenTurn < 0 && depth % 2 == 0)
                evenTurn = turn;
            if (depth % 2 == 0)
                EXPECT_EQ(turn, evenTurn) << "depth " << depth;
            else
                EXPECT_NE(turn, evenTurn) << "depth " << depth;
        }
        return deepest;
    }

    TestFolder program{"calquerix-page-roads"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
};

TEST_F(PageCommandRoads, FillSortPutsTheContainerFirstAndRecoloursTheSameColouredIsland)
{
    doc.pageColour = 0xFFFFFF;
    AddLetters(30);
    EPath* island = Add(MakeRect(2000, 2000, 4000, 4000));
    EPath* panel = Add(MakeRect(0, 0, 10000, 10000));
    island->SetBrushColor(Red, 0);
    panel->SetBrushColor(Red, 0);
    ASSERT_TRUE(view.RunCommand(cmd::SortColours));
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 32u);
    const auto panelAt = std::find(order.begin(), order.end(), panel);
    ASSERT_NE(panelAt, order.end());
    EXPECT_EQ(*std::next(panelAt), island) << "what the panel holds follows it";
    EXPECT_EQ(island->GetBrushColor(), doc.pageColour);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_COLOUR);
}

TEST_F(PageCommandRoads, InsideOutOrderPutsTheHoleFirst)
{
    std::vector<EPath*> letters = AddLetters(30);
    EPath* outer = Add(MakeRect(0, 0, 10000, 10000));
    EPath* inner = Add(MakeRect(2000, 2000, 4000, 4000));
    for (auto& element : doc.elements)
        element->Select(true);
    ASSERT_TRUE(view.RunCommand(cmd::SortInsideOut));
    EXPECT_EQ(doc.elements.front().get(), inner);
    EXPECT_EQ(inner->m_orderCounter, 1);
    EXPECT_EQ(outer->m_orderCounter, 0);
    for (EPath* letter : letters)
        EXPECT_EQ(letter->m_orderCounter, 0);
}

// Undo of the inside-to-outside order gives back every element as it was (the paths it reversed
// and those it left, a circle beside them) and redo the order's result, twice.
TEST_F(PageCommandRoads, InsideOutOrderIsTakenBackAndRepeatedExactly)
{
    AddLetters(20);
    Add(MakeRect(0, 0, 10000, 10000));
    Add(MakeRect(2000, 2000, 4000, 4000));
    Add(MakeRect(12000, 0, 30000, 9000));
    Add(std::make_unique<ECircle>(14000, 1000, 20000, 7000));
    doc.SelectAll();
    doc.RefreshSelection(&view);
    using State = std::vector<std::pair<SElem*, PointList>>;
    const auto state = [this] {
        State shown;
        for (SElem* element : LiveElements(doc)) {
            const IRect r = element->GetBoundRect(false);
            shown.emplace_back(element, element->IsPath() ? static_cast<EPath*>(element)->m_points
                                                          : PointList{{r.left, r.top}, {r.right, r.bottom}});
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return shown;
    };
    const State before = state();
    ASSERT_TRUE(view.RunCommand(cmd::SortInsideOut));
    const State after = state();
    ASSERT_EQ(after.size(), before.size());
    int reversed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        reversed += after[i].second != before[i].second ? 1 : 0;
    EXPECT_EQ(reversed, 22) << "the letters and both outer rectangles turn; the hole and the circle stay";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(static_cast<int>(LiveElements(doc).size()), LiveCount());
        for (SElem* element : LiveElements(doc))
            EXPECT_TRUE(element->IsSelected());
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(state(), after);
        EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(static_cast<int>(IDS_UNDO_ERASE)));
    }
}

// The inside-to-outside order of real lettering (Liberation Sans) inside a panel and beside it:
// lines made into paths, one of them then into straight segments, with a circle. Every outline
// then runs as its depth asks (by Clipper1: those at an even depth one way, those at an odd depth
// the other), each comes before the outlines that hold it, and undo gives back every element's
// kinds and points, redo the order's, twice.
TEST_F(PageCommandRoads, InsideOutOrderOfLetteringTurnsEachOutlineByItsDepthAndIsTakenBack)
{
    AddLetters(10);
    Add(MakeRect(0, 0, 60000, 40000));
    plat::gdi::FontRecord font{};
    font.weight = 400;
    std::vector<ETextLine*> lines;
    for (int l = 0; l < 3; ++l) {
        auto line = std::make_unique<ETextLine>();
        line->SetText("Obe8 AR@" "\xC2\xAE", 1.0, 2000 + l * 30000, 4000 + l * 15000, nullptr, &view, "Liberation Sans", 1, font, 0);
        lines.push_back(static_cast<ETextLine*>(Add(std::move(line))));
    }
    Add(std::make_unique<ECircle>(80000, 0, 90000, 10000));
    const auto pickOnly = [this](std::vector<SElem*> chosen) {
        for (auto& element : doc.elements)
            element->Select(std::find(chosen.begin(), chosen.end(), element.get()) != chosen.end());
        doc.RecomputeSelectionKinds(doc.elements);
    };
    pickOnly({lines[0], lines[2]});
    ASSERT_TRUE(view.RunCommand(cmd::TextToPath));
    pickOnly({lines[1]});
    ASSERT_TRUE(view.RunCommand(cmd::TextToPath));
    ASSERT_TRUE(view.RunCommand(cmd::ConvertToSegments));
    doc.SelectAll();
    doc.RefreshSelection(&view);

    const State before = PageState();
    ASSERT_TRUE(view.RunCommand(cmd::SortInsideOut));
    const State after = PageState();

    std::size_t straight = 0, curved = 0;
    for (SElem* element : LiveElements(doc))
        if (element->IsPath())
            (static_cast<EPath*>(element)->IsPolyline() ? straight : curved) += 1;
    EXPECT_GT(curved, 15u);
    EXPECT_GT(straight, 15u);
    EXPECT_EQ(DeepestAfterTurnsByDepth(), 3u) << "the counter of the R within the rings of \xC2\xAE";

    ExpectUndoneAndRedoneTwice([this] { return PageState(); }, before, after, IDS_UNDO_ERASE);
}

// The inside-to-outside order with text lines (Liberation Sans, rings within rings, large and
// small) inside a grouped panel in the selection: the text line is made into paths and the group broken within the command, the
// outlines turn by their depth (Clipper1), and one undo gives back the page as it was, text line
// and group included, with every element selected; redo the order's result, twice.
TEST_F(PageCommandRoads, InsideOutOrderOfATextLineAndAGroupIsOneUndoLevel)
{
    AddLetters(6);
    plat::gdi::FontRecord font{};
    font.weight = 400;
    auto line = std::make_unique<ETextLine>();
    line->SetText("@" "\xC2\xAE" "\xC2\xA9" "8", 3.0, 2000, 4000, nullptr, &view, "Liberation Sans", 1, font, 0);
    Add(std::move(line));
    // The same small, where the thinned outline of a counter crosses that of its letter.
    line = std::make_unique<ETextLine>();
    line->SetText("@" "\xC2\xAE" "\xC2\xA9" "8", 0.02, 120000, 38000, nullptr, &view, "Liberation Sans", 1, font, 0);
    Add(std::move(line));
    EPath* square = Add(MakeRect(-10000, -10000, 150000, 45000));
    EPath* hole = Add(MakeRect(140000, 35000, 146000, 40000));
    for (auto& element : doc.elements)
        element->Select(element.get() == square || element.get() == hole);
    doc.RefreshSelection(&view);
    ASSERT_TRUE(view.RunCommand(cmd::Group));
    const int32_t levels = doc.docUndoLevel;
    doc.SelectAll();
    doc.RefreshSelection(&view);
    const State before = PageState();
    ASSERT_EQ(before.size(), 9u) << "the squares apart, the text lines and the group";
    ASSERT_TRUE(view.RunCommand(cmd::SortInsideOut));
    EXPECT_EQ(doc.docUndoLevel, levels + 1) << "one undo level";
    const State after = PageState();
    EXPECT_GT(after.size(), 12u);
    EXPECT_EQ(DeepestAfterTurnsByDepth(), 4u) << "the counter of the R within the rings of \xC2\xAE, in the panel";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(PageState(), before);
        for (SElem* element : LiveElements(doc))
            EXPECT_TRUE(element->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, levels);
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(PageState(), after);
    }
    view.Handle(cmd::EditUndo);
    EXPECT_EQ(PageState(), before);
}

// "Fermer chemin" on open strokes among closed letters and a circle: each stroke ends where it
// starts (one line more where its ends differ, none where they meet, and a single line only
// takes the flag), the others stay; undo gives back every element's kinds, points and closed
// flag with the whole selection, redo the closed strokes, twice.
TEST_F(PageCommandRoads, ClosingTheSelectedPathsIsTakenBackAndRepeatedExactly)
{
    AddLetters(12);
    std::vector<EPath*> strokes;
    for (int i = 0; i < 6; ++i)
        strokes.push_back(AddOpen({{i * 4000, 0}, {i * 4000 + 3000, 500}, {i * 4000 + 1500, 3000}}));
    EPath* meeting = AddOpen({{0, 10000}, {3000, 10000}, {3000, 13000}, {0, 10000}});
    EPath* single = AddOpen({{0, 20000}, {3000, 20000}});
    Add(std::make_unique<ECircle>(30000, 0, 36000, 6000));
    doc.SelectAll();
    doc.RefreshSelection(&view);
    using State = std::vector<std::tuple<SElem*, std::vector<int32_t>, PointList, int32_t>>;
    const auto state = [this] {
        State shown;
        for (SElem* element : LiveElements(doc)) {
            const IRect r = element->GetBoundRect(false);
            if (element->IsPath()) {
                const auto* path = static_cast<EPath*>(element);
                shown.emplace_back(element, path->m_kinds, path->m_points, path->m_closed);
            } else {
                shown.emplace_back(element, std::vector<int32_t>{}, PointList{{r.left, r.top}, {r.right, r.bottom}}, 0);
            }
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        return shown;
    };
    const State before = state();
    const PointList meetingPoints = meeting->m_points;
    const PointList singlePoints = single->m_points;
    ASSERT_TRUE(view.RunCommand(cmd::ClosePath));
    const State after = state();
    for (EPath* stroke : strokes) {
        EXPECT_EQ(stroke->m_closed, 1);
        ASSERT_EQ(stroke->m_points.size(), 4u);
        EXPECT_EQ(stroke->m_points.back(), stroke->m_points.front());
        EXPECT_EQ(stroke->m_kinds.size(), 4u);
    }
    EXPECT_EQ(meeting->m_closed, 1);
    EXPECT_EQ(meeting->m_points, meetingPoints) << "ends that meet take no line more";
    EXPECT_EQ(single->m_closed, 1);
    EXPECT_EQ(single->m_points, singlePoints);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_EQ(changed, strokes.size() + 2) << "the letters and the circle stay";
    ExpectUndoneAndRedoneTwice(state, before, after, IDS_UNDO_CLOSE);
}

// "Fermer chemin" repaints every stroke it closes: each pixel the command asks for is in the
// view's pending region and in what the window is asked to repaint. A few strokes keep the region
// exact (a pixel between two strokes is not repainted); hundreds give one rectangle round them all
// rather than a region of hundreds of rectangles, and the window is asked a bounded number of
// times. After the paint the requests gather exactly again.
TEST_F(PageCommandRoads, ClosingManyPathsRepaintsEachOfThemInABoundedRegion)
{
    struct Screen : SView::Window {
        std::vector<IRect> asked;
        void RequestRepaint(const IRect& rect) override { asked.push_back(rect); }
        IPoint ClientSize() const override { return {1000, 1000}; }
        std::unique_ptr<plat::gdi::DC> CreateDC() override { return plat::gdi::DC::CreateRaster(1000, 1000); }
        void ScrollTo(IPoint) override {}
        bool Asked(int32_t x, int32_t y) const
        {
            return std::any_of(asked.begin(), asked.end(), [x, y](const IRect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
        }
    };
    struct Case {
        int columns;
        int rows;
        int32_t step; // document units between strokes (10 a pixel)
    };
    for (const Case c : {Case{3, 1, 4000}, Case{20, 12, 450}}) {
        SCOPED_TRACE(c.columns * c.rows);
        doc.elements.clear();
        Screen screen;
        view.SetWindow(&screen);
        const struct Shown {
            SView& view;
            ~Shown() { view.SetWindow(nullptr); }
        } shown{view};
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column) {
                const int32_t x = 1000 + column * c.step, y = 1000 + row * c.step;
                AddOpen({{x, y}, {x + 300, y}, {x + 300, y + 300}});
            }
        doc.SelectAll();
        doc.RefreshSelection(&view);
        view.ClearPendingRepaint();
        view.requests.clear();
        screen.asked.clear();
        ASSERT_TRUE(view.RunCommand(cmd::ClosePath));
        ASSERT_GE(view.requests.size(), static_cast<std::size_t>(c.columns * c.rows));
        const plat::gdi::Region& pending = view.GetPendingRegion();
        for (const IRect& request : view.requests) {
            const IRect r{std::max(request.left, 0), std::max(request.top, 0), std::min(request.right, 1000),
                          std::min(request.bottom, 1000)};
            if (r.left >= r.right || r.top >= r.bottom)
                continue;
            for (const IPoint p : {IPoint{r.left, r.top}, IPoint{r.right - 1, r.bottom - 1},
                                   IPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}}) {
                EXPECT_TRUE(pending.Contains(p)) << p.x << "," << p.y;
                EXPECT_TRUE(screen.Asked(p.x, p.y)) << p.x << "," << p.y;
            }
        }
        // Halfway between the first two strokes (pixels), nothing was asked for.
        const int32_t between = (1000 + 300 + 1000 + c.step) / 2 / 10, middle = (1000 + 150) / 10;
        if (c.rows == 1) {
            EXPECT_FALSE(pending.Contains(between, middle));
            EXPECT_EQ(pending.Kind(), plat::gdi::region::Complex);
        } else {
            EXPECT_EQ(pending.Kind(), plat::gdi::region::Simple);
            EXPECT_LE(screen.asked.size(), static_cast<std::size_t>(2 * SView::PendingRegionPartLimit));
        }
        // The paint takes the requests; the next one is gathered as asked.
        view.ClearPendingRepaint();
        view.InvalidateArea({100, 100, 110, 110}, true);
        EXPECT_TRUE(view.GetPendingRegion() == plat::gdi::Region::FromRect(100, 100, 110, 110));
    }
}

TEST_F(PageCommandRoads, IdenticalPathsAreRemovedWithTheirCount)
{
    AddLetters(30);
    EPath* first = Add(MakeRect(0, 0, 10000, 10000));
    EPath* copy = Add(MakeRect(0, 0, 10000, 10000));
    EPath* larger = Add(MakeRect(0, 0, 10000, 12000));
    ASSERT_TRUE(view.RunCommand(cmd::EraseIdenticalPaths));
    EXPECT_EQ(first->m_deleted, 0);
    EXPECT_EQ(copy->m_deleted, 1);
    EXPECT_EQ(larger->m_deleted, 0);
    EXPECT_EQ(LiveCount(), 32);
    ASSERT_EQ(messages.Texts().size(), 1u);

    const std::string found = messages.Texts().front();

    // A second run finds none and says so; undo brings the copy back, redo takes it away again.
    messages.Clear();
    ASSERT_TRUE(view.RunCommand(cmd::EraseIdenticalPaths));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts().front(), found);
    const PointList copyPoints = copy->m_points;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(copy->m_deleted, 0);
        EXPECT_EQ(copy->m_points, copyPoints);
        EXPECT_EQ(LiveCount(), 33);
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(copy->m_deleted, 1);
        EXPECT_EQ(LiveCount(), 32);
    }
}

TEST_F(PageCommandRoads, CloseAllPathsJoinsTheEndsThatMeetAndLeavesTheOthers)
{
    AddLetters(30);
    EPath* first = AddOpen({{1000, 1000}, {5000, 1000}, {5000, 5000}});
    EPath* partner = AddOpen({{5400, 5000}, {9000, 5000}, {9000, 9000}});
    EPath* far = AddOpen({{20000, 1000}, {25000, 1000}});
    ASSERT_TRUE(view.RunCommand(cmd::CloseAllPaths));
    ASSERT_EQ(first->m_points.size(), 6u);
    EXPECT_EQ(first->m_points.back(), (IPoint{9000, 9000}));
    const std::vector<SElem*> order = Order();
    EXPECT_EQ(std::find(order.begin(), order.end(), partner), order.end()) << "the partner left the page";
    EXPECT_EQ(far->m_points.size(), 2u);
    EXPECT_EQ(LiveCount(), 32);
}

TEST_F(PageCommandRoads, WeldOfOpenStrokesChangesNothing)
{
    std::vector<EPath*> strokes;
    for (int i = 0; i < 40; ++i)
        strokes.push_back(AddOpen({{i * 3000, 0}, {i * 3000 + 2000, 0}, {i * 3000 + 2000, 2000}}));
    for (EPath* stroke : strokes)
        stroke->Select(true);
    const std::vector<SElem*> before = Order();
    const int32_t level = doc.docUndoLevel;
    ASSERT_TRUE(view.RunCommand(cmd::Weld));
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(doc.docUndoLevel, level);
    for (EPath* stroke : strokes)
        EXPECT_EQ(stroke->m_points.size(), 3u);
}

// The weld at the edge of the document's coordinate range: squares that overlap in a corner of
// the range, up to the limit itself, weld into one outline; a selection with an element past
// the limit is left as it was (no undo level), and the user is told why.
TEST_F(PageCommandRoads, WeldUpToTheCoordinateLimitUnitesAndPastItChangesNothingAndSaysSo)
{
    constexpr int32_t Limit = CoordinateLimit;
    const char* const beyond = "Le dessin à souder dépasse les limites des coordonnées du document : rien n'est soudé.";
    struct Case {
        const char* name;
        IRect first, second; // left, bottom, right, top
        bool welded;
    } cases[] = {
        {"top right corner", {Limit - 9000, Limit - 9000, Limit - 3000, Limit - 3000},
         {Limit - 6000, Limit - 6000, Limit, Limit}, true},
        {"bottom left corner", {-Limit, -Limit, -Limit + 6000, -Limit + 6000},
         {-Limit + 3000, -Limit + 3000, -Limit + 9000, -Limit + 9000}, true},
        {"one past the right edge", {Limit - 9000, 0, Limit - 3000, 6000}, {Limit - 6000, 3000, Limit + 1, 9000}, false},
        {"far below the bottom edge", {0, -Limit - 90000, 6000, -Limit - 84000}, {3000, 3000, 9000, 9000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        messages.Clear();
        AddLetters(3);
        EPath* first = Add(MakeRect(c.first.left, c.first.top, c.first.right, c.first.bottom));
        EPath* second = Add(MakeRect(c.second.left, c.second.top, c.second.right, c.second.bottom));
        first->Select(true);
        second->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        const std::vector<SElem*> before = Order();
        const PointList firstPoints = first->m_points, secondPoints = second->m_points;
        const int32_t level = doc.docUndoLevel;
        ASSERT_TRUE(view.RunCommand(cmd::Weld));
        if (!c.welded) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{beyond});
            EXPECT_EQ(Order(), before);
            EXPECT_EQ(doc.docUndoLevel, level);
            EXPECT_FALSE(first->m_deleted || second->m_deleted);
            EXPECT_EQ(first->m_points, firstPoints);
            EXPECT_EQ(second->m_points, secondPoints);
            continue;
        }
        EXPECT_TRUE(messages.Texts().empty());
        std::vector<std::unique_ptr<EPath>> welded;
        for (SElem* element : LiveElements(doc))
            if (element->IsSelected())
                welded.emplace_back(static_cast<EPath*>(element->Clone().release()));
        ASSERT_EQ(welded.size(), 1u);
        std::vector<std::unique_ptr<EPath>> inputs;
        inputs.push_back(MakeRect(c.first.left, c.first.top, c.first.right, c.first.bottom));
        inputs.push_back(MakeRect(c.second.left, c.second.top, c.second.right, c.second.bottom));
        const clipref::Paths expected = clipref::Region(clipref::Flattened(inputs), ClipperLib::pftNonZero);
        const clipref::AreaErrors errors =
            clipref::Compare(clipref::Region(clipref::Flattened(welded), ClipperLib::pftEvenOdd), expected);
        EXPECT_LE(errors.outside, 1e-6 * errors.expected);
        EXPECT_LE(errors.missing, 1e-6 * errors.expected);
    }
}

// A page of many letters welded at once: a block of letters that touch their neighbours (welded
// as a tree of neighbouring sets) beside hundreds that touch nothing (welded group by group)
// gives the union of them all, selected, in one undo level that gives the page back.
TEST_F(PageCommandRoads, WeldOfAPageOfManyLettersIsTheirUnionInOneUndoLevel)
{
    std::vector<std::unique_ptr<EPath>> inputs;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 16; ++column) {
            PointList points;
            const int32_t cx = column * 9000, cy = 120000 + row * 8000;
            for (int k = 0; k <= 32; ++k) {
                const double a = -6.283185307179586 * (k % 32) / 32;
                const double r = 5200.0 * (1.0 + 0.2 * std::sin(a * (3 + (row + column) % 3)));
                points.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
            }
            EPath* letter = Add(MakePolyline(points, true));
            letter->Recalc(1);
            letter->m_clockwise = 1;
        }
    AddLetters(500);
    doc.SelectAll();
    for (auto& element : doc.elements)
        inputs.emplace_back(static_cast<EPath*>(element->Clone().release()));
    const clipref::Paths expected = clipref::Region(clipref::Flattened(inputs), ClipperLib::pftNonZero);
    const std::vector<SElem*> before = Order();

    ASSERT_TRUE(view.RunCommand(cmd::Weld));
    std::vector<std::unique_ptr<EPath>> welded;
    for (auto& element : doc.elements)
        if (!element->m_deleted) {
            EXPECT_TRUE(element->IsSelected());
            welded.emplace_back(static_cast<EPath*>(element->Clone().release()));
        }
    EXPECT_EQ(welded.size(), 501u + 5u * 15u) << "one body with a hole between every four letters, and the squares";
    const clipref::AreaErrors errors =
        clipref::Compare(clipref::Region(clipref::Flattened(welded), ClipperLib::pftEvenOdd), expected);
    EXPECT_LE(errors.outside, 2e-5 * errors.expected);
    EXPECT_LE(errors.missing, 2e-5 * errors.expected);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Soudure\tCtrl+Z");

    doc.Undo(&view, nullptr);
    std::vector<SElem*> back;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            back.push_back(element.get());
    EXPECT_EQ(back.size(), before.size());
}

// The commands that take the selection off the page (into a group, or away), then undo and redo
// through the command router, twice over: each step gives back the page of the step before it,
// the same elements with the same points, and the letters left out of the selection stay.
struct TakenAwayCase {
    const char* name;
    int command;
    uint32_t undoLabel;
    bool grouped; // the selection comes back as one group of copies, in page order
};

class TakenAwayRoads : public PageCommandRoads, public testing::WithParamInterface<TakenAwayCase> {
protected:
    struct Shown {
        SElem* element;
        std::vector<PointList> points; // the element's, or each child's of a group
        bool operator==(const Shown&) const = default;
    };
    static PointList PointsOf(SElem& element)
    {
        if (element.IsPath())
            return static_cast<EPath&>(element).m_points;
        const IRect bounds = element.GetBoundRect(false);
        return {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    }
    std::vector<Shown> Page()
    {
        std::vector<Shown> page;
        for (SElem* element : LiveElements(doc)) {
            Shown shown{element, {}};
            if (element->IsPicture()) {
                auto* group = static_cast<EPicture*>(element);
                for (int32_t i = 0; i < group->GetChildCount(); ++i)
                    shown.points.push_back(PointsOf(*group->GetChild(i)));
            } else {
                shown.points.push_back(PointsOf(*element));
            }
            page.push_back(std::move(shown));
        }
        return page;
    }
};

TEST_P(TakenAwayRoads, UndoAndRedoGiveBackEachPageInTurn)
{
    const TakenAwayCase& c = GetParam();
    const std::vector<EPath*> letters = AddLetters(20);
    std::vector<SElem*> taken;
    for (int i = 0; i < 6; ++i)
        taken.push_back(Add(MakeRect(i * 3000, 0, i * 3000 + 2000 + 100 * i, 2000)));
    taken.push_back(Add(std::make_unique<ECircle>(0, 5000, 8000, 13000)));
    for (SElem* element : taken)
        element->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const std::vector<Shown> before = Page();
    std::vector<PointList> takenPoints;
    for (SElem* element : taken)
        takenPoints.push_back(PointsOf(*element));

    ASSERT_TRUE(view.RunCommand(c.command));
    const std::vector<Shown> after = Page();
    const std::vector<SElem*> shown = LiveElements(doc);
    for (SElem* element : taken)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), element), 0) << "no longer on the page by itself";
    if (c.grouped) {
        ASSERT_EQ(after.size(), letters.size() + 1);
        ASSERT_TRUE(after.back().element->IsPicture());
        const std::vector<PointList>& children = after.back().points;
        ASSERT_EQ(children.size(), taken.size());
        for (std::size_t i = 0; i + 1 < taken.size(); ++i)
            EXPECT_EQ(children[i], takenPoints[i]) << "member " << i;
        EXPECT_GT(children.back().size(), 8u) << "the circle goes in as its outline";
    } else {
        EXPECT_EQ(after.size(), letters.size());
    }
    EXPECT_EQ(doc.undoLabels.back(), c.undoLabel);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(Page(), before);
        for (SElem* element : taken)
            EXPECT_TRUE(element->IsSelected());
        for (EPath* letter : letters)
            EXPECT_FALSE(letter->IsSelected());
        view.Handle(cmd::EditRedo);
        EXPECT_EQ(Page(), after);
        EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(static_cast<int>(c.undoLabel)));
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, TakenAwayRoads,
                         testing::Values(TakenAwayCase{"Grouper", cmd::Group, IDS_UNDO_GROUP, true},
                                         TakenAwayCase{"GrouperTransparent", cmd::GroupWithTransparency,
                                                       IDS_UNDO_GROUP, true},
                                         TakenAwayCase{"Supprimer", cmd::DeleteSelection, IDS_UNDO_ERASE, false}),
                         [](const testing::TestParamInfo<TakenAwayCase>& info) { return info.param.name; });

} // namespace

// The conversion to segments replaces every selected element by its path: the selection's kinds
// are worked out once at the end and then name only what is selected, paths.
TEST_F(PageCommandRoads, ConversionToSegmentsLeavesTheSelectionKindsOfWhatItMade)
{
    AddLetters(40);
    ECircle* circle = Add(std::make_unique<ECircle>(0, 0, 8000, 8000));
    doc.SelectAll();
    ASSERT_TRUE(doc.HasSelectedCircle());
    ASSERT_TRUE(view.RunCommand(cmd::ConvertToSegments));
    EXPECT_EQ(circle->m_deleted, 1);
    EXPECT_EQ(LiveCount(), 41);
    EXPECT_EQ(doc.selectionKinds, KindPath);
    EXPECT_EQ(doc.selectionKinds, doc.RecomputeSelectionKinds(doc.elements));
    doc.Undo(&view, nullptr);
    EXPECT_EQ(circle->m_deleted, 0);
}

// The conversion to curves of a page of traced rings, more than one batch of the fit, rings of
// short segments with a long step in some and a closing arc in others: each ring becomes what it
// becomes converted alone; undo gives back every ring's points and redo the curves, twice.
TEST_F(PageCommandRoads, ConversionToCurvesOfAPageOfRingsFitsEachAsAlone)
{
    std::vector<EPath*> rings;
    for (int i = 0; i < 700; ++i) {
        const int32_t cx = 10000 + (i % 40) * 12000, cy = 10000 + (i / 40) * 12000;
        const double radius = 3000.0 + 40.0 * (i % 37);
        const int steps = 24 + i % 19;
        PointList points;
        for (int k = 0; k <= steps; ++k) {
            // Every seventh ring takes a long straight step across a part of its turn.
            if (i % 7 == 3 && k > 2 && k < steps / 3)
                continue;
            const double a = 2.0 * M_PI * k / steps;
            points.push_back({cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround((radius - 500.0 * (i % 3)) * std::sin(a)))});
        }
        points.back() = points.front();
        if (i % 5 == 1) {
            // Half a ring closed by an arc through its centre's left.
            points.resize(points.size() / 2 + 1);
            std::vector<int32_t> kinds(points.size(), PathLineTo);
            kinds.front() = PathMoveTo;
            kinds.push_back(PathArc);
            points.push_back({cx, cy});
            points.push_back({1, 0});
            points.push_back(points.front());
            rings.push_back(Add(Recalculated(MakePath(kinds, points, true))));
        } else {
            rings.push_back(Add(Recalculated(MakePolyline(points, true))));
        }
    }
    std::vector<std::unique_ptr<EPath>> alone;
    std::vector<PointList> before;
    for (EPath* ring : rings) {
        before.push_back(ring->m_points);
        alone.emplace_back(static_cast<EPath*>(ring->Clone().release()));
        alone.back()->SmoothToBeziers(1);
    }
    doc.SelectAll();
    doc.RefreshSelection(&view);
    const int32_t level = doc.docUndoLevel;
    ASSERT_TRUE(view.RunCommand(cmd::ConvertToBeziers));
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "one undo level for the page";
    auto expectCurves = [&] {
        int curved = 0;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rings[i]->m_kinds, alone[i]->m_kinds);
            EXPECT_EQ(rings[i]->m_points, alone[i]->m_points);
            EXPECT_EQ(rings[i]->GetBoundRect(false), alone[i]->GetBoundRect(false));
            curved += std::count(rings[i]->m_kinds.begin(), rings[i]->m_kinds.end(), PathBezier) > 0 ? 1 : 0;
        }
        EXPECT_EQ(curved, static_cast<int>(rings.size()));
    };
    expectCurves();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        for (std::size_t i = 0; i < rings.size(); ++i)
            EXPECT_EQ(rings[i]->m_points, before[i]) << i;
        view.Handle(cmd::EditRedo);
        expectCurves();
    }
}

// "Convertir en courbes de Bézier et en segments" on a page of rings (more than one batch of the
// fit) and a circle, letters beside them left unselected: each ring is replaced, in its place in
// the page, by a selected path that is what the ring becomes fitted alone; the circle stays as it
// is; one undo level, which gives back every ring and redo the curves, twice. A lone selected path
// leaves the selection's kinds naming the path that replaced it.
TEST_F(PageCommandRoads, ConversionToCurvesAndSegmentsReplacesEachPathInItsPlaceFittedAsAlone)
{
    const std::vector<EPath*> letters = AddLetters(5);
    std::vector<EPath*> rings;
    for (int i = 0; i < 600; ++i) {
        const int32_t cx = 10000 + (i % 30) * 12000, cy = 100000 + (i / 30) * 12000;
        const double radius = 3000.0 + 40.0 * (i % 37);
        const int steps = 20 + i % 23;
        PointList points;
        for (int k = 0; k <= steps; ++k) {
            const double a = 2.0 * M_PI * k / steps;
            points.push_back({cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround((radius - 600.0 * (i % 4)) * std::sin(a)))});
        }
        points.back() = points.front();
        rings.push_back(Add(Recalculated(MakePolyline(points, true))));
    }
    ECircle* circle = Add(std::make_unique<ECircle>(0, 0, 8000, 8000));
    std::vector<std::unique_ptr<EPath>> alone;
    std::vector<PointList> before;
    for (EPath* ring : rings) {
        ring->Select(true);
        before.push_back(ring->m_points);
        alone.emplace_back(static_cast<EPath*>(ring->Clone().release()));
        alone.back()->SmoothToBeziers(1);
    }
    circle->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const IRect circleBounds = circle->GetBoundRect(false);
    const int32_t level = doc.docUndoLevel;

    ASSERT_TRUE(view.RunCommand(cmd::ConvertToBeziersAndSegments));
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "one undo level for the page";
    EXPECT_EQ(doc.selectionKinds, KindPath | KindCircle);
    EXPECT_EQ(doc.selectionKinds, doc.RecomputeSelectionKinds(doc.elements));
    std::vector<EPath*> copies;
    auto expectCurves = [&] {
        copies.clear();
        std::vector<SElem*> order = Order();
        for (std::size_t i = 0; i < rings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rings[i]->m_deleted, 1);
            const auto place = std::find(order.begin(), order.end(), rings[i]);
            ASSERT_NE(place, order.begin());
            SElem* copy = *std::prev(place);
            ASSERT_TRUE(copy->IsPath());
            auto* path = static_cast<EPath*>(copy);
            copies.push_back(path);
            EXPECT_EQ(path->m_deleted, 0);
            EXPECT_TRUE(path->IsSelected());
            EXPECT_EQ(path->m_kinds, alone[i]->m_kinds);
            EXPECT_EQ(path->m_points, alone[i]->m_points);
            EXPECT_EQ(path->GetBoundRect(false), alone[i]->GetBoundRect(false));
        }
        EXPECT_EQ(LiveCount(), static_cast<int>(letters.size() + rings.size() + 1));
        EXPECT_EQ(circle->m_deleted, 0);
        EXPECT_EQ(circle->GetBoundRect(false), circleBounds);
        for (EPath* letter : letters)
            EXPECT_FALSE(letter->IsSelected());
    };
    expectCurves();
    EXPECT_TRUE(circle->IsSelected());
    const std::vector<EPath*> made = copies;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(LiveCount(), static_cast<int>(letters.size() + rings.size() + 1));
        for (std::size_t i = 0; i < rings.size(); ++i) {
            EXPECT_EQ(rings[i]->m_deleted, 0) << i;
            EXPECT_EQ(rings[i]->m_points, before[i]) << i;
        }
        view.Handle(cmd::EditRedo);
        expectCurves();
        EXPECT_EQ(copies, made) << "redo brings back the same paths";
    }

    view.Handle(cmd::EditUndo);
    doc.DeselectAllElements();
    rings.front()->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    ASSERT_TRUE(view.RunCommand(cmd::ConvertToBeziersAndSegments));
    EXPECT_EQ(rings.front()->m_deleted, 1);
    EXPECT_EQ(doc.selectionKinds, KindPath);
    EXPECT_TRUE(doc.HasSelectedPath());
}

// "Briser en morceaux" on a page of circles, the dialog filled as a user does (three pieces, a
// gap of 0.1): each circle is replaced, right after it in the page, by three selected arcs on it
// of equal length with the gaps between them; a circle too small for the gaps stays as it was;
// one undo level gives back every circle and redo the arcs, twice.
TEST_F(PageCommandRoads, BreakingCirclesIntoPiecesPutsEachCirclesArcsInItsPlace)
{
    const std::vector<EPath*> letters = AddLetters(3);
    std::vector<ECircle*> circles;
    for (int i = 0; i < 40; ++i) {
        const int32_t x = 20000 + (i % 8) * 30000, y = 100000 + (i / 8) * 30000, r = 5000 + 250 * i;
        circles.push_back(Add(std::make_unique<ECircle>(x - r, y - r, x + r, y + r)));
    }
    ECircle* small = Add(std::make_unique<ECircle>(0, 0, 80, 80));
    for (ECircle* circle : circles)
        circle->Select(true);
    small->Select(true);
    letters.front()->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const IRect smallBounds = small->GetBoundRect(false);
    double gap = 0.0;
    const plat::ui::Dialog::ModalRunner previous =
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgBreakCercle>([&gap](CDlgBreakCercle& dialog) {
            dialog.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, "3");
            dialog.SetDlgItemText(CDlgBreakCercle::IDC_SPACING, "0.1");
            if (!dialog.OnOK())
                return plat::ui::Dialog::IDCANCEL;
            gap = dialog.m_spacing;
            return plat::ui::Dialog::IDOK;
        }));
    const int32_t level = doc.docUndoLevel;
    const bool ran = view.RunCommand(cmd::BreakIntoPieces);
    plat::ui::Dialog::SetModalRunner(previous);
    ASSERT_TRUE(ran);
    ASSERT_GT(gap, 0.0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CirclesTooSmall(1)}) << "the circle left whole is told";
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "one undo level for the page";
    // The kinds, the tracker and the size line are those of the selection measured afresh: the
    // arcs, the small circle and the letter.
    const std::string shown = view.lastSizeText;
    EXPECT_EQ(doc.selectionKinds, doc.RecomputeSelectionKinds(doc.elements));
    EXPECT_EQ(doc.selectionKinds, KindPath | KindCircle);
    ASSERT_NE(doc.selTracker, nullptr);
    EXPECT_EQ(doc.selTracker->GetDocumentRect(), doc.GetSelectionBounds(true, 0, false));
    view.UpdateSelectionStatus();
    EXPECT_EQ(view.lastSizeText, shown);

    auto expectArcs = [&] {
        const std::vector<SElem*> order = Order();
        for (std::size_t i = 0; i < circles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(circles[i]->m_deleted, 1);
            const IRect bounds = circles[i]->GetBoundRect(false);
            const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
            const double radius = (bounds.right - bounds.left) / 2.0;
            const auto place = std::find(order.begin(), order.end(), circles[i]);
            ASSERT_LT(std::distance(place, order.end()), static_cast<std::ptrdiff_t>(order.size()));
            ASSERT_GE(std::distance(place, order.end()), 4);
            // The arcs by the angle of their start, with their length.
            std::vector<std::pair<double, double>> arcs;
            for (auto piece = std::next(place); piece != std::next(place, 4); ++piece) {
                ASSERT_TRUE((*piece)->IsPath());
                auto* path = static_cast<EPath*>(*piece);
                EXPECT_TRUE(path->IsSelected());
                EXPECT_EQ(path->m_deleted, 0);
                const clipref::Paths outline = clipref::Flattened(*path);
                ASSERT_EQ(outline.size(), 1u);
                double length = 0.0;
                for (std::size_t k = 0; k < outline[0].size(); ++k) {
                    const double dx = outline[0][k].X - cx, dy = outline[0][k].Y - cy;
                    EXPECT_NEAR(std::hypot(dx, dy), radius, radius * 0.01 + 2.0) << "on the circle";
                    if (k > 0)
                        length += std::hypot(static_cast<double>(outline[0][k].X - outline[0][k - 1].X),
                                             static_cast<double>(outline[0][k].Y - outline[0][k - 1].Y));
                }
                const double start = std::atan2(outline[0].front().Y - cy, outline[0].front().X - cx);
                arcs.emplace_back(start < 0.0 ? start + 2.0 * M_PI : start, length);
            }
            std::sort(arcs.begin(), arcs.end());
            const double each = (2.0 * M_PI * radius - 3.0 * gap) / 3.0;
            for (std::size_t k = 0; k < arcs.size(); ++k) {
                EXPECT_NEAR(arcs[k].second, each, each * 0.01) << "piece " << k;
                // The next piece starts one piece and one gap further round.
                const double next = k + 1 < arcs.size() ? arcs[k + 1].first : arcs[0].first + 2.0 * M_PI;
                EXPECT_NEAR((next - arcs[k].first) * radius, each + gap, each * 0.01) << "piece " << k;
            }
        }
        EXPECT_EQ(small->m_deleted, 0);
        EXPECT_EQ(small->GetBoundRect(false), smallBounds);
        EXPECT_EQ(LiveCount(), static_cast<int>(letters.size() + 3 * circles.size() + 1));
    };
    expectArcs();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view.Handle(cmd::EditUndo);
        EXPECT_EQ(LiveCount(), static_cast<int>(letters.size() + circles.size() + 1));
        for (ECircle* circle : circles)
            EXPECT_EQ(circle->m_deleted, 0);
        view.Handle(cmd::EditRedo);
        expectArcs();
    }
}

// "Briser en morceaux" that breaks nothing says why, and leaves the page and its undo levels as
// they were: no circle in the selection, a count of 0, or every circle too small for the pieces
// and gaps asked (four pieces with gaps of 0.1 inch need a circumference over 0.5 inch).
TEST_F(PageCommandRoads, BreakingCirclesIntoPiecesThatBreaksNothingSaysWhy)
{
    ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inch
    const struct {
        const char* name;
        bool selectCircles;
        const char* count;
        std::string message;
    } cases[] = {
        {"no circle selected", false, "4", "Aucun cercle sélectionné : rien n'est brisé."},
        {"no pieces", true, "0", "Nombre de morceaux nul : rien n'est brisé."},
        {"every circle too small", true, "4", CirclesTooSmall(2)},
    };
    const std::vector<EPath*> letters = AddLetters(3);
    ECircle* circles[] = {Add(std::make_unique<ECircle>(0, 0, 1500, 1500)),
                          Add(std::make_unique<ECircle>(4000, 0, 5200, 1200))};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DeselectAllElements();
        letters.front()->Select(true);
        for (ECircle* circle : circles)
            circle->Select(c.selectCircles);
        doc.RecomputeSelectionKinds(doc.elements);
        const plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgBreakCercle>([&c](CDlgBreakCercle& dialog) {
                dialog.SetDlgItemText(CDlgBreakCercle::IDC_COUNT, c.count);
                dialog.SetDlgItemText(CDlgBreakCercle::IDC_SPACING, "0.1");
                return dialog.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }));
        const std::vector<SElem*> before = Order();
        const int32_t level = doc.docUndoLevel;
        messages.Clear();
        const bool ran = view.RunCommand(cmd::BreakIntoPieces);
        plat::ui::Dialog::SetModalRunner(previous);
        ASSERT_TRUE(ran);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Order(), before);
        EXPECT_EQ(LiveCount(), static_cast<int>(letters.size() + 2));
        for (ECircle* circle : circles)
            EXPECT_EQ(circle->m_deleted, 0);
        EXPECT_EQ(doc.docUndoLevel, level) << "no undo level for a page left as it was";
    }
}

// "Superposition de couleurs" through the menu on a page of 30 pairs of squares far apart, the
// red square under the blue one in each, the colours listed red first and an overlap of 0.2
// inch: in every pair the red square keeps a band of 0.2 inch under the blue one (it loses the
// 3000 x 3000 corner beyond it, by Clipper1's area) and the blue one stays whole, as with one
// pair alone; one undo level gives back every square.
TEST_F(PageCommandRoads, ColourOverlapOfPairsApartCutsEachRedSquareUnderItsOwnBlueOne)
{
    ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inch
    const plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner([](plat::ui::Dialog& dialog) {
        if (auto* colours = dynamic_cast<CColorListDlg*>(&dialog)) {
            colours->colourOrder = {Red, Blue};
            return plat::ui::Dialog::IDOK;
        }
        if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
            prompt->value = 0.2;
            return plat::ui::Dialog::IDOK;
        }
        return plat::ui::Dialog::IDCANCEL;
    });
    std::vector<EPath*> squares;
    for (int pair = 0; pair < 30; ++pair) {
        const int32_t x = (pair % 6) * 40000, y = (pair / 6) * 40000;
        for (const auto& [offset, colour] : {std::pair{0, Red}, std::pair{5000, Blue}}) {
            EPath* square = Add(MakeRect(x + offset, y + offset, x + offset + 10000, y + offset + 10000));
            square->SetPenColor(colour, 0);
            square->SetBrushColor(colour, 0);
            square->Select(true);
            squares.push_back(square);
        }
    }
    doc.RecomputeSelectionKinds(doc.elements);
    const int32_t level = doc.docUndoLevel;
    const bool ran = view.RunCommand(cmd::ColourOverlap);
    plat::ui::Dialog::SetModalRunner(previous);
    ASSERT_TRUE(ran);
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "one undo level for the page";

    const std::vector<SElem*> live = LiveElements(doc);
    ASSERT_EQ(live.size(), squares.size());
    for (SElem* element : live) {
        ASSERT_TRUE(element->IsPath());
        auto* piece = static_cast<EPath*>(element);
        const clipref::Paths outline = clipref::Flattened(*piece);
        const IRect r = piece->GetBoundRect(false);
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top);
        // Each piece in its own pair's place, by its colour.
        const int32_t x = (std::min(r.left, r.right) + 20000) / 40000 * 40000;
        if (piece->GetPenColor() == Red) {
            EXPECT_NEAR(clipref::Area(outline), 100e6 - 9e6, 1e6);
            EXPECT_NEAR(std::min(r.left, r.right), x, 30);
            EXPECT_NEAR(std::max(r.right, r.left), x + 10000, 30);
        } else {
            EXPECT_EQ(piece->GetPenColor(), Blue);
            EXPECT_NEAR(clipref::Area(outline), 100e6, 1e5);
            EXPECT_NEAR(std::min(r.left, r.right), x + 5000, 30);
            EXPECT_NEAR(std::max(r.right, r.left), x + 15000, 30);
        }
    }

    view.Handle(cmd::EditUndo);
    EXPECT_EQ(LiveElements(doc), std::vector<SElem*>(squares.begin(), squares.end()));
}

// The colour overlap of a square, a circle and an ellipse over one another and a group of two
// squares, in the page's colour order and against it, at a width and at none: undo gives the page
// back as it was, selection and colours included, and redo the overlap's pieces, twice over.
TEST_F(PageCommandRoads, UndoAndRedoOfAColourOverlapGiveBackEveryElement)
{
    ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inch
    const auto coloured = [](SElem& element, uint32_t colour) {
        element.SetPenColor(colour, 0);
        element.SetBrushColor(colour, 0);
    };
    coloured(*Add(MakeRect(0, 0, 10000, 10000)), Red);
    coloured(*Add(std::make_unique<ECircle>(6000, 2000, 14000, 10000)), Blue);
    coloured(*Add(std::make_unique<EEllipse>(3000, 8000, 16000, 14000)), Green);
    {
        auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
        auto lower = MakeRect(30000, 0, 40000, 10000);
        coloured(*lower, Red);
        auto upper = MakeRect(35000, 5000, 45000, 15000);
        coloured(*upper, Blue);
        group->AddChildCopy(*lower, nullptr);
        group->AddChildCopy(*upper, nullptr);
        group->Recalc(0);
        Add(std::move(group));
    }
    for (auto& element : doc.elements)
        element->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);

    struct Case {
        const char* name;
        std::vector<uint32_t> order;
        double width;
    };
    const Case cases[] = {
        {"page order, at a width", {Red, Blue, Green}, 0.05},
        {"against the page order, at a width", {Green, Blue, Red}, 0.05},
        {"page order, at no width", {Red, Blue, Green}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::ui::Dialog::ModalRunner previous =
            plat::ui::Dialog::SetModalRunner([&c](plat::ui::Dialog& dialog) {
                if (auto* colours = dynamic_cast<CColorListDlg*>(&dialog)) {
                    colours->colourOrder = c.order;
                    return plat::ui::Dialog::IDOK;
                }
                if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
                    prompt->value = c.width;
                    return plat::ui::Dialog::IDOK;
                }
                return plat::ui::Dialog::IDCANCEL;
            });
        const std::vector<ElementState> before = ElementStates(doc);
        const int32_t level = doc.docUndoLevel;
        const bool ran = view.RunCommand(cmd::ColourOverlap);
        plat::ui::Dialog::SetModalRunner(previous);
        ASSERT_TRUE(ran);
        ASSERT_EQ(doc.docUndoLevel, level + 1);
        const std::vector<ElementState> after = ElementStates(doc);
        ASSERT_GT(LiveElements(doc).size(), 0u);
        for (int round = 0; round < 2; ++round) {
            doc.Undo(&view, nullptr);
            std::vector<ElementState> undone = ElementStates(doc);
            // What the overlap added stays, deleted, for redo; the members it took out of the group
            // stay deleted before it.
            std::erase_if(undone, [](const ElementState& state) { return state.deleted != 0; });
            std::vector<ElementState> live = before;
            std::erase_if(live, [](const ElementState& state) { return state.deleted != 0; });
            EXPECT_TRUE(undone == live) << "undo, round " << round;
            doc.Redo(&view, nullptr);
            EXPECT_TRUE(ElementStates(doc) == after) << "redo, round " << round;
        }
        doc.Undo(&view, nullptr);
    }
}

// "Gravure" "Intérieur" through the menu, a tool of 0.1 inch filling in lines, on a page of 60
// rings in rows: every ring is filled, each line of the fill is level and lies inside exactly one
// ring (by Clipper1), the lines of a ring are a tool apart; undo takes the fill away.
TEST_F(PageCommandRoads, EngravingInsideFillsEveryRingWithLevelLinesATool)
{
    ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1; // inch
    std::vector<EPath*> rings;
    std::vector<clipref::Path> outlines;
    for (int i = 0; i < 60; ++i) {
        const int32_t cx = 6000 + (i % 10) * 14000, cy = 6000 + (i / 10) * 14000;
        const double radius = 4000.0 + 100.0 * (i % 7);
        PointList points;
        for (int k = 0; k <= 48; ++k) {
            const double a = 2.0 * M_PI * k / 48;
            points.push_back({cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround((radius - 300.0 * (i % 3)) * std::sin(a)))});
        }
        points.back() = points.front();
        rings.push_back(Add(Recalculated(MakePolyline(points, true))));
        rings.back()->Select(true);
        outlines.push_back(clipref::Flattened(*rings.back()).front());
    }
    doc.RecomputeSelectionKinds(doc.elements);
    const int32_t level = doc.docUndoLevel;
    const plat::ui::Dialog::ModalRunner previous =
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<Engraver>([](Engraver& dialog) {
            dialog.toolSize = 0.1;
            dialog.fillStyle = 2; // "Line"
            dialog.originalPath = 0;
            dialog.cleanUp = 0;
            dialog.overlap = 0;
            return plat::ui::Dialog::IDOK;
        }));
    const bool ran = view.RunCommand(cmd::EngraveInside);
    plat::ui::Dialog::SetModalRunner(previous);
    ASSERT_TRUE(ran);

    std::vector<std::vector<int32_t>> levels(rings.size());
    for (SElem* element : LiveElements(doc)) {
        if (!element->IsPath() || std::find(rings.begin(), rings.end(), element) != rings.end())
            continue;
        const auto* line = static_cast<EPath*>(element);
        if (line->m_points.size() != 2 || line->m_closed != 0)
            continue; // the contours the fill stays within
        const IPoint a = line->m_points.front(), b = line->m_points.back();
        EXPECT_EQ(a.y, b.y) << "level";
        const ClipperLib::IntPoint middle{(int64_t{a.x} + b.x) / 2, a.y};
        int holders = 0;
        for (std::size_t r = 0; r < outlines.size(); ++r)
            if (ClipperLib::PointInPolygon(middle, outlines[r]) == 1) {
                ++holders;
                levels[r].push_back(a.y);
            }
        EXPECT_EQ(holders, 1) << "at " << middle.X << "," << middle.Y;
    }
    for (std::size_t r = 0; r < rings.size(); ++r) {
        SCOPED_TRACE(r);
        std::vector<int32_t>& ys = levels[r];
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        ASSERT_GT(ys.size(), 3u) << "the ring is filled";
        for (std::size_t k = 1; k < ys.size(); ++k)
            EXPECT_EQ(ys[k] - ys[k - 1], 1000) << "a tool apart";
    }

    for (std::size_t r = 0; r < rings.size(); ++r) {
        EXPECT_EQ(rings[r]->m_deleted, 0) << r;
        EXPECT_EQ(clipref::Flattened(*rings[r]).front(), outlines[r]) << "the ring stays as it was";
    }

    // Three undo levels: the fill, the contours it stays within, the selection before them.
    EXPECT_EQ(doc.docUndoLevel, level + 3);
    for (int step = 0; step < 3; ++step)
        view.Handle(cmd::EditUndo);
    EXPECT_EQ(LiveElements(doc), std::vector<SElem*>(rings.begin(), rings.end()));
    for (EPath* ring : rings)
        EXPECT_TRUE(ring->IsSelected());
}
