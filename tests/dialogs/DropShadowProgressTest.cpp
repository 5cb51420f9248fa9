// A drop shadow built under the progress window: "Annuler" pressed at the first step leaves the
// shadow as it came.

#include "pathops/PathOpsSupport.h"

#include "dialogs/CProgressDlg.h"
#include "support/ViewDocumentFixtures.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::Shadowed;
using pathopstest::Square;

namespace {

using List = SDoc::ShadowList;

class DropShadow : public ViewDocumentTest {};

TEST_F(DropShadow, CancellingAtTheFirstStepLeavesTheShadowAsItCame)
{
    Shadowed shape({0, 0, 10000, 10000}, nullptr, 2500, -2500);
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible())
                if (auto* button = widget->findChild<QPushButton*>("2")) {
                    button->click();
                    pressed = true;
                }
    });
    EXPECT_EQ(doc.BuildDropShadow(&view, shape.solids, shape.holes, shape.shadowSolids, shape.shadowHoles),
              0);
    ASSERT_TRUE(pressed);
    ASSERT_EQ(shape.shadowSolids.size(), 1u);
    ExpectBoundsNear(Bounds(*shape.shadowSolids[0]), {2500, -2500, 12500, 7500});
    EXPECT_NEAR(Area(*shape.shadowSolids[0]), 100e6, 1e4);
}

} // namespace
