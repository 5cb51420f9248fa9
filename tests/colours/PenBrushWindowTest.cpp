// The pen and brush window: the current settings it edits, and its changes of the selection,
// each of which can be undone and marks the document modified.

#include "colours/CDlgColorSetting.h"
#include "colours/CSetupPenBrush.h"

#include "colours/PenBrushSettings.h"
#include "document/DocCommandStrings.h"
#include "support/ViewDocumentFixtures.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class PenBrushWindow : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        saved_ = {CurrentSettings().CurrentBrushStyle,
                  CurrentSettings().CurrentBrushHatch,
                  CurrentLineCap,
                  CurrentLineJoin,
                  CurrentMiterLimit,
                  CurrentGeometrySettings().MeasureUnit};
        EditSettings().currentPenStyle = 0;
        EditSettings().currentPenWidth = 30;
        EditSettings().CurrentBrushStyle = 0;
        EditSettings().CurrentBrushHatch = 0;
        CurrentLineCap = 0;
        CurrentLineJoin = 0;
        CurrentMiterLimit = 10.0f;
        EditGeometrySettings().MeasureUnit = 1;
        plat::Profile::Application().DeleteSection("Settings");
        plat::Profile::Application().DeleteKey("Preference", "DefaultPenSize");
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        window.reset();
        EditSettings().CurrentBrushStyle = saved_.brushStyle;
        EditSettings().CurrentBrushHatch = saved_.hatch;
        CurrentLineCap = saved_.cap;
        CurrentLineJoin = saved_.join;
        CurrentMiterLimit = saved_.miter;
        ViewDocumentTest::TearDown();
    }
    void Open()
    {
        window = std::make_unique<CSetupPenBrush>();
        ASSERT_TRUE(window->CreatePanel());
    }
    EPath* AddSelected()
    {
        auto rect = MakeRect(1000, 1000, 2000, 2000);
        rect->m_pen = {plat::gdi::pen::Solid, 10, 10, 0};
        rect->m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
        rect->Select(true);
        return Add(std::move(rect));
    }
    plat::ui::ListBox* StyleList() { return window->Item<plat::ui::ListBox>(CSetupPenBrush::IDC_STYLE_LIST); }

    plat::ui::TimerDriver driver;
    std::unique_ptr<CSetupPenBrush> window;

private:
    struct {
        uint32_t brushStyle;
        int32_t hatch, cap, join;
        float miter;
        int unit;
    } saved_{};
    ScopedGeometrySettings geometry_;
};

TEST_F(PenBrushWindow, StyleListMapsItemsToPenStyles)
{
    const int items[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t styles[] = {0, 5, 7, 8, 1, 2, 3, 4, 6};
    for (int i : items) {
        EXPECT_EQ(CSetupPenBrush::StyleOfItem(i), styles[i]);
        EXPECT_EQ(CSetupPenBrush::ItemOfStyle(styles[i]), i);
    }
    EXPECT_EQ(CSetupPenBrush::ItemOfStyle(42), 0);
    EditSettings().currentPenStyle = 8;
    Open();
    EXPECT_EQ(StyleList()->GetCurSel(), 3);
    EXPECT_EQ(StyleList()->GetCount(), 9);
}

TEST_F(PenBrushWindow, TransparentPenTellsThePanelAndIsOneUndoStep)
{
    CDlgColorSetting panel;
    ColorPanel = &panel;
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    const int32_t level = doc.docUndoLevel;
    StyleList()->SetCurSel(1);
    EXPECT_EQ(CurrentSettings().currentPenStyle, plat::gdi::pen::Null);
    EXPECT_TRUE(panel.IsPenTransparent());
    EXPECT_TRUE(path->IsPenNull());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_PEN_APPEARANCE));
    EXPECT_TRUE(doc.IsModified());
    StyleList()->SetCurSel(4);
    EXPECT_FALSE(panel.IsPenTransparent());
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(path->IsPenNull());
    ColorPanel = nullptr;
}

TEST_F(PenBrushWindow, CapAndJoinChoicesCanBeUndone)
{
    EPath* path = AddSelected();
    auto unselected = MakeRect(3000, 3000, 4000, 4000);
    EPath* other = Add(std::move(unselected));
    SetActiveView(&view);
    Open();
    const int32_t level = doc.docUndoLevel;
    window->Item<QRadioButton>(CSetupPenBrush::IDC_CAP_FLAT)->click();
    EXPECT_EQ(CurrentLineCap, 0x200);
    EXPECT_EQ(path->GetLineCap(), 0x200);
    EXPECT_EQ(other->GetLineCap(), 0);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    window->Item<QRadioButton>(CSetupPenBrush::IDC_JOIN_BEVEL)->click();
    EXPECT_EQ(path->GetLineJoin(), 0x1000);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetLineJoin(), 0);
    EXPECT_EQ(path->GetLineCap(), 0x200);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetLineCap(), 0);
}

TEST_F(PenBrushWindow, MiterLimitAppliesOneSecondAfterTheLastKeystroke)
{
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    auto* miter = window->Item<QLineEdit>(CSetupPenBrush::IDC_MITER);
    miter->setText("4");
    driver.Advance(600);
    miter->setText("4.5");
    driver.Advance(999);
    EXPECT_FLOAT_EQ(path->GetMiterLimit(), 10.0f);
    driver.Advance(1);
    EXPECT_FLOAT_EQ(CurrentMiterLimit, 4.5f);
    EXPECT_FLOAT_EQ(path->GetMiterLimit(), 4.5f);
    EXPECT_FALSE(window->IsMiterTimerRunning());
}

TEST_F(PenBrushWindow, ApplyStoresTheWidthTruncatedAndWritesTheDefaultOnlyWithADocument)
{
    EditGeometrySettings().MeasureUnit = 5;
    Open();
    window->Item<QLineEdit>(CSetupPenBrush::IDC_WIDTH)->setText("0.5");
    window->ClickButton(CSetupPenBrush::IDC_APPLY);
    EXPECT_EQ(CurrentSettings().currentPenWidth, 196);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "DefaultPenSize", -1), -1);

    EPath* path = AddSelected();
    SetActiveView(&view);
    const int32_t level = doc.docUndoLevel;
    window->Item<QLineEdit>(CSetupPenBrush::IDC_WIDTH)->setText("1");
    window->ClickButton(CSetupPenBrush::IDC_APPLY);
    EXPECT_EQ(CurrentSettings().currentPenWidth, 393);
    EXPECT_EQ(path->m_pen.width, 393);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "DefaultPenSize", -1), 393);
    EXPECT_EQ(doc.docUndoLevel, level + 1); // width, miter, cap and join are one step
    plat::Profile::Application().DeleteKey("Preference", "DefaultPenSize");
}

TEST_F(PenBrushWindow, HatchChoiceHatchesTheSelectionInOneStep)
{
    EPath* path = AddSelected();
    SetActiveView(&view);
    Open();
    EXPECT_FALSE(window->IsItemEnabled(CSetupPenBrush::IDC_HATCH_CROSS));
    const int32_t level = doc.docUndoLevel;
    window->Item<QRadioButton>(CSetupPenBrush::IDC_HATCHED)->click();
    EXPECT_TRUE(window->IsItemEnabled(CSetupPenBrush::IDC_HATCH_CROSS));
    window->Item<QRadioButton>(CSetupPenBrush::IDC_HATCH_CROSS)->click();
    EXPECT_EQ(CurrentSettings().CurrentBrushStyle, plat::gdi::brush::Hatched);
    EXPECT_EQ(CurrentSettings().CurrentBrushHatch, 4);
    EXPECT_EQ(path->GetBrushHatch(), 4);
    EXPECT_EQ(path->m_brush.style, plat::gdi::brush::Hatched);
    EXPECT_EQ(doc.docUndoLevel, level + 2);
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->m_brush.style, plat::gdi::brush::Solid);
}

TEST_F(PenBrushWindow, ReopensWhereItWasClosed)
{
    Open();
    window->Window()->move(123, 77);
    window->OnCancel();
    EXPECT_EQ(plat::Profile::Application().GetInt("Settings", "SEE_X_PB", -1), 123);
    EXPECT_EQ(plat::Profile::Application().GetInt("Settings", "SEE_Y_PB", -1), 77);
}

} // namespace
