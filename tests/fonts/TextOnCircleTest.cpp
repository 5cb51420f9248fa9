// Writing a text line round a selected circle in the six placements of the circle dialog.

#include "TextFixtures.h"

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "fonts/window/DDEcritureEnCercle.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "platform/ui/ScriptedResponder.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int32_t CentreX = 50000;
constexpr int32_t CentreY = 50000;
constexpr double Radius = 20000.0; // a circle 4 inches wide
constexpr double TextHeight = 5000.0;

// Answers the circle dialog: records the radius it proposed, then presses a placement button
// and OK, or Cancel when no button is given.
class ScriptedCircleDialog {
public:
    explicit ScriptedCircleDialog(std::optional<int> button) : button_(button)
    {
        previous_ = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<DDEcritureEnCercle>([this](DDEcritureEnCercle& dialog) {
                proposed.push_back(dialog.radius);
                if (!button_)
                    return DDEcritureEnCercle::IDCANCEL;
                dialog.ClickButton(*button_);
                return DDEcritureEnCercle::IDOK;
            }));
    }
    ~ScriptedCircleDialog() { plat::ui::Dialog::SetModalRunner(previous_); }

    std::vector<double> proposed;

private:
    std::optional<int> button_;
    plat::ui::Dialog::ModalRunner previous_;
};

class TextOnCircle : public TextPage {
protected:
    void SetUp() override
    {
        TextPage::SetUp();
        text = AddText("ABCD", 1000, 1000, TextHeight / 10000.0);
        circle = Add(
            std::make_unique<ECircle>(CentreX - 20000, CentreY - 20000, CentreX + 20000, CentreY + 20000));
        circle->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    struct Shape {
        double meanRadius; // of the characters' baseline middles
        bool above;        // the text lies above the centre
        bool outward;      // the letters point away from the centre
        bool leftToRight;  // on the page, the first letter lies left of the last
    };
    // Where the drawn characters went, seen from the circle's centre.
    Shape ShapeOfText()
    {
        Shape shape{0.0, false, false, false};
        std::vector<IPoint> middles;
        double sumY = 0.0, outward = 0.0;
        for (const CCaractere& c : text->m_chars) {
            if (!text->IsDrawableCharacter(c))
                continue;
            const IPoint foot = ETextLine::CharacterToDocumentPoint(c, 0.0, 0.0);
            const IPoint head = ETextLine::CharacterToDocumentPoint(c, 0.0, ETextLine::GlyphUnits);
            middles.push_back(foot);
            sumY += foot.y - CentreY;
            outward +=
                (head.x - foot.x) * double(foot.x - CentreX) + (head.y - foot.y) * double(foot.y - CentreY);
            shape.meanRadius += std::hypot(foot.x - CentreX, foot.y - CentreY);
        }
        shape.meanRadius /= static_cast<double>(middles.size());
        shape.above = sumY > 0.0;
        shape.outward = outward > 0.0;
        shape.leftToRight = middles.front().x < middles.back().x;
        return shape;
    }

    ETextLine* text = nullptr;
    ECircle* circle = nullptr;
};

TEST_F(TextOnCircle, EachPlacementPutsTheTextOnItsSideOfTheCircleAtItsRadius)
{
    struct Case {
        int button;
        double radius; // of the characters' feet
        bool above, outward, leftToRight;
    };
    const Case cases[] = {
        {DDEcritureEnCercle::IDC_ABOVE_OUTSIDE, Radius, true, true, true},
        {DDEcritureEnCercle::IDC_TOP_INSIDE, Radius - TextHeight, true, true, true},
        {DDEcritureEnCercle::IDC_BELOW_OUTSIDE, Radius + TextHeight, false, false, true},
        {DDEcritureEnCercle::IDC_BELOW_UPSIDE_DOWN, Radius, false, true, false},
        {DDEcritureEnCercle::IDC_BOTTOM_INSIDE_UPSIDE_DOWN, Radius - TextHeight, false, true, false},
        {DDEcritureEnCercle::IDC_BOTTOM_INSIDE, Radius, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ScriptedCircleDialog answer(c.button);
        doc.FitTextToCircle(&view, nullptr, 0);
        ASSERT_EQ(answer.proposed.size(), 1u);
        EXPECT_DOUBLE_EQ(answer.proposed.front(), view.ToDisplayUnits(Radius));
        const Shape shape = ShapeOfText();
        // The feet of the letters lie a little off the circle: the middle of each baseline
        // touches it.
        EXPECT_NEAR(shape.meanRadius, c.radius, 0.06 * Radius);
        EXPECT_EQ(shape.above, c.above);
        EXPECT_EQ(shape.outward, c.outward);
        EXPECT_EQ(shape.leftToRight, c.leftToRight);
    }
}

TEST_F(TextOnCircle, EveryRunStartsFromTheStraightTextAndCancelLeavesItStraight)
{
    const std::vector<CCaractere> straight = text->m_chars;
    {
        ScriptedCircleDialog answer(DDEcritureEnCercle::IDC_ABOVE_OUTSIDE);
        doc.FitTextToCircle(&view, nullptr, 0);
    }
    ASSERT_NE(text->m_circleRadius, 0.0);
    ScriptedCircleDialog cancel(std::nullopt);
    doc.FitTextToCircle(&view, nullptr, 0);
    EXPECT_EQ(text->m_circleRadius, 0.0);
    ASSERT_EQ(text->m_chars.size(), straight.size());
    // Straightened about the first character, which stayed where the circle put it: the
    // letters stand in a row again, about as far apart as before (measured along the circle
    // through their corners, a little more than along their baselines).
    for (std::size_t i = 1; i + 1 < straight.size(); ++i) {
        const double before = straight[i].m_matrix.m02 - straight[0].m_matrix.m02;
        const double after = text->m_chars[i].m_matrix.m02 - text->m_chars[0].m_matrix.m02;
        EXPECT_NEAR(after, before, 0.02 * before) << i;
        EXPECT_NEAR(text->m_chars[i].m_matrix.m12, text->m_chars[0].m_matrix.m12, 5.0) << i;
    }
    EXPECT_EQ(doc.docUndoLevel, 2);
}

TEST_F(TextOnCircle, WithoutACircleTheSelectionDecides)
{
    struct Case {
        bool withEllipse;
        bool pathWindow;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {true, true, {}},
        {false, false, {"Vous devez sélectionner un texte et un cercle."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withEllipse);
        TextOnCircleWindow.reset();
        doc.DeselectAllElements();
        text->Select(true);
        if (c.withEllipse) {
            EEllipse* ellipse = Add(std::make_unique<EEllipse>(0, 0, 30000, 10000));
            ellipse->Select(true);
        }
        doc.RecomputeSelectionKinds(doc.elements);
        plat::ui::ScriptedResponder responder;
        ScriptedCircleDialog answer(DDEcritureEnCercle::IDC_ABOVE_OUTSIDE);

        doc.FitTextToCircle(&view, nullptr, 0);

        EXPECT_TRUE(answer.proposed.empty());
        EXPECT_EQ(TextOnCircleWindow != nullptr, c.pathWindow);
        EXPECT_EQ(responder.Texts(), c.messages);
        EXPECT_EQ(text->m_circleRadius, 0.0);
    }
    TextOnCircleWindow.reset();
}

} // namespace
