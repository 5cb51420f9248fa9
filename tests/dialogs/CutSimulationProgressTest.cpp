// The cut simulation's progress window: it is closed when the simulation ends, and "Annuler"
// pressed on the first element stops the simulation there (the simulation itself:
// tests/document/CutListTest).

#include "document/DocumentFixtures.h"

#include "dialogs/CProgressDlg.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text line 1000 units high (its ascent) from (x, y) in Arial, every character with the pen
// and brush given.
std::unique_ptr<ETextLine> MakeText(const std::string& text, int32_t x, int32_t y, plat::gdi::PenRecord pen,
                                    plat::gdi::BrushRecord brush = {plat::gdi::brush::Solid, 0x00FF00, 0})
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 0);
    line->m_pen = pen;
    line->m_brush = brush;
    for (CCaractere& c : line->m_chars) {
        c.m_penStyle = static_cast<int32_t>(pen.style);
        c.m_penWidth = pen.width;
        c.m_penColor = pen.color;
        c.m_brushStyle = static_cast<int32_t>(brush.style);
        c.m_brushColor = brush.color;
        c.m_hatch = brush.hatch;
    }
    return line;
}

// The centres of the dots a cut simulation drew, in client pixels.
std::vector<IPoint> DotCentres(const plat::gdi::RecordingDC& dc)
{
    std::vector<IPoint> centres;
    for (const auto& call : dc.CallsNamed("Ellipse")) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (std::sscanf(call.arguments.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) == 4)
            centres.push_back({(left + right) / 2, (top + bottom) / 2});
    }
    return centres;
}

bool AnyDotIn(const std::vector<IPoint>& dots, const IRect& client)
{
    const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
    for (const IPoint& dot : dots)
        if (dot.x >= r.left && dot.x <= r.right && dot.y >= r.top && dot.y <= r.bottom)
            return true;
    return false;
}

bool ProgressDialogOpen()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CProgressDlg::IDD))
            return true;
    return false;
}

class CutLists : public DocumentTest {
protected:
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t pen = 0,
                   uint32_t penStyle = plat::gdi::pen::Solid, uint32_t brush = 0xFFFFFF,
                   uint32_t brushStyle = plat::gdi::brush::Null)
    {
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_pen = {penStyle, 30, 30, pen};
        rect->m_brush = {brushStyle, brush, 0};
        return Add(std::move(rect));
    }
    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(CutLists, SimulationAnimatesSelectedShapesAndClosesItsDialog)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000);
    EPath* unselected = AddRect(3000, 1000, 4000, 2000);
    ETextLine* text = Add(MakeText("A", 5000, 1000, {plat::gdi::pen::Solid, 1, 1, 0}));
    auto ellipse = std::make_unique<KindProbe>(KindProbe::Ellipse, IRect{7000, 1000, 8000, 2000});
    KindProbe* oval = Add(std::move(ellipse));
    selected->m_selected = 1;
    text->m_selected = 1;
    oval->m_selected = 1;

    plat::gdi::RecordingDC dc;
    doc.SimulateCutting(&view, &dc);
    const std::vector<IPoint> dots = DotCentres(dc);
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(selected->GetBoundRect(false))));
    EXPECT_FALSE(AnyDotIn(dots, view.DocRectToClient(unselected->GetBoundRect(false))));
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient({5000, 1000, 5600, 2000})));
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(oval->GetBoundRect(false))));
    EXPECT_FALSE(ProgressDialogOpen());
}

TEST_F(CutLists, SimulationCancelledOnTheFirstElementLeavesNoDialogOpen)
{
    EPath* first = AddRect(1000, 1000, 2000, 2000);
    EPath* second = AddRect(3000, 1000, 4000, 2000);
    first->m_selected = 1;
    second->m_selected = 1;

    // The user presses "Annuler" as soon as the dialog answers events.
    bool pressed = false;
    QTimer::singleShot(0, [&pressed] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QString::number(CProgressDlg::IDD))
                if (auto* button = widget->findChild<QPushButton*>("2")) {
                    button->click();
                    pressed = true;
                }
    });
    plat::gdi::RecordingDC dc;
    doc.SimulateCutting(&view, &dc);
    ASSERT_TRUE(pressed);
    const std::vector<IPoint> dots = DotCentres(dc);
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(first->GetBoundRect(false))));
    EXPECT_FALSE(AnyDotIn(dots, view.DocRectToClient(second->GetBoundRect(false))));
    EXPECT_FALSE(ProgressDialogOpen());
}
