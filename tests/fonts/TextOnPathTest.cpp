// Text laid along a path: the composite made from the selection, its layout with the settings
// of the text-on-path window, and the window itself.

#include "TextFixtures.h"
#include "support/PathBuilders.h"

#include "elements/CSuperPath.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "geometry/Units.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CurrentTool.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t PathLength = 100000;

class TextOnPath : public TextPage {
protected:
    void SetUp() override
    {
        TextPage::SetUp();
        TextOnCircleWindow.reset();
        SetActiveView(&view);
        text = AddText("ABC", 1000, 60000);
    }
    void TearDown() override
    {
        TextOnCircleWindow.reset();
        SetActiveView(nullptr);
        TextPage::TearDown();
    }
    // A straight open path from left to right along y = 0, in two runs.
    EPath* AddLine()
    {
        auto line = std::make_unique<EPath>();
        line->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
        line->m_points = {{0, 0}, {PathLength / 2, 0}, {PathLength, 0}};
        line->m_closed = 0;
        line->Recalc(0);
        EPath* raw = Add(std::move(line));
        raw->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The laid-out text's drawn characters' left and right edges and their lowest origin.
    struct Span {
        int32_t left, right;
    };
    static Span SpanOf(const ETextLine& line)
    {
        Span span{INT32_MAX, INT32_MIN};
        for (const CCaractere& c : line.m_chars)
            if (line.IsDrawableCharacter(c)) {
                span.left = std::min(span.left, c.m_box.left);
                span.right = std::max(span.right, c.m_box.right);
            }
        return span;
    }

    ETextLine* text = nullptr;
};

TEST_F(TextOnPath, TheCompositeReplacesTheSelectedTextAndPath)
{
    EPath* path = AddLine();
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(text->m_deleted);
    EXPECT_TRUE(path->m_deleted);
    EXPECT_TRUE(composite->IsSelected());
    EXPECT_EQ(composite->m_straightText->GetPlainText(), "ABC");
    EXPECT_EQ(composite->m_path->m_points, path->m_points);
    // Selected once made, it is the one the next call finds.
    EXPECT_EQ(doc.BuildTextOnPath(), composite);
}

TEST_F(TextOnPath, ACircleBecomesTwoArcsFromItsTopCounterClockwise)
{
    ECircle* circle = Add(std::make_unique<ECircle>(10000, 10000, 30000, 30000));
    circle->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(circle->m_deleted);
    const EPath& path = *composite->m_path;
    EXPECT_EQ(path.m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc, PathArc}));
    EXPECT_EQ(
        path.m_points,
        (PointList{
            {20000, 30000}, {20000, 20000}, {0, 0}, {20000, 10000}, {20000, 20000}, {0, 0}, {20000, 30000}}));
    EXPECT_EQ(path.m_closed, 1);
}

TEST_F(TextOnPath, NothingIsMadeWithoutBothATextAndAPath)
{
    EXPECT_EQ(doc.BuildTextOnPath(), nullptr);
    EXPECT_FALSE(text->m_deleted);
}

TEST_F(TextOnPath, ThePlacementAnchorsTheTextOnAnOpenPath)
{
    struct Case {
        int32_t placement;
        enum { Middle, Start, End } anchor;
    };
    const Case cases[] = {{0, Case::Middle}, {1, Case::Start}, {2, Case::End}, {3, Case::Start}};
    AddLine();
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        TextOnCircleWindow->SetPlacement(c.placement, 1);
        doc.FitTextToPath(&view, nullptr, 1, 1, composite);
        const Span span = SpanOf(*composite->m_shownText);
        // Glyphs keep a little side bearing inside their advance.
        switch (c.anchor) {
        case Case::Middle:
            EXPECT_NEAR((span.left + span.right) / 2, PathLength / 2, 400);
            break;
        case Case::Start:
            EXPECT_NEAR(span.left, 0, 400);
            break;
        case Case::End:
            EXPECT_NEAR(span.right, PathLength, 400);
            break;
        }
        EXPECT_EQ(composite->m_shownText->m_flagB, c.placement);
        EXPECT_EQ(composite->m_straightText->m_flagB, c.placement);
    }
}

TEST_F(TextOnPath, TheDistanceKeepsTheTextOffThePath)
{
    auto square = MakeRect(0, 0, 40000, 40000);
    EPath* raw = Add(std::move(square));
    raw->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    for (double distance : {0.0, 0.5}) {
        SCOPED_TRACE(distance);
        TextOnCircleWindow->distance = distance;
        doc.FitTextToPath(&view, nullptr, 1, 1, composite);
        const CCaractere& first = composite->m_shownText->m_chars.front();
        EXPECT_NEAR(first.m_matrix.m12, 40000 + distance * 10000, 50);
        EXPECT_DOUBLE_EQ(composite->m_shownText->m_valueB, distance * 10000);
    }
}

TEST_F(TextOnPath, OnACircleTheTextSitsInsideOrOutsideAsAsked)
{
    struct Case {
        const char* name;
        int32_t inside, direction;
        double distance; // inches
        double radius;   // of the line the letters stand on
    };
    const Case cases[] = {
        {"on the circle", 0, 1, 0.0, 10000.0},
        {"distance outward", 0, 1, 0.3, 13000.0},
        {"distance inward", 0, 1, -0.3, 7000.0},
        {"inside, one letter height in", 1, 1, 0.0, 5000.0},
    };
    ECircle* circle = Add(std::make_unique<ECircle>(10000, 10000, 30000, 30000));
    circle->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextOnCircleWindow->inside = c.inside;
        TextOnCircleWindow->direction = c.direction;
        TextOnCircleWindow->distance = c.distance;
        doc.FitTextToPath(&view, nullptr, 1, 1, composite);
        const ETextLine& shown = *composite->m_shownText;
        ASSERT_FALSE(shown.m_chars.empty());
        for (const CCaractere& ch : shown.m_chars) {
            if (!shown.IsDrawableCharacter(ch))
                continue;
            // A letter's origin lies on the tangent, half its width from the touching point.
            const double r = std::hypot(ch.m_matrix.m02 - 20000.0, ch.m_matrix.m12 - 20000.0);
            EXPECT_GT(r, c.radius - 100.0);
            EXPECT_LT(r, c.radius + 800.0);
        }
    }

    // Inside a square the letters keep off its edges by about a letter height.
    AddText("ABC", 1000, 60000);
    Add(MakeRect(10000, 10000, 30000, 30000))->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* square = doc.BuildTextOnPath();
    ASSERT_NE(square, nullptr);
    TextOnCircleWindow->inside = 1;
    TextOnCircleWindow->direction = 1;
    TextOnCircleWindow->distance = 0.0;
    doc.FitTextToPath(&view, nullptr, 1, 1, square);
    ASSERT_FALSE(square->m_shownText->m_chars.empty());
    for (const CCaractere& ch : square->m_shownText->m_chars) {
        const double x = ch.m_matrix.m02, y = ch.m_matrix.m12;
        EXPECT_GT(std::min({x - 10000.0, 30000.0 - x, y - 10000.0, 30000.0 - y}), 2500.0) << x << ", " << y;
    }
}

TEST_F(TextOnPath, AShiftBeforeTheStartOfAClosedPathGoesRoundFromItsEnd)
{
    EPath* square = Add(MakeRect(0, 0, 40000, 40000));
    square->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->shift = -12.0; // nearly the whole way round, backwards
    doc.FitTextToPath(&view, nullptr, 1, 1, nullptr);
    CSuperPath* composite = doc.GetSelectedPathForText();
    ASSERT_NE(composite, nullptr);
    const ETextLine& shown = *composite->m_shownText;
    EXPECT_EQ(shown.m_chars.size(), composite->m_straightText->m_chars.size()) << "nothing is left out";
    // Every letter still stands on the square's outline.
    for (const CCaractere& c : shown.m_chars) {
        const double x = c.m_matrix.m02, y = c.m_matrix.m12;
        const double off = std::min({std::fabs(x), std::fabs(x - 40000), std::fabs(y), std::fabs(y - 40000)});
        EXPECT_LT(off, 3000.0) << x << ", " << y;
    }
}

TEST_F(TextOnPath, ApplyingLaysOutInOneUndoLevelAndSelectingAgainShowsTheSettings)
{
    AddLine();
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->SetPlacement(2, 1);
    TextOnCircleWindow->shift = 0.25;
    TextOnCircleWindow->distance = 0.5;
    view.OnApplyTextOnPath();
    CSuperPath* composite = doc.GetSelectedPathForText();
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->m_shownText->m_optionO, 1);
    EXPECT_EQ(doc.docUndoLevel, 1);
    // Half an inch off the path, on its outer side.
    EXPECT_NEAR(std::abs(composite->m_shownText->m_chars.front().m_matrix.m12), 5000, 50);

    TextOnCircleWindow->ResetControls();
    ASSERT_TRUE(view.Handle(33210));
    EXPECT_EQ(TextOnCircleWindow->placement, 2);
    EXPECT_DOUBLE_EQ(TextOnCircleWindow->shift, 0.25);
    EXPECT_DOUBLE_EQ(TextOnCircleWindow->distance, 0.5);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live<CSuperPath>().size(), 0u);
    EXPECT_EQ(Live<ETextLine>().size(), 1u);
    EXPECT_EQ(Live<EPath>().size(), 1u);
}

TEST_F(TextOnPath, ApplyingWithNothingUsableSaysSo)
{
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    plat::ui::ScriptedResponder responder;
    view.OnApplyTextOnPath();
    EXPECT_EQ(responder.Texts(),
              (std::vector<std::string>{"To do this operation you must select one path and one text?"}));
}

TEST_F(TextOnPath, TheWindowsButtonsLayTheTextOutAgainOrTakeItOff)
{
    AddLine();
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->Show(true);
    DEcritureEnCercle& window = *TextOnCircleWindow;
    ASSERT_TRUE(window.HasWindow());
    EXPECT_TRUE(window.IsDlgButtonChecked(DEcritureEnCercle::IDC_TOP));
    EXPECT_TRUE(window.IsDlgButtonChecked(DEcritureEnCercle::IDC_DIRECTION));

    window.ClickButton(DEcritureEnCercle::IDC_APPLY);
    CSuperPath* composite = doc.GetSelectedPathForText();
    ASSERT_NE(composite, nullptr);

    window.ClickButton(DEcritureEnCercle::IDC_RIGHT);
    EXPECT_EQ(composite->m_shownText->m_flagB, 3);
    window.ClickButton(DEcritureEnCercle::IDC_INSIDE);
    EXPECT_EQ(composite->m_shownText->m_optionN, 1);
    window.PressSpinArrow(DEcritureEnCercle::IDC_SHIFT_SPIN, true);
    EXPECT_GT(window.shift, 0.0);
    EXPECT_DOUBLE_EQ(composite->m_shownText->m_valueA, window.shift * 10000);
    EXPECT_EQ(window.GetDlgItemText(DEcritureEnCercle::IDC_SHIFT),
              FormatNumber(window.shift, 3).substr(0, 5));

    CurrentToolId = 4;
    window.ClickButton(DEcritureEnCercle::IDC_SPLIT);
    EXPECT_TRUE(composite->m_deleted);
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    EXPECT_EQ(Live<ETextLine>().size(), 1u);
    EXPECT_EQ(Live<EPath>().size(), 1u);
}

TEST_F(TextOnPath, ClosingTheWindowEndsItAndDeselectsEverything)
{
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->Show(true);
    ASSERT_TRUE(TextOnCircleWindow->HasWindow());
    CurrentToolId = 4;
    // Enter outside the two number fields closes the window like Cancel.
    TextOnCircleWindow->OnOK();
    Settle();
    EXPECT_EQ(TextOnCircleWindow, nullptr);
    EXPECT_FALSE(text->IsSelected());
    EXPECT_EQ(CurrentToolId, SelectionToolId);
}

} // namespace
