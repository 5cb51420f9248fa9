#pragma once
// "Cutting Tips": advice for the ZELKORA family of cutters (blade pressure, speed by letter
// size, blade offset by knife angle). The cutting panel shows it by itself the first times it
// opens for such a cutter; the check box ends that.

#include "platform/ui/Dialog.h"

class ZelkoraTips : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3360;
    static constexpr int IDC_SHOW_TIPS = 4831;
    // "ZelkoraTips" of "PREFERENCE" at this count stops the automatic showing.
    static constexpr int LastAutomaticShowing = 3;

    explicit ZelkoraTips(QWidget* parent = nullptr);

    // The cutting panel opening for a ZELKORA cutter: the tips, unless they were shown
    // automatically three times or the user asked for no more; the count goes up by one.
    static void ShowOnPanelOpening(QWidget* parent);

    int tipsFlag = 1; // exchanged with the check box

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;
};
