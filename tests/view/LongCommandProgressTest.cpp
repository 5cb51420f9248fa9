// The commands over the page's elements as the menus run them, on a program folder filled as
// at first start, with a clock that says how long they have run: one that has run long shows
// the progress window, and "Annuler" pressed at its first, middle or last step leaves the
// document as it was (its saved bytes, its elements in their order with their selection and
// undo states, its undo and redo levels and texts); one that ends soon shows nothing.

#include "support/LongRunClock.h"
#include "support/PathBuilders.h"
#include "support/PlainColours.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "colours/window/CColorListDlg.h"
#include "cutting/window/Engraver.h"
#include "document/DocCommandStrings.h"
#include "elements/CommandProgress.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "geometry/GeometrySettings.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/STool.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using std::chrono_literals::operator""h;
using std::chrono_literals::operator""ms;
using longrun::LongRun;
using longrun::ShownProgressWindow;

// What the user can see of a document and take back: what it saves, its elements in order
// with their selection, deletion and undo states, and its undo and redo levels.
struct DocumentState {
    std::vector<uint8_t> bytes;
    std::vector<const SElem*> order;
    std::vector<std::vector<int64_t>> marks;
    int32_t undoLevel = 0;
    int32_t redoCount = 0;
    std::vector<uint32_t> undoLabels;
    bool modified = false;

    explicit DocumentState(SDoc& doc)
        : undoLevel(doc.docUndoLevel), redoCount(doc.redoCount), undoLabels(doc.undoLabels),
          modified(doc.IsModified())
    {
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            doc.Serialize(archive);
            archive.Flush();
        }
        bytes = file.Data();
        for (auto& element : doc.elements) {
            order.push_back(element.get());
            marks.push_back({element->m_selected, element->m_deleted, element->m_undoLevel,
                             static_cast<int64_t>(element->m_undoList.size()),
                             static_cast<int64_t>(element->m_redoList.size())});
        }
    }
};

void ExpectSameState(const DocumentState& before, const DocumentState& after, const std::string& context)
{
    EXPECT_TRUE(before.bytes == after.bytes) << context << ": the saved document differs";
    EXPECT_EQ(before.order, after.order) << context;
    EXPECT_EQ(before.marks, after.marks) << context << ": selection, deletion or undo states";
    EXPECT_EQ(before.undoLevel, after.undoLevel) << context;
    EXPECT_EQ(before.redoCount, after.redoCount) << context;
    EXPECT_EQ(before.undoLabels, after.undoLabels) << context;
    EXPECT_EQ(before.modified, after.modified) << context;
}

class LongCommandProgress : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        // "Gravure" asks its dialog first: a tool of 0.02 inch filling in lines, or hatching the
        // shapes themselves.
        EditGeometrySettings().MeasureUnit = 1;
        engraveOriginalPath = 0;
        previousRunner_ = plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<Engraver>([](Engraver& dialog) {
            dialog.toolSize = 0.02;
            dialog.fillStyle = 2;
            dialog.originalPath = engraveOriginalPath;
            dialog.cleanUp = 0;
            dialog.overlap = 0;
            return plat::ui::Dialog::IDOK;
        }));
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(previousRunner_);
        ViewDocumentTest::TearDown();
    }

    // A document of its own on a drawing view, as a window holds one.
    struct Page {
        SDoc doc;
        RecordingDrawingView view{&doc};
        Page() { view.firstShowPending = 0; }
        EPath* Add(std::unique_ptr<EPath> path)
        {
            EPath* added = path.get();
            doc.AddElementNoUndo(std::move(path));
            return added;
        }
        EPath* AddRect(IRect r, plat::gdi::Color fill)
        {
            EPath* path = Add(MakeRect(r.left, r.top, r.right, r.bottom));
            path->SetBrushColor(fill, 0);
            return path;
        }
        // A row of small squares apart from one another, as the letters of a sign.
        void AddOpen(PointList points)
        {
            auto path = MakePolyline(std::move(points));
            path->Recalc(0);
            path->m_closed = 0;
            Add(std::move(path));
        }
        void AddLetters(int count)
        {
            for (int i = 0; i < count; ++i)
                AddRect({50000 + i * 3000, 50000, 52000 + i * 3000, 52000}, Green);
        }
        void SelectAll()
        {
            for (auto& element : doc.elements)
                if (!element->m_deleted)
                    element->Select(true);
            doc.RecomputeSelectionKinds(doc.elements);
        }
        // "Grouper" on the given elements alone; returns the group, at the top of the page.
        SElem* Group(const std::vector<SElem*>& members)
        {
            doc.DeselectAllElements();
            for (SElem* member : members)
                member->Select(true);
            doc.RecomputeSelectionKinds(doc.elements);
            EXPECT_TRUE(view.RunCommand(cmd::Group));
            return doc.elements.back().get();
        }
        // Two levels of history, one of them undone: the page has something to undo and
        // something to redo, and the undo levels are at their limit: a level the command
        // opened would push the oldest out.
        void GiveHistory()
        {
            EditSettings().undoLevels = 40;
            doc.SaveUndoAll(false, IDS_UNDO_COLOUR, true);
            doc.elements.front()->SetBrushColor(Red, 0);
            doc.SaveUndoAll(false, IDS_UNDO_ERASE, true);
            doc.elements.front()->SetBrushColor(Blue, 0);
            doc.Undo(&view, nullptr);
            doc.SetModified(false);
            EditSettings().undoLevels = doc.docUndoLevel;
        }
    };

    struct Command {
        const char* name;
        int id;
        std::function<void(Page&)> fill;
    };

    // Letters and a panel, every one of them selected.
    static void SelectedLettersAndPanel(Page& page)
    {
        page.AddLetters(30);
        page.AddRect({0, 0, 10000, 10000}, Red);
        page.SelectAll();
    }

    // What the engraving dialog answers for "Use Original path".
    static inline int engraveOriginalPath = 0;

    static void EngravedLettersAndPanels(Page& page)
    {
        engraveOriginalPath = 0;
        page.AddLetters(30);
        page.AddRect({0, 0, 10000, 10000}, Red);
        page.AddRect({8000, 8000, 14000, 14000}, Blue);
        page.SelectAll();
    }

    static std::vector<Command> Commands()
    {
        return {
            {"weld", cmd::Weld,
             [](Page& page) {
                 page.AddLetters(20);
                 for (int i = 0; i < 6; ++i)
                     page.AddRect({i * 1500, 0, i * 1500 + 2000, 2000}, Red);
                 page.SelectAll();
             }},
            {"colour sort", cmd::SortColours,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddRect({2000, 2000, 4000, 4000}, Red);
                 page.AddRect({0, 0, 10000, 10000}, Red);
             }},
            {"inside-out order", cmd::SortInsideOut,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddRect({0, 0, 10000, 10000}, Red);
                 page.AddRect({2000, 2000, 4000, 4000}, Red);
                 page.SelectAll();
             }},
            {"inside-out order, with a group in a group", cmd::SortInsideOut,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddRect({0, 0, 10000, 10000}, Red);
                 SElem* inner = page.Group({page.AddRect({2000, 2000, 4000, 4000}, Red),
                                            page.AddRect({2500, 2500, 3500, 3500}, Blue)});
                 page.Group({page.AddRect({6000, 6000, 8000, 8000}, Green), inner});
                 page.SelectAll();
             }},
            {"identical paths", cmd::EraseIdenticalPaths,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddRect({0, 0, 10000, 10000}, Red);
                 page.AddRect({0, 0, 10000, 10000}, Red);
                 page.AddRect({0, 0, 10000, 12000}, Red);
             }},
            {"close all paths", cmd::CloseAllPaths,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddOpen({{1000, 1000}, {5000, 1000}, {5000, 5000}});
                 page.AddOpen({{5400, 5000}, {9000, 5000}, {9000, 9000}});
                 page.AddOpen({{20000, 1000}, {25000, 1000}});
                 page.AddOpen({{25300, 1000}, {25300, 6000}});
             }},
            {"smaller paths", cmd::EraseSmallerPaths,
             [](Page& page) {
                 page.AddRect({0, 0, 10000, 10000}, Red)->Select(true);
                 page.AddLetters(30);
                 page.doc.RecomputeSelectionKinds(page.doc.elements);
             }},
            {"inner loops", cmd::EraseInnerLoops,
             [](Page& page) {
                 page.AddLetters(30);
                 // A figure eight: its second loop crosses the first.
                 page.Add(Recalculated(MakePolyline({{0, 0}, {4000, 4000}, {4000, 0}, {0, 4000}, {0, 0}}, true)));
                 page.SelectAll();
             }},
            {"reverse", cmd::Reverse, SelectedLettersAndPanel},
            {"to segments", cmd::ConvertToSegments,
             [](Page& page) {
                 page.AddLetters(30);
                 page.doc.AddElementNoUndo(std::make_unique<EEllipse>(0, 10000, 10000, 0));
                 page.SelectAll();
             }},
            {"to Bezier curves", cmd::ConvertToBeziers,
             [](Page& page) {
                 page.AddLetters(30);
                 // A ring of short segments, as a traced outline has.
                 PointList ring;
                 for (int i = 0; i <= 36; ++i)
                     ring.push_back({5000 + static_cast<int32_t>(std::lround(4000 * std::cos(i * M_PI / 18))),
                                     5000 + static_cast<int32_t>(std::lround(4000 * std::sin(i * M_PI / 18)))});
                 page.Add(Recalculated(MakePolyline(ring, true)));
                 page.SelectAll();
             }},
            {"to small segments", cmd::ConvertToSmallSegments, SelectedLettersAndPanel},
            {"join all points", cmd::JoinAllPoints,
             [](Page& page) {
                 page.AddLetters(30);
                 // Two strokes whose ends meet, and a stroke that comes back to its start.
                 page.AddOpen({{1000, 1000}, {5000, 1000}, {5000, 5000}});
                 page.AddOpen({{5000, 5000}, {9000, 5000}, {9000, 9000}});
                 page.AddOpen({{20000, 1000}, {25000, 1000}, {25000, 6000}, {20000, 1000}});
             }},
            // Letters, and a panel with a square over its corner whose contours meet.
            {"engrave inside", cmd::EngraveInside, EngravedLettersAndPanels},
            {"engrave outside", cmd::EngraveOutside, EngravedLettersAndPanels},
            {"engrave inside on the original paths", cmd::EngraveInside,
             [](Page& page) {
                 EngravedLettersAndPanels(page);
                 engraveOriginalPath = 1;
             }},
            {"path orientation", cmd::PathOrientation,
             [](Page& page) {
                 page.AddLetters(30);
                 page.AddRect({0, 0, 10000, 10000}, Red);
                 page.SelectAll();
             }},
        };
    }

    std::unique_ptr<Page> MakePage(const Command& command)
    {
        auto page = std::make_unique<Page>();
        command.fill(*page);
        page->GiveHistory();
        return page;
    }

    // Runs the command on a new page with "Annuler" pressed at check `cancelAt`, keeping the
    // page's state from before the run. Where the work runs on the processors, the checks come as
    // its jobs end and a run can make fewer than the run that counted them: the run is then made
    // again with the cancel at the last check it reached (`cancelAt` says where it came).
    bool RunCancelledAt(const Command& command, int& cancelAt, std::unique_ptr<Page>& page,
                        std::unique_ptr<DocumentState>& before)
    {
        for (int attempt = 0;; ++attempt) {
            page = MakePage(command);
            before = std::make_unique<DocumentState>(page->doc);
            messages.Clear();
            LongRun run;
            run.cancelAt = cancelAt;
            {
                const auto clock = run.Install();
                page->view.RunCommand(command.id);
            }
            if (run.pressed || run.lastCheck >= cancelAt || run.lastCheck < 1 || attempt == 4)
                return run.pressed;
            cancelAt = run.lastCheck;
        }
    }

    TestFolder program{"calquerix-long-commands"};
    plat::ui::ScriptedResponder messages;
    ScopedProgramFolders folders_;
    ScopedSettings settings_;
    ScopedGeometrySettings geometry_;
    plat::ui::Dialog::ModalRunner previousRunner_;
};

TEST_F(LongCommandProgress, ACancelAtTheFirstMiddleOrLastStepLeavesTheDocumentAsItWas)
{
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.name);
        // Run to its end, the command changes the page, and its window shows.
        int steps = 0;
        {
            std::unique_ptr<Page> page = MakePage(command);
            const DocumentState before(page->doc);
            LongRun run;
            const auto clock = run.Install();
            ASSERT_TRUE(page->view.RunCommand(command.id));
            EXPECT_TRUE(run.windowSeen);
            EXPECT_FALSE(ShownProgressWindow()) << "the window closes with the command";
            EXPECT_FALSE(DocumentState(page->doc).bytes == before.bytes) << "the command changed nothing";
            steps = run.lastCheck;
            ASSERT_GE(steps, 1);
        }
        for (int cancelAt : {1, (steps + 1) / 2, steps}) {
            std::unique_ptr<Page> page;
            std::unique_ptr<DocumentState> kept;
            const bool pressed = RunCancelledAt(command, cancelAt, page, kept);
            const DocumentState& before = *kept;
            const std::string context = std::string(command.name) + ", cancel at step " +
                                        std::to_string(cancelAt) + " of " + std::to_string(steps);
            EXPECT_TRUE(pressed) << context;
            EXPECT_FALSE(ShownProgressWindow()) << context;
            EXPECT_TRUE(messages.Texts().empty()) << context << ": a cancelled command tells no result";
            ExpectSameState(before, DocumentState(page->doc), context);
            // The history is whole: undo and redo do what they do on a page the command never
            // touched.
            std::unique_ptr<Page> untouched = MakePage(command);
            for (Page* each : {page.get(), untouched.get()})
                each->doc.Undo(&each->view, nullptr);
            const DocumentState undone(page->doc), expected(untouched->doc);
            EXPECT_TRUE(undone.bytes == expected.bytes) << context << ": undo";
            EXPECT_EQ(undone.marks, expected.marks) << context << ": undo";
            for (Page* each : {page.get(), untouched.get()}) {
                each->doc.Redo(&each->view, nullptr);
                each->doc.Redo(&each->view, nullptr);
            }
            EXPECT_TRUE(DocumentState(page->doc).bytes == DocumentState(untouched->doc).bytes) << context << ": redo";
            // Every level, down to the page as it was first filled and up again (the members of
            // a group trade places with their stand-ins on the way).
            ASSERT_EQ(page->doc.docUndoLevel, untouched->doc.docUndoLevel) << context;
            const int32_t levels = page->doc.docUndoLevel;
            auto expectAlike = [&](const std::string& step) {
                const DocumentState got(page->doc), want(untouched->doc);
                EXPECT_TRUE(got.bytes == want.bytes) << context << ", " << step;
                EXPECT_EQ(got.marks, want.marks) << context << ", " << step;
                EXPECT_EQ(got.redoCount, want.redoCount) << context << ", " << step;
            };
            for (int32_t level = levels; level > 0; --level) {
                for (Page* each : {page.get(), untouched.get()})
                    each->doc.Undo(&each->view, nullptr);
                expectAlike("undo of level " + std::to_string(level));
            }
            for (int32_t level = 1; level <= levels; ++level) {
                for (Page* each : {page.get(), untouched.get()})
                    each->doc.Redo(&each->view, nullptr);
                expectAlike("redo of level " + std::to_string(level));
            }
            // A change after the cancel drops what could be redone, as it does on the untouched page.
            std::unique_ptr<Page> cancelled;
            std::unique_ptr<DocumentState> unused;
            int againAt = cancelAt;
            EXPECT_TRUE(RunCancelledAt(command, againAt, cancelled, unused)) << context;
            std::unique_ptr<Page> fresh = MakePage(command);
            for (Page* each : {cancelled.get(), fresh.get()}) {
                SElem* last = each->doc.elements.back().get();
                each->doc.SaveUndoState(last, false, IDS_UNDO_COLOUR, true);
                last->Move(0, 0, 700, 0);
                each->doc.Undo(&each->view, nullptr);
                each->doc.Redo(&each->view, nullptr);
            }
            EXPECT_TRUE(DocumentState(cancelled->doc).bytes == DocumentState(fresh->doc).bytes)
                << context << ": a change after the cancel, undone and redone";
        }
    }
}

TEST_F(LongCommandProgress, ACommandThatEndsSoonShowsNothing)
{
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.name);
        std::unique_ptr<Page> page = MakePage(command);
        const DocumentState before(page->doc);
        int reads = 0;
        bool windowAsked = false;
        {
            // The clock stands still: the command never runs half a second.
            const auto start = std::chrono::steady_clock::time_point{} + 1h;
            const CommandProgress::ScopedTestClock clock(
                [&] {
                    ++reads;
                    EXPECT_FALSE(ShownProgressWindow());
                    return start + 499ms * (reads > 1);
                },
                [&](int) { windowAsked = true; });
            ASSERT_TRUE(page->view.RunCommand(command.id));
        }
        EXPECT_GT(reads, 1) << "the command's loops ask the clock";
        EXPECT_FALSE(windowAsked);
        EXPECT_FALSE(ShownProgressWindow());
        EXPECT_FALSE(DocumentState(page->doc).bytes == before.bytes) << "the command ran to its end";
    }
}

TEST_F(LongCommandProgress, TheShadowToolsLongPreviewAndCommitCanBeCancelled)
{
    auto page = std::make_unique<Page>();
    page->AddLetters(10);
    page->AddRect({0, 0, 10000, 10000}, Red);
    page->SelectAll();
    page->GiveHistory();
    const DocumentState before(page->doc);
    struct Case {
        const char* name;
        int cancelAt;
        int32_t toolAfter;
    };
    // The preview that starts the tool: cancelled, the tool gives way to the selection tool.
    for (const Case& c : {Case{"preview run to its end", 0, SToolShadow::Id},
                          Case{"preview cancelled", 1, SelectionToolId}}) {
        SCOPED_TRACE(c.name);
        LongRun run;
        run.cancelAt = c.cancelAt;
        {
            const auto clock = run.Install();
            ASSERT_TRUE(page->view.RunCommand(cmd::Shadow));
        }
        EXPECT_TRUE(run.windowSeen);
        EXPECT_EQ(run.pressed, c.cancelAt != 0);
        EXPECT_EQ(CurrentToolId, c.toolAfter);
        ExpectSameState(before, DocumentState(page->doc), c.name);
        if (c.cancelAt == 0)
            SetCurrentTool(&page->view, nullptr, SelectionToolId, true);
    }
    // Enter builds the shadow into the drawing; cancelled, the drawing stays as it was.
    ASSERT_TRUE(page->view.RunCommand(cmd::Shadow));
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    LongRun run;
    run.cancelAt = 1;
    {
        const auto clock = run.Install();
        tool->OnKeyDown(&page->view, nullptr, ToolKey::Return, 1, 0);
    }
    EXPECT_TRUE(run.pressed);
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    ExpectSameState(before, DocumentState(page->doc), "commit cancelled");
    SetCurrentTool(&page->view, nullptr, SelectionToolId, true);
}

// "DROP + FOND" on a page large enough to be welded in bands (a grid of squares, each one's
// shadow falling on the squares up and right of it): run to its end it changes the page;
// cancelled at the first or the second check the drawing stays as it was.
TEST_F(LongCommandProgress, TheShadowWithTheBackgroundWeldedInBandsCanBeCancelled)
{
    auto makePage = [] {
        auto page = std::make_unique<Page>();
        for (int row = 0; row < 128; ++row)
            for (int column = 0; column < 144; ++column)
                page->AddRect({column * 3000, row * 3000, column * 3000 + 2000, row * 3000 + 2000}, Green);
        page->SelectAll();
        page->GiveHistory();
        return page;
    };
    auto commit = [](Page& page, LongRun& run) {
        ASSERT_TRUE(page.view.RunCommand(cmd::Shadow));
        auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
        ASSERT_NE(tool, nullptr);
        const int32_t kind = tool->GetKind();
        tool->SetKind(SToolShadow::TypeBackground);
        {
            const auto clock = run.Install();
            tool->OnKeyDown(&page.view, nullptr, ToolKey::Return, 1, 0);
        }
        tool->SetKind(kind);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
    };
    int steps = 0;
    {
        auto page = makePage();
        const DocumentState before(page->doc);
        LongRun run;
        ASSERT_NO_FATAL_FAILURE(commit(*page, run));
        EXPECT_TRUE(run.windowSeen);
        EXPECT_FALSE(DocumentState(page->doc).bytes == before.bytes) << "the shadow went into nothing";
        steps = run.lastCheck;
        ASSERT_GE(steps, 1);
    }
    // The bands are welded on the processors and the progress is asked as their jobs end, so the
    // number of checks moves from run to run with the machine's load: the cancel comes at the
    // first and the second check, which every run reaches.
    ASSERT_GE(steps, 2);
    for (const int cancelAt : {1, 2}) {
        const std::string context = "cancel at step " + std::to_string(cancelAt) + " of " + std::to_string(steps);
        auto page = makePage();
        const DocumentState before(page->doc);
        LongRun run;
        run.cancelAt = cancelAt;
        ASSERT_NO_FATAL_FAILURE(commit(*page, run));
        EXPECT_TRUE(run.pressed) << context;
        EXPECT_FALSE(ShownProgressWindow()) << context;
        ExpectSameState(before, DocumentState(page->doc), context);
    }
}

// The colour overlap asks the order of the colours and the overlap width as it runs: the
// progress window, up once the command has run long, is away at each question, so that it
// neither covers nor blocks it. "Annuler" in the progress window at the first, middle or last
// step leaves the document as it was.
TEST_F(LongCommandProgress, TheColourOverlapAsksWithTheWindowAwayAndACancelLeavesTheDocument)
{
    int questions = 0;
    bool windowAtQuestion = false;
    const plat::ui::Dialog::ModalRunner previous =
        plat::ui::Dialog::SetModalRunner([&](plat::ui::Dialog& dialog) {
            ++questions;
            windowAtQuestion = windowAtQuestion || ShownProgressWindow() != nullptr;
            if (dynamic_cast<CColorListDlg*>(&dialog))
                return plat::ui::Dialog::IDOK;
            if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
                prompt->value = 0.05;
                return plat::ui::Dialog::IDOK;
            }
            return plat::ui::Dialog::IDCANCEL;
        });
    const auto fill = [](Page& page) {
        page.AddLetters(30);
        page.AddRect({0, 0, 10000, 10000}, Red);
        page.AddRect({5000, 5000, 15000, 15000}, Blue);
        for (auto& element : page.doc.elements)
            element->SetPenColor(element->GetBrushColor(), 0);
        page.SelectAll();
        page.GiveHistory();
    };
    int steps = 0, firstShown = 0, middle = 0;
    {
        auto page = std::make_unique<Page>();
        fill(*page);
        const DocumentState before(page->doc);
        LongRun run;
        {
            const auto clock = run.Install();
            ASSERT_TRUE(page->view.RunCommand(cmd::ColourOverlap));
        }
        EXPECT_EQ(questions, 2) << "the colours and the width";
        EXPECT_TRUE(run.windowSeen);
        EXPECT_FALSE(windowAtQuestion) << "the progress window sat over a question";
        EXPECT_FALSE(ShownProgressWindow());
        EXPECT_FALSE(DocumentState(page->doc).bytes == before.bytes) << "the overlap changed nothing";
        steps = run.lastCheck;
        firstShown = run.firstShownCheck;
        ASSERT_GT(steps, firstShown);
        // The middle of the checks with the window up: the width's question takes the window
        // away for a few checks, where "Annuler" cannot be pressed.
        middle = run.shownChecks[run.shownChecks.size() / 2];
    }
    for (const int cancelAt : {firstShown, middle, steps}) {
        const std::string context =
            "cancel at step " + std::to_string(cancelAt) + " of " + std::to_string(steps);
        auto page = std::make_unique<Page>();
        fill(*page);
        const DocumentState before(page->doc);
        LongRun run;
        run.cancelAt = cancelAt;
        {
            const auto clock = run.Install();
            page->view.RunCommand(cmd::ColourOverlap);
        }
        EXPECT_TRUE(run.pressed) << context;
        EXPECT_FALSE(windowAtQuestion) << context;
        EXPECT_FALSE(ShownProgressWindow()) << context;
        ExpectSameState(before, DocumentState(page->doc), context);
    }
    plat::ui::Dialog::SetModalRunner(previous);
}

} // namespace
