#pragma once
// The wait dialog: a small window with one button, up while the program waits for a write of
// a cut transfer to reach the port, and the line that says how much of it went out. It lives
// with the function or the job that waits and is shown once. The button only raises the cancel
// flag; the waiter decides what it stops and closes the window.

#include "cutting/CutWait.h"
#include "platform/ui/Dialog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

class CWaitCutting : public plat::ui::Dialog, public CutWait {
public:
    static constexpr int IDD = 2126;
    static constexpr int IDC_STOP = 3221;
    static constexpr int IDC_PROGRESS = 3222;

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

    // Shows how much of the transfer went out: `total` 0 when it is not known yet.
    void ShowProgress(std::size_t sent, std::size_t total) override;
    bool StopRequested() const override { return cancel != 0; }
    // The text shown for it.
    static std::string ProgressText(std::size_t sent, std::size_t total);

    // Set by "Annuler la découpe en cours".
    int32_t cancel = 0;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;
};

// The wait window of a cut job, shown; null without a user interface.
std::unique_ptr<CutWait> OpenWaitWindow();

// Waits for the last write of the program's cut transfer behind the wait dialog, polling it
// without pause and keeping the interface alive, until the write is done or the user stops
// the wait; then closes the transfer. Nothing happens when no transfer is held.
void WaitForPendingTransfer(QWidget* owner = nullptr);
