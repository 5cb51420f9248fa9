// Document operations as a user reaches them, on a program folder filled as at first start:
// the open path ends drawn from the start, the measurement report added to the page as text,
// text converted with the Bezier-and-segment command, the line cut that falls back to bridges,
// the cut conversion's look at the smallest selected element, a circle broken into open arcs,
// a protected placeholder moved in template layout mode and a drawing placeholder filled from
// the logo library.

#include "support/LogoGroupFile.h"
#include "support/PathBuilders.h"
#include "support/ShippedProgramFolder.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include "app/CCalquerixApp.h"
#include "dialogs/DMesureData.h"
#include "elements/CTemplate.h"
#include "elements/ECircle.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "logos/window/CDlgNewLogo.h"
#include "pathops/MeasurementReport.h"
#include "pathops/view/SetQualite.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/StaticInit.h"
#include "tools/CDlgBreakCercle.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"

#include <QDialog>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// Runs whole document operations through the view's commands, mouse and key handlers, and checks
// the elements, messages and undo levels they leave. The fixture fills a test program folder,
// points the logo folder into it and collects message texts; modal runners play the user's part in
// dialogs. LivePaths and LiveTextLines read the results past elements marked deleted, and
// PaintedEllipses reads what a paint would draw. Many tests finish with Undo, since the number and
// order of undo levels is part of what they check.
constexpr int OpenPathDisplayCommand = 33150;
constexpr int MeasurementCommand = 2919;
constexpr int BeziersAndSegmentsCommand = 33157;
constexpr int CutAlongLineCommand = 33252;
constexpr int CutConversionCommand = 33368;
constexpr int BreakCircleCommand = 33281;

class DocumentOperationRoads : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // A fatal assertion inside a helper only leaves the helper; this wrapper makes SetUp stop
        // too.
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        // ShowMeasurementDialog is a global hook that InstallMeasurementDialog sets, so its value
        // is kept for TearDown.
        saved_ = {ShowMeasurementDialog};
        // Changed after the program folder is filled; the folder is then created if it is not
        // there yet. The logo library tests write to and read from it.
        EditProgramFolders().LogoFolder = (program / "PIC").string();
        std::filesystem::create_directories(CurrentProgramFolders().LogoFolder);
        view.firstShowPending = 0;
    }
    void TearDown() override
    {
        // Cleared first, because a runner can refer to locals of a test body that has already
        // ended.
        Dialog::SetModalRunner({});
        ShowMeasurementDialog = saved_.measurement;
        ViewDocumentTest::TearDown();
    }

    std::vector<EPath*> LivePaths()
    {
        std::vector<EPath*> paths;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsPath())
                paths.push_back(dynamic_cast<EPath*>(element.get()));
        return paths;
    }

    std::vector<ETextLine*> LiveTextLines()
    {
        std::vector<ETextLine*> lines;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsTextLine())
                lines.push_back(element->GetTextLine());
        return lines;
    }

    // The ellipses the view's paint draws.
    std::vector<std::string> PaintedEllipses()
    {
        // Records drawing calls instead of showing them. OnPrepareDC comes before OnDraw so that
        // the device context is set up when drawing starts.
        plat::gdi::RecordingDC dc(1000, 1000);
        view.OnPrepareDC(dc);
        view.OnDraw(dc);
        std::vector<std::string> ellipses;
        for (const auto& call : dc.CallsNamed("Ellipse"))
            ellipses.push_back(call.arguments);
        return ellipses;
    }

    // Writes the box around a circle in the form of the recorded arguments: centre 100,200 with
    // radius 5 gives "95,195,105,205".
    static std::string Box(IPoint centre, int32_t radius)
    {
        return std::to_string(centre.x - radius) + "," + std::to_string(centre.y - radius) + "," +
               std::to_string(centre.x + radius) + "," + std::to_string(centre.y + radius);
    }

    TestFolder program{"calquerix-roads"};
    // Lives as long as the fixture, so message boxes raised anywhere in a test are answered and
    // their texts kept.
    plat::ui::ScriptedResponder messages;

private:
    struct Saved {
        std::function<bool(const MeasureRecords&)> measurement;
    } saved_;
    // Built before SetUp changes the folders. As the last member it is destroyed first, so the
    // folder settings are released before the test folder object goes.
    ScopedProgramFolders folders_;
};

TEST_F(DocumentOperationRoads, OpenPathEndsShowFromTheStartUntilTheCommandHidesThem)
{
    auto open = MakePolyline({{1000, 1000}, {5000, 1000}, {5000, 5000}});
    EPath* path = Add(std::move(open));
    path->Select(true);
    const IPoint start = view.DocToClient({1000, 1000});
    const IPoint end = view.DocToClient({5000, 5000});
    // The start has the larger circle, radius 5, and the end radius 3, so the direction of the
    // path can be seen. Centres are in client pixels, as the marks are drawn.
    const std::vector<std::string> marks{Box(start, 5), Box(end, 3)};

    std::vector<std::string> painted = PaintedEllipses();
    for (const std::string& mark : marks)
        EXPECT_NE(std::find(painted.begin(), painted.end(), mark), painted.end()) << mark;

    // The command is a toggle: this call hides the marks, and the next one shows them again.
    ASSERT_TRUE(view.RunCommand(OpenPathDisplayCommand));
    painted = PaintedEllipses();
    for (const std::string& mark : marks)
        EXPECT_EQ(std::find(painted.begin(), painted.end(), mark), painted.end()) << mark;

    // A closed path and an unselected open one have no end marks to show.
    ASSERT_TRUE(view.RunCommand(OpenPathDisplayCommand));
    // The display is on again here, so an empty result comes from the paths themselves and not
    // from the toggle.
    path->Select(false);
    Add(MakeRect(6000, 6000, 8000, 8000))->Select(true);
    EXPECT_TRUE(PaintedEllipses().empty());
}

TEST_F(DocumentOperationRoads, AddingTheMeasurementReportPutsItsRowsOnThePageAsTextLines)
{
    // At 10000 units to the inch the outlines measure 4 x 1 = 4 inches and 2 x (2 + 1) = 6 inches,
    // the 4.000 and 6.000 looked for below.
    Add(MakeRect(0, 0, 10000, 10000))->Select(true);
    Add(MakeRect(0, 0, 20000, 10000))->Select(true);
    InstallMeasurementDialog();
    Dialog::SetModalRunner(Dialog::RunnerFor<DMesureData>([](DMesureData& dialog) {
        // Does what the "Ajouter" button does; closing with OK alone adds nothing, as the end of
        // the test shows.
        dialog.OnAdd();
        return int{Dialog::IDOK};
    }));
    const int32_t level = doc.docUndoLevel;
    ASSERT_TRUE(view.RunCommand(MeasurementCommand));

    const std::vector<ETextLine*> lines = LiveTextLines();
    ASSERT_EQ(lines.size(), 3u) << "the header and one row a measured path";
    // rfind from position 0 can only match at the start, so this asks whether the header begins
    // with "Num".
    EXPECT_EQ(lines[0]->GetText().rfind("Num", 0), 0u) << lines[0]->GetText();
    EXPECT_NE(lines[1]->GetText().find("4.000"), std::string::npos);
    EXPECT_NE(lines[2]->GetText().find("6.000"), std::string::npos);
    for (ETextLine* line : lines) {
        EXPECT_EQ(std::string(line->m_chars.front().m_logFont.faceName), "Times New Roman");
        EXPECT_TRUE(line->IsSelected());
    }
    // Each row is stacked below the one before it.
    EXPECT_GT(lines[0]->GetBoundRect(false).bottom, lines[1]->GetBoundRect(false).bottom);
    // Document y grows upwards, so a lower row has the smaller value.
    EXPECT_GT(lines[1]->GetBoundRect(false).bottom, lines[2]->GetBoundRect(false).bottom);
    EXPECT_EQ(doc.docUndoLevel, level + 3) << "every text line is an undo step of its own";

    // Closed without "Ajouter", the report adds nothing.
    Dialog::SetModalRunner(Dialog::RunnerFor<DMesureData>([](DMesureData&) { return int{Dialog::IDOK}; }));
    // The count stays at the three lines of the first run.
    ASSERT_TRUE(view.RunCommand(MeasurementCommand));
    EXPECT_EQ(LiveTextLines().size(), 3u);
}

TEST_F(DocumentOperationRoads, BezierAndSegmentConversionTurnsASelectedTextLineIntoOutlines)
{
    // The font list belongs to the application object and outlives a test, so it is filled only
    // when still empty.
    if (TheApp().installedFonts.empty())
        TheApp().EnumerateFonts(1);
    plat::gdi::FontRecord font{};
    font.weight = 400;
    std::strcpy(font.faceName, "Liberation Sans");
    auto text = std::make_unique<ETextLine>();
    text->SetText("Ob", 1.0, 2000, 2000, nullptr, &view, "Liberation Sans", 1, font, 0);
    text->Recalc(0);
    ETextLine* line = Add(std::move(text));
    line->Select(true);
    // Placed far to the right of the letters, so that its fitted copy can be told from their
    // outlines by x position alone.
    EPath* square = Add(MakeRect(30000, 0, 40000, 10000));
    square->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);

    ASSERT_TRUE(view.RunCommand(BeziersAndSegmentsCommand));
    EXPECT_TRUE(line->m_deleted) << "the text line gives way to its outlines";
    EXPECT_TRUE(square->m_deleted) << "the path gives way to its fitted copy";
    const std::vector<EPath*> paths = LivePaths();
    // "O" has two contours, "b" two, and the fitted square makes one more.
    ASSERT_GE(paths.size(), 5u);
    // The deleted text line is still in the document and can give its bounds. Normalizing orders
    // the edges for the comparisons below.
    const IRect letters = NormalizedRect(line->GetBoundRect(false).left, line->GetBoundRect(false).top,
                                         line->GetBoundRect(false).right, line->GetBoundRect(false).bottom);
    int32_t inLetters = 0;
    for (EPath* path : paths) {
        const IRect r = path->GetBoundRect(false);
        if (r.left >= letters.left - 100 && r.right <= letters.right + 100)
            ++inLetters;
    }
    // All but the fitted square must lie within the letters' width, give or take 100 units: with
    // five paths, four.
    EXPECT_EQ(inLetters, static_cast<int32_t>(paths.size()) - 1);

    // The path joins the text conversion's last level, the outlines' arrival.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(square->m_deleted);
    // A second step is needed for the text, since the first took back only the level holding the
    // outlines and the fitted path.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(line->m_deleted) << "undo gives the text back";
}

TEST_F(DocumentOperationRoads, ACutLineThatCutsNothingBridgesThePathsItCrosses)
{
    // Two squares apart; the line runs from inside one to inside the other, so it cuts neither.
    EPath* left = Add(MakeRect(10000, 10000, 30000, 30000));
    EPath* right = Add(MakeRect(50000, 10000, 70000, 30000));
    // Set before DocToClient is used, because the pixel positions depend on the scale and the view
    // turns them back with the same one.
    view.scaleX = view.scaleY = 100.0;
    ASSERT_TRUE(view.RunCommand(CutAlongLineCommand));
    const IPoint from = view.DocToClient({20000, 20000});
    const IPoint to = view.DocToClient({60000, 20000});
    // A press, a move and a release make up the drag. The release passes 0, as no button is held
    // any more.
    view.OnLButtonDown(MouseFlag::LButton, from);
    view.OnMouseMove(MouseFlag::LButton, to);
    view.OnLButtonUp(0, to);

    EXPECT_TRUE(left->m_deleted);
    EXPECT_TRUE(right->m_deleted);
    const std::vector<EPath*> joined = LivePaths();
    // Fatal, because the bounds of the only path are read next.
    ASSERT_EQ(joined.size(), 1u) << "the two squares and the bridge make one path";
    const IRect r = joined.front()->GetBoundRect(false);
    EXPECT_NEAR(r.left, 10000, 5);
    // From the left edge of one square to the right edge of the other: only a joined path spans
    // 10000 to 70000. Five units are allowed for rounding.
    EXPECT_NEAR(r.right, 70000, 5);

    // The bridge is one step; under it lies the line cut's own level.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(left->m_deleted);
    EXPECT_FALSE(right->m_deleted);
    // One undo has already been spent on the bridge, and the menu still offers the line cut's
    // level beneath it.
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Simplification de chemin\tCtrl+Z");
}

TEST_F(DocumentOperationRoads, ACutLineAcrossASquareCutsItUnderTheSimplificationLabel)
{
    EPath* square = Add(MakeRect(10000, 10000, 30000, 30000));
    view.scaleX = view.scaleY = 100.0;
    ASSERT_TRUE(view.RunCommand(CutAlongLineCommand));
    // The line starts at x 0 and ends at 40000, outside the square's 10000 to 30000 on both sides,
    // so it crosses two edges and leaves two pieces.
    const IPoint from = view.DocToClient({0, 20000});
    const IPoint to = view.DocToClient({40000, 20000});
    view.OnLButtonDown(MouseFlag::LButton, from);
    view.OnMouseMove(MouseFlag::LButton, to);
    view.OnLButtonUp(0, to);
    EXPECT_TRUE(square->m_deleted);
    EXPECT_EQ(LivePaths().size(), 2u);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Simplification de chemin\tCtrl+Z");
    // One undo is enough here, because no bridge level was added on top of the cut.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(square->m_deleted);
    EXPECT_EQ(LivePaths().size(), 1u);
}

TEST_F(DocumentOperationRoads, CutConversionLooksForTheSmallestSelectedElementFirst)
{
    // Counts how often the quality dialog opens. It is cancelled each time, so the test sees only
    // whether the command got that far.
    int dialogs = 0;
    Dialog::SetModalRunner(Dialog::RunnerFor<SetQualite>([&](SetQualite&) {
        ++dialogs;
        return int{Dialog::IDCANCEL};
    }));
    // Left unselected, so the command finds nothing to measure and stops at the message before any
    // dialog.
    Add(MakeRect(0, 0, 4000, 4000));
    ASSERT_TRUE(view.RunCommand(CutConversionCommand));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucun élément en sélection!"});
    EXPECT_EQ(dialogs, 0);

    // Of a large and a small selected element the small one is found: the command goes on.
    // Walked from the front: the small square first; the thin strip is lower but wider, so it
    // is not smaller both ways.
    EPath* wide = Add(MakeRect(0, 40000, 50000, 41000));
    EPath* large = Add(MakeRect(0, 0, 30000, 30000));
    EPath* small = Add(MakeRect(40000, 0, 42000, 2000));
    for (EPath* path : {large, small, wide})
        path->Select(true);
    // The small square is 2000 by 2000, below the large one's 30000 both ways; the strip is only
    // 1000 high but 50000 wide.
    EXPECT_EQ(doc.FindSmallestSelected(), small->GetBoundRect(false));
    // Drops the message of the first run, so that the empty list below speaks for the second run
    // alone.
    messages.Clear();
    ASSERT_TRUE(view.RunCommand(CutConversionCommand));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(DocumentOperationRoads, ACircleBrokenIntoNineOpenArcsLeavesNinePiecesHoldingTheirEnds)
{
    // A circle two inches across.
    ECircle* circle = Add(std::make_unique<ECircle>(10000, 10000, 30000, 30000));
    circle->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgBreakCercle>([](CDlgBreakCercle& dialog) {
        // The runner sets the members directly in place of typed input: nine pieces, left open,
        // with a spacing of 500 units.
        dialog.m_count = 9;
        dialog.m_close = 0;
        dialog.m_spacing = 500.0;
        return int{Dialog::IDOK};
    }));
    ASSERT_TRUE(view.RunCommand(BreakCircleCommand));
    EXPECT_TRUE(circle->m_deleted);
    const std::vector<EPath*> pieces = LivePaths();
    ASSERT_EQ(pieces.size(), 9u);
    // Both ends of an arc must lie within its own bounds; bounds that did not follow the arc's
    // points would fail here. The comparisons take top as the smaller y.
    for (EPath* piece : pieces) {
        const IRect r = piece->GetBoundRect(false);
        for (IPoint end : {piece->m_points.front(), piece->m_points.back()}) {
            SCOPED_TRACE(std::to_string(end.x) + "," + std::to_string(end.y));
            EXPECT_GE(end.x, r.left);
            EXPECT_LE(end.x, r.right);
            EXPECT_GE(end.y, r.top);
            EXPECT_LE(end.y, r.bottom);
        }
    }
}

TEST_F(DocumentOperationRoads, ScrollLockInTheViewLetsAProtectedPlaceholderMove)
{
    auto filled = std::make_unique<CTemplate>(1.0, 1.0, 3.0, 3.0);
    filled->m_type = CTemplate::Drawing;
    // The content is built first: a square copied into a group, the group recalculated, then the
    // group copied into the placeholder. The originals are locals and end with the test.
    EPicture group;
    EPath square(10000, 10000, 20000, 20000, 1);
    group.AddChildCopy(square, nullptr);
    group.Recalc(0);
    filled->CopyFrom(group);
    // The lock is what holds the placeholder still until the layout mode is switched on.
    filled->m_lock = 1;
    CTemplate* placeholder = Add(std::move(filled));
    // The arrow keys are meant to act on the selection, so the selection tool is made current
    // first.
    SetCurrentTool(&view, nullptr, SelectionToolId, false);
    placeholder->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const IRect before = placeholder->GetBoundRect(false);

    // The same key is pressed here and again in layout mode, so the mode is the only thing that
    // decides whether the placeholder moves.
    view.OnKeyDown(ToolKey::Right, 1, 0);
    EXPECT_EQ(placeholder->GetBoundRect(false), before) << "protected outside the layout mode";

    view.OnKeyDown(ToolKey::ScrollLock, 1, 0);
    EXPECT_NE(CurrentSettings().TemplateEditMode, 0);
    // Selected again, so that the arrow key has something to move whatever the change of mode did
    // to the selection.
    placeholder->Select(true);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    EXPECT_GT(placeholder->GetBoundRect(false).left, before.left);

    // The key is a toggle. The second press is checked too, and it leaves the shared settings with
    // the mode off.
    view.OnKeyDown(ToolKey::ScrollLock, 1, 0);
    EXPECT_EQ(CurrentSettings().TemplateEditMode, 0);
}

TEST_F(DocumentOperationRoads, DoubleClickingADrawingPlaceholderFillsItFromTheLogoLibrary)
{
    // Written before the dialog opens, because LoadThumbnails and OpenGroup need a group file in
    // the logo folder.
    WriteLogoGroupFile(std::filesystem::path(CurrentProgramFolders().LogoFolder) / "a.pic", 3);
    auto empty = std::make_unique<CTemplate>(1.0, 1.0, 3.0, 3.0);
    empty->m_type = CTemplate::Drawing;
    CTemplate* placeholder = Add(std::move(empty));
    SetCurrentTool(&view, nullptr, SelectionToolId, false);
    // Goes the way a user would: load the groups, choose the first, open it, then pick a page and
    // a position. If the group does not open, the runner cancels and the content check fails.
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>([](CDlgNewLogo& library) {
        library.LoadThumbnails();
        library.SelectGroupListItem(0);
        if (!library.OpenGroup())
            return int{Dialog::IDCANCEL};
        library.currentPage = 1;
        library.selectedPosition = 2;
        return int{Dialog::IDOK};
    }));
    // The placeholder runs from 1 to 3 inches, 10000 to 30000 units, so 20000,20000 is its centre.
    view.OnLButtonDblClk(0, view.DocToClient({20000, 20000}));
    // Fatal, because the content is dereferenced next.
    ASSERT_TRUE(placeholder->HasContent());
    ASSERT_TRUE(placeholder->m_content->IsPicture());
    // The logo is fitted into the placeholder's two inches.
    const IRect r = NormalizedRect(placeholder->m_content->GetBoundRect(false).left,
                                   placeholder->m_content->GetBoundRect(false).top,
                                   placeholder->m_content->GetBoundRect(false).right,
                                   placeholder->m_content->GetBoundRect(false).bottom);
    EXPECT_GE(r.left, 10000 - 5);
    EXPECT_LE(r.right, 30000 + 5);
    EXPECT_TRUE(doc.IsModified());

    // Cancelled, the library changes nothing.
    Dialog::SetModalRunner(
        Dialog::RunnerFor<CDlgNewLogo>([](CDlgNewLogo&) { return int{Dialog::IDCANCEL}; }));
    // Taken before the second double click; equal bounds afterwards show that cancelling left the
    // logo where it was.
    const IRect kept = placeholder->m_content->GetBoundRect(false);
    view.OnLButtonDblClk(0, view.DocToClient({20000, 20000}));
    EXPECT_EQ(placeholder->m_content->GetBoundRect(false), kept);
}

} // namespace

// The double line of a straight line of two points: the band its wide pen covers, a closed
// rectangle as long as the line and as wide as the pen, in one undo level.
TEST_F(DocumentOperationRoads, TheDoubleLineOfAStraightLineIsTheBandItsPenCovered)
{
    constexpr int DoubleLineCommand = 33419;
    auto line = std::make_unique<EPath>();
    // Two points 8000 units apart at y 3000. A pen 400 wide covers 200 on each side, so the band
    // must run from y 2800 to 3200.
    line->m_points = {{1000, 3000}, {9000, 3000}};
    line->m_kinds = {PathMoveTo, PathLineTo};
    line->m_closed = 0;
    line->SetPenWidth(400, 0);
    line->Recalc(0);
    line->Select(true);
    EPath* source = Add(std::move(line));
    const int32_t level = doc.docUndoLevel;
    ASSERT_TRUE(view.Handle(DoubleLineCommand));
    EXPECT_TRUE(source->m_deleted);
    const std::vector<EPath*> bands = LivePaths();
    ASSERT_EQ(bands.size(), 1u);
    EPath& band = *bands.front();
    EXPECT_EQ(band.m_closed, 1);
    // The band gets a thin pen of its own; the old width of 400 is now in its shape.
    EXPECT_EQ(band.GetPenWidth(), 1);
    // Its area, by the shoelace formula over its corners: length times pen width.
    double twiceArea = 0.0;
    const PointList& p = band.m_points;
    // Sums neighbouring pairs and adds no closing edge, so it counts on the list ending at its
    // first corner.
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        twiceArea += double(p[i].x) * p[i + 1].y - double(p[i + 1].x) * p[i].y;
    // The sign depends on the direction of the outline, so the size alone is compared: 8000 x 400
    // = 3200000, within 32000, which is one percent.
    EXPECT_NEAR(std::fabs(twiceArea) / 2.0, 8000.0 * 400.0, 8000.0 * 4.0);
    const IRect bounds = band.GetBoundRect(false);
    EXPECT_NEAR(std::min(bounds.left, bounds.right), 1000, 3);
    EXPECT_NEAR(std::max(bounds.left, bounds.right), 9000, 3);
    EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 2800, 3);
    EXPECT_NEAR(std::max(bounds.top, bounds.bottom), 3200, 3);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    // The very same object comes back, and with its wide pen, not a redrawn copy.
    EXPECT_EQ(LivePaths(), std::vector<EPath*>{source});
    EXPECT_EQ(source->GetPenWidth(), 400);
}

// A weld whose outlines unite is one command and one undo level, the colour the fill sort then
// gives the hole of the welded outline included: the first undo brings the shapes back.
TEST_F(DocumentOperationRoads, AWeldIsOneUndoLevelThatTheFirstUndoTakesBack)
{
    constexpr int WeldCommand = 33204;
    const struct {
        const char* name;
        bool frame;
    } cases[] = {{"two overlapping squares", false}, {"four bars round a hole", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the document between cases. Pointers of the previous case end here, which is why
        // drawn is declared inside the loop.
        SDoc::FreeList(doc.elements);
        std::vector<SElem*> drawn;
        const auto bar = [&](int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t fill) {
            auto path = std::make_unique<EPath>(left, top, right, bottom, 1);
            path->SetBrushColor(fill, 0);
            path->Recalc(0);
            path->Select(true);
            EPath* raw = Add(std::move(path));
            // Adds this one path to the record of selected kinds, so no full recount is needed
            // after each bar.
            doc.AddSelectionKind(raw);
            drawn.push_back(raw);
        };
        // The bars overlap at the corners and form a ring from 0 to 6000 with a hole from 1000 to
        // 5000.
        if (c.frame) {
            // Four bars round a square hole: the welded outline and its hole.
            for (const auto& [left, bottom, right, top] :
                 std::vector<std::array<int32_t, 4>>{{0, 0, 6000, 1000},
                                                     {0, 5000, 6000, 6000},
                                                     {0, 0, 1000, 6000},
                                                     {5000, 0, 6000, 6000}})
                bar(left, bottom, right, top, 0x0000FF);
        } else {
            // The squares share the area from 3000 to 5000 both ways, so their outlines unite.
            bar(1000, 1000, 5000, 5000, 0x0000FF);
            bar(3000, 3000, 7000, 7000, 0x0000FF);
        }
        // Read after the shapes are added, so that only the weld is counted.
        const int32_t level = doc.docUndoLevel;
        ASSERT_TRUE(view.Handle(WeldCommand));
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        EXPECT_NE(doc.GetUndoMenuText().find("Soudure"), std::string::npos) << doc.GetUndoMenuText();
        for (SElem* element : drawn)
            EXPECT_TRUE(element->m_deleted);
        doc.Undo(&view, nullptr);
        std::vector<SElem*> live;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                live.push_back(element.get());
        // Both lists are sorted by address because only the set of elements matters here, not
        // their order in the document.
        std::sort(live.begin(), live.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(live, drawn) << "the first undo gives the squares back";
        // No second level is left behind, such as one for the colour of the hole.
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

// The logo library of a new user, whose program folder holds no collection: each collection,
// the disc collection's letter buttons and the keyword search say, in French, which
// collection is not installed and how to make one of one's own; no disc is asked for and no
// sales box comes up. The user's own collection opens empty, with nothing to say.
TEST_F(DocumentOperationRoads, ANewUsersLogoLibrarySaysWhichCollectionIsMissingAndHowToMakeOnesOwn)
{
    constexpr int LogoLibraryCommand = 33028;
    messages.Clear();
    std::vector<int> otherDialogs;
    std::map<std::string, std::vector<std::string>> said; // what each step said
    // Takes any dialog, not just the library, so that an unexpected one is noted by its template
    // number and cancelled.
    Dialog::SetModalRunner([&](Dialog& dialog) {
        auto* library = dynamic_cast<CDlgNewLogo*>(&dialog);
        if (!library) {
            otherDialogs.push_back(dialog.TemplateId());
            return int{Dialog::IDCANCEL};
        }
        said["opening"] = messages.Texts();
        auto* list = library->Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
        // A fatal assertion cannot be used in a lambda that returns a value, so the check is
        // followed by an explicit return.
        EXPECT_NE(list, nullptr);
        if (!list)
            return int{Dialog::IDCANCEL};
        for (int row = 0; row < list->count(); ++row) {
            // Cleared before each row, so that the texts stored under a name were caused by
            // choosing that row.
            messages.Clear();
            const std::string name = list->GetText(row);
            list->SetCurSel(row);
            said[name] = messages.Texts();
        }
        messages.Clear();
        library->ClickButton(CDlgNewLogo::LetterButtonIds[0]);
        said["letter A"] = messages.Texts();
        // The search answers for the chosen collection, so Ardoval is chosen again. Its own
        // message is cleared before the button is pressed.
        list->SetCurSel(list->FindStringExact(-1, "Ardoval"));
        messages.Clear();
        library->ClickButton(CDlgNewLogo::IDC_SEARCH);
        said["search"] = messages.Texts();
        return int{Dialog::IDCANCEL};
    });
    ASSERT_TRUE(view.Handle(LogoLibraryCommand));
    EXPECT_EQ(otherDialogs, std::vector<int>{}) << "no sales box, no other dialog";
    const std::string howTo = "Pour faire votre propre collection, choisissez « Collection de l'Usager »";
    // The last two rows are buttons, not collections: letter A must name Brandvault, and the
    // search the collection chosen just before it.
    const struct {
        const char* step;
        const char* collection;
    } missing[] = {{"Ardoval", "Ardoval"},         {"Brandvault", "Brandvault"}, {"Glazoro", "Glazoro"},
                   {"Logo Ardoval", "Logo Ardoval"}, {"letter A", "Brandvault"}, {"search", "Ardoval"}};
    for (const auto& m : missing) {
        SCOPED_TRACE(m.step);
        // Exactly one message a step. Fatal, because the first text is read next.
        ASSERT_EQ(said[m.step].size(), 1u);
        const std::string& text = said[m.step].front();
        EXPECT_NE(text.find(std::string("La collection « ") + m.collection + " » n'est pas installée"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(howTo), std::string::npos) << text;
    }
    EXPECT_EQ(said[CDlgNewLogo::UserCollection], std::vector<std::string>{});
    // Covers every recorded step, the opening and the user's own collection included.
    for (const auto& [step, texts] : said)
        for (const std::string& text : texts)
            for (const char* old : {"Please insert", "Reinstall", "Logo non trouvé"})
                EXPECT_EQ(text.find(old), std::string::npos) << step << ": " << text;
}

// A collection of one's own, from nothing: a new group shows at once, chosen, a logo added to
// it counts at once, and a click on it places a copy in the middle of what the drawing's view
// shows, drawn at once.
TEST_F(DocumentOperationRoads, InOnesOwnCollectionGroupsAndLogosShowAtOnceAndAPlacedLogoIsSeen)
{
    constexpr int LogoLibraryCommand = 33028;
    // A selected path, so that the library has something to add as a logo.
    auto square = std::make_unique<EPath>(2000, 4000, 4000, 2000, 1);
    square->Recalc(0);
    square->Select(true);
    EPath* drawn = Add(std::move(square));
    doc.AddSelectionKind(drawn);
    std::vector<std::string> titles;
    int listed = -1, chosen = -1;
    IRect shown{};
    // All steps run inside one opening of the dialog, because the point is that the list and title
    // follow at once, without reopening.
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>([&](CDlgNewLogo& library) {
        auto* list = library.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
        list->SetCurSel(list->FindStringExact(-1, CDlgNewLogo::UserCollection));
        library.ClickButton(CDlgNewLogo::IDC_CREATE);
        listed = library.GroupListCount();
        chosen = library.Item<QListWidget>(CDlgNewLogo::IDC_GROUP_LIST)->currentRow();
        // The title is read before and after the logo is added; its counter must go from 0 to 1.
        titles.push_back(library.Window()->windowTitle().toStdString());
        library.ClickButton(CDlgNewLogo::IDC_ADD);
        titles.push_back(library.Window()->windowTitle().toStdString());
        if (!library.OpenGroup())
            return int{Dialog::IDCANCEL};
        library.ReadOpenGroup();
        // The visible area is taken before the click, so the placed logo is measured against what
        // the user was looking at.
        shown = view.ClientRectToDoc(view.GetClientRect());
        // Emptied just before the click, so that a request found later comes from placing the
        // logo.
        view.requests.clear();
        const plat::Rect area = library.PageAreaRect();
        // A point a quarter of the way in from the left and top: in an area 400 by 200 that is 100
        // across and 50 down.
        library.OnLButtonDown({area.left + (area.right - area.left) / 4, area.top + (area.bottom - area.top) / 4});
        // The library is left by cancelling and the copy must still be there, so it is the click
        // that places it.
        return int{Dialog::IDCANCEL};
    }));
    const std::size_t before = doc.elements.size();
    ASSERT_TRUE(view.Handle(LogoLibraryCommand));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(chosen, 0);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0].find("--> 0 logo(s)"), std::string::npos) << titles[0];
    EXPECT_NE(titles[1].find("--> 1 logo(s)"), std::string::npos) << titles[1];
    // Fatal, because the new element is then read as the last one in the list.
    ASSERT_EQ(doc.elements.size(), before + 1);
    SElem& placed = *doc.elements.back();
    // Both rectangles are put in order first, so that the inside test does not depend on which way
    // up their edges are stored.
    const IRect r = NormalizedRect(placed.GetBoundRect(false).left, placed.GetBoundRect(false).top,
                                   placed.GetBoundRect(false).right, placed.GetBoundRect(false).bottom);
    const IRect visible = NormalizedRect(shown.left, shown.top, shown.right, shown.bottom);
    EXPECT_TRUE(IsRectInsideRect(r.left, r.top, r.right, r.bottom, visible.left, visible.top, visible.right,
                                 visible.bottom))
        << "placed at " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_FALSE(view.requests.empty()) << "drawn at once";
}
