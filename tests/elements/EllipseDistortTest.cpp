// Ellipses and circles under the envelope distortion: their path copy follows the envelope while
// the shape itself is left alone until the distortion ends.

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/DistortionEnvelope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct EllipseCase {
    const char* name;
    std::function<std::unique_ptr<EEllipseShape>()> make;
};

const EllipseCase Shapes[] = {
    {"ellipse", [] { return std::make_unique<EEllipse>(0, 0, 3000, 1500); }},
    {"circle", [] { return std::make_unique<ECircle>(0, 0, 2000, 2000); }},
};

EPath& PathAt(const SElem::ElemList& list, std::size_t index)
{
    return dynamic_cast<EPath&>(*list.at(index));
}

// A regular one-patch envelope over the page with every control point moved by the shift: the
// patch then moves every point by the same shift.
void MoveEnvelope(DistortionEnvelope& envelope, int32_t dx, int32_t dy)
{
    envelope.SetRegularGrid({-100000, -100000, 100000, 100000});
    for (auto& row : envelope.m_boxes[0].points)
        for (IPoint& p : row)
            p = {p.x + dx, p.y + dy};
}

TEST(EllipseDistort, PathCopyFollowsTheEnvelopeFromItsReference)
{
    for (const EllipseCase& shape : Shapes) {
        for (int32_t curveLines : {0, 1}) {
            SCOPED_TRACE(std::string(shape.name) + (curveLines ? " curves" : " lines"));
            auto element = shape.make();
            element->DistortSaveState(curveLines, 0, nullptr);
            const IPoint start = element->m_start;
            const IPoint end = element->m_end;
            const PointList reference = PathAt(element->m_distortReference, 0).m_points;
            ASSERT_GT(reference.size(), 4u);

            DistortionEnvelope envelope;
            MoveEnvelope(envelope, 700, -300);
            // Twice: each map starts from the reference, not from the last result.
            element->DistortApply(&envelope, 0);
            element->DistortApply(&envelope, 0);

            const EPath& working = PathAt(element->m_distorted, 0);
            ASSERT_EQ(working.m_points.size(), reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i)
                EXPECT_EQ(working.m_points[i], (IPoint{reference[i].x + 700, reference[i].y - 300})) << i;
            EXPECT_EQ(PathAt(element->m_distortReference, 0).m_points, reference);
            // The shape's own outline waits for the end of the distortion.
            EXPECT_EQ(element->m_start, start);
            EXPECT_EQ(element->m_end, end);
        }
    }
}

TEST(EllipseDistort, CancelAfterApplyGivesBackTheShape)
{
    for (const EllipseCase& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        auto element = shape.make();
        const IRect bounds = element->GetBoundRect(false);
        element->DistortSaveState(1, 0, nullptr);
        DistortionEnvelope envelope;
        MoveEnvelope(envelope, 50, 50);
        element->DistortApply(&envelope, 0);
        element->DistortEnd();
        EXPECT_EQ(element->GetBoundRect(false), bounds);
        EXPECT_TRUE(element->m_distorted.empty());
        EXPECT_TRUE(element->m_distortReference.empty());
        EXPECT_TRUE(element->m_distortStart.empty());
    }
}

} // namespace
