// Undo and redo levels: opening, joining and trimming levels, undo and redo of the stamped
// elements, deletion through snapshots, bitmaps and memory, and the menu texts.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "support/PathBuilders.h"

#include "document/SCursor.h"
#include "elements/CTemplate.h"
#include "elements/CUndo.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "settings/ModelSettings.h"

#include <algorithm>

namespace {

using UndoHistory = DocumentTest;

constexpr uint32_t LabelMove = 2474;

TEST_F(UndoHistory, AddingSeveralElementsInOneLevelIsUndoneAndRedoneTogether)
{
    SDoc::ElemList three;
    std::vector<SElem*> added;
    for (int32_t i = 0; i < 3; ++i) {
        three.push_back(MakeRect(i * 2000, 0, i * 2000 + 1000, 1000));
        added.push_back(three.back().get());
    }
    doc.AddElements(std::move(three), true);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels, (std::vector<uint32_t>{2438}));
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Insertion d'un élément\tCtrl+Z");

    doc.Undo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(doc.redoCount, 1);
    ASSERT_EQ(doc.elements.size(), 3u);
    for (SElem* element : added) {
        EXPECT_TRUE(element->m_deleted);
        EXPECT_FALSE(element->IsSelected());
    }
    EXPECT_EQ(doc.GetUndoMenuText(), "");
    EXPECT_EQ(doc.GetRedoMenuText(), "&Rétablir   Insertion d'un élément\tCtrl+R");
    EXPECT_FALSE(view.requests.empty());

    doc.Redo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.redoCount, 0);
    for (SElem* element : added) {
        EXPECT_FALSE(element->m_deleted);
        EXPECT_TRUE(element->IsSelected());
    }
    EXPECT_EQ(doc.selectionKinds, KindPath);
    EXPECT_EQ(doc.GetRedoMenuText(), "&Rétablir\tCtrl+R");
}

TEST_F(UndoHistory, UndoAndRedoRestoreAChangedElement)
{
    EPath* path = Add(MakeRect(0, 0, 1000, 1000), true);
    path->Select(true);
    doc.MoveSelection(0, 0, 500, 700, true);
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Déplacement\tCtrl+Z");
    EXPECT_EQ(path->GetBoundRect(false), (IRect{500, 700, 1500, 1700}));

    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    EXPECT_FALSE(path->m_deleted);
    EXPECT_TRUE(path->IsSelected());
    EXPECT_EQ(doc.GetRedoMenuText(), "&Rétablir   Déplacement\tCtrl+R");

    doc.Redo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), (IRect{500, 700, 1500, 1700}));
    EXPECT_EQ(doc.docUndoLevel, 2);
}

TEST_F(UndoHistory, ANewSnapshotForgetsWhatCouldBeRedone)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000), true);
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000), true);
    doc.Undo(&view, nullptr);
    ASSERT_EQ(doc.redoCount, 1);
    ASSERT_FALSE(b->m_redoList.empty());

    doc.SaveUndoState(a, false, LabelMove, true);
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_TRUE(b->m_redoList.empty());
    EXPECT_EQ(doc.undoLabels, (std::vector<uint32_t>{2438, LabelMove}));
    EXPECT_EQ(doc.GetRedoMenuText(), "&Rétablir\tCtrl+R");

    doc.Redo(&view, nullptr);
    EXPECT_TRUE(b->m_deleted);
}

TEST_F(UndoHistory, TheFortyFirstLevelDropsTheOldest)
{
    EPath* gone = Add(MakeRect(0, 0, 1000, 1000));
    doc.SaveUndoState(gone, true, 2406, true); // level 1 deletes it
    ASSERT_TRUE(gone->m_deleted);

    std::vector<EPath*> added;
    for (int32_t i = 0; i < 40; ++i)
        added.push_back(Add(MakeRect(0, 0, 1000, 1000), true)); // levels 2 to 41

    EXPECT_EQ(doc.docUndoLevel, 40);
    EXPECT_EQ(doc.undoLabels.size(), 40u);
    EXPECT_EQ(doc.elements.size(), 40u);
    EXPECT_EQ(doc.FindPosition(added[0])->get(), added[0]);
    for (int32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(added[i]->m_undoLevel, i + 1);
        ASSERT_EQ(added[i]->m_undoList.size(), 1u);
        EXPECT_EQ(added[i]->m_undoList.back()->m_undoLevel, i + 1);
    }
}

TEST_F(UndoHistory, OldestLevelLosesItsStatesAndTheRestMoveDown)
{
    EditSettings().undoLevels = 2;
    EPath* path = Add(MakeRect(0, 0, 1000, 1000), true);     // level 1
    doc.SaveUndoState(path, false, LabelMove, true);         // level 2
    EPath* other = Add(MakeRect(2000, 0, 3000, 1000), true); // level 3 drops level 1
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_EQ(doc.undoLabels, (std::vector<uint32_t>{LabelMove, 2438}));
    ASSERT_EQ(path->m_undoList.size(), 1u);
    EXPECT_EQ(path->m_undoList[0]->m_undoLevel, 1);
    EXPECT_EQ(path->m_undoLevel, 1);
    EXPECT_EQ(other->m_undoLevel, 2);
}

TEST_F(UndoHistory, WithoutLevelsNothingIsKept)
{
    EditSettings().undoLevels = 0;
    EPath* kept = Add(MakeRect(0, 0, 1000, 1000), true);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(doc.undoLabels.empty());
    EXPECT_TRUE(kept->m_undoList.empty());
    EXPECT_EQ(kept->m_undoLevel, 0);

    doc.SaveUndoState(kept, true, 2406, true);
    EXPECT_TRUE(doc.elements.empty());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(UndoHistory, NegativeLevelLimitKeepsNoLevel)
{
    EditSettings().undoLevels = -3;
    Add(MakeRect(0, 0, 1000, 1000), true);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(doc.undoLabels.empty());
}

TEST_F(UndoHistory, SelectionSnapshotOfNothingLeavesNoLevel)
{
    Add(MakeRect(0, 0, 1000, 1000), true);
    doc.Undo(&view, nullptr);
    Add(MakeRect(0, 0, 1000, 1000), true);
    const auto labels = doc.undoLabels;
    doc.DeselectAllElements();

    doc.SaveUndoSelection(false, LabelMove, true);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels, labels);
}

TEST_F(UndoHistory, SnapshotsJoinTheCurrentLevelWithoutTheNewLevelFlag)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000));
    doc.SaveUndoState(a, false, LabelMove, true);
    doc.SaveUndoState(b, false, LabelMove, false);
    EXPECT_EQ(doc.docUndoLevel, 1);
    a->Move(0, 0, 100, 0);
    b->Move(0, 0, 100, 0);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->GetBoundRect(false).left, 0);
    EXPECT_EQ(b->GetBoundRect(false).left, 2000);
}

TEST_F(UndoHistory, DeletingThroughTheSelectionDeselectsAndUndoBringsBack)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000));
    a->Select(true);
    b->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);

    doc.SaveUndoSelection(true, 2406, true);
    for (EPath* element : {a, b}) {
        EXPECT_TRUE(element->m_deleted);
        EXPECT_FALSE(element->IsSelected());
    }
    EXPECT_EQ(doc.selectionKinds, 0);

    doc.Undo(&view, nullptr);
    for (EPath* element : {a, b}) {
        EXPECT_FALSE(element->m_deleted);
        EXPECT_TRUE(element->IsSelected());
    }
}

TEST_F(UndoHistory, BitmapsAreRecordedOnlyWhenAllowedAndNeverLostUnrecorded)
{
    enum class Snapshot { State, SelectionOnly, All };
    struct Case {
        const char* name;
        Snapshot snapshot;
        int32_t bitmapUndo;
        bool lowMemory;
        bool recorded;
        bool deleted;
    };
    const Case cases[] = {
        {"state, allowed", Snapshot::State, 1, false, true, true},
        {"state, memory low", Snapshot::State, 1, true, false, false},
        {"state, bitmap undo off", Snapshot::State, 0, false, false, true},
        {"selection, allowed", Snapshot::SelectionOnly, 1, false, true, true},
        {"selection, memory low", Snapshot::SelectionOnly, 1, true, false, false},
        {"selection, bitmap undo off", Snapshot::SelectionOnly, 0, false, false, true},
        {"all, allowed", Snapshot::All, 1, false, true, true},
        {"all, memory low", Snapshot::All, 1, true, false, false},
        {"all, bitmap undo off", Snapshot::All, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDoc page;
        EditSettings().bitmapUndoEnabled = 1;
        auto owned = MakeBitmap();
        KindProbe* bitmap = owned.get();
        page.AddElementNoUndo(std::move(owned));
        bitmap->Select(true);
        page.RecomputeSelectionKinds(page.elements);

        EditSettings().bitmapUndoEnabled = c.bitmapUndo;
        plat::system::SetAvailableMemoryQuery(c.lowMemory ? &LowMemory : &PlentyOfMemory);
        switch (c.snapshot) {
        case Snapshot::State:
            page.SaveUndoState(bitmap, true, 2406, true);
            break;
        case Snapshot::SelectionOnly:
            page.SaveUndoSelection(true, 2406, true);
            break;
        case Snapshot::All:
            page.SaveUndoAll(true, 2406, true);
            break;
        }
        plat::system::SetAvailableMemoryQuery(&PlentyOfMemory);

        EXPECT_EQ(!bitmap->m_undoList.empty(), c.recorded);
        EXPECT_EQ(page.docUndoLevel, c.recorded ? 1 : 0);
        EXPECT_EQ(bitmap->m_deleted != 0, c.deleted);
        // A deleted element is never left selected; a kept one stays as it was.
        EXPECT_EQ(bitmap->IsSelected(), !c.deleted);
        EXPECT_EQ(page.selectionKinds, c.deleted ? 0 : KindBitmap);
        if (c.recorded) {
            page.Undo(&view, nullptr);
            EXPECT_FALSE(bitmap->m_deleted);
        }
    }
}

TEST_F(UndoHistory, FilledImageTemplatesFollowBitmapUndo)
{
    struct Case {
        const char* name;
        int32_t type;
        bool filled;
        int32_t bitmapUndo;
        bool recorded;
    } cases[] = {
        {"filled image, bitmap undo on", CTemplate::Image, true, 1, true},
        {"filled image, bitmap undo off", CTemplate::Image, true, 0, false},
        {"empty image, bitmap undo off", CTemplate::Image, false, 0, true},
        {"filled drawing, bitmap undo off", CTemplate::Drawing, true, 0, true},
    };
    for (const Case& c : cases) {
        for (bool throughSelection : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughSelection ? ", selection" : ", one element"));
            SDoc page;
            auto made = std::make_unique<CTemplate>(0.1, 0.1, 0.3, 0.3);
            made->m_type = c.type;
            if (c.filled)
                made->m_content = MakeRect(1200, 1200, 2800, 2800);
            CTemplate* placeholder = made.get();
            page.AddElementNoUndo(std::move(made));
            placeholder->Select(true);
            EditSettings().bitmapUndoEnabled = c.bitmapUndo;
            if (throughSelection)
                page.SaveUndoSelection(true, 2406, true);
            else
                page.SaveUndoState(placeholder, true, 2406, true);
            EditSettings().bitmapUndoEnabled = 1;

            EXPECT_EQ(!placeholder->m_undoList.empty(), c.recorded);
            EXPECT_EQ(page.docUndoLevel, c.recorded ? 1 : 0);
            EXPECT_TRUE(placeholder->m_deleted);
            if (c.recorded) {
                page.Undo(&view, nullptr);
                EXPECT_FALSE(placeholder->m_deleted);
            }
        }
    }
}

TEST_F(UndoHistory, ScaleAndMoveRecordsStandInForCopies)
{
    auto owned = MakeRect(0, 0, 1000, 1000);
    EPath* path = owned.get();
    doc.AddElementNoUndo(std::move(owned));
    path->Select(true);

    doc.SaveUndoOperation(0, 0, 300, 400, false, LabelMove, true);
    ASSERT_EQ(path->m_undoList.size(), 1u);
    ASSERT_TRUE(path->m_undoList[0]->IsUndo());
    path->Move(0, 0, 300, 400);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), (IRect{0, 0, 1000, 1000}));

    doc.SaveUndoScale(0.5, 0.5, false, 2478, true);
    ASSERT_EQ(path->m_undoList.size(), 1u);
    const auto& record = static_cast<const CUndo&>(*path->m_undoList[0]);
    EXPECT_EQ(record.m_kind, CUndo::Resize);
    EXPECT_EQ(record.m_factorX, 0.5);
    EXPECT_EQ(record.m_previousBounds, (IRect{0, 0, 1000, 1000}));
}

TEST_F(UndoHistory, RevertLastLevelForgetsItWithoutRedo)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    a->Select(true);
    doc.SaveUndoSelection(true, 2406, true);
    ASSERT_TRUE(a->m_deleted);

    doc.RevertLastLevel(&view);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_TRUE(doc.undoLabels.empty());
    EXPECT_TRUE(a->m_redoList.empty());
}

TEST_F(UndoHistory, ClearUndoHistoryForgetsEverythingAndRemovesDeletedElements)
{
    EPath* kept = Add(MakeRect(0, 0, 1000, 1000), true);
    EPath* gone = Add(MakeRect(2000, 0, 3000, 1000), true);
    doc.SaveUndoState(gone, true, 2406, true);
    doc.referencePoints = {{1, 2}, {3, 4}};
    doc.currentReferencePoint = 2;
    // An element set aside for the cutting panel keeps no stamp either.
    auto stashed = MakeRect(0, 0, 1000, 1000);
    stashed->m_undoLevel = 2;
    stashed->m_undoList.push_back(stashed->Clone());
    EPath* aside = stashed.get();
    doc.stashList.push_back(std::move(stashed));

    doc.ClearUndoHistory();
    EXPECT_EQ(Order(), (std::vector<SElem*>{kept}));
    EXPECT_TRUE(kept->m_undoList.empty());
    EXPECT_EQ(kept->m_undoLevel, 0);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_TRUE(doc.undoLabels.empty());
    EXPECT_TRUE(doc.referencePoints.empty());
    EXPECT_EQ(doc.currentReferencePoint, -1);
    EXPECT_TRUE(aside->m_undoList.empty());
    EXPECT_EQ(aside->m_undoLevel, 0);
}

TEST_F(UndoHistory, TrimmingRenumbersElementsSetAside)
{
    EditSettings().undoLevels = 2;
    EPath* path = Add(MakeRect(0, 0, 1000, 1000), true); // level 1
    doc.SaveUndoState(path, false, LabelMove, true);     // level 2
    doc.stashList.splice(doc.stashList.end(), doc.elements, doc.FindPosition(path));

    Add(MakeRect(2000, 0, 3000, 1000), true); // level 3 drops level 1
    ASSERT_EQ(path->m_undoList.size(), 1u);
    EXPECT_EQ(path->m_undoList[0]->m_undoLevel, 1);
    EXPECT_EQ(path->m_undoLevel, 1);
}

// Trimming visits the stamped elements alone: elements that leave the page by any road, come
// from another document or were read from a file with their stamps are all handled.
TEST_F(UndoHistory, TrimmingFindsEveryStampedElementWhereverItWent)
{
    EditSettings().undoLevels = 2;
    // A large page without history, as a file read leaves it.
    for (int32_t i = 0; i < 500; ++i)
        doc.elements.push_back(MakeRect(i * 10, 0, i * 10 + 5, 5));

    EPath* erased = Add(MakeRect(0, 0, 1000, 1000), true);     // level 1
    EPath* stashed = Add(MakeRect(2000, 0, 3000, 1000), true); // level 2
    doc.SaveUndoState(stashed, true, LabelMove, false);        // deleted at level 2
    doc.stashList.splice(doc.stashList.end(), doc.elements, doc.FindPosition(stashed));
    // Taken off the page directly, without the document's help.
    doc.elements.erase(doc.FindPosition(erased));

    // Stamped in another document, which closes once the element has come over.
    EPath* arrival = nullptr;
    {
        SDoc other;
        other.AddElement(MakeRect(0, 5000, 1000, 6000), true);
        std::unique_ptr<SElem> moved = std::move(other.elements.back());
        other.elements.pop_back();
        arrival = static_cast<EPath*>(moved.get());
        doc.AddElement(std::move(moved), false);
    }

    Add(MakeRect(4000, 0, 5000, 1000), true); // level 3 drops level 1
    ASSERT_EQ(stashed->m_undoLevel, 1);
    Add(MakeRect(6000, 0, 7000, 1000), true); // level 4 drops the level that deleted it
    EXPECT_TRUE(std::none_of(doc.stashList.begin(), doc.stashList.end(),
                             [stashed](const auto& e) { return e.get() == stashed; }));
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_EQ(doc.elements.size(), 503u);
    // The element that came over leaves this document's care when it goes.
    doc.DeleteElement(arrival);
    Add(MakeRect(8000, 0, 9000, 1000), true); // level 5
    EXPECT_EQ(doc.elements.size(), 503u);
}

TEST_F(UndoHistory, UndoAtTheLimitsDoesNothing)
{
    doc.Undo(&view, nullptr);
    doc.Redo(&view, nullptr);
    doc.RevertLastLevel(&view);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(doc.redoCount, 0);
    EXPECT_TRUE(view.requests.empty());
    EXPECT_EQ(doc.GetUndoMenuText(), "");
    EXPECT_EQ(doc.GetRedoMenuText(), "&Rétablir\tCtrl+R");
}

} // namespace

namespace {

// A text line of the given codes, without a font: only its codes matter here.
std::unique_ptr<ETextLine> TextOfCodes(std::initializer_list<int32_t> codes)
{
    auto line = std::make_unique<ETextLine>();
    for (int32_t code : codes) {
        CCaractere c;
        c.m_code = code;
        line->m_chars.push_back(c);
    }
    return line;
}

// The tool in use is given back after each test (DocumentTest).
class UndoWithTools : public DocumentTest {};

TEST_F(UndoWithTools, UndoWhileTypingRemovesTheCaretAndTheLinesLeftWithoutText)
{
    for (const int32_t tool : {tool::Text, tool::Selection}) {
        SCOPED_TRACE(tool);
        SDoc page;
        page.AddElementNoUndo(TextOfCodes({1}));
        page.AddElementNoUndo(TextOfCodes({32, 13, 9, 1}));
        page.AddElementNoUndo(TextOfCodes({65, 1}));
        page.AddElementNoUndo(TextOfCodes({1}));
        SElem* undone = page.elements.back().get();
        page.AddElement(MakeRect(0, 0, 1000, 1000), true);
        undone->m_redoList.push_back(std::make_unique<ETextLine>());
        page.textCaret.reset(new SCursor(0, 0, 0, 1000));
        DocumentHost::Get().SetCurrentTool(tool);
        page.Undo(&view, nullptr);
        if (tool == tool::Text) {
            EXPECT_FALSE(page.textCaret);
            ASSERT_EQ(page.elements.size(), 3u) << "the blank lines go, the one with redo states stays";
            auto it = page.elements.begin();
            EXPECT_EQ((*it++)->GetTextLine()->GetText(), "A");
            EXPECT_FALSE((*it++)->GetTextLine()->m_redoList.empty());
            EXPECT_TRUE((*it)->m_deleted) << "the level itself is undone";
        } else {
            EXPECT_TRUE(page.textCaret);
            EXPECT_EQ(page.elements.size(), 5u);
        }
    }
}

TEST_F(UndoWithTools, UndoLeavesTheSpacingToolForTheSelectionTool)
{
    doc.AddElement(MakeRect(0, 0, 1000, 1000), true);
    DocumentHost::Get().SetCurrentTool(32);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(DocumentHost::Get().CurrentTool(), tool::Selection);
}

} // namespace

namespace {

TEST_F(UndoHistory, MovedPictureComesBackWithItsPixels)
{
    auto owned = std::make_unique<EBitmap>(0, 0, 2000, 1000);
    ASSERT_EQ(plat::imaging::CreateBitmap(owned->m_imageData->bitmap, 4, 2, 24),
              plat::imaging::status::Success);
    owned->m_imageData->bitmap.SetPixelColor(3, 1, plat::gdi::MakeColor(0, 0, 255));
    ASSERT_EQ(owned->SetupFromImage(nullptr), 1);
    owned->m_bounds = owned->m_placementRect = IRect{0, 0, 2000, 1000};
    owned->UpdateCorners();
    EBitmap* picture = owned.get();
    doc.AddElement(std::move(owned), true);
    picture->Select(true);
    doc.MoveSelection(0, 0, 500, 700, true);
    ASSERT_EQ(picture->m_placementRect, (IRect{500, 700, 2500, 1700}));

    doc.Undo(&view, nullptr);
    EXPECT_EQ(picture->m_placementRect, (IRect{0, 0, 2000, 1000}));
    EXPECT_EQ(picture->GetBoundRect(false), (IRect{0, 0, 2000, 1000}));
    ASSERT_TRUE(picture->HasPixels());
    EXPECT_EQ(plat::imaging::GetSize(picture->m_imageData->bitmap), (plat::Size{4, 2}));
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(3, 1), plat::gdi::MakeColor(0, 0, 255));

    doc.Redo(&view, nullptr);
    EXPECT_EQ(picture->m_placementRect, (IRect{500, 700, 2500, 1700}));
    EXPECT_TRUE(picture->HasPixels());
}

} // namespace

namespace {

// What a reader adds during an import has no undo record; the import then adds its result
// in one level, which undo takes back whole.
TEST_F(UndoHistory, ReaderOutputArrivesWithoutLevelsAndTheImportAddsOne)
{
    Add(MakeRect(0, 0, 1000, 1000), true);
    const int32_t levels = doc.docUndoLevel;
    {
        SDoc::ReaderOutput output(doc);
        for (int i = 0; i < 3; ++i)
            doc.AddElement(MakeRect(2000 * i, 2000, 2000 * i + 1000, 3000), true);
    }
    EXPECT_EQ(doc.docUndoLevel, levels);
    for (const auto& element : doc.elements)
        if (element.get() != doc.elements.front().get()) {
            EXPECT_TRUE(element->m_undoList.empty());
        }
    doc.AddElement(MakeRect(9000, 0, 9500, 500), true);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
}

// Redo states are dropped by the first change after an undo, and not looked for after that.
TEST_F(UndoHistory, RedoStatesGoWithTheFirstChangeAfterAnUndo)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000), true);
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000), true);
    doc.Undo(&view, nullptr);
    ASSERT_FALSE(b->m_redoList.empty());
    Add(MakeRect(4000, 0, 5000, 1000), true);
    EXPECT_TRUE(b->m_redoList.empty());
    EXPECT_EQ(doc.redoCount, 0);
    // An element brought in with redo states of its own (a copy with its history) has them
    // dropped by the next change as well.
    auto copy = a->Clone();
    copy->m_redoList.push_back(a->Clone());
    SElem* brought = copy.get();
    doc.AddElementNoUndo(std::move(copy));
    doc.SaveUndoState(a, false, LabelMove, true);
    EXPECT_TRUE(brought->m_redoList.empty());
}

} // namespace
