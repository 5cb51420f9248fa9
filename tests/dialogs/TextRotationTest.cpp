// The text menu's rotation: which text lines turn with which tool, the values the rotation
// dialog proposes, the turn about the centre typed in the display unit in one undo level, and
// the text caret that follows the line being typed.

#include "elements/RecordCodes.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "dialogs/DRotation.h"
#include "document/SCursor.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "tools/SSelTracker.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Text in Arial whose ascent is 0.1 inch.
ETextLine* AddLine(SDoc& doc, const std::string& text, int32_t x, int32_t y)
{
    // The plain pointer is taken before the line is moved into the document, which owns it from
    // then on; it is valid only as long as the document keeps the element. The document has 10000
    // units to the inch, so the ascent of 0.1 inch is 1000 units.
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 0);
    ETextLine* raw = line.get();
    doc.AddElement(std::move(line), false);
    return raw;
}

std::vector<IPoint> Origins(const ETextLine& line)
{
    std::vector<IPoint> origins;
    // The origin is the translation part of the character's matrix. It is rounded, not cut,
    // because a turn can leave 1999.9999 where 2000 is meant, and the tests compare whole points
    // exactly.
    for (const CCaractere& character : line.m_chars)
        origins.push_back({static_cast<int32_t>(std::lround(character.m_matrix.m02)),
                           static_cast<int32_t>(std::lround(character.m_matrix.m12))});
    return origins;
}

// A quarter turn counter-clockwise about (cx, cy).
IPoint QuarterTurn(IPoint p, int32_t cx, int32_t cy)
{
    // The offset (dx, dy) becomes (-dy, dx). For example (1000, 2000) about (10000, 5000) has the
    // offset (-9000, -3000) and lands on (13000, -4000).
    return {cx - (p.y - cy), cy + (p.x - cx)};
}

// Answers the rotation dialog for the test: records what it proposed, then presses OK with
// the given values, or Cancel.
class ScriptedRotation {
public:
    // The angle is in degrees, the centre in the display unit the dialog uses, not in document
    // units.
    struct Answer {
        double angle, centreX, centreY;
    };
    explicit ScriptedRotation(std::optional<Answer> answer) : answer_(answer)
    {
        // The runner replaces the modal loop of the dialog and keeps a pointer to this object, so
        // the object must stay where it is until its destructor has put the previous runner back.
        previous_ = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<DRotation>([this](DRotation& dialog) {
                // Stored before the answer overwrites the fields, and for Cancel too.
                proposed.push_back({dialog.angle, dialog.centreX, dialog.centreY});
                if (!answer_)
                    return DRotation::IDCANCEL;
                dialog.angle = answer_->angle;
                dialog.centreX = answer_->centreX;
                dialog.centreY = answer_->centreY;
                // The caller takes the angle and centre from the dialog's fields after OK, so they
                // have to be filled in before this returns.
                return DRotation::IDOK;
            }));
    }
    ~ScriptedRotation() { plat::ui::Dialog::SetModalRunner(previous_); }

    // One entry for each time the dialog ran, so an empty list means it was never opened.
    std::vector<Answer> proposed;

private:
    std::optional<Answer> answer_;
    DRotation::ModalRunner previous_;
};

class TextRotation : public ViewDocumentTest {
protected:
    // Measure unit 1 is the inch. The member unit_ is built before this body runs, so it is in
    // place before the setting is changed.
    TextRotation() { EditGeometrySettings().MeasureUnit = 1; }

    ScopedGeometrySettings unit_;
};

TEST_F(TextRotation, TurnsTheSelectedLinesWithTheSelectionToolAndTheTypedLineWithTheTextTool)
{
    struct Case {
        int32_t tool;
        std::vector<int> turned; // indexes into the lines below
    };
    // The selection tool turns selected lines, the text tool the line being typed, and the point
    // tool nothing. The last line is both selected and typed, yet appears in no list because it is
    // deleted.
    const Case cases[] = {
        {tool::Selection, {0, 3}},
        {tool::Text, {1}},
        {tool::Point, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A fresh document for each case, so positions, angles and the undo level start from zero.
        SDoc page;
        RecordingDrawingView pageView(&page);
        std::vector<ETextLine*> lines = {
            AddLine(page, "SEL", 1000, 1000),  // selected
            AddLine(page, "TYP", 1000, 3000),  // being typed, not selected
            AddLine(page, "OFF", 1000, 5000),  // neither
            AddLine(page, "SEL2", 4000, 1000), // selected
            AddLine(page, "DEL", 4000, 3000),  // selected and typed, but deleted
        };
        lines[0]->Select(true);
        lines[1]->m_textEditFlag = 1;
        lines[3]->Select(true);
        lines[4]->Select(true);
        lines[4]->m_textEditFlag = 1;
        lines[4]->m_deleted = 1;
        // A selected shape that is not text is put among the lines, so the rotation has to pick
        // the text lines out of a mixed selection.
        page.AddElement(MakeRect(0, 0, 500, 500), false);
        page.elements.back()->Select(true);
        std::vector<std::vector<IPoint>> before;
        for (ETextLine* line : lines)
            before.push_back(Origins(*line));

        // The tool belongs to the shared host and not to the page, so it is set again for each
        // case.
        DocumentHost::Get().SetCurrentTool(c.tool);
        ScriptedRotation answer(ScriptedRotation::Answer{90.0, 0.5, 0.5});
        page.RotateSelectedText(&pageView, nullptr);

        // When no line qualifies, the dialog does not even open.
        EXPECT_EQ(answer.proposed.size(), c.turned.empty() ? 0u : 1u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool turned =
                std::find(c.turned.begin(), c.turned.end(), static_cast<int>(i)) != c.turned.end();
            EXPECT_EQ(Origins(*lines[i]) != before[i], turned) << "line " << i;
            EXPECT_EQ(lines[i]->m_rotation, turned ? 90.0 : 0.0) << "line " << i;
        }
        // Two turned lines still make a single undo level, and no turned line makes none.
        EXPECT_EQ(page.docUndoLevel, c.turned.empty() ? 0 : 1);
    }
}

TEST_F(TextRotation, ProposesTheFirstLinesAngleAndCentreInTheDisplayUnit)
{
    struct Case {
        int unit;
        double factor; // display units per document unit
    };
    // Unit 1 is the inch, 10000 document units; unit 5 is the millimetre, 25.4 to the inch.
    const Case cases[] = {{1, 1.0 / 10000.0}, {5, 25.4 / 10000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EditGeometrySettings().MeasureUnit = c.unit;
        SDoc page;
        RecordingDrawingView pageView(&page);
        ETextLine* fresh = AddLine(page, "ABC", 1000, 2000);
        // A line never turned proposes the middle of its bounds.
        const IRect bounds = fresh->GetBoundRect(false);
        // Converted before adding, so that an odd sum keeps its half unit.
        const double middleX = (static_cast<double>(bounds.left) + bounds.right) / 2.0;
        const double middleY = (static_cast<double>(bounds.top) + bounds.bottom) / 2.0;
        // Selected as well and far from the first, so a centre taken from the whole selection
        // would show up as a wrong proposal.
        ETextLine* second = AddLine(page, "XY", 6000, 6000);
        fresh->Select(true);
        second->Select(true);
        {
            // Cancelling leaves the line unturned for the second half of the loop, and the block
            // restores the runner before the next script is installed.
            ScriptedRotation cancel(std::nullopt);
            page.RotateSelectedText(&pageView, nullptr);
            ASSERT_EQ(cancel.proposed.size(), 1u);
            EXPECT_DOUBLE_EQ(cancel.proposed[0].angle, 0.0);
            // The dialog shows the centre with the display's decimals.
            const double shown = 0.5 * std::pow(10.0, -CurrentSettings().displayPrecision) + 1e-9;
            // The proposal may be off by half of the last decimal shown, for instance 0.0005 with
            // three decimals.
            EXPECT_NEAR(cancel.proposed[0].centreX, middleX * c.factor, shown);
            EXPECT_NEAR(cancel.proposed[0].centreY, middleY * c.factor, shown);
        }
        // A line already turned proposes its own angle and centre, not the middle of its bounds.
        fresh->m_circleCenterX = 500.0;
        fresh->m_circleCenterY = 700.0;
        // The centre fields are filled by hand beside this call, because the proposal is read from
        // them and the angle from the line's rotation.
        fresh->RotateCharacters(30.0, 500.0, 700.0);
        ScriptedRotation cancel(std::nullopt);
        page.RotateSelectedText(&pageView, nullptr);
        ASSERT_EQ(cancel.proposed.size(), 1u);
        EXPECT_DOUBLE_EQ(cancel.proposed[0].angle, 30.0);
        // 500 and 700 units are 0.05 and 0.07 inch, or 1.27 and 1.778 mm, so almost no tolerance
        // is needed here.
        EXPECT_NEAR(cancel.proposed[0].centreX, 500 * c.factor, 1e-9);
        EXPECT_NEAR(cancel.proposed[0].centreY, 700 * c.factor, 1e-9);
    }
}

TEST_F(TextRotation, CancelChangesNothingAndOpensNoLevel)
{
    ETextLine* first = AddLine(doc, "ABC", 1000, 2000);
    ETextLine* second = AddLine(doc, "DEF", 1000, 4000);
    first->Select(true);
    second->Select(true);
    const auto firstBefore = Origins(*first);
    const auto secondBefore = Origins(*second);
    const IRect bounds = first->GetBoundRect(false);
    const std::size_t undoStates = first->m_undoList.size();
    // Clears the mark after the lines were added, so that IsModified below answers for the
    // rotation alone.
    doc.SetModified(false);

    ScriptedRotation cancel(std::nullopt);
    doc.RotateSelectedText(&view, nullptr);

    EXPECT_EQ(cancel.proposed.size(), 1u);
    EXPECT_EQ(Origins(*first), firstBefore);
    EXPECT_EQ(Origins(*second), secondBefore);
    EXPECT_EQ(first->GetBoundRect(false), bounds);
    EXPECT_EQ(first->m_rotation, 0.0);
    EXPECT_EQ(doc.docUndoLevel, 0);
    // Cancel must not leave a saved state on the line either, beyond the unchanged level of the
    // document.
    EXPECT_EQ(first->m_undoList.size(), undoStates);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.requests.empty());
}

TEST_F(TextRotation, OkTurnsEveryLineAboutTheTypedCentreInOneLevelThatUndoTakesBack)
{
    EditGeometrySettings().MeasureUnit = 5;
    ETextLine* first = AddLine(doc, "ABC", 1000, 2000);
    ETextLine* second = AddLine(doc, "DEF", 3000, 6000);
    first->Select(true);
    second->Select(true);
    const auto firstBefore = Origins(*first);
    const auto secondBefore = Origins(*second);
    const IRect firstBox = first->m_chars[0].m_box;
    // Has to be taken before the turn, since the old place can no longer be computed from the
    // lines afterwards.
    const IRect oldArea = UnionRects(first->GetBoundRect(true), second->GetBoundRect(true));
    doc.SetModified(false);

    // 25.4 mm and 12.7 mm: the centre (10000, 5000).
    ScriptedRotation answer(ScriptedRotation::Answer{90.0, 25.4, 12.7});
    doc.RotateSelectedText(&view, nullptr);

    for (auto [line, before] : {std::pair{first, firstBefore}, std::pair{second, secondBefore}}) {
        std::vector<IPoint> expected;
        for (IPoint p : before)
            expected.push_back(QuarterTurn(p, 10000, 5000));
        EXPECT_EQ(Origins(*line), expected);
        EXPECT_DOUBLE_EQ(line->m_rotation, 90.0);
        EXPECT_NEAR(line->m_circleCenterX, 10000.0, 1e-6);
        EXPECT_NEAR(line->m_circleCenterY, 5000.0, 1e-6);
        // Both lines carry the same level number, which is why one undo takes both back.
        EXPECT_EQ(line->m_undoLevel, 1);
    }
    // The boxes follow: the first character now lies on its side, as wide as it was high.
    const IRect box = first->m_chars[0].m_box;
    // The box has whole coordinates, so rounding may move each edge a little.
    EXPECT_NEAR(box.right - box.left, firstBox.bottom - firstBox.top, 2);
    // After the turn the lowest y comes from the old left edge: a left edge at 1000 gives 5000 +
    // (1000 - 10000) = -4000.
    EXPECT_NEAR(box.top, 5000 + (firstBox.left - 10000), 2);

    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels, std::vector<uint32_t>{2472});
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Rotation\tCtlr+Z");
    EXPECT_TRUE(doc.IsModified());

    // The old and the new places are repainted, and the tracker goes round the turned lines.
    const IRect newArea = UnionRects(first->GetBoundRect(true), second->GetBoundRect(true));
    const IRect client = view.DocRectToClient(UnionRects(oldArea, newArea));
    ASSERT_FALSE(view.requests.empty());
    // In the document y runs upwards, so top and bottom can change places in client coordinates;
    // the rectangle is put in order before it is compared.
    EXPECT_EQ(view.requests.back(), NormalizedRect(client.left, client.top, client.right, client.bottom));
    EXPECT_TRUE(view.PendingRepaintErases());
    ASSERT_TRUE(doc.selTracker);
    // The tracker must be fitted after the turn, or it would still surround the old places.
    EXPECT_EQ(doc.selTracker->GetDocumentRect(), doc.GetSelectionBounds(true, 0, false));

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Origins(*first), firstBefore);
    EXPECT_EQ(Origins(*second), secondBefore);
    EXPECT_EQ(first->m_rotation, 0.0);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(TextRotation, TheAngleIsTheLinesOwnSoTheSameAngleAgainLeavesItWhereItIs)
{
    ETextLine* line = AddLine(doc, "ABCD", 2000, 2000);
    line->Select(true);
    const auto start = Origins(*line);
    {
        // 0.5 inch is 5000 units, so the line turns about (5000, 5000).
        ScriptedRotation answer(ScriptedRotation::Answer{90.0, 0.5, 0.5});
        doc.RotateSelectedText(&view, nullptr);
    }
    const auto turned = Origins(*line);
    {
        // The dialog proposes 90 and the centre: OK as it is turns nothing further.
        ScriptedRotation answer(ScriptedRotation::Answer{90.0, 0.5, 0.5});
        // The turn applied is the typed angle less the line's own: 90 - 90 = 0.
        doc.RotateSelectedText(&view, nullptr);
        ASSERT_EQ(answer.proposed.size(), 1u);
        EXPECT_DOUBLE_EQ(answer.proposed[0].angle, 90.0);
        EXPECT_DOUBLE_EQ(answer.proposed[0].centreX, 0.5);
        EXPECT_DOUBLE_EQ(answer.proposed[0].centreY, 0.5);
    }
    EXPECT_EQ(Origins(*line), turned);
    {
        ScriptedRotation answer(ScriptedRotation::Answer{0.0, 0.5, 0.5});
        // Here the difference is 0 - 90, a quarter turn back about the same centre.
        doc.RotateSelectedText(&view, nullptr);
    }
    EXPECT_EQ(Origins(*line), start);
    EXPECT_EQ(line->m_rotation, 0.0);
    // Each OK opens a level, even the second one, which moved nothing.
    EXPECT_EQ(doc.docUndoLevel, 3);
}

TEST_F(TextRotation, TheCaretOfTheTypedLineMovesWithIt)
{
    DocumentHost::Get().SetCurrentTool(tool::Text);
    ETextLine* line = AddLine(doc, "AB", 2000, 1000);
    line->m_textEditFlag = 1;
    plat::gdi::RecordingDC dc;
    // The caret has to be placed and drawn before the rotation, so that there is an old one to
    // remove.
    doc.ShowTextCaret(&view, &dc, 0, 0);
    doc.DrawCursor(&view, &dc, false);
    // After the last character: at the end of text, up to the face's ascent (0.8 of the
    // height), the segment the line itself moves the caret by.
    const double end = line->m_chars.back().m_matrix.m02;
    ASSERT_TRUE(doc.textCaret);
    EXPECT_EQ(doc.textCaret->from, (IPoint{static_cast<int32_t>(end), 1000}));
    // The ascent is 1000 units, so the head stands 800 above the baseline at 1000.
    EXPECT_EQ(doc.textCaret->to, (IPoint{static_cast<int32_t>(end), 1800}));
    const IPoint oldFoot = view.DocToClient(doc.textCaret->from);
    const IPoint oldHead = view.DocToClient(doc.textCaret->to);
    // Drops the calls of the first drawing, leaving only what the rotation draws.
    dc.Clear();

    // 0.2 and 0.1 inch give (2000, 1000), the point where the line starts.
    ScriptedRotation answer(ScriptedRotation::Answer{90.0, 0.2, 0.1});
    doc.RotateSelectedText(&view, &dc);

    // A quarter turn about (2000, 1000): the caret now lies along the x axis.
    ASSERT_TRUE(doc.textCaret);
    EXPECT_EQ(doc.textCaret->from, (IPoint{2000, static_cast<int32_t>(1000 + end - 2000)}));
    // The head was 800 above the centre's height, so it ends 800 to the left of it: 2000 - 800 =
    // 1200. Foot and head share their y, which is how far along the line the caret stood.
    EXPECT_EQ(doc.textCaret->to, (IPoint{1200, static_cast<int32_t>(1000 + end - 2000)}));
    const IPoint newFoot = view.DocToClient(doc.textCaret->from);
    const IPoint newHead = view.DocToClient(doc.textCaret->to);
    // The old caret is inverted again (gone), then the new one drawn.
    const auto segment = [](IPoint a, IPoint b) {
        return "MoveTo(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")|LineTo(" +
               std::to_string(b.x) + "," + std::to_string(b.y) + ")";
    };
    std::vector<std::string> drawn;
    const auto calls = dc.CallTexts();
    // Only a MoveTo directly followed by a LineTo counts as a caret segment. Writing i + 1 on the
    // left keeps the test right for an empty list, where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].rfind("MoveTo(", 0) == 0 && calls[i + 1].rfind("LineTo(", 0) == 0)
            drawn.push_back(calls[i] + "|" + calls[i + 1]);
    // The order matters: inverting the same pixels a second time removes the old caret, so it
    // needs the client points from before the turn.
    EXPECT_EQ(drawn, (std::vector<std::string>{segment(oldFoot, oldHead), segment(newFoot, newHead)}));

    doc.HideTextCaret(&view, &dc);
    // Hiding also forgets the caret's place, so nothing is left to invert later.
    EXPECT_FALSE(doc.textCaret);
}

} // namespace
