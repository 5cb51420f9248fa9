#pragma once
// The progress window of file transfers: two text lines, two progress bars and a Stop
// button. It lives on the thread that transfers, which calls its operations between steps;
// those operations handle the waiting events first, so that the window keeps painting and
// Stop can be pressed. Stop asks for confirmation and only raises a flag the transfer reads.

#include "platform/ui/Dialog.h"

#include <string>

class QProgressBar;

class CDlgMessage : public plat::ui::Dialog {
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_LINE1 = 4221;
    static constexpr int IDC_LINE2 = 1033;
    static constexpr int IDC_UPPER_BAR = 1041;
    static constexpr int IDC_LOWER_BAR = 1040;
    static constexpr int IDC_STOP = 4729;

    CDlgMessage();

    // Makes and shows the window over its owner; records its size and the lower bar's place.
    bool Create(QWidget* owner);

    void SetCaption(const std::string& text);
    // The full window, or the window without the lower bar; both bars back to 0 and the upper
    // one ranging over 0..range.
    void ShowDetails(bool full, int range);
    // The lower bar's range 0..range; then the text lines are read back.
    void SetRange(int range);
    void SetStep(int step);
    void StepIt();
    void SetPos(int position);
    // Whether Stop was confirmed since the last call.
    bool TakeStopRequest();

    void OnStop();
    // Esc and the close box ask as Stop does; the window stays.
    void OnCancel() override;
    bool OnOK() override { return false; }

    std::string line1 = "Connections  au serveur";
    std::string line2;
    bool stopRequested = false;

    plat::Rect windowRect;   // the window at creation, in screen coordinates
    plat::Rect lowerBarRect; // the lower bar at creation, in client coordinates

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    QProgressBar* Bar(int id) const;
    int step_ = 10;
};
