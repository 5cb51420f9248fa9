#pragma once
// The wait dialog: a small window with one button, up while the program waits for the last
// write of a cut transfer to reach the port. It lives on the stack of the function that waits
// and is shown once. The button only raises the cancel flag; the waiter closes the window.

#include "platform/ui/Dialog.h"

#include <cstdint>

class QWidget;

class CWaitCutting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2126;
    static constexpr int IDC_STOP = 3221;

    // No window yet. The parent is kept for the owner's sake only: the window is one of its
    // own, so that it stays up whatever the owner does meanwhile.
    explicit CWaitCutting(QWidget* parent = nullptr);
    ~CWaitCutting() override;

    // Makes the window and shows it; false without a user interface.
    bool Open();
    // Removes the window.
    void Close();
    // Handles every event waiting for the user-interface thread (the button's among them).
    void PumpMessages();
    bool OnInitDialog() override;
    // Esc and the close box stop the wait like the button.
    void OnCancel() override;
    bool OnOK() override;

    // Set by "Annuler la découpe en cours".
    int32_t cancel = 0;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;
};

// Waits for the last write of the program's cut transfer behind the wait dialog, polling it
// without pause and keeping the interface alive, until the write is done or the user stops
// the wait; then closes the transfer. Nothing happens when no transfer is held.
void WaitForPendingTransfer(QWidget* owner = nullptr);
