#pragma once
// The guide lines of a document window as two lists of positions in the display unit: lines
// placed at an x and lines placed at a y, each with its colour, and the magnetic switch. Each
// change is shown at once on the window, which keeps the lines it previews.

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Dialog.h"
#include "view/ViewLink.h"

#include <vector>

class FrameBlock;
class SView;

class CDlgBaseLine : public plat::ui::Dialog {
public:
    enum {
        IDD = 2186,
        IDC_X_ADD = 4020,
        IDC_X_REMOVE = 4019,
        IDC_X_MOVE = 4031,
        IDC_X_VALUE = 4028,
        IDC_X_LIST = 4543,
        IDC_Y_ADD = 4547,
        IDC_Y_REMOVE = 4549,
        IDC_Y_MOVE = 4030,
        IDC_Y_VALUE = 4029,
        IDC_Y_LIST = 4551,
        IDC_RESET = 3207,
        IDC_COLOUR = 4026,
        IDC_MAGNETIC = 3799,
    };

    struct BaseLine {
        plat::gdi::Color colour = 0;
        double position = 0.0; // display unit
    };

    // `frame`: the guide lines of the document window shown by `view`.
    CDlgBaseLine(FrameBlock* frame, SView* view, QWidget* parent = nullptr);

    // kind 1: a line at an x position, 0: at a y position.
    void AddBaseLine(int kind, double position, plat::gdi::Color colour);
    bool GetBaseLine(int kind, int index, double& position, plat::gdi::Color& colour) const;
    void ClearLists();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    std::vector<BaseLine> xLines;
    std::vector<BaseLine> yLines;
    double xValue = 0.0;
    double yValue = 0.0;
    int magnetic = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Add(bool xSide);
    void Remove(bool xSide);
    void Move(bool xSide);
    void OnSelect(bool xSide);
    void OnColour();
    void OnReset();
    // Puts the lists on the window: the old lines go off the screen, the new ones on.
    void ApplyPreview();
    void EmptyListBoxes();

    FrameBlock* frame_;
    ViewLink view_;
    int selectX_ = 0;
    int selectY_ = 0;
};

// The guide-line command of a document window: runs the dialog on the window's lines. On OK
// the window takes the dialog's lines and magnetic switch; "Annuler" puts back the lines the
// window had before the dialog.
void EditBaseLines(FrameBlock& frame, SView* view);
