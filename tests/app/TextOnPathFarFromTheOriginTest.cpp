// Text laid along an outline at a distance from it ("Écriture sur un chemin" from the started
// program's menu, the distance typed in the window, "Appliquer"): far from the origin, up to the
// corners of the document's coordinate range, the letters stand where they stand near it, moved
// with the outline: a square smaller than the distance, a square with a spike of no width. A
// distance whose offset, or the letters' one character height beyond it, would reach past the
// limit lays the text as at no distance and tells the user so, once.

#include "elements/CSuperPath.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "generated/CommandIds.h"

#include "platform/ui/ScriptedResponder.h"

#include "support/PathBuilders.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class TextOnPathFarFromTheOrigin : public StartedProgramFixture {
protected:
    void TearDown() override
    {
        TextOnCircleWindow.reset();
        StartedProgramFixture::TearDown();
    }

    // A text laid on the outline (its points from its lower left corner) with that corner at
    // `corner`, through the menu's command; false when the window did not open.
    bool StartTextOnPath(const PointList& outline, IPoint corner)
    {
        SDoc* doc = app.NewDocument();
        EXPECT_NE(doc, nullptr);
        SView* view = GetActiveView();
        if (!doc || !view)
            return false;
        PointList moved;
        for (const IPoint p : outline)
            moved.push_back({p.x + corner.x, p.y + corner.y});
        moved.push_back(moved.front());
        std::unique_ptr<EPath> path = Recalculated(MakePolyline(std::move(moved), true), 0);
        path->Select(true);
        doc->AddElementNoUndo(std::move(path));
        auto text = std::make_unique<ETextLine>();
        text->SetText("ABC", 0.5, corner.x + 1000, corner.y + 80000, nullptr, nullptr, "Arial", 1, {}, 0);
        text->Select(true);
        doc->AddElementNoUndo(std::move(text));
        doc->RecomputeSelectionKinds(doc->elements);
        doc->RefreshSelection(view);

        EXPECT_TRUE(app.router.Execute(cmd::WriteOnPath));
        Pump();
        if (!TextOnCircleWindow || !TextOnCircleWindow->HasWindow()) {
            ADD_FAILURE() << "the window did not open";
            return false;
        }
        return true;
    }

    // The distance typed in the window (inches) and "Appliquer": the origins of the letters laid
    // on the path, taken from the corner.
    std::vector<IPoint> ApplyDistance(const char* inches, IPoint corner)
    {
        std::vector<IPoint> origins;
        DEcritureEnCercle& window = *TextOnCircleWindow;
        window.SetDlgItemText(DEcritureEnCercle::IDC_DISTANCE, inches);
        EXPECT_DOUBLE_EQ(window.distance, std::atof(inches));
        window.ClickButton(DEcritureEnCercle::IDC_APPLY);
        Pump();
        SDoc* doc = GetActiveView() ? GetActiveView()->GetDocument() : nullptr;
        CSuperPath* composite = doc ? doc->GetSelectedPathForText() : nullptr;
        if (!composite) {
            ADD_FAILURE() << "no text on the path";
            return origins;
        }
        const ETextLine& shown = *composite->m_shownText;
        for (const CCaractere& c : shown.m_chars)
            if (shown.IsDrawableCharacter(c))
                origins.push_back({static_cast<int32_t>(std::lround(c.m_matrix.m02)) - corner.x,
                                   static_cast<int32_t>(std::lround(c.m_matrix.m12)) - corner.y});
        return origins;
    }

    // The origins of the letters laid half an inch outside the outline with its lower left
    // corner at `corner`, taken from the corner.
    std::vector<IPoint> LettersAround(const PointList& outline, IPoint corner)
    {
        if (!StartTextOnPath(outline, corner))
            return {};
        return ApplyDistance("0.5", corner);
    }

    plat::ui::ScriptedResponder messages;
};

} // namespace

TEST_F(TextOnPathFarFromTheOrigin, TheLettersStandAsNearTheOriginMovedWithThePath)
{
    struct Shape {
        const char* name;
        PointList outline;
    } shapes[] = {
        {"a square smaller than the distance", {{0, 0}, {0, 400}, {400, 400}, {400, 0}}},
        {"a square with a spike of no width",
         {{0, 0}, {0, 40000}, {20000, 40000}, {20000, 60000}, {20000, 40000}, {40000, 40000}, {40000, 0}}},
    };
    constexpr int32_t Limit = CoordinateLimit;
    struct Place {
        const char* name;
        IPoint corner;
    } places[] = {
        {"top right corner of the range", {Limit - 60000, Limit - 100000}},
        {"bottom left corner of the range", {-Limit + 20000, -Limit + 20000}},
        {"bottom right corner of the range", {Limit - 60000, -Limit + 20000}},
        {"top left corner of the range", {-Limit + 20000, Limit - 100000}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<IPoint> near = LettersAround(shape.outline, {0, 0});
        ASSERT_EQ(near.size(), 3u);
        // Round the small square the letters keep half an inch off its edges.
        if (shape.outline.size() == 4) {
            for (const IPoint p : near)
                EXPECT_GT(std::hypot(p.x - 200.0, p.y - 200.0), 200.0 + 5000.0 - 50.0) << p.x << ", " << p.y;
        }
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            const std::vector<IPoint> far = LettersAround(shape.outline, place.corner);
            ASSERT_EQ(far.size(), near.size());
            for (std::size_t i = 0; i < near.size(); ++i) {
                EXPECT_NEAR(far[i].x, near[i].x, 2) << "letter " << i;
                EXPECT_NEAR(far[i].y, near[i].y, 2) << "letter " << i;
            }
        }
    }
}

TEST_F(TextOnPathFarFromTheOrigin, PastTheLimitTheTextIsLaidOnThePathAndTheUserIsToldOnce)
{
    const char* const Beyond = "Le texte à cette distance du chemin dépasserait les limites des coordonnées du "
                               "document : il est posé sur le chemin même.";
    // A square 2 inches across whose right edge lies 6 inches from the limit.
    const PointList square = {{0, 0}, {0, 20000}, {20000, 20000}, {20000, 0}};
    const IPoint corner{CoordinateLimit - 80000, 0};
    ASSERT_TRUE(StartTextOnPath(square, corner));
    // The letters at no distance with the reading direction as the window starts ("Sens" ticked:
    // on the path itself) and turned (unticked: one character height, half an inch, outside it).
    DEcritureEnCercle& window = *TextOnCircleWindow;
    const std::vector<IPoint> onThePath = ApplyDistance("0", corner);
    window.ClickButton(DEcritureEnCercle::IDC_DIRECTION);
    Pump();
    const std::vector<IPoint> turnedOnThePath = ApplyDistance("0", corner);
    window.ClickButton(DEcritureEnCercle::IDC_DIRECTION);
    Pump();
    ASSERT_EQ(onThePath.size(), 3u);
    ASSERT_EQ(turnedOnThePath.size(), 3u);
    EXPECT_TRUE(messages.Texts().empty());
    bool turned = false;

    // Each layout from the window in turn: past the limit the letters stand as at no distance and
    // the first such layout says why, the next ones say it no more, until one within the limit.
    // With the direction turned the letters stand half an inch outside the offset: at 5.4 inches
    // both stay within the limit, at 5.9 the offset does and the letters would not.
    struct Step {
        const char* inches;
        bool onThePath;
        std::vector<std::string> told;
        bool turned = false;
    } steps[] = {
        {"6.1", true, {Beyond}},
        {"6.1", true, {}},
        {"20", true, {}},
        {"0.5", false, {}},
        {"5.9", false, {}},
        {"20", true, {Beyond}},
        {"0.5", false, {}, true},
        {"5.4", false, {}, true},
        {"5.9", true, {Beyond}, true},
        {"5.9", true, {}, true},
        {"6.1", true, {}, true},
        {"0.5", false, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.inches) + (step.turned ? ", direction turned" : ""));
        if (step.turned != turned) {
            window.ClickButton(DEcritureEnCercle::IDC_DIRECTION);
            Pump();
            turned = step.turned;
        }
        messages.Clear();
        const std::vector<IPoint> letters = ApplyDistance(step.inches, corner);
        EXPECT_EQ(messages.Texts(), step.told);
        const std::vector<IPoint>& atNoDistance = turned ? turnedOnThePath : onThePath;
        ASSERT_EQ(letters.size(), atNoDistance.size());
        int32_t moved = 0;
        for (std::size_t i = 0; i < letters.size(); ++i)
            moved = std::max(moved, std::max(std::abs(letters[i].x - atNoDistance[i].x),
                                             std::abs(letters[i].y - atNoDistance[i].y)));
        if (step.onThePath)
            EXPECT_LE(moved, 2);
        else
            EXPECT_GT(moved, 4000);
    }
}
