// The document as a long command found it: put back after whatever the command did (undo
// records, an undo level beyond the limit, elements added, removed, reordered, reselected,
// moved into a group and out again, or changed and taken out without a record), whether what is
// kept of the elements was taken as the command started or at its first change, or kept with the
// limit and the redo states taking effect as they do without it.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "document/DocCommandStrings.h"
#include "document/DocumentRestorePoint.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/SElem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DocumentRestorePointTest : public DocumentTest {
protected:
    // Three squares; two levels of history, the second undone, and the limit at the level left:
    // a new level pushes the oldest out.
    void SetUp() override
    {
        DocumentTest::SetUp();
        for (int i = 0; i < 3; ++i)
            squares.push_back(Add(MakeRect(i * 2000, 0, i * 2000 + 1000, 1000)));
        squares[1]->Select(true);
        EditSettings().undoLevels = 2;
        doc.SaveUndoAll(false, IDS_UNDO_COLOUR, true);
        squares[0]->SetBrushColor(0x0000FF, 0);
        doc.SaveUndoAll(false, IDS_UNDO_ERASE, true);
        squares[0]->SetBrushColor(0x00FF00, 0);
        doc.Undo(&view, nullptr);
        squares[1]->Select(true);
        EditSettings().undoLevels = 1;
    }

    // What must come back: the order, each element's marks and bounds, the levels and texts.
    std::string State()
    {
        std::string text = "level " + std::to_string(doc.docUndoLevel) + " redo " + std::to_string(doc.redoCount) +
                           " labels";
        for (uint32_t label : doc.undoLabels)
            text += " " + std::to_string(label);
        for (auto& element : doc.elements) {
            const IRect r = element->GetBoundRect(false);
            text += " | " + std::to_string(reinterpret_cast<uintptr_t>(element.get()) % 100000) + " sel " +
                    std::to_string(element->m_selected) + " del " + std::to_string(element->m_deleted) + " at " +
                    std::to_string(r.left) + "," + std::to_string(r.top) + " undo " +
                    std::to_string(element->m_undoList.size()) + "/" + std::to_string(element->m_undoLevel) +
                    " redo " + std::to_string(element->m_redoList.size()) + " fill " +
                    std::to_string(element->GetBrushColor());
        }
        return text;
    }

    std::vector<EPath*> squares;
};

TEST_F(DocumentRestorePointTest, RestorePutsTheDocumentBackWhateverTheCommandDid)
{
    const struct {
        const char* name;
        std::function<void(SDoc&, std::vector<EPath*>&)> command;
        // With the elements taken at the first change, the command tells that change first;
        // a change without record tells it itself, and a search that changes nothing never does.
        bool tellsFirstChange = true;
        bool changes = true;
    } cases[] = {
        {"a search that changes nothing", [](SDoc&, std::vector<EPath*>&) {}, false, false},
        {"a level beyond the limit, moved and deleted elements",
         [](SDoc& doc, std::vector<EPath*>& squares) {
             doc.SaveUndoState(squares[0], true, IDS_UNDO_ERASE, true);
             doc.SaveUndoState(squares[2], false, IDS_UNDO_ERASE, false);
             squares[2]->Move(0, 0, 500, 500);
         }},
        {"elements added and the list reordered",
         [](SDoc& doc, std::vector<EPath*>&) {
             doc.AddElement(MakeRect(9000, 9000, 9500, 9500), true);
             doc.elements.reverse();
         }},
        {"the selection changed, a level opened and taken back",
         [](SDoc& doc, std::vector<EPath*>& squares) {
             doc.SaveUndoSelection(false, IDS_UNDO_ERASE, true);
             doc.RevertLastLevel(nullptr);
             squares[0]->Select(true);
             squares[1]->Select(false);
         }},
        {"elements grouped, then the group broken",
         [](SDoc& doc, std::vector<EPath*>& squares) {
             doc.DeselectAllElements();
             squares[1]->Select(true);
             squares[2]->Select(true);
             doc.RecomputeSelectionKinds(doc.elements);
             doc.GroupSelection(false, nullptr, 0);
             doc.BreakGroup(nullptr, false);
         }},
        {"a change without record alone",
         [](SDoc&, std::vector<EPath*>& squares) {
             DocumentRestorePoint::KeepAsItWas(*squares[1]);
             squares[1]->Move(0, 0, 300, 0);
         },
         false},
        {"a change without record, and an element taken out",
         [](SDoc& doc, std::vector<EPath*>& squares) {
             DocumentRestorePoint::KeepAsItWas(*squares[2]);
             squares[2]->Move(0, 0, 700, 0);
             DocumentRestorePoint::KeepAsItWas(*squares[2]);
             squares[2]->Move(0, 0, 700, 0);
             DocumentRestorePoint::KeepAsItWas(*squares[0]);
             for (auto it = doc.elements.begin(); it != doc.elements.end(); ++it)
                 if (it->get() == squares[0]) {
                     ASSERT_TRUE(DocumentRestorePoint::HoldRemoved(*it));
                     doc.elements.erase(it);
                     break;
                 }
         },
         false},
    };
    for (const auto taken : {DocumentRestorePoint::Taken::Now, DocumentRestorePoint::Taken::AtFirstChange})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (taken == DocumentRestorePoint::Taken::Now ? "" : ", taken at the first change"));
            const std::string before = State();
            {
                DocumentRestorePoint point(doc, taken);
                if (c.tellsFirstChange)
                    HeldElements::BeforeFirstChange();
                c.command(doc, squares);
                if (c.changes) {
                    EXPECT_NE(State(), before);
                }
                point.Restore(&view);
            }
            EXPECT_EQ(State(), before);
            EXPECT_EQ(CurrentSettings().undoLevels, 1);
        }
    // The history is whole: redo and both undo levels still work.
    doc.Redo(&view, nullptr);
    EXPECT_EQ(squares[0]->GetBrushColor(), 0x00FF00u);
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(DocumentRestorePointTest, KeepGivesTheLimitAndTheRedoStatesTheirEffect)
{
    {
        // A command that records nothing keeps what can be redone.
        DocumentRestorePoint point(doc);
        squares[1]->Select(false);
    }
    EXPECT_EQ(doc.redoCount, 1);
    EXPECT_EQ(squares[0]->m_redoList.size(), 1u);
    EXPECT_FALSE(DocumentRestorePoint::HoldRemoved(doc.elements.front())) << "no restore point in force";
    {
        // One that records a level beyond the limit drops the oldest and every redo state.
        DocumentRestorePoint point(doc);
        doc.SaveUndoState(squares[2], false, IDS_UNDO_ERASE, true);
        doc.SaveUndoState(squares[1], false, IDS_UNDO_ERASE, true);
        EXPECT_EQ(doc.docUndoLevel, 3) << "no level goes while the command runs";
        point.Keep();
    }
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels, (std::vector<uint32_t>{IDS_UNDO_ERASE}));
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_TRUE(squares[0]->m_redoList.empty());
    EXPECT_EQ(CurrentSettings().undoLevels, 1);
}

} // namespace
