#pragma once
// The work-in-progress window of long operations: a bar, its percentage and an "Annuler"
// button. The caller owns it (usually as a local object), shows it modeless over the window
// it works for, advances it step by step and polls it between steps for a cancel. While it
// is up, the window that owns it is disabled, and every progress call first handles the
// waiting events, so that the screen keeps painting and the button keeps answering.
//
// Pressing "Annuler" (also Enter, Esc and the close box) only raises the cancel flag; the
// dialog never closes itself. Its screen position is kept in the profile between runs.

#include "platform/ui/ToolWindow.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

class CProgressDlg : public plat::ui::ToolWindow {
public:
    static constexpr int IDD = 3058;
    static constexpr int IDC_PROGRESS = 2335;
    static constexpr int IDC_PERCENT = 2337;
    // Caption when the caller gives none: "En travail......".
    static constexpr uint32_t DefaultCaption = 2026;

    // No window yet; range 0 to 100, step 1. A caption of 0 takes the default one.
    explicit CProgressDlg(uint32_t captionId = 0);
    // Closes the window when it is still up, so that the owner is always enabled again.
    ~CProgressDlg() override;

    // Disables the owner (the parent's top-level window, else the program's active window)
    // when it is enabled, then shows the dialog at its remembered place. False, with the
    // owner enabled again, when no window can be made.
    bool Create(QWidget* parent = nullptr);
    // As Create, but the window itself opens only if the work is still going `delayMs`
    // milliseconds later, at the first progress call from then on: a short run shows no
    // window. The owner is disabled at once, and cancel checks answer meanwhile.
    bool CreateDelayed(int32_t delayMs, QWidget* parent = nullptr);
    // Enables the owner again, remembers the position and closes the window.
    bool DestroyWindow();

    // May be called before Create: the window takes the stored values when it opens.
    // Return the previous range (lower in the low 16 bits, upper in the high ones) and the
    // previous step; 0 while there is no window.
    int32_t SetRange(int32_t lower, int32_t upper);
    int32_t SetStep(int32_t step);
    // Each handles the waiting events first and returns the previous position. The bar
    // keeps within the range (a step past the upper bound starts over), while the
    // percentage is that of the position asked for.
    int32_t SetPos(int32_t position);
    int32_t OffsetPos(int32_t delta);
    int32_t StepIt();
    // Handles the waiting events, then returns whether "Annuler" was pressed since the last
    // call, and forgets it.
    bool CheckCancelButton();
    // A non-empty text becomes the caption. The numbered form loads the text first.
    void SetStatus(const std::string& text);
    void SetStatus(uint32_t stringId);

    // The "Annuler" button, Enter, Esc and the close box.
    void OnCancel() override;
    // Nothing: the dialog has no OK.
    bool OnOK() override;

    // The percentage shown for a position in the current range: whole percent, truncated,
    // 100 itself kept and anything beyond taken modulo 100, as the bar starts over.
    std::string PercentText(int32_t position) const;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void DisableOwner(QWidget* parent);
    // Opens the window at the bar's current position.
    bool ShowWindow();
    void UpdatePercent(int32_t position);
    void PumpMessages();
    void ReEnableOwner();
    // Position of the bar after a move to `position`, kept within the range.
    int32_t Clamped(int32_t position) const;

    uint32_t captionId_ = DefaultCaption;
    int32_t lower_ = 0;
    int32_t upper_ = 100;
    int32_t step_ = 1;
    int32_t position_ = 0;
    bool cancelRequested_ = false;
    bool ownerDisabled_ = false;
    struct Owner;
    std::unique_ptr<Owner> owner_;
};
