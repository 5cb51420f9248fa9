#pragma once
// The modeless "Arrondir les coins" window: the radius (in the display unit) and the angle of
// the round-corner command, applied to the active drawing's selection at each "Appliquer". One
// window at most is open; closing it deletes it.

#include "platform/ui/Dialog.h"

#include <cstdint>

class QWidget;
class SView;

class RoudCorner : public plat::ui::Dialog {
public:
    enum { IDD = 2315, IDC_ANGLE = 3155, IDC_RADIUS = 3159 };

    explicit RoudCorner(QWidget* frame);
    ~RoudCorner() override;

    // The main frame's command: opens the window over the main window (null: none) with the
    // stored values unless one is open.
    static void OpenWindow(QWidget* frame);
    // The open window, or null.
    static RoudCorner* Instance();
    // The frame's end of the closing: removes the window and forgets it.
    static void CloseWindow();

    bool OnInitDialog() override;
    // Stores the values and has the active view round its selection; the window stays.
    bool OnOK() override;
    // Closes the window, which is deleted once the closing is over.
    void OnCancel() override;

    QWidget* parentFrame;
    double radiusScale = 10000.0;
    int32_t angle = 0;
    float radius = 0.0f; // in the display unit

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    bool writing_ = false;
};
