// Text laid along an outline at a distance from it ("Écriture sur un chemin" from the started
// program's menu, the distance typed in the window, "Appliquer"): far from the origin, up to the
// corners of the document's coordinate range, the letters stand where they stand near it, moved
// with the outline: a square smaller than the distance, a square with a spike of no width.

#include "elements/CSuperPath.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "generated/CommandIds.h"

#include "support/PathBuilders.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class TextOnPathFarFromTheOrigin : public StartedProgramFixture {
protected:
    void TearDown() override
    {
        TextOnCircleWindow.reset();
        StartedProgramFixture::TearDown();
    }

    // The origins of the letters laid half an inch outside the outline (its points from its
    // lower left corner) with that corner at `corner`, taken from the corner.
    std::vector<IPoint> LettersAround(const PointList& outline, IPoint corner)
    {
        std::vector<IPoint> origins;
        SDoc* doc = app.NewDocument();
        EXPECT_NE(doc, nullptr);
        SView* view = GetActiveView();
        if (!doc || !view)
            return origins;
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
            return origins;
        }
        DEcritureEnCercle& window = *TextOnCircleWindow;
        window.SetDlgItemText(DEcritureEnCercle::IDC_DISTANCE, "0.5");
        EXPECT_DOUBLE_EQ(window.distance, 0.5);
        window.ClickButton(DEcritureEnCercle::IDC_APPLY);
        Pump();
        CSuperPath* composite = doc->GetSelectedPathForText();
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
