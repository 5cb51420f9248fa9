// The visual spacing tool on a stroke-font text: the letter marker previews an integer step
// per letter and sets the previewed length, the line marker spreads the lines, handles move and
// turn their characters, and every change is one undo level that marks the document modified.

#include "support/LiveElements.h"
#include "tools/ToolTestSupport.h"

#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "support/StrokeFontFolderScope.h"
#include "tools/CVisualTextSpacing.h"
#include "tools/SToolEspacement.h"
#include "tools/STransformDlg.h"
#include "tools/ToolList.h"

#include <cmath>

namespace {

// Tests letter and line spacing edits on a text, made by dragging markers and handles, by keys or
// through panels. AddText puts a selected text into the document, and Start then activates the
// tool through view command 2899 and clears the modified flag, so that a later flag comes from the
// edit itself. The tool keeps a record per character with a starting position in m_valueA and
// m_valueB and a previewed one in m_valueC and m_valueD. On an ordinary text a marker drag changes
// the records first and the release writes the text, while a text on a path is laid out again
// during the drag.
class SpacingTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // One test presses Shift without releasing it. The state is a global, so it is cleared
        // before and after each test to keep plain arrow keys from turning letters.
        ShiftHeld = 0;
    }
    void TearDown() override
    {
        ShiftHeld = 0;
        // The panel is a global that would outlive the document and view it works on, so it is
        // destroyed before the base fixture is torn down.
        VisualSpacingPanel.reset();
        ToolFixture::TearDown();
    }
    // The text in the shipped Helve face, 0.05 inch high, selected, its origin at (1000, 4000).
    ETextLine* AddText(const std::string& text, double height = 0.05)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, 0, 0, nullptr, &view, fonts.path + "/HELVE.VEX", 0, {}, 1);
        // The text is created at (0, 0) and then shifted by the difference between the wanted
        // origin and the first letter's actual one. The first letter thus lands on (1000, 4000)
        // whatever offset the layout gave it.
        line->OffsetCharacters(1000.0 - line->m_chars[0].m_matrix.m02,
                               4000.0 - line->m_chars[0].m_matrix.m12);
        line->Recalc(1);
        line->Select(true);
        ETextLine* raw = line.get();
        doc.AddElementNoUndo(std::move(line));
        doc.AddSelectionKind(raw);
        return raw;
    }
    SToolEspacement& Start()
    {
        view.Handle(2899);
        EXPECT_EQ(CurrentToolId, SToolEspacement::Id);
        doc.SetModified(false);
        return *ToolList::FindAs<SToolEspacement>(SToolEspacement::Id);
    }
    static double X(const ETextLine& line, std::size_t i) { return line.m_chars[i].m_matrix.m02; }
    static double Y(const ETextLine& line, std::size_t i) { return line.m_chars[i].m_matrix.m12; }
    // The client point of a record's handle.
    IPoint Handle(const CSpacing& r) { return view.DocToClient({int32_t(r.m_valueC), int32_t(r.m_valueD)}); }

    StrokeFontFolderScope fonts{ShippedStrokeFontFolder()};
};

TEST_F(SpacingTool, LetterMarkerStepsEveryLineByWholeUnitsAndSetsTheSpan)
{
    ETextLine* line = AddText("ABCDEFGHIJ\rABC");
    SToolEspacement& tool = Start();
    // The string has 14 characters, 10 letters, the line break and 3 letters, and the tool holds
    // one record more than that.
    ASSERT_EQ(tool.CharacterRecords().size(), 15u);
    ASSERT_EQ(tool.LineRecords().size(), 2u);
    std::vector<double> before;
    for (std::size_t i = 0; i < line->m_chars.size(); ++i)
        before.push_back(X(*line, i));
    const int32_t level = doc.docUndoLevel;

    // 10 pixels right: 100 units over the 10 letters of the widest line, 10 units a step.
    const IPoint marker = view.DocToClient(tool.LetterMarkerPosition());
    const IPoint grab{marker.x + 5, marker.y + 15};
    view.OnLButtonDown(MouseFlag::LButton, grab);
    view.OnMouseMove(MouseFlag::LButton, {grab.x + 10, grab.y});
    const std::vector<CSpacing>& records = tool.CharacterRecords();
    const struct {
        std::size_t index;
        int steps;
    } expected[] = {{0, 0}, {1, 1}, {5, 5}, {9, 9}, {11, 0}, {12, 1}, {13, 2}};
    for (const auto& e : expected)
        EXPECT_DOUBLE_EQ(records[e.index].m_valueC, records[e.index].m_valueA + 10.0 * e.steps) << e.index;
    EXPECT_DOUBLE_EQ(X(*line, 5), before[5]) << "a preview leaves the text alone";
    view.OnLButtonUp(0, {grab.x + 10, grab.y});

    for (const auto& e : expected)
        EXPECT_NEAR(X(*line, e.index), before[e.index] + 10.0 * e.steps, 1.0) << e.index;
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, view.CreateClientDC().get());
    // The text is looked up again after the undo, so the check does not depend on the old pointer.
    auto* restored = dynamic_cast<ETextLine*>(LiveElements(doc).front());
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(X(*restored, 5), before[5]);
    // A line taken out of the drawing is let go: the next press leaves it alone.
    SetCurrentTool(nullptr, nullptr, SToolEspacement::Id, false);
    restored->m_deleted = 1;
    view.OnLButtonDown(MouseFlag::LButton, grab);
    view.OnMouseMove(MouseFlag::LButton, {grab.x + 10, grab.y});
    view.OnLButtonUp(0, {grab.x + 10, grab.y});
    EXPECT_EQ(tool.TextLine(), nullptr);
    EXPECT_DOUBLE_EQ(X(*restored, 5), before[5]);
}

TEST_F(SpacingTool, LetterMarkerOnATextAlongAPathRespacesItsStraightTextAndLaysItOutAgain)
{
    AddText("ABCDE");
    auto guide = std::make_unique<EPath>();
    guide->m_kinds = {PathMoveTo, PathLineTo};
    guide->m_points = {{1000, 4000}, {7000, 4000}};
    guide->Recalc(0);
    guide->Select(true);
    doc.AddElementNoUndo(std::move(guide));
    // The guide was selected by its flag alone, so the document's selection kinds are worked out
    // again before the text and the path are combined.
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    doc.FitTextToPath(&view, nullptr, 0, 0, composite);
    // The mode is switched off first so that the later check shows the tool turning it on. When
    // the tool is left, the earlier value has to return.
    EditSettings().WireFrameMode = false;
    SToolEspacement& tool = Start();
    ASSERT_EQ(tool.Composite(), composite);
    EXPECT_EQ(tool.TextLine(), composite->m_shownText.get());
    EXPECT_TRUE(CurrentSettings().WireFrameMode);
    EXPECT_FALSE(VisualSpacingPanel);
    // The spacing is stored with the straight text, while the letter positions on the path are
    // read from the shown text. The drag changes the first and the second follows from a new
    // layout.
    const double spacing = composite->m_straightText->m_chars[0].m_scaleD;
    const double lastX = X(*composite->m_shownText, 4);
    const int32_t level = doc.docUndoLevel;

    const IPoint marker = view.DocToClient(tool.LetterMarkerPosition());
    const IPoint grab{marker.x + 5, marker.y + 15};
    const double dx = view.ClientToDocX(grab.x + 10) - view.ClientToDocX(grab.x);
    ASSERT_GT(dx, 0.0);
    view.OnLButtonDown(MouseFlag::LButton, grab);
    // Two moves are sent to catch adding up: if each step were added to the one before, the total
    // would be 5 + 10 = 15 pixels instead of 10.
    view.OnMouseMove(MouseFlag::LButton, {grab.x + 5, grab.y});
    view.OnMouseMove(MouseFlag::LButton, {grab.x + 10, grab.y});
    // Each step counts from the spacing the drag started with, twice the distance.
    EXPECT_DOUBLE_EQ(composite->m_straightText->m_chars[0].m_scaleD,
                     spacing + 2.0 * dx / ETextLine::GlyphUnits);
    EXPECT_GT(X(*composite->m_shownText, 4), lastX + 1.0) << "the text is laid along the path again";
    // The records are rebuilt from the new layout during the drag, so their starting positions
    // agree with the letters now shown.
    EXPECT_DOUBLE_EQ(tool.CharacterRecords()[4].m_valueA, X(*composite->m_shownText, 4));
    view.OnLButtonUp(0, {grab.x + 10, grab.y});
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());

    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    EXPECT_FALSE(CurrentSettings().WireFrameMode);
    doc.Undo(&view, view.CreateClientDC().get());
    CSuperPath* restored = nullptr;
    for (SElem* element : LiveElements(doc))
        if (element->IsSuperPath())
            restored = dynamic_cast<CSuperPath*>(element);
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(restored->m_straightText->m_chars[0].m_scaleD, spacing);
}

TEST_F(SpacingTool, DragShorterThanAStepPerLetterChangesNothing)
{
    // 25 letters: a drag of 2 pixels (20 units) is no whole unit per letter.
    ETextLine* line = AddText("ABCDEFGHIJKLMNOPQRSTUVWXY", 0.02);
    SToolEspacement& tool = Start();
    const double x5 = X(*line, 5);
    const int32_t level = doc.docUndoLevel;
    const IPoint marker = view.DocToClient(tool.LetterMarkerPosition());
    const IPoint grab{marker.x + 5, marker.y + 15};
    view.OnLButtonDown(MouseFlag::LButton, grab);
    // The drag goes left, so the step is -20 / 25 = -0.8 and has to be cut towards zero. Rounding
    // down or to the nearest unit would give -1 and move the letters.
    view.OnMouseMove(MouseFlag::LButton, {grab.x - 2, grab.y});
    view.OnLButtonUp(0, {grab.x - 2, grab.y});
    EXPECT_DOUBLE_EQ(X(*line, 5), x5);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SpacingTool, LineMarkerSpreadsTheLinesByShares)
{
    ETextLine* line = AddText("AB\rCD\rEF");
    SToolEspacement& tool = Start();
    // With the breaks counted, index 3 is the first letter of the second line and index 6 that of
    // the third.
    const double y2 = Y(*line, 3), y3 = Y(*line, 6);
    const IPoint marker = view.DocToClient(tool.LineMarkerPosition());
    const IPoint grab{marker.x + 2, marker.y + 15};
    view.OnLButtonDown(MouseFlag::LButton, grab);
    // 21 pixels up: 210 units, line 2 previews 105 higher and line 3 210.
    view.OnMouseMove(MouseFlag::LButton, {grab.x, grab.y - 21});
    const std::vector<CSpacing>& records = tool.CharacterRecords();
    // Three lines have two gaps, so each gap takes half of the 210 units and the first line stays
    // where it is. The previewed y is compared with the starting y of the same record.
    EXPECT_DOUBLE_EQ(records[3].m_valueD, records[3].m_valueB + 105.0);
    EXPECT_DOUBLE_EQ(records[6].m_valueD, records[6].m_valueB + 210.0);
    EXPECT_DOUBLE_EQ(records[0].m_valueD, records[0].m_valueB);
    view.OnLButtonUp(0, {grab.x, grab.y - 21});
    EXPECT_NEAR(Y(*line, 3) - y2, 105.0, 1.0);
    EXPECT_NEAR(Y(*line, 6) - y3, 210.0, 1.0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpacingTool, SingleLineTextHasItsLineHandleSelected)
{
    AddText("AB");
    SToolEspacement& tool = Start();
    ASSERT_EQ(tool.LineRecords().size(), 1u);
    EXPECT_EQ(tool.LineRecords()[0].m_intA, 1);
    EXPECT_EQ(tool.SelectedLineCount(), 1);
    // The panel shows the gap under that line: a fifth of the height with the usual 1.2 spacing.
    ASSERT_TRUE(VisualSpacingPanel);
    EXPECT_NEAR(VisualSpacingPanel->gap, 0.01, 0.001);
    EXPECT_TRUE(VisualSpacingPanel->IsItemEnabled(CVisualTextSpacing::IDC_GAP));
}

TEST_F(SpacingTool, HandlesToggleAndKeysMoveOrTurnTheSelectedLetters)
{
    ETextLine* line = AddText("ABCD");
    SToolEspacement& tool = Start();
    const auto clickHandle = [&](std::size_t i) { Click(Handle(tool.CharacterRecords()[i])); };
    clickHandle(1);
    clickHandle(2);
    // The second click on handle 1 takes it out of the selection again, which leaves letter 2 as
    // the only one the keys act on.
    clickHandle(1);
    EXPECT_EQ(tool.CharacterRecords()[1].m_intA, 0);
    EXPECT_EQ(tool.CharacterRecords()[2].m_intA, 1);
    EXPECT_FALSE(doc.IsModified()) << "selecting handles changes nothing";

    // Right by a repeat of 3 pixels: 30 units; the next key waits until the marks are drawn.
    const double x1 = X(*line, 1), x2 = X(*line, 2);
    const int32_t level = doc.docUndoLevel;
    view.OnKeyDown(ToolKey::Right, 3, 0);
    EXPECT_NEAR(X(*line, 2), x2 + 30.0, 0.5);
    EXPECT_DOUBLE_EQ(X(*line, 1), x1);
    // This key arrives before the marks are redrawn, so it neither moves the letter nor opens an
    // undo level. The call to DrawSpacingMarks further down makes the tool accept keys again.
    view.OnKeyDown(ToolKey::Right, 3, 0);
    EXPECT_NEAR(X(*line, 2), x2 + 30.0, 0.5);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());

    auto dc = view.CreateClientDC();
    tool.DrawSpacingMarks(&view, dc.get());
    view.OnKeyDown(ToolKey::Shift, 1, 0);
    view.OnKeyDown(ToolKey::Right, 1, 0);
    const Matrice& turned = line->m_chars[2].m_matrix;
    // The angle comes from the ratio of two matrix entries, so the letter's size cancels out. The
    // absolute values leave the direction of the 2 degree turn open.
    EXPECT_NEAR(std::atan2(std::fabs(turned.m01), std::fabs(turned.m00)) * 180.0 / 3.14159265358979, 2.0,
                0.01);
    EXPECT_DOUBLE_EQ(line->m_chars[1].m_matrix.m01, 0.0);
    EXPECT_EQ(doc.docUndoLevel, level + 2);
}

TEST_F(SpacingTool, DraggedHandleCarriesTheRestOfItsLine)
{
    ETextLine* line = AddText("ABC\rDEF");
    SToolEspacement& tool = Start();
    std::vector<double> before;
    for (std::size_t i = 0; i < line->m_chars.size(); ++i)
        before.push_back(X(*line, i));
    const IPoint handle = Handle(tool.CharacterRecords()[1]);
    view.OnLButtonDown(MouseFlag::LButton, handle);
    view.OnMouseMove(MouseFlag::LButton, {handle.x + 3, handle.y});
    // The second move is counted from the press, not from the first move: the shift is 5 pixels or
    // 50 units, where adding both would give 80.
    view.OnMouseMove(MouseFlag::LButton, {handle.x + 5, handle.y});
    view.OnLButtonUp(0, {handle.x + 5, handle.y});
    const struct {
        std::size_t index;
        double shift;
    } expected[] = {{0, 0.0}, {1, 50.0}, {2, 50.0}, {4, 0.0}, {5, 0.0}};
    for (const auto& e : expected)
        EXPECT_NEAR(X(*line, e.index), before[e.index] + e.shift, 0.5) << e.index;
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpacingTool, LetterMarkerOnACircleTurnsEachFollowingLetterByTheArcOfTheDrag)
{
    ETextLine* line = AddText("ABCD");
    line->PlaceOnCircle(&view, nullptr, ETextLine::CirclePlacement::TopOutside, 1500.0, 3000.0, 2000.0);
    line->Recalc(1);
    ASSERT_NE(line->m_circleRadius, 0.0);
    SToolEspacement& tool = Start();
    const double cx = line->m_circleCenterX, cy = line->m_circleCenterY;
    const IPoint marker = view.DocToClient(tool.LetterMarkerPosition());
    const IPoint grab{marker.x + 5, marker.y + 15};
    const int32_t level = doc.docUndoLevel;
    view.OnLButtonDown(MouseFlag::LButton, grab);
    view.OnMouseMove(MouseFlag::LButton, {grab.x + 10, grab.y});
    // 100 units of drag are 100 x 360 / (2 pi R) degrees per letter.
    const double step = 100.0 / std::fabs(line->m_circleRadius);
    const std::vector<CSpacing>& records = tool.CharacterRecords();
    for (std::size_t k = 1; k < 4; ++k) {
        const double from = std::atan2(records[k].m_valueB - cy, records[k].m_valueA - cx);
        const double to = std::atan2(records[k].m_valueD - cy, records[k].m_valueC - cx);
        // An angle from atan2 jumps between pi and -pi, so the difference is brought into that
        // range by remainder before it is compared. The absolute value leaves the direction of the
        // turn open.
        EXPECT_NEAR(std::fabs(std::remainder(to - from, 2.0 * 3.14159265358979)), k * step, 0.01) << k;
    }
    const double x3 = X(*line, 3);
    view.OnLButtonUp(0, {grab.x + 10, grab.y});
    EXPECT_GT(std::fabs(X(*line, 3) - x3), 10.0);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SpacingTool, PanelAppliesATypedLengthTwoSecondsAfterTheLastKeyAndASpinStepAtOnce)
{
    // The driver is created before the tool starts, so that the panel's delays run on the scripted
    // clock and the test does not wait in real time.
    plat::ui::TimerDriver clock;
    ETextLine* line = AddText("ABCD");
    Start();
    ASSERT_TRUE(VisualSpacingPanel);
    CVisualTextSpacing& panel = *VisualSpacingPanel;
    const auto width = [&] {
        const IRect r = line->GetBoundRect(false);
        // The document has 10000 units to the inch, which is the measure the panel shows.
        return (r.right - r.left) / 10000.0;
    };
    EXPECT_NEAR(panel.length, width(), 0.001);
    const int32_t level = doc.docUndoLevel;

    const double wanted = std::round((width() + 0.2) * 1000.0) / 1000.0;
    panel.SetDlgItemText(CVisualTextSpacing::IDC_LENGTH, std::to_string(wanted - 0.1));
    clock.Advance(1000);
    // The second entry comes 1000 ms after the first and restarts the delay. Without the restart
    // the first value would be applied at 2000 ms, within the following 1999 ms, and the undo
    // level would already have changed.
    panel.SetDlgItemText(CVisualTextSpacing::IDC_LENGTH, std::to_string(wanted));
    clock.Advance(1999);
    EXPECT_EQ(doc.docUndoLevel, level) << "nothing before 2 seconds after the last key";
    clock.Advance(1);
    EXPECT_NEAR(width(), wanted, 0.002);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    clock.Advance(5000);
    EXPECT_EQ(doc.docUndoLevel, level + 1) << "a typed value is applied once";

    // One spin step adds a whole inch and is applied without moving the clock.
    panel.GetSpin(CVisualTextSpacing::IDC_LENGTH_SPIN)->Step(true);
    EXPECT_NEAR(width(), wanted + 1.0, 0.002);
    EXPECT_EQ(doc.docUndoLevel, level + 2);
}

TEST_F(SpacingTool, PanelGapMovesTheFollowingLinesDownAndLeavingTheToolClosesIt)
{
    plat::ui::TimerDriver clock;
    ETextLine* line = AddText("AB\rCD\rEF");
    SToolEspacement& tool = Start();
    ASSERT_TRUE(VisualSpacingPanel);
    // The record is copied, so it stays usable even if the click makes the tool rebuild its list.
    const CSpacing first = tool.LineRecords()[0];
    const IPoint handle = Handle(first);
    Click({handle.x - 10, handle.y - 15});
    ASSERT_EQ(tool.SelectedLineCount(), 1);
    CVisualTextSpacing& panel = *VisualSpacingPanel;
    EXPECT_TRUE(panel.IsItemEnabled(CVisualTextSpacing::IDC_GAP));
    const double gap = panel.gap;
    EXPECT_NEAR(gap, tool.GetLineGap(), 0.001);
    const double y2 = Y(*line, 3), y3 = Y(*line, 6);

    panel.SetDlgItemText(CVisualTextSpacing::IDC_GAP, std::to_string(gap + 0.1));
    // The gap is applied after one second, half the delay of the length field. The value is
    // unchanged at 999 ms and in place one millisecond later.
    clock.Advance(999);
    EXPECT_DOUBLE_EQ(Y(*line, 3), y2);
    clock.Advance(1);
    EXPECT_NEAR(Y(*line, 3), y2 - 1000.0, 1.0);
    // Adding 0.1 inch moves the text by 1000 units, downwards because document y grows upwards.
    // The third line moves by the same 1000 and not by 2000, since just the gap under the first
    // line changed.
    EXPECT_NEAR(Y(*line, 6), y3 - 1000.0, 1.0);
    EXPECT_NEAR(tool.GetLineGap(), gap + 0.1, 0.001);
    EXPECT_TRUE(doc.IsModified());

    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    EXPECT_FALSE(VisualSpacingPanel);
}

TEST_F(SpacingTool, TransformPanelWidthStretchesTheSelectedLineInsteadOfScalingIt)
{
    ETextLine* line = AddText("ABCD", 0.5);
    SToolEspacement& tool = Start();
    // The width is applied to the selected line, so the test first makes sure that the single line
    // was selected when the tool started.
    ASSERT_EQ(tool.SelectedLineCount(), 1);
    const IRect before = line->GetBoundRect(false);
    const double height = std::abs(double(before.bottom) - before.top);
    const double firstX = X(*line, 0);
    const double width = double(doc.GetSelectionBounds(true, 0, false).right) -
                         doc.GetSelectionBounds(true, 0, false).left;

    STransformDlg panel;
    panel.OpenPanel(&view, KindWidth);
    // The field takes inches, so twice the selection width in units is divided by 10000.
    panel.SetDlgItemText(STransformDlg::IDC_X, std::to_string(2.0 * width / 10000.0));
    panel.ClickButton(STransformDlg::IDC_APPLY);

    const IRect after = line->GetBoundRect(false);
    // The letters keep their size and the first one its place; the spacing takes the width.
    EXPECT_NEAR(std::abs(double(after.bottom) - after.top), height, 1.0);
    EXPECT_NEAR(X(*line, 0), firstX, 1.0);
    // The requested width comes from the selection bounds and the result is measured on the text's
    // own box. The limit of 1.6 instead of 2 leaves room for the difference between the two.
    EXPECT_GT(after.right - after.left, 1.6 * (before.right - before.left));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
