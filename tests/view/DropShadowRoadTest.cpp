// The drop shadow as the user makes it: "Ombrage" on a page of letters with counters, some
// touching, then Enter with the type "DROP", on a program folder filled as at first start. What
// goes into the drawing are the shapes of the road that cuts every shadow piece with every
// source solid and shadow hole (tests/support/PairwiseDropShadow.h) run on the tool's lists: the
// same shadow pieces, and node for node the same pieces seen through the counters and counters.

#include "support/PairwiseDropShadow.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "generated/CommandIds.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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

    TestFolder program{"calquerix-drop-shadow-road"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
};

TEST_F(DropShadowRoad, EnterPutsTheShapesOfThePairwiseRoadInFrontOfTheLetters)
{
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    // The tool's choices last from one use to the next: given back at the end.
    struct Choices {
        SToolShadow* tool;
        int32_t kind, orientation;
        ~Choices()
        {
            tool->SetKind(kind);
            tool->SetOrientationFlag(orientation);
        }
    } choices{tool, tool->GetKind(), tool->GetOrientationFlag()};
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
        for (auto& element : doc.elements)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        const std::size_t before = doc.elements.size();

        tool->SetOrientationFlag(1);
        ASSERT_TRUE(view.RunCommand(cmd::Shadow));
        ASSERT_EQ(CurrentToolId, SToolShadow::Id);
        tool->SetKind(SToolShadow::TypeDrop);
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

} // namespace
