#pragma once
// The small "En travail" window shown while a long step runs that has no progress figure to
// give: no caption, no button, it cannot be cancelled. It is shown at once (painted before
// the step starts) and taken down when the step ends, whichever way it ends.

#include "platform/ui/Dialog.h"

class CWorkingWindow : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2136;
    static constexpr int IDC_TEXT = 3513;

    CWorkingWindow();
    ~CWorkingWindow() override;

    // Shows the window centred over `parent` (null: over the active window), on top, and
    // paints it now. Nothing more when it is already up or no window can be made.
    void ShowProgress(QWidget* parent);
    void HideProgress();
    bool IsShown() const;

protected:
    void BuildControls() override;
};
