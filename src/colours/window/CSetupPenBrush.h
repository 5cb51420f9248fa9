#pragma once
// The pen and brush window "Pinceau et Plume": pen style, width, line cap, join and miter
// limit on the tab "Plume", brush type and hatch on the tab "Pinceau". Every choice goes into
// the current settings that new shapes copy and, with a document open, onto the selection.

#include "platform/ui/ToolWindow.h"

#include <cstdint>
#include <memory>

class SView;

namespace plat::ui {
class ListBox;
class TabControl;
class Timer;
} // namespace plat::ui

class CSetupPenBrush : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2261,
        IDC_STYLE_LIST = 4674,
        IDC_TABS = 3878,
        IDC_CAP_ROUND = 3874,
        IDC_CAP_SQUARE = 3875,
        IDC_CAP_FLAT = 4114,
        IDC_WIDTH = 3973,
        IDC_NORMAL = 3974,
        IDC_JOIN_ROUND = 3879,
        IDC_JOIN_BEVEL = 3880,
        IDC_JOIN_MITER = 3881,
        IDC_MITER = 3883,
        IDC_SOLID = 4123,
        IDC_HATCHED = 3886,
        IDC_HATCH_BDIAGONAL = 4124,
        IDC_HATCH_DIAGCROSS = 4126,
        IDC_HATCH_VERTICAL = 3892,
        IDC_HATCH_CROSS = 4125,
        IDC_HATCH_FDIAGONAL = 4127,
        IDC_APPLY = 4151,
        // Where the picture of the current pen style is drawn, beside the style list.
        IDC_STYLE_PICTURE = 4675,
    };
    static constexpr int MiterTimerId = 1;
    static constexpr int MiterDelayMs = 1000;
    // The pen width of "Normale", in document units.
    static constexpr int32_t NormalPenWidth = 30;

    CSetupPenBrush();
    ~CSetupPenBrush() override;

    // Makes the window; false when it is up already or cannot be made.
    bool CreatePanel(QWidget* owner = nullptr);
    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // The pen style of a list item and back (item 0 for any style outside 1 to 8).
    static uint32_t StyleOfItem(int item);
    static int ItemOfStyle(uint32_t style);
    // The number of the picture of a pen style; 0 for the kiss-cut styles and any other,
    // which have none.
    static int StylePictureOf(uint32_t style);
    // A left click on the style picture: the current pen style goes onto the selection.
    void OnStylePictureClick();

    void SelectTab(int tab);
    void OnStyleChange(int item);
    void OnCapChoice(int control);
    void OnJoinChoice(int control);
    void OnMiterChange();
    void OnMiterTimer();
    void OnNormal();
    void OnApply();
    void OnSolid();
    void OnHatched();
    void OnHatchChoice(int control);
    // The width field after the display unit changed.
    void RefreshWidth();

    double GetWidth() const { return m_width; }
    bool IsMiterTimerRunning() const;

protected:
    void BuildControls() override;
    // The pictures of the cap, join and hatch choices, in place of their words.
    void AttachChoicePictures();
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ShowPages();
    void EnableHatches(bool enabled);
    void FocusView();
    // Applies the pen style to the selection of the active view.
    void ApplyPenStyle(SView& view);
    void SetBrushStyle(uint32_t style);
    // The brush style, and with `withHatch` the hatch, on the selection in one undo step.
    void ApplyBrushToSelection(SView& view, bool withHatch);

    int m_capIndex = 0;
    int m_joinIndex = 0;
    int m_brushIndex = 0;
    int m_hatchIndex = 0;
    double m_width = 0.0;
    float m_miterLimit = 10.0f;
    bool m_settingUp = false;
    QWidget* m_penPage = nullptr;
    QWidget* m_brushPage = nullptr;
    std::unique_ptr<plat::ui::Timer> m_miterTimer;
};

// The open pen and brush window, or null.
extern CSetupPenBrush* PenBrushWindow;
