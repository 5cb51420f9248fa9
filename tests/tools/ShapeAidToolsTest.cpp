// The path-to-circle, scissors, guide-justification and copy-properties tools driven through
// the view by scripted clicks.

#include "ToolTestSupport.h"

#include "app/CChildFrame.h"
#include "colours/elements/PenBrushSettings.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgCpPropriete.h"
#include "tools/SToolCopyPropri.h"
#include "tools/SToolJust.h"
#include "tools/SToolPathToCircle.h"
#include "tools/ToolList.h"

#include <cstring>

namespace {

// Drives four drawing tools from the outside: a test puts shapes into the document, picks a tool
// by its id with Choose, sends mouse messages through the view, then inspects the live elements,
// the undo level and often the current tool. The tool objects come from ToolList and not from the
// fixtures, so the modes and flags a test depends on are set before its click. Two derived
// fixtures add guide lines or a coloured source shape. Both call the base set-up first, because
// the pixel scale must be in force before positions are converted to client points.
class ShapeAidTools : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A hundred document units per pixel, the document origin at the client's lower left.
        view.scaleX = view.scaleY = 100.0;
    }
};

// ---- Path to circle ----------------------------------------------------------------------------

TEST_F(ShapeAidTools, SquareBecomesTheCircleThatFitsItInItsPlace)
{
    // One rectangle below and one above the square make the drawing order visible. A circle
    // appended at the end would leave the upper rectangle at index 1 and fail the checks that
    // follow.
    EPath* below = AddRectangle(0, 0, 5000, 5000);
    EPath* square = AddRectangle(10000, 10000, 30000, 30000);
    square->m_pen.color = 0x0000FF;
    square->m_brush.color = 0x00FF00;
    EPath* above = AddRectangle(35000, 0, 40000, 5000);
    ToolList::FindAs<SToolPathToCircle>(34)->SetMode(SToolPathToCircle::PathToCircle);
    Choose(34);
    Click(At({10000, 20000}));

    const auto live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0], below);
    EXPECT_EQ(live[2], above);
    auto* circle = dynamic_cast<ECircle*>(live[1]);
    ASSERT_NE(circle, nullptr) << "the circle takes the square's place in the drawing order";
    EXPECT_TRUE(square->m_deleted);
    const IRect b = circle->GetBoundRect(false);
    EXPECT_EQ((b.left + b.right) / 2, 20000);
    EXPECT_EQ((b.top + b.bottom) / 2, 20000);
    EXPECT_EQ(b.right - b.left, b.bottom - b.top);
    // The side is 20000, so the circle inside the square has that diameter and the one through its
    // corners has 20000 x 1.41421 = 28284.3, rounded up to 28285. The two limits accept either
    // fit, while the centre and the equal width and height are checked exactly.
    EXPECT_GE(b.right - b.left, 20000);
    EXPECT_LE(b.right - b.left, 28285);
    EXPECT_EQ(circle->m_pen.color, 0x0000FFu);
    EXPECT_EQ(circle->m_brush.color, 0x00FF00u);
    EXPECT_TRUE(circle->IsSelected());

    doc.Undo(&view, nullptr);
    // The vectors compare pointers, so undo has to bring back the same square object. The
    // conversion marks it deleted but leaves it in memory, which is also what makes reading its
    // m_deleted flag valid.
    EXPECT_EQ(Live(), (std::vector<SElem*>{below, square, above}));
}

TEST_F(ShapeAidTools, PressOnEmptySpaceOrACircleConvertsNothing)
{
    // The box from 10000 to 30000 gives a centre of (20000, 20000) and a radius of 10000. The
    // second click at (10000, 20000) is therefore exactly on the outline, while the first is far
    // outside it.
    auto circle = std::make_unique<ECircle>(10000, 30000, 30000, 10000);
    circle->Recalc(0);
    doc.AddElementNoUndo(std::move(circle));
    ToolList::FindAs<SToolPathToCircle>(34)->SetMode(SToolPathToCircle::PathToCircle);
    Choose(34);
    for (IPoint at : {IPoint{50000, 50000}, IPoint{10000, 20000}})
        Click(At(at));
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(ShapeAidTools, ThreeClicksGiveTheCircleThroughThemInTheCurrentPen)
{
    ScopedSettings settings;
    EditSettings().currentPenColour = 0x123456;
    auto* tool = ToolList::FindAs<SToolPathToCircle>(34);
    tool->SetMode(SToolPathToCircle::ThreePoints);
    Choose(34);
    // The three final points (500, 300), (400, 200) and (300, 300) each lie 100 pixels from (400,
    // 300). That gives the expected centre and a diameter of 200 x 100 = 20000 units.
    Click({500, 300});
    Click({400, 200});
    EXPECT_TRUE(Live().empty()) << "the first two clicks only mark their points";
    EXPECT_EQ(tool->Points().size(), 2u);
    // The third point follows the mouse until the release.
    view.OnLButtonDown(MouseFlag::LButton, {350, 350});
    // The press was at (350, 350), about 71 pixels from the expected centre. A tool that kept the
    // press point instead of the release point would produce a different circle and fail the
    // bounds checks.
    view.OnMouseMove(MouseFlag::LButton, {300, 300});
    view.OnLButtonUp(0, {300, 300});

    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* circle = dynamic_cast<ECircle*>(live[0]);
    ASSERT_NE(circle, nullptr);
    const IRect b = circle->GetBoundRect(false);
    const IPoint centre = view.ClientToDoc({400, 300});
    EXPECT_NEAR((b.left + b.right) / 2, centre.x, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, centre.y, 1);
    EXPECT_NEAR(b.right - b.left, 20000, 2);
    EXPECT_EQ(circle->m_pen.color, 0x123456u);
    EXPECT_TRUE(circle->IsSelected());
    // The finished circle empties the point list, so that the next click starts a new set of
    // three.
    EXPECT_TRUE(tool->Points().empty());
    // The tool object belongs to the list and outlives this test, so the mode is put back.
    tool->SetMode(SToolPathToCircle::PathToCircle);
}

TEST_F(ShapeAidTools, GroupOnTopIsReportedAndThePathBelowConverted)
{
    EPath* square = AddRectangle(10000, 10000, 30000, 30000);
    EPath member(10000, 10000, 30000, 30000, 1);
    member.Recalc(0);
    // The group holds a path with the square's own coordinates and is added after it, so it lies
    // on top at the click point. The tool has to report it and still go on to the square beneath.
    auto group = std::make_unique<EPicture>();
    group->AddChildCopy(member, &view);
    group->Recalc(0);
    doc.AddElementNoUndo(std::move(group));
    ToolList::FindAs<SToolPathToCircle>(34)->SetMode(SToolPathToCircle::PathToCircle);
    Choose(34);
    // The responder must exist before the click, because the message is raised while the click is
    // handled.
    plat::ui::ScriptedResponder responder;
    Click(At({10000, 20000}));
    ASSERT_EQ(responder.Texts().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves its ending free.
    EXPECT_EQ(responder.Texts()[0].rfind("Cette opération est invalide sur un groupe", 0), 0u);
    EXPECT_TRUE(square->m_deleted);
    // The two live elements are the untouched group and the new circle; the square is flagged
    // deleted and no longer counts.
    EXPECT_EQ(Live().size(), 2u);
}

// ---- Scissors ------------------------------------------------------------------------------------

TEST_F(ShapeAidTools, ScissorsOpenAClosedPathAtTheClick)
{
    EPath* square = AddRectangle(10000, 10000, 30000, 30000);
    Choose(38);
    Click(At({10000, 20000}));
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(square->m_closed, 0);
    EXPECT_EQ(square->m_points.front(), (IPoint{10000, 20000}));
    EXPECT_EQ(square->m_points.back(), (IPoint{10000, 20000}));
    // The closed square has 5 points because its first corner is repeated at the end. Cutting
    // inside an edge gives the cut point, the four corners and the cut point again, which makes 6.
    // The ends coincide, so m_closed is what tells the open path from a closed one.
    EXPECT_EQ(square->m_points.size(), 6u);

    doc.Undo(&view, nullptr);
    // Two levels are taken back for the one cut. The path is then fetched again through Paths(),
    // so the check does not rely on the old pointer being the restored object.
    doc.Undo(&view, nullptr);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0]->m_closed, 1);
    EXPECT_EQ(Paths()[0]->m_points.size(), 5u);
}

TEST_F(ShapeAidTools, ScissorsSplitAnOpenPathInTwo)
{
    auto line = std::make_unique<EPath>();
    line->SetPolyData({PathMoveTo, PathLineTo}, {{10000, 20000}, {30000, 20000}});
    AddPath(std::move(line), false);
    Choose(38);
    Click(At({20000, 20000}));
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    // The cut point at x 20000 belongs to both halves, as the end of one and the start of the
    // other. The half with the original start comes first.
    EXPECT_EQ(paths[0]->m_points, (PointList{{10000, 20000}, {20000, 20000}}));
    EXPECT_EQ(paths[1]->m_points, (PointList{{20000, 20000}, {30000, 20000}}));
}

TEST_F(ShapeAidTools, ScissorsTurnACircleIntoAnOpenPathThatUndoRestores)
{
    auto owned = std::make_unique<ECircle>(10000, 30000, 30000, 10000);
    owned->Recalc(0);
    SElem* circle = owned.get();
    doc.AddElementNoUndo(std::move(owned));
    Choose(38);
    Click(At({10000, 20000}));
    ASSERT_EQ(Live().size(), 1u);
    auto* path = dynamic_cast<EPath*>(Live()[0]);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_closed, 0);
    // The tolerance of 100 units is one pixel at this scale, as the cut on the curve need not be
    // exact. The first and last points must still equal each other exactly.
    EXPECT_NEAR(path->m_points.front().x, 10000, 100);
    EXPECT_NEAR(path->m_points.front().y, 20000, 100);
    EXPECT_EQ(path->m_points.front(), path->m_points.back());

    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live(), std::vector<SElem*>{circle});
}

TEST_F(ShapeAidTools, ScissorsOnEmptySpaceChangeNothing)
{
    AddRectangle(10000, 10000, 30000, 30000);
    Choose(38);
    Click(At({50000, 50000}));
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(Paths()[0]->m_closed, 1);
}

// ---- Justification to the guide lines ---------------------------------------------------------

class GuideJustification : public ShapeAidTools {
protected:
    void SetUp() override
    {
        ShapeAidTools::SetUp();
        view.SetParentFrame(&frame);
        frame.verticalBaseLines = {{0, 40000}};
        frame.horizontalBaseLines = {{0, 50000}};
        // The two selected rectangles differ in width and position, 10000 wide from x 10000 and
        // 3000 wide from x 12000. Aligning each shape by itself can so be told from moving the
        // selection as one block.
        wide = AddRectangle(10000, 10000, 20000, 15000, true);
        narrow = AddRectangle(12000, 20000, 15000, 25000, true);
        AddRectangle(0, 0, 1000, 1000); // not selected: stays
        tool = ToolList::FindAs<SToolJust>(46);
        tool->ScaleX = tool->ScaleY = view.scaleX;
        Choose(46);
    }
    void TearDown() override
    {
        // The frame is a member of this derived fixture and is destroyed before the view in the
        // base. It is detached first so that the view does not keep a pointer to a dead frame.
        view.SetParentFrame(nullptr);
        ShapeAidTools::TearDown();
    }

    CChildFrame frame{&doc};
    EPath* wide = nullptr;
    EPath* narrow = nullptr;
    SToolJust* tool = nullptr;
};

TEST_F(GuideJustification, ReleaseBesideAVerticalGuidePutsTheNearEdgesOnIt)
{
    // Two pixels from the guide still catch it and three do not. From the left side the right
    // edges land on x 40000, so wide moves by 20000 and narrow by 25000. From the right side the
    // left edges do, with moves of 30000 and 28000.
    struct Case {
        int32_t dx; // pixels from the guide
        int32_t leftFlag;
        bool moves;
        bool rightEdges;
    } cases[] = {
        {-2, 1, true, true},
        {2, 0, true, false},
        {-3, 1, false, false},
        {3, 0, false, false},
    };
    for (const Case& c : cases) {
        const int32_t before = doc.docUndoLevel;
        // A case that moved the shapes handed over to the selection tool, so the tool has to be
        // picked again on each pass.
        Choose(46);
        // Away from the horizontal guide. The hover tells the tool the side of the line.
        const IPoint at{view.DocToClient({40000, 0}).x + c.dx, At({0, 20000}).y};
        // The flag is preset to the wrong side, so the later check passes only if the hover really
        // set it.
        tool->LeftFlag = 1 - c.leftFlag;
        view.OnMouseMove(0, at);
        Click(at);
        if (!c.moves) {
            EXPECT_EQ(doc.docUndoLevel, before) << c.dx;
            EXPECT_EQ(CurrentToolId, 46) << c.dx;
            continue;
        }
        EXPECT_EQ(tool->LeftFlag, c.leftFlag) << c.dx;
        EXPECT_EQ(CurrentToolId, SelectionToolId) << c.dx;
        for (EPath* path : {wide, narrow}) {
            const IRect b = path->GetBoundRect(false);
            EXPECT_EQ(c.rightEdges ? b.right : b.left, 40000) << c.dx;
        }
        EXPECT_EQ(doc.docUndoLevel, before + 1) << "one undo level for the whole selection";
        // Each moving case is undone so that the next one starts from the original positions,
        // which the check after the loop confirms.
        doc.Undo(&view, nullptr);
    }
    EXPECT_EQ(wide->GetBoundRect(false).left, 10000);
}

TEST_F(GuideJustification, ReleaseOnACrossingAlignsBothWaysInOneUndo)
{
    tool->LeftFlag = tool->AboveFlag = 0;
    const IPoint crossing = At({40000, 50000});
    // Client y grows downwards and document y upwards, so one pixel less in both directions is
    // left of and above the crossing. The shapes then sit in that quarter, with right edges at
    // 40000 and lowest edges at 50000.
    const IPoint aboveLeft{crossing.x - 1, crossing.y - 1};
    view.OnMouseMove(0, aboveLeft);
    EXPECT_EQ(view.viewCursor, 3128) << "the above-and-left arrow";
    Click(aboveLeft);
    for (EPath* path : {wide, narrow}) {
        const IRect b = path->GetBoundRect(false);
        EXPECT_EQ(b.right, 40000);
        EXPECT_EQ(b.top, 50000) << "the bottom edge, the smallest y";
    }
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(wide->GetBoundRect(false), (IRect{10000, 10000, 20000, 15000}));
    EXPECT_EQ(narrow->GetBoundRect(false), (IRect{12000, 20000, 15000, 25000}));
}

// ---- Copy properties -----------------------------------------------------------------------------

class CopyProperties : public ShapeAidTools {
protected:
    void SetUp() override
    {
        ShapeAidTools::SetUp();
        tool = ToolList::FindAs<SToolCopyPropri>(48);
        tool->CopyPenColour = tool->CopyPen = tool->CopyFill = tool->CopyText = 0;
        first = AddRectangle(10000, 10000, 20000, 20000, true);
        second = AddRectangle(30000, 10000, 40000, 20000, true);
        // Just one of the two targets starts with a gradient, so copying a plain fill has to
        // remove it there and undo has to bring it back.
        second->m_gradient = std::make_unique<SGradient>();
        second->m_gradientFlag = 1;
        source = AddRectangle(10000, 30000, 20000, 40000);
        source->m_brush = {plat::gdi::brush::Solid, 0x0000FF, 0};
        source->m_pen = {plat::gdi::pen::Dash, 30, 0, 0x00FF00};
        Choose(48);
    }
    SToolCopyPropri* tool = nullptr;
    EPath* first = nullptr;
    EPath* second = nullptr;
    EPath* source = nullptr;
};

TEST_F(CopyProperties, FillOnlyGivesEverySelectedShapeTheSourceFillInOneUndo)
{
    tool->CopyFill = 1;
    const plat::gdi::PenRecord firstPen = first->m_pen;
    Click(At({10000, 35000}));
    for (EPath* target : {first, second}) {
        EXPECT_EQ(target->m_brush.color, 0x0000FFu);
        EXPECT_EQ(target->m_brush.style, plat::gdi::brush::Solid);
        EXPECT_EQ(target->m_gradient, nullptr);
        EXPECT_EQ(target->m_gradientFlag, 0);
    }
    EXPECT_EQ(first->m_pen, firstPen) << "the pen was not chosen";
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    EXPECT_EQ(doc.docUndoLevel, 1);

    doc.Undo(&view, nullptr);
    EXPECT_NE(second->m_gradient, nullptr);
    EXPECT_EQ(second->m_gradientFlag, 1);
}

TEST_F(CopyProperties, GradientSourceGivesEachTargetItsOwnCopy)
{
    tool->CopyFill = 1;
    source->m_gradient = std::make_unique<SGradient>();
    source->m_gradientFlag = 1;
    Click(At({10000, 35000}));
    for (EPath* target : {first, second}) {
        ASSERT_NE(target->m_gradient, nullptr);
        // Each shape owns its gradient through a unique_ptr, so the targets need separate objects.
        // Comparing the addresses shows that neither shares with the source or with the other
        // target.
        EXPECT_NE(target->m_gradient.get(), source->m_gradient.get());
        EXPECT_EQ(target->m_gradientFlag, 1);
    }
    EXPECT_NE(first->m_gradient.get(), second->m_gradient.get());
}

TEST_F(CopyProperties, PenChoicesCopyColourOrWidthAndStyle)
{
    struct Case {
        int32_t colour, pen;
        plat::gdi::PenRecord expected;
    } cases[] = {
        {1, 0, {plat::gdi::pen::Solid, 0, 0, 0x00FF00}},
        {0, 1, {plat::gdi::pen::Dash, 30, 0, 0}},
        {1, 1, {plat::gdi::pen::Dash, 30, 0, 0x00FF00}},
    };
    for (const Case& c : cases) {
        // There is no undo between the cases, so the pen is reset to keep one case's result out of
        // the next.
        first->m_pen = {plat::gdi::pen::Solid, 0, 0, 0};
        tool->CopyPenColour = c.colour;
        tool->CopyPen = c.pen;
        Choose(48);
        Click(At({10000, 35000}));
        EXPECT_EQ(first->m_pen, c.expected) << c.colour << c.pen;
    }
}

TEST_F(CopyProperties, ClickOnNothingChangesNothingAndReturnsToSelection)
{
    tool->CopyFill = 1;
    Click(At({60000, 50000}));
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_NE(second->m_gradient, nullptr);
    EXPECT_EQ(CurrentToolId, SelectionToolId);
}

TEST_F(CopyProperties, SelectedSourceStaysAsItWas)
{
    tool->CopyFill = tool->CopyPen = tool->CopyPenColour = 1;
    source->Select(true);
    // The selected flag and the document's record of selected kinds are separate, so both are
    // updated when a shape is selected by hand.
    doc.AddSelectionKind(source);
    const plat::gdi::PenRecord pen = source->m_pen;
    Click(At({10000, 35000}));
    EXPECT_EQ(source->m_pen, pen);
    EXPECT_EQ(source->m_brush.color, 0x0000FFu);
    EXPECT_EQ(first->m_pen, pen);
}

TEST_F(CopyProperties, DialogChoicesReachTheToolAndThePreferences)
{
    auto previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<CDlgCpPropriete>([](CDlgCpPropriete& dialog) {
            dialog.CheckDlgButton(CDlgCpPropriete::IDC_FILL, true);
            dialog.CheckDlgButton(CDlgCpPropriete::IDC_PEN, false);
            dialog.CheckDlgButton(CDlgCpPropriete::IDC_PEN_COLOUR, true);
            dialog.CheckDlgButton(CDlgCpPropriete::IDC_TEXT, false);
            dialog.ClickButton(plat::ui::Dialog::IDOK);
            return plat::ui::Dialog::IDOK;
        }));
    EXPECT_TRUE(tool->ChooseProperties());
    EXPECT_EQ(tool->CopyFill, 1);
    EXPECT_EQ(tool->CopyPenColour, 1);
    EXPECT_EQ(tool->CopyPen, 0);
    const plat::Profile& profile = plat::Profile::Application();
    // Each fallback value is the opposite of the expected one, so a key that was not written fails
    // the check.
    EXPECT_EQ(profile.GetInt("Preference", "CPF", 0), 1);
    EXPECT_EQ(profile.GetInt("Preference", "CPS", 1), 0);

    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgCpPropriete>(
        [](CDlgCpPropriete&) { return plat::ui::Dialog::IDCANCEL; }));
    EXPECT_FALSE(tool->ChooseProperties());
    // The runner is shared by all dialogs of the process, so the earlier one is put back.
    plat::ui::Dialog::SetModalRunner(previous);
}

TEST_F(ShapeAidTools, CopiedTextTakesTheSourceFontSizeAndSpacings)
{
    const auto makeLine = [&](const char* text, double height, int32_t y, const char* face, bool selected) {
        plat::gdi::FontRecord font;
        std::strncpy(font.faceName, face, sizeof font.faceName - 1);
        font.weight = 400;
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, 10000, y, nullptr, &view, face, 1, font, 0);
        line->Recalc(0);
        line->Select(selected);
        // The raw pointer is taken before the move, after which the document owns the line and the
        // unique_ptr is empty.
        ETextLine* raw = line.get();
        doc.AddElementNoUndo(std::move(line));
        if (selected)
            doc.AddSelectionKind(raw);
        return raw;
    };
    ETextLine* target = makeLine("AB", 1.0, 10000, "Liberation Sans", true);
    ETextLine* source = makeLine("C", 2.0, 30000, "DejaVu Sans", false);
    source->m_lineSpacing = 1.5;
    source->m_letterSpacing = 0.2;
    const std::string fontBefore = CurrentTextSettings().CurrentTextFont.name;
    const double heightBefore = CurrentTextSettings().CurrentTextStyle.height;
    const IRect targetBefore = target->GetBoundRect(false);

    auto* tool = ToolList::FindAs<SToolCopyPropri>(48);
    tool->CopyPenColour = tool->CopyPen = tool->CopyFill = 0;
    tool->CopyText = 1;
    Choose(48);
    const IRect s = source->GetBoundRect(false);
    Click(At({(s.left + s.right) / 2, (s.top + s.bottom) / 2}));

    EXPECT_EQ(target->m_chars.front().m_fontFile, "DejaVu Sans");
    EXPECT_NEAR(ETextLine::GetCharacterScale(target->m_chars.front()), 2.0, 0.01);
    EXPECT_DOUBLE_EQ(target->m_lineSpacing, 1.5);
    EXPECT_DOUBLE_EQ(target->m_letterSpacing, 0.2);
    EXPECT_NEAR(target->GetBoundRect(false).left, targetBefore.left, 500) << "scaled about its left side";
    // The height doubles from 1.0 to 2.0, but the face changes too and its letters may have other
    // proportions. The check therefore asks for more than one and a half times the old height.
    EXPECT_GT(target->GetBoundRect(false).bottom - target->GetBoundRect(false).top,
              (targetBefore.bottom - targetBefore.top) * 3 / 2);
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, fontBefore) << "the font for new text is unchanged";
    EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, heightBefore);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(target->m_chars.front().m_fontFile, "Liberation Sans");
}

} // namespace
