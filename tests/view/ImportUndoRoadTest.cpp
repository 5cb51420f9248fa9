// Undo and redo of an import as a user takes them: a file Ghostscript's eps2write wrote comes in
// through the import command on a program folder filled from data/, then the Édition menu's
// "Annule" and "Rétablir", edits of what came in, the undo limit and a cancelled long command
// each leave the page as it should be: its live elements, the shapes they hold and their
// bounds, and at the import's own state the program's PNG export laid over Ghostscript's
// rendering of the file.

#include "view/GhostscriptRoadFixture.h"
#include "support/ExportReaders.h"
#include "support/GroupTree.h"
#include "support/LiveElements.h"
#include "support/LongRunClock.h"

#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace import_undo_road {

namespace er = export_readers;

constexpr int ImportDpi = 100;

// What the user sees of the page and can take back: each live element's bounds and the shapes
// under it, bottom first, and the undo and redo levels.
struct UndoPageState {
    std::vector<IRect> bounds;
    std::vector<std::size_t> shapes;
    int32_t undoLevel = 0;
    int32_t redoCount = 0;

    explicit UndoPageState(SDoc& doc) : undoLevel(doc.docUndoLevel), redoCount(doc.redoCount)
    {
        for (SElem* element : LiveElements(doc)) {
            bounds.push_back(element->GetBoundRect(false));
            std::vector<SElem*> leaves;
            GroupLeaves(element, leaves);
            shapes.push_back(leaves.size());
        }
    }
    std::size_t Shapes() const
    {
        std::size_t total = 0;
        for (std::size_t count : shapes)
            total += count;
        return total;
    }
    bool operator==(const UndoPageState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const UndoPageState& state)
{
    out << state.bounds.size() << " elements, " << state.Shapes() << " shapes, level " << state.undoLevel
        << ", redo " << state.redoCount << ":";
    for (const IRect& r : state.bounds)
        out << " [" << r.left << "," << r.top << " " << r.right << "," << r.bottom << "]";
    return out;
}

class ImportUndoRoad : public GhostscriptRoadFiles {
protected:
    ImportUndoRoad() : GhostscriptRoadFiles("calquerix-import-undo", "import-undo", ImportDpi) {}

    void SetUp() override
    {
        GhostscriptRoadFiles::SetUp();
        if (HasFatalFailure())
            return;
        // A red panel, a ring with a hole (even-odd), a green disc and a black line, as a
        // hand-written file; Ghostscript's eps2write writes it again as that producer does. The
        // line has round ends and joins, the style the group of the import passes on to the
        // copies of its children (the undo states of the edits below are such copies).
        folder.Write("source.eps", Eps("1 0 0 setrgbcolor 20 20 100 80 rectfill\n"
                                       "0 0 1 setrgbcolor newpath 150 40 moveto 250 40 lineto 250 140 lineto "
                                       "150 140 lineto closepath 180 70 moveto 220 70 lineto 220 110 lineto "
                                       "180 110 lineto closepath eofill\n"
                                       "0 0.6 0 setrgbcolor newpath 320 200 50 0 360 arc closepath fill\n"
                                       "0 0 0 setrgbcolor 4 setlinewidth 1 setlinecap 1 setlinejoin newpath 30 250 moveto 370 280 lineto stroke"));
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=eps2write -sOutputFile='" +
                                    File() + "' '" + (folder.Path() / "source.eps").string() + "'";
        ASSERT_TRUE(er::RunQuietly(command, folder.Path() / "eps2write.log")) << command;
        reference_ = er::InkOf(Reference("shapes.eps"), true);
        ASSERT_FALSE(reference_.Empty());
        EditSettings().undoLevels = 40;
    }

    std::string File() const { return (folder.Path() / "shapes.eps").string(); }

    // The file through the import command, with nothing said; the group it gave.
    EPicture* ImportShapes()
    {
        std::vector<std::string> said;
        EPicture* group = Import(File(), said);
        for (const std::string& text : said)
            ADD_FAILURE() << "the import said: " << text;
        return group;
    }

    // The program's PNG export laid over Ghostscript's rendering of the file: the same ink,
    // the same size. The export clears the selection: the selection is given back after.
    void ExpectPictureOfTheFile(const std::string& when)
    {
        SCOPED_TRACE(when);
        std::vector<SElem*> selected;
        for (SElem* element : LiveElements(doc))
            if (element->IsSelected())
                selected.push_back(element);
        const er::Ink own = er::InkOf(OwnPicture("own-" + std::to_string(++pictures_) + ".png"), true);
        ASSERT_FALSE(own.Empty()) << "the export shows nothing";
        EXPECT_GE(er::Overlap(reference_, own, 1), 0.95);
        EXPECT_NEAR(double(own.right - own.left + 1) / (reference_.right - reference_.left + 1), 1.0, 0.005);
        EXPECT_NEAR(double(own.bottom - own.top + 1) / (reference_.bottom - reference_.top + 1), 1.0, 0.005);
        for (SElem* element : selected)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    void Undo() { view.Handle(cmd::EditUndo); }
    void Redo() { view.Handle(cmd::EditRedo); }

    er::Ink reference_;
    int pictures_ = 0;
    plat::ui::ScriptedResponder messages_;
};

// The import is one level: undo takes the whole drawing away, redo brings it back as it came,
// again and again.
TEST_F(ImportUndoRoad, UndoTakesTheImportAwayAndRedoBringsItBack)
{
    const UndoPageState empty(doc);
    EPicture* group = ImportShapes();
    ASSERT_NE(group, nullptr);
    const UndoPageState imported(doc);
    ASSERT_EQ(imported.bounds.size(), 1u);
    EXPECT_GE(imported.Shapes(), 4u) << "the panel, the ring, the disc and the line";
    EXPECT_EQ(imported.undoLevel, 1);
    // From the panel's corner (20, 20) to the disc's right side and the line's far end (370, 280).
    const IRect box = doc.GetDocumentBounds(true, false);
    EXPECT_NEAR(box.right - box.left, 350.0 * 10000.0 / 72.0, 10000.0 / 72.0);
    EXPECT_NEAR(box.bottom - box.top, 260.0 * 10000.0 / 72.0, 10000.0 / 72.0);
    ExpectPictureOfTheFile("imported");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Undo();
        const UndoPageState undone(doc);
        EXPECT_TRUE(undone.bounds.empty()) << undone;
        EXPECT_EQ(undone.undoLevel, empty.undoLevel);
        EXPECT_EQ(undone.redoCount, 1);
        EXPECT_EQ(doc.GetDocumentBounds(true, true), IRect{});
        EXPECT_FALSE(group->IsSelected());

        Redo();
        EXPECT_EQ(UndoPageState(doc), imported);
        EXPECT_TRUE(group->IsSelected()) << "what came back is selected, as after the import";
        ExpectPictureOfTheFile("redone");
    }
}

// Edits of what came in, each in a level of its own, are taken back one by one down to the
// import and then the import itself; redo repeats them in their order.
TEST_F(ImportUndoRoad, EditsOfTheImportedShapesAreUndoneAndRedoneInTheirOrder)
{
    ASSERT_NE(ImportShapes(), nullptr);
    SetCurrentTool(&view, nullptr, SelectionToolId, false);
    std::vector<UndoPageState> states{UndoPageState(doc)};
    const std::size_t shapes = states.back().Shapes();
    // Each edit a user makes of the selection, and what it must have done.
    struct Edit {
        const char* name;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"ungroup", [&] { view.Handle(cmd::Ungroup); }},
        {"duplicate", [&] { view.Handle(cmd::Duplicate); }},
        {"arrow right", [&] { view.OnKeyDown(ToolKey::Right, 1, 0); }},
        {"delete", [&] { view.Handle(cmd::DeleteSelection); }},
    };
    for (const Edit& edit : edits) {
        edit.run();
        states.emplace_back(doc);
        EXPECT_NE(states.back(), states[states.size() - 2]) << edit.name << " changed nothing";
    }
    EXPECT_GT(states[1].bounds.size(), 1u) << "ungrouped";
    EXPECT_EQ(states[1].Shapes(), shapes) << "ungrouped";
    EXPECT_EQ(states[2].Shapes(), 2 * shapes) << "duplicated";
    // The copies stay behind unselected: the shapes moved and deleted, the copies are left
    // where the shapes came.
    EXPECT_EQ(states[4].bounds, states[1].bounds);

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        Undo();
        UndoPageState undone(doc);
        EXPECT_EQ(undone.bounds, states[i].bounds) << "undo back to step " << i << ": " << undone;
        EXPECT_EQ(undone.shapes, states[i].shapes) << "step " << i;
        EXPECT_EQ(undone.undoLevel, states[i].undoLevel) << "step " << i;
    }
    ExpectPictureOfTheFile("every edit undone");
    Undo();
    EXPECT_TRUE(LiveElements(doc).empty()) << UndoPageState(doc);
    Undo();
    EXPECT_TRUE(LiveElements(doc).empty()) << "nothing older to take back";

    Redo();
    EXPECT_EQ(UndoPageState(doc).bounds, states[0].bounds);
    ExpectPictureOfTheFile("the import redone");
    for (std::size_t i = 1; i < states.size(); ++i) {
        Redo();
        UndoPageState redone(doc);
        EXPECT_EQ(redone.bounds, states[i].bounds) << "redo of step " << i << ": " << redone;
        EXPECT_EQ(redone.shapes, states[i].shapes) << "step " << i;
        EXPECT_EQ(redone.undoLevel, states[i].undoLevel) << "step " << i;
    }
}

// At the undo limit the import's level is the oldest and goes: an import kept stays for good
// with what came after it still undoable; an import undone and then forgotten leaves the
// element list.
TEST_F(ImportUndoRoad, TheImportsLevelDroppedAtTheUndoLimit)
{
    EditSettings().undoLevels = 2;
    SetCurrentTool(&view, nullptr, SelectionToolId, false);
    {
        SCOPED_TRACE("kept");
        ASSERT_NE(ImportShapes(), nullptr);
        const UndoPageState imported(doc);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        const UndoPageState moved(doc);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        EXPECT_EQ(doc.docUndoLevel, 2) << "the import's level went";
        Undo();
        EXPECT_EQ(UndoPageState(doc).bounds, moved.bounds);
        Undo();
        EXPECT_EQ(UndoPageState(doc).bounds, imported.bounds);
        Undo();
        EXPECT_EQ(UndoPageState(doc).bounds, imported.bounds) << "the import stays";
        EXPECT_EQ(doc.docUndoLevel, 0);
        ExpectPictureOfTheFile("kept at the limit");
    }
    {
        SCOPED_TRACE("undone, then forgotten");
        // A new page.
        doc.ClearUndoHistory();
        doc.elements.clear();
        EPicture* group = ImportShapes();
        ASSERT_NE(group, nullptr);
        Undo();
        ASSERT_EQ(doc.elements.size(), 1u) << "hidden, kept for redo";
        // A panel of the user's own, moved three times: the third level pushes out the first,
        // which the undone import still names.
        auto panel = std::make_unique<EPath>(0, 0, 1000, 1000, 1);
        panel->Select(true);
        doc.AddElementNoUndo(std::move(panel));
        doc.RecomputeSelectionKinds(doc.elements);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        EXPECT_EQ(doc.elements.size(), 1u) << "the undone import left the list";
        Redo();
        EXPECT_EQ(LiveElements(doc).size(), 1u) << "nothing to bring back";
    }
}

// A long command cancelled after an import leaves the page and its history as they were: undo
// still takes back the edit and the import, redo brings them back.
TEST_F(ImportUndoRoad, ALongCommandCancelledAfterTheImportLeavesItsHistory)
{
    ASSERT_NE(ImportShapes(), nullptr);
    view.Handle(cmd::Ungroup);
    const UndoPageState ungrouped(doc);
    ASSERT_GT(ungrouped.bounds.size(), 1u);
    longrun::LongRun run;
    run.cancelAt = 1;
    {
        const auto clock = run.Install();
        view.Handle(cmd::Weld);
    }
    EXPECT_TRUE(run.pressed) << "the weld showed its progress window";
    EXPECT_EQ(UndoPageState(doc), ungrouped);

    Undo();
    EXPECT_EQ(UndoPageState(doc).bounds.size(), 1u) << "the group as it came";
    ExpectPictureOfTheFile("ungroup undone");
    Undo();
    EXPECT_TRUE(LiveElements(doc).empty());
    Redo();
    Redo();
    EXPECT_EQ(UndoPageState(doc), ungrouped);

    // Run to its end, the same weld records a level: the cancel above had something to take back.
    view.Handle(cmd::Weld);
    EXPECT_EQ(doc.docUndoLevel, ungrouped.undoLevel + 1);
}

} // namespace import_undo_road
