// The commands over the whole page whose work is spread over the processors, as the menus run
// them on a program folder filled as at first start: "Superposition de couleurs" and "Gravure".
// On one processor and on all they give the same page, path for path in the same order; and
// the overlap of a long page cuts each group of shapes as it cuts that group alone.

#include "support/ClipperReference.h"
#include "support/LiveElements.h"
#include "support/OneProcessorScope.h"
#include "support/PathBuilders.h"
#include "support/PlainColours.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "colours/window/CColorListDlg.h"
#include "cutting/window/Engraver.h"
#include "generated/CommandIds.h"
#include "geometry/GeometrySettings.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A letter-sized wobbly ring of 50 nodes about (cx, cy), `size` times 0.8 inch across.
std::unique_ptr<EPath> WobblyRing(int32_t cx, int32_t cy, int seed, double size)
{
    PointList points;
    for (int i = 0; i < 50; ++i) {
        const double a = 2.0 * M_PI * i / 49;
        const double r = size * (4000.0 + 1200.0 * std::sin(a * (3 + seed % 4)) + 300.0 * std::cos(a * 7));
        points.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
    }
    points.back() = points.front();
    return Recalculated(MakePolyline(points, true));
}

// Every live element: a path by its points, kinds, closure and colours.
struct SpreadPathRecord {
    PointList points;
    std::vector<int32_t> kinds;
    int32_t closed;
    uint32_t pen;
    uint32_t brush;
    bool operator==(const SpreadPathRecord&) const = default;
};

class SpreadPageCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        view.firstShowPending = 0;
        EditGeometrySettings().MeasureUnit = 1; // inch
    }

    EPath* AddRing(int32_t cx, int32_t cy, int seed, double size, uint32_t colour)
    {
        EPath* ring = Add(WobblyRing(cx, cy, seed, size));
        ring->SetPenColor(colour, 0);
        ring->SetBrushColor(colour, 0);
        return ring;
    }
    // Rows of letter-sized rings `across` a row, each with a counter (a ring inside it) and
    // every tenth a ring over its edge.
    void AddLettersWithCounters(int count, int across)
    {
        for (int k = 0; k < count; ++k) {
            const int32_t cx = 6000 + (k % across) * 11000, cy = 6000 + (k / across) * 7800;
            AddRing(cx, cy, k, 0.9, Red);
            AddRing(cx, cy, k + 1, 0.35, Red);
            if (k % 10 == 0)
                AddRing(cx + 4000, cy, k, 0.3, Red);
        }
    }
    void SelectAll()
    {
        for (SElem* element : LiveElements(doc))
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }
    std::vector<SpreadPathRecord> Page()
    {
        std::vector<SpreadPathRecord> page;
        for (SElem* element : LiveElements(doc)) {
            if (auto* path = dynamic_cast<EPath*>(element)) {
                page.push_back({path->m_points, path->m_kinds, path->m_closed, path->GetPenColor(),
                                path->GetBrushColor()});
            } else {
                // A group of knocked-out pieces, by its bounds.
                const IRect r = element->GetBoundRect(false);
                page.push_back({{{r.left, r.top}, {r.right, r.bottom}}, {}, -1, element->GetPenColor(),
                                element->GetBrushColor()});
            }
        }
        return page;
    }
    // "Superposition de couleurs" with the colours in the order the dialog lists them and the
    // overlap given, in inch.
    void Overlap(double width, std::vector<uint32_t> order = {})
    {
        const plat::ui::Dialog::ModalRunner previous =
            plat::ui::Dialog::SetModalRunner([width, order](plat::ui::Dialog& dialog) {
                if (auto* colours = dynamic_cast<CColorListDlg*>(&dialog)) {
                    if (!order.empty())
                        colours->colourOrder = order;
                    return plat::ui::Dialog::IDOK;
                }
                if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
                    prompt->value = width;
                    return plat::ui::Dialog::IDOK;
                }
                return plat::ui::Dialog::IDCANCEL;
            });
        EXPECT_TRUE(view.RunCommand(cmd::ColourOverlap));
        plat::ui::Dialog::SetModalRunner(previous);
    }
    // "Gravure" with a tool of 0.02 inch, the fill style given, on the shapes or on their
    // contours.
    void Engrave(int command, int32_t fillStyle, int originalPath)
    {
        const plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<Engraver>([fillStyle, originalPath](Engraver& dialog) {
                dialog.toolSize = 0.02;
                dialog.fillStyle = fillStyle;
                dialog.originalPath = originalPath;
                dialog.cleanUp = 0;
                dialog.overlap = 0;
                return plat::ui::Dialog::IDOK;
            }));
        EXPECT_TRUE(view.RunCommand(command));
        plat::ui::Dialog::SetModalRunner(previous);
    }

    TestFolder program{"calquerix-spread-page-commands"};
    plat::ui::ScriptedResponder messages;
    ScopedGeometrySettings geometry;
};

// Rows of 600 rings in three colours, each meeting its neighbours, and rows of 300 letters
// apart, each with a counter (a ring inside it) and every tenth a ring over its edge: the
// overlap's contours are made ahead in batches of 512, the engraving's contours in batches of
// 256 outlines and its 580 scan lines in batches of 64.
TEST_F(SpreadPageCommands, OnOneProcessorAndOnAllEachCommandGivesTheSamePage)
{
    const auto meetingRings = [this] {
        for (int k = 0; k < 600; ++k)
            AddRing(5000 + (k % 30) * 6500, 5000 + (k / 30) * 5200, k, 0.9, std::array{Red, Green, Blue}[k % 3]);
    };
    // The same, the colours listed the other way round from the page's order: each ring's first
    // pair is with an earlier ring, whose outline it grows over.
    const auto meetingRingsUpsideDown = [this] {
        for (int k = 0; k < 600; ++k)
            AddRing(5000 + (k % 30) * 6500, 5000 + (k / 30) * 5200, k, 0.9, std::array{Blue, Green, Red}[(k / 7) % 3]);
    };
    const auto lettersWithCounters = [this] { AddLettersWithCounters(300, 20); };
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"colour overlap of 0.02 inch", meetingRings, [this] { Overlap(0.02); }},
        {"colour overlap of 0.1 inch, lower shapes later", meetingRingsUpsideDown, [this] { Overlap(0.1); }},
        {"colour overlap of nothing", meetingRings, [this] { Overlap(0.0); }},
        {"engrave inside in lines", lettersWithCounters, [this] { Engrave(cmd::EngraveInside, 2, 0); }},
        {"engrave outside in lines", lettersWithCounters, [this] { Engrave(cmd::EngraveOutside, 2, 0); }},
        {"engrave inside linked", lettersWithCounters, [this] { Engrave(cmd::EngraveInside, 1, 0); }},
        {"engrave inside on the original paths", lettersWithCounters, [this] { Engrave(cmd::EngraveInside, 2, 1); }},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        std::vector<SpreadPathRecord> onOne, onAll;
        for (const bool one : {true, false}) {
            SDoc::FreeList(doc.elements);
            doc.ClearUndoHistory();
            tried.fill();
            SelectAll();
            const std::size_t given = LiveElements(doc).size();
            {
                std::optional<OneProcessorScope> scope;
                if (one)
                    scope.emplace();
                tried.run();
            }
            (one ? onOne : onAll) = Page();
            EXPECT_GT((one ? onOne : onAll).size(), given / 2);
        }
        EXPECT_TRUE(onOne == onAll) << onOne.size() << " paths against " << onAll.size();
    }
}

// The linked fill of a page of letters, many side by side in a row: the tool paths reach each
// end of every hatch line the plain fill makes once, and each link goes one scan line on.
TEST_F(SpreadPageCommands, EngravingLinkedTakesEveryHatchLineOnce)
{
    using Line = std::pair<IPoint, IPoint>;
    using Place = std::array<int32_t, 2>;
    constexpr uint32_t HatchColour = 0x800000;
    const auto fill = [this](int32_t fillStyle) {
        SDoc::FreeList(doc.elements);
        doc.ClearUndoHistory();
        AddLettersWithCounters(120, 40);
        SelectAll();
        Engrave(cmd::EngraveInside, fillStyle, 0);
    };
    fill(2);
    std::vector<Line> plain;
    for (SElem* element : LiveElements(doc))
        if (auto* path = dynamic_cast<EPath*>(element); path && path->GetPenColor() == HatchColour) {
            ASSERT_EQ(path->m_points.size(), 2u);
            plain.push_back({path->m_points.front(), path->m_points.back()});
        }
    ASSERT_GT(plain.size(), 1000u);

    fill(1);
    std::multiset<Place> reached;
    std::size_t paths = 0, links = 0;
    for (SElem* element : LiveElements(doc)) {
        auto* path = dynamic_cast<EPath*>(element);
        ASSERT_NE(path, nullptr);
        const PointList& p = path->m_points;
        if (path->GetPenColor() != HatchColour)
            continue;
        ++paths;
        for (std::size_t k = 0; k < p.size(); ++k) {
            reached.insert({p[k].x, p[k].y});
            if (k + 1 < p.size() && p[k + 1].y != p[k].y) {
                ++links;
                EXPECT_EQ(p[k + 1].y - p[k].y, 200) << "one scan line on (a tool of 0.02 inch)";
            }
        }
    }
    EXPECT_LT(paths, plain.size() / 4) << "the lines are linked into paths";
    EXPECT_GT(links, plain.size() / 2);
    for (const Line& line : plain)
        for (const IPoint end : {line.first, line.second})
            EXPECT_EQ(reached.count({end.x, end.y}), 1u) << end.x << "," << end.y;
}

// Forty groups far apart along a row, each a blue bar, a red square drawn over its middle and
// a green ring over the square's corner, the colours listed red, blue, green: each red square
// finds its own bar and ring far down the list, the bar is cut in two under the square and its
// pieces take its place in the list. Each group comes out as the same group alone on its page
// does, piece for piece.
TEST_F(SpreadPageCommands, ColourOverlapOfALongPageCutsEachGroupAsThatGroupAlone)
{
    constexpr int Groups = 40;
    constexpr int32_t Step = 60000;
    const auto addGroup = [this](int g) {
        const int32_t x = 10000 + g * Step, y = 10000 + (g % 3) * 1000;
        for (const auto& [r, colour] : {std::pair{IRect{x - 15000, y + 2000, x + 15000, y - 2000}, Blue},
                                        std::pair{IRect{x - 6000, y + 6000, x + 6000, y - 6000}, Red}}) {
            EPath* path = Add(MakeRect(r.left, r.top, r.right, r.bottom));
            path->SetPenColor(colour, 0);
            path->SetBrushColor(colour, 0);
        }
        AddRing(x + 6000, y + 6000, g, 0.5, Green);
    };
    const auto piecesOf = [](const std::vector<SpreadPathRecord>& page, int g) {
        std::vector<SpreadPathRecord> pieces;
        for (const SpreadPathRecord& piece : page)
            if (!piece.points.empty() && std::abs(piece.points.front().x - (10000 + g * Step)) < Step / 2)
                pieces.push_back(piece);
        return pieces;
    };
    const std::vector<uint32_t> order{Red, Blue, Green};
    for (int g = 0; g < Groups; ++g)
        addGroup(g);
    SelectAll();
    Overlap(0.05, order);
    const std::vector<SpreadPathRecord> whole = Page();
    EXPECT_EQ(whole.size(), 4u * Groups) << "every bar in two pieces, the square and the ring";
    // The bar's two pieces keep clear of the square less the overlap: Clipper1 finds no area of
    // them within the square shrunk by more than the overlap.
    for (const SpreadPathRecord& piece : whole)
        if (piece.pen == Blue) {
            const int32_t x = (piece.points.front().x + Step / 2 - 10000) / Step * Step + 10000;
            const int g = (x - 10000) / Step;
            const int32_t y = 10000 + (g % 3) * 1000;
            const clipref::Paths square{
                {{x - 5000, y - 5000}, {x + 5000, y - 5000}, {x + 5000, y + 5000}, {x - 5000, y + 5000}}};
            clipref::Paths outline(1);
            for (const IPoint p : piece.points)
                outline.front().push_back({p.x, p.y});
            EXPECT_LT(clipref::Area(clipref::Boolean(outline, square, ClipperLib::ctIntersection)), 1.0)
                << "group " << g;
        }
    for (const int g : {0, 1, Groups / 2, Groups - 1}) {
        SCOPED_TRACE(g);
        SDoc::FreeList(doc.elements);
        doc.ClearUndoHistory();
        addGroup(g);
        SelectAll();
        Overlap(0.05, order);
        const std::vector<SpreadPathRecord> alone = Page();
        EXPECT_EQ(alone.size(), 4u);
        EXPECT_TRUE(piecesOf(whole, g) == alone) << piecesOf(whole, g).size() << " pieces against " << alone.size();
    }
}

// Four rows of twelve squares, each a colour of its own listed in the page's order, each
// crossing the square to its right; the middle rows cross each other, the others lie 300 units
// apart (near enough for their pairs to be looked at, never meeting), every other row half a
// square to the right. With an overlap of 0.02 inch each square's pieces cover the square less
// the inner contours (the squares 200 units in) of every square after it, by Clipper1's area.
TEST_F(SpreadPageCommands, ColourOverlapOfRowsOfSquaresCutsEachUnderTheSquaresAfterIt)
{
    constexpr int Columns = 12;
    constexpr int32_t Side = 10000, Inset = 200;
    const int32_t rowTops[] = {0, Side + 300, 2 * Side + 300 - 1000, 3 * Side + 600 - 1000};
    std::vector<IRect> squares;
    std::vector<uint32_t> order;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < Columns; ++column) {
            const int32_t x = 5000 + column * 8000 + (row % 2) * 4000, y = 5000 + rowTops[row];
            const uint32_t colour = 0x102040 + static_cast<uint32_t>(squares.size()) * 0x010203;
            EPath* square = Add(MakeRect(x, y, x + Side, y + Side));
            square->SetPenColor(colour, 0);
            square->SetBrushColor(colour, 0);
            squares.push_back({x, y, x + Side, y + Side});
            order.push_back(colour);
        }
    SelectAll();
    Overlap(0.02, order);
    const auto box = [](const IRect& r, int32_t inset) {
        return clipref::Path{{r.left + inset, r.top + inset},
                             {r.right - inset, r.top + inset},
                             {r.right - inset, r.bottom - inset},
                             {r.left + inset, r.bottom - inset}};
    };
    const std::vector<SElem*> live = LiveElements(doc);
    std::size_t cut = 0;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        SCOPED_TRACE(i);
        clipref::Paths later;
        for (std::size_t j = i + 1; j < squares.size(); ++j)
            later.push_back(box(squares[j], Inset));
        const clipref::Paths expected = clipref::Boolean(
            {box(squares[i], 0)}, clipref::Region(later, ClipperLib::pftNonZero), ClipperLib::ctDifference);
        clipref::Paths pieces;
        for (SElem* element : live) {
            auto* path = dynamic_cast<EPath*>(element);
            ASSERT_NE(path, nullptr);
            if (path->GetPenColor() == order[i])
                for (const clipref::Path& outline : clipref::Flattened(*path))
                    pieces.push_back(outline);
        }
        const clipref::AreaErrors errors =
            clipref::Compare(clipref::Region(pieces, ClipperLib::pftNonZero), expected);
        EXPECT_LT(errors.outside, 1e5);
        EXPECT_LT(errors.missing, 1e5);
        if (clipref::Area(expected) < double{Side} * Side - 1e6)
            ++cut;
    }
    EXPECT_GT(cut, squares.size() / 2) << "most squares lose a band under their neighbours";
}

} // namespace
