// The drop shadow as the user makes it: "Ombrage" on a page of letters with counters, some
// touching, then Enter with the type "DROP", on a program folder filled as at first start. What
// goes into the drawing are the shapes of the road that cuts every shadow piece with every
// source solid and shadow hole (tests/support/PairwiseDropShadow.h) run on the tool's lists: the
// same shadow pieces, and node for node the same pieces seen through the counters and counters.
// The sweeps spread over the processors give the same page as on one.

#include "support/OneProcessorScope.h"
#include "support/PairwiseDropShadow.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>


#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The shadow tool's choices last from one use to the next: given back at the end of a test.
struct KeptChoices {
    explicit KeptChoices(SToolShadow* shadowTool)
        : tool(shadowTool), kind(shadowTool->GetKind()), orientation(shadowTool->GetOrientationFlag())
    {
    }
    ~KeptChoices()
    {
        tool->SetKind(kind);
        tool->SetOrientationFlag(orientation);
    }
    SToolShadow* tool;
    int32_t kind, orientation;
};

class DropShadowRoad : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        view.firstShowPending = 0;
    }
    void TearDown() override
    {
        SetCurrentTool(&view, nullptr, SelectionToolId, true);
        ViewDocumentTest::TearDown();
    }

    // Picks every element and starts "Ombrage" from the menu with the type "DROP".
    void StartDropShadowOnEverything(SToolShadow& tool, int32_t orientation)
    {
        for (auto& element : doc.elements)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        tool.SetOrientationFlag(orientation);
        ASSERT_TRUE(view.RunCommand(cmd::Shadow));
        ASSERT_EQ(CurrentToolId, SToolShadow::Id);
        tool.SetKind(SToolShadow::TypeDrop);
    }

    TestFolder program{"calquerix-drop-shadow-road"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
};

TEST_F(DropShadowRoad, EnterPutsTheShapesOfThePairwiseRoadInFrontOfTheLetters)
{
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    const KeptChoices choices{tool};
    for (const unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SDoc::FreeList(doc.elements);
        // The letters, their counters running the other way: with the tool's orientation
        // option they are holes.
        pairwiseshadow::RandomPage letters(seed, 16, 0, 0);
        for (auto& solid : letters.solids)
            Add(std::move(solid));
        for (auto& hole : letters.holes)
            Add(std::move(hole));
        const std::size_t before = doc.elements.size();
        ASSERT_NO_FATAL_FAILURE(StartDropShadowOnEverything(*tool, 1));
        pairwiseshadow::List solids = pairwiseshadow::Copies(tool->OuterOutlines());
        pairwiseshadow::List holes = pairwiseshadow::Copies(tool->InnerOutlines());
        pairwiseshadow::List shadowSolids = pairwiseshadow::Copies(tool->OuterShapes());
        pairwiseshadow::List shadowHoles = pairwiseshadow::Copies(tool->InnerShapes());
        ASSERT_FALSE(shadowHoles.empty()) << "the counters";
        pairwiseshadow::DropShadow(solids, holes, shadowSolids, shadowHoles);
        // The tool inserts the closed shapes, recalculated.
        const auto closedOnes = [](pairwiseshadow::List& list) {
            pairwiseshadow::List closed;
            for (auto& path : list)
                if (path->m_closed != 0) {
                    path->Recalc(0);
                    closed.push_back(std::move(path));
                }
            list = std::move(closed);
        };
        closedOnes(shadowSolids);
        closedOnes(shadowHoles);

        tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        // The shadow goes in front of the first letter, shadow solids first, then the pieces
        // seen through the counters and the counters that stay; the letters follow unchanged.
        std::vector<EPath*> inserted;
        for (auto& element : doc.elements) {
            if (inserted.size() == doc.elements.size() - before)
                break;
            inserted.push_back(dynamic_cast<EPath*>(element.get()));
        }
        std::vector<EPath*> expectedSolids = pairwiseshadow::Pieces(shadowSolids);
        std::vector<EPath*> insertedSolids, insertedHoles;
        pairwiseshadow::List insertedSolidList;
        const std::size_t solidCount = inserted.size() - shadowHoles.size();
        for (std::size_t k = 0; k < inserted.size(); ++k) {
            ASSERT_NE(inserted[k], nullptr);
            EXPECT_TRUE(inserted[k]->IsSelected());
            (k < solidCount ? insertedSolids : insertedHoles).push_back(inserted[k]);
        }
        for (EPath* path : insertedSolids)
            insertedSolidList.push_back(pairwiseshadow::Copy(*path));
        const std::vector<EPath*> actualSolids = pairwiseshadow::Pieces(insertedSolidList);
        ASSERT_EQ(actualSolids.size(), expectedSolids.size());
        // The same pieces; those of one shadow solid may come in another order (the first road
        // split them anew at each pass).
        std::vector<char> matched(expectedSolids.size(), 0);
        for (std::size_t k = 0; k < actualSolids.size(); ++k) {
            bool found = false;
            for (std::size_t e = 0; e < expectedSolids.size() && !found; ++e)
                if (!matched[e] && pairwiseshadow::SameRegion(*actualSolids[k], *expectedSolids[e]))
                    matched[e] = 1, found = true;
            EXPECT_TRUE(found) << "shadow piece " << k;
        }
        ASSERT_EQ(insertedHoles.size(), shadowHoles.size());
        for (std::size_t k = 0; k < insertedHoles.size(); ++k) {
            EXPECT_EQ(insertedHoles[k]->m_points, shadowHoles[k]->m_points) << "hole " << k;
            EXPECT_EQ(insertedHoles[k]->m_kinds, shadowHoles[k]->m_kinds) << "hole " << k;
        }
        EXPECT_GT(insertedHoles.size(), 3u) << "counters seen and kept";
        // One undo takes the shadow away.
        doc.Undo(&view, nullptr);
        std::size_t live = 0;
        for (auto& element : doc.elements)
            live += element->m_deleted ? 0 : 1;
        EXPECT_EQ(live, before);
    }
}

// The region the paths fill together, each by its own nonzero rule.
clipref::Paths Filled(const pairwiseshadow::List& list)
{
    return clipref::EachFilledUnited(list);
}

// Lines of real lettering (Liberation Sans) set so tight that the letters touch and overlap:
// the tool welds their shadows into one body that every letter meets, cut by all the letters
// and the shadow's counters at once. Against Clipper1: the shadow pieces (outer outlines and
// holes, each a path) are the shadow less the letters and its counters, and the pieces seen
// through the letters' counters what of the shadow lies in them less its counters. Against the
// road that cuts by each letter in turn: the same outside the letters and the shadow's counters
// (that road keeps further pieces under them: a bit of the shadow one letter cut off and the
// next covers whole, a copy of a counter lying wholly inside a piece). Enter puts in the shapes
// BuildDropShadow gives on the tool's lists, undone in one step.
TEST_F(DropShadowRoad, TouchingLettersOfARealFontAreCutByAllTheLettersAtOnce)
{
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    const KeptChoices choices{tool};
    struct Case {
        const char* text;
        double height, spacing; // inches; the letter spacing (0.12 is the font's own)
        int lines;
    } cases[] = {
        {"CALQUERIXenseignesVINYLEdecoupeLETTRAGE", 0.4, -0.2, 1},
    };
    plat::gdi::FontRecord font{};
    font.weight = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SDoc::FreeList(doc.elements);
        for (int l = 0; l < c.lines; ++l) {
            auto line = std::make_unique<ETextLine>();
            // The lines 0.8 of their height apart: the descenders reach the line below.
            line->SetText(c.text, c.height, 1000, 1000 + static_cast<int32_t>(l * 8000 * c.height), nullptr, &view,
                          "Liberation Sans", 1, font, 0);
            line->SetLetterSpacing(c.spacing, -1);
            line->Recalc(0);
            Add(std::move(line));
        }
        const std::size_t before = doc.elements.size();
        ASSERT_NO_FATAL_FAILURE(StartDropShadowOnEverything(*tool, 0));
        // One shadow body that more than a few dozen letters meet.
        ASSERT_LT(tool->OuterShapes().size() * 4, tool->OuterOutlines().size()) << tool->OuterShapes().size();
        const pairwiseshadow::List solids = pairwiseshadow::Copies(tool->OuterOutlines());
        const pairwiseshadow::List shadow = pairwiseshadow::Copies(tool->OuterShapes());
        const pairwiseshadow::List shadowHoles = pairwiseshadow::Copies(tool->InnerShapes());
        const pairwiseshadow::List counters = pairwiseshadow::Copies(tool->InnerOutlines());
        pairwiseshadow::List actual[4] = {pairwiseshadow::Copies(tool->OuterOutlines()),
                                          pairwiseshadow::Copies(tool->InnerOutlines()),
                                          pairwiseshadow::Copies(tool->OuterShapes()),
                                          pairwiseshadow::Copies(tool->InnerShapes())};
        pairwiseshadow::List expected[4] = {pairwiseshadow::Copies(tool->OuterOutlines()),
                                            pairwiseshadow::Copies(tool->InnerOutlines()),
                                            pairwiseshadow::Copies(tool->OuterShapes()),
                                            pairwiseshadow::Copies(tool->InnerShapes())};
        ASSERT_FALSE(actual[3].empty()) << "the counters";
        ASSERT_EQ(doc.BuildDropShadow(nullptr, actual[0], actual[1], actual[2], actual[3]), 1);
        pairwiseshadow::DropShadow(expected[0], expected[1], expected[2], expected[3]);

        const clipref::Paths letters = Filled(solids);
        const clipref::Paths shadowCounters = Filled(shadowHoles);
        const double band = clipref::Perimeter(letters) + clipref::Perimeter(shadowCounters) + 4.0;
        // The shadow pieces, their outer outlines and holes each a path: the shadow less the
        // letters and its own counters.
        const clipref::Paths pieces = clipref::Region(clipref::Flattened(actual[2]), ClipperLib::pftEvenOdd);
        const clipref::Paths shadowLeft = clipref::Boolean(
            clipref::Boolean(Filled(shadow), letters, ClipperLib::ctDifference), shadowCounters, ClipperLib::ctDifference);
        const clipref::AreaErrors cut = clipref::Compare(pieces, shadowLeft);
        EXPECT_LT(cut.outside + cut.missing, 1e-3 * cut.expected + band)
            << "drawn outside " << cut.outside << ", left out " << cut.missing << " of " << cut.expected;
        // The first road gives the same outside the letters and the shadow's counters (its further
        // pieces lie under them).
        const clipref::AreaErrors seen = clipref::Compare(
            pieces, clipref::Boolean(clipref::Boolean(Filled(expected[2]), letters, ClipperLib::ctDifference),
                                     shadowCounters, ClipperLib::ctDifference));
        EXPECT_LT(seen.outside + seen.missing, 1e-3 * seen.expected + band)
            << "drawn outside " << seen.outside << ", left out " << seen.missing << " of " << seen.expected;
        EXPECT_GT(pairwiseshadow::Pieces(actual[2]).size(), 10u);
        // Through the counters: at least the shadow within the letters' counters less its own
        // counters; the same as the first road gives.
        const clipref::Paths through =
            clipref::Boolean(clipref::Boolean(Filled(shadow), Filled(counters), ClipperLib::ctIntersection),
                             shadowCounters, ClipperLib::ctDifference);
        const clipref::Paths holes = Filled(actual[3]);
        const double holeBand = clipref::Perimeter(through) + 4.0;
        const clipref::AreaErrors seenThrough = clipref::Compare(holes, through);
        EXPECT_LT(seenThrough.missing, 1e-3 * seenThrough.expected + holeBand);
        const clipref::AreaErrors first = clipref::Compare(holes, Filled(expected[3]));
        EXPECT_LT(first.outside + first.missing, 1e-3 * first.expected + holeBand);
        EXPECT_GT(actual[3].size(), 3u);

        // Enter: those shapes go in front of the letters, in one undo level.
        tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        std::vector<EPath*> inserted;
        for (auto& element : doc.elements) {
            if (inserted.size() == doc.elements.size() - before)
                break;
            inserted.push_back(dynamic_cast<EPath*>(element.get()));
        }
        std::vector<EPath*> made;
        for (auto* list : {&actual[2], &actual[3]})
            for (auto& path : *list)
                if (path->m_closed != 0)
                    made.push_back(path.get());
        ASSERT_EQ(inserted.size(), made.size());
        for (std::size_t k = 0; k < inserted.size(); ++k) {
            ASSERT_NE(inserted[k], nullptr);
            EXPECT_EQ(inserted[k]->m_points, made[k]->m_points) << k;
        }
        doc.Undo(&view, nullptr);
        std::size_t live = 0;
        for (auto& element : doc.elements)
            live += element->m_deleted ? 0 : 1;
        EXPECT_EQ(live, before);
    }
}

// "DROP + FOND" through the router: what Enter puts on the page fills what Clipper finds the
// letters (each element's own fill) and the shadow before Enter fill together. Lines of touching
// letters (their weld has holes between the letters), letters set apart, and touching rings
// drawn anticlockwise (solids all the same without the orientation option), and a page of many
// short lines of letters apart, each line's shadow falling on the next (large enough to be
// welded in bands across the lines, what meets across a band's edge welded again).
TEST_F(DropShadowRoad, WithTheBackgroundThePageFillsWhatTheLettersAndTheShadowFill)
{
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    const KeptChoices choices{tool};
    plat::gdi::FontRecord font{};
    font.weight = 400;
    struct Case {
        const char* title;
        double spacing;
        bool rings;
        int lines = 3;
        int32_t lineStep = 12000;
        const char* text = "CALQUERIXenseignesVINYLEdecoupe";
    } cases[] = {
        {"touching letters", -0.2, false},
        {"letters apart", 0.6, false},
        {"touching rings drawn anticlockwise", 0.0, true},
        {"many short lines of letters apart", 0.2, false, 36, 5000, "CALQUERIXenseignes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SDoc::FreeList(doc.elements);
        std::mt19937 random(3);
        for (int l = 0; l < c.lines; ++l) {
            if (c.rings) {
                for (int k = 0; k < 12; ++k)
                    Add(pairwiseshadow::Ring(k * 7000, l * 7000, 4200, 0.2, 40, false, random));
                continue;
            }
            auto line = std::make_unique<ETextLine>();
            line->SetText(c.text, 0.4, 1000, 1000 + l * c.lineStep, nullptr, &view,
                          "Liberation Sans", 1, font, 0);
            line->SetLetterSpacing(c.spacing, -1);
            line->Recalc(0);
            Add(std::move(line));
        }
        // What the letters fill: each letter's outlines by the nonzero rule (the counters run
        // the other way), the letters united.
        // (united two by two, in a tree: a page of hundreds of letters)
        std::vector<clipref::Paths> fills;
        auto addFill = [&](const clipref::Paths& outlines) {
            fills.push_back(clipref::Region(outlines, ClipperLib::pftNonZero));
        };
        for (auto& element : doc.elements) {
            if (auto* path = dynamic_cast<EPath*>(element.get())) {
                addFill(clipref::Flattened(*path));
                continue;
            }
            auto& line = static_cast<ETextLine&>(*element);
            for (const CCaractere& character : line.m_chars) {
                if (!line.IsDrawableCharacter(character))
                    continue;
                std::vector<std::unique_ptr<EPath>> outlines;
                line.GetCharacterPaths(nullptr, outlines, 1, character, 5, 1);
                clipref::Paths own;
                for (const auto& outline : outlines)
                    if (outline->m_closed != 0)
                        for (const clipref::Path& ring : clipref::Flattened(*outline))
                            own.push_back(ring);
                addFill(own);
            }
        }
        while (fills.size() > 1) {
            std::vector<clipref::Paths> united;
            for (std::size_t k = 0; k + 1 < fills.size(); k += 2)
                united.push_back(clipref::Boolean(fills[k], fills[k + 1], ClipperLib::ctUnion));
            if (fills.size() % 2 == 1)
                united.push_back(std::move(fills.back()));
            fills = std::move(united);
        }
        const clipref::Paths letters = fills.empty() ? clipref::Paths{} : std::move(fills.front());
        ASSERT_GT(clipref::Area(letters), 0.0);
        const std::size_t before = doc.elements.size();
        ASSERT_NO_FATAL_FAILURE(StartDropShadowOnEverything(*tool, 0));
        tool->SetKind(SToolShadow::TypeBackground);
        pairwiseshadow::List shadow = pairwiseshadow::Copies(tool->OuterShapes());
        for (auto& hole : pairwiseshadow::Copies(tool->InnerShapes()))
            shadow.push_back(std::move(hole));
        tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        ASSERT_GT(doc.elements.size(), before);
        pairwiseshadow::List inserted;
        for (auto& element : doc.elements) {
            if (inserted.size() == doc.elements.size() - before)
                break;
            auto* path = dynamic_cast<EPath*>(element.get());
            ASSERT_NE(path, nullptr);
            inserted.push_back(pairwiseshadow::Copy(*path));
        }
        const clipref::Paths expected =
            clipref::Boolean(letters, clipref::Region(clipref::Flattened(shadow), ClipperLib::pftEvenOdd),
                             ClipperLib::ctUnion);
        const clipref::AreaErrors errors =
            clipref::Compare(clipref::Region(clipref::Flattened(inserted), ClipperLib::pftEvenOdd), expected);
        EXPECT_LT(errors.outside + errors.missing, 1e-3 * errors.expected)
            << errors.outside << " outside, " << errors.missing << " missing of " << errors.expected;
    }
}

// What a path of the page is, to compare pages.
struct PathRecord {
    PointList points;
    std::vector<int32_t> kinds;
    int32_t closed;
    uint32_t colour;
    bool operator==(const PathRecord&) const = default;
};

// Three lines of letters, apart, and a page of many short lines. Touching letters: "Ombrage"
// welds each line's shadow in a sweep of its own and Enter cuts or welds each line's shadow body
// at once, the sweeps spread over the processors. Letters set apart: each letter's shadow is cut
// by the few letters it meets one after the other and what shows through the counters is cut by
// the shadow's counters, each shadow and each counter on a thread of its own. "DROP + FOND" on
// the page of many lines welds it in bands side by side. On one processor and on all, each type
// gives the same shadow before Enter and the same page after it, path for path in the same order.
TEST_F(DropShadowRoad, OnOneProcessorAndOnAllEachTypeGivesTheSamePage)
{
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    const KeptChoices choices{tool};
    plat::gdi::FontRecord font{};
    font.weight = 400;
    struct Page {
        double spacing;
        int lines;
        int32_t lineStep;
        const char* text;
    } pageOf{};
    auto shadowAndPage = [&](int32_t kind, std::vector<PathRecord>& shadow, std::vector<PathRecord>& page) {
        SDoc::FreeList(doc.elements);
        for (int l = 0; l < pageOf.lines; ++l) {
            auto line = std::make_unique<ETextLine>();
            line->SetText(pageOf.text, 0.4, 1000, 1000 + l * pageOf.lineStep, nullptr, &view, "Liberation Sans", 1,
                          font, 0);
            line->SetLetterSpacing(pageOf.spacing, -1);
            line->Recalc(0);
            Add(std::move(line));
        }
        ASSERT_NO_FATAL_FAILURE(StartDropShadowOnEverything(*tool, 0));
        tool->SetKind(kind);
        ASSERT_GE(tool->OuterShapes().size(), 3u);
        for (const auto* list : {&tool->OuterShapes(), &tool->InnerShapes()})
            for (const auto& path : *list)
                shadow.push_back({path->m_points, path->m_kinds, path->m_closed, path->m_brush.color});
        tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        for (auto& element : doc.elements)
            if (auto* path = dynamic_cast<EPath*>(element.get()))
                page.push_back({path->m_points, path->m_kinds, path->m_closed, path->m_brush.color});
    };
    const Page pages[] = {
        {-0.2, 3, 12000, "CALQUERIXenseignesVINYLEdecoupeLETTRAGE"},
        {0.6, 3, 12000, "CALQUERIXenseignesVINYLEdecoupeLETTRAGE"},
        // Many short lines, each line's shadow falling on the next: "DROP + FOND" welds the
        // page in bands across the lines.
        {0.2, 36, 5000, "CALQUERIXenseignes"},
    };
    for (const Page& tried : pages) {
        for (const int32_t kind : {SToolShadow::TypeDrop, SToolShadow::TypeBackground}) {
            SCOPED_TRACE(testing::Message() << "letter spacing " << tried.spacing << ", " << tried.lines
                                            << " lines, type " << kind);
            pageOf = tried;
            std::vector<PathRecord> shadowOnOne, pageOnOne, shadowOnAll, pageOnAll;
            {
                const OneProcessorScope one;
                ASSERT_NO_FATAL_FAILURE(shadowAndPage(kind, shadowOnOne, pageOnOne));
            }
            ASSERT_NO_FATAL_FAILURE(shadowAndPage(kind, shadowOnAll, pageOnAll));
            EXPECT_GT(pageOnAll.size(), shadowOnAll.size() / 2);
            EXPECT_TRUE(shadowOnOne == shadowOnAll) << shadowOnOne.size() << " against " << shadowOnAll.size();
            EXPECT_TRUE(pageOnOne == pageOnAll) << pageOnOne.size() << " against " << pageOnAll.size();
        }
    }
}

} // namespace
