#pragma once
// "Édition": the small floating palette that switches between three picture tools and sets
// their modes and their tolerance: the fill tool (its shape), the colour replacement tool and
// the take-colour tool (their modes). A radio button makes its tool current in the active
// view; a list hands its mode to its tool when it loses the focus, the tolerance field when it
// loses the focus; the spin only changes the shown tolerance. Closing the palette makes the
// selection tool current.

#include "platform/ui/ToolWindow.h"

#include <string>

class QWidget;

class CEditionBitmap : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2116,
        IDC_FILL = 3140,
        IDC_FILL_SHAPE = 3146,
        IDC_REPLACE = 3143,
        IDC_REPLACE_MODE = 3147,
        IDC_TAKE = 3142,
        IDC_TAKE_MODE = 3148,
        IDC_TOLERANCE = 3149,
        IDC_TOLERANCE_SPIN = 3145,
        IDC_QUIT = 1,
    };
    static constexpr double StartTolerance = 30.0;

    CEditionBitmap();
    ~CEditionBitmap() override;

    // The window over the main window, as the main frame's "Édition" command makes it.
    bool CreatePanel(QWidget* owner);
    bool OnInitDialog() override;
    // "< QUITTER >" and Esc: the selection tool becomes current and the palette closes.
    bool OnOK() override;
    void OnCancel() override;

    // A radio button pressed: its tool current in the active view, with its list's mode.
    void OnToolButton(int id);
    // A list lost the focus: its chosen text becomes its tool's mode.
    void OnListKillFocus(int id);
    // The tolerance field lost the focus: both tolerance tools get it with their modes.
    void OnToleranceKillFocus();
    // A step of the spin: the field shows the spin's position plus the step.
    void OnSpinStep(int position, int delta);

    double tolerance = StartTolerance;
    std::string fillShape;   // list 3146
    std::string replaceMode; // list 3147
    std::string takeMode;    // list 3148

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Close();
    void FillList(int id, std::initializer_list<int> stringIds, std::string& modeText);
    void TellFillTool() const;
    void TellReplaceTool() const;
    void TellTakeTool() const;
};

// The palette while it is open, else null.
extern CEditionBitmap* BitmapEditWindow;

// The main frame's "Édition" command: hides the Contour Cut window; when the palette is not
// open, makes it over `owner` and gives it the focus.
void OpenBitmapEditPalette(QWidget* owner);
// The main frame closes: the palette goes with it.
void DestroyBitmapEditPalette();
