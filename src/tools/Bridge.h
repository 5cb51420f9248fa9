#pragma once
// The small window that shows and edits the width of stencil bridges while they are drawn: every
// change of its field is stored at once in the profile, where the bridge tool reads it; closing
// the window only hides it.

#include "platform/ui/Dialog.h"
#include "view/ViewLink.h"

#include <memory>

class SView;

class Bridge : public plat::ui::Dialog {
public:
    enum { IDD = 61448, IDC_GROUP = 61449, IDC_WIDTH = 4867, IDC_WARNING = 61450 };

    explicit Bridge(SView* parentView);
    // Makes the window; false without an application.
    bool CreatePanel();
    // The close box hides the window and keeps it.
    void OnCancel() override;

    // The stencil-bridge command's share: the stored width in the display unit, in the one panel
    // (made on first use), shown.
    static Bridge& ShowFor(SView* view);

    // The width in the display unit.
    double width = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnWidthChanged();
    ViewLink view_;
};

// The one panel, null until the first stencil-bridge command; the main frame destroys it.
extern std::unique_ptr<Bridge> BridgePanel;
// Hides the panel when there is one (the bridge tool is left).
void HideBridgePanel();
// The stored bridge width in document units.
int32_t StoredBridgeWidth();
