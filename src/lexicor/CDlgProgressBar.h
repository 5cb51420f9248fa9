#pragma once
// The small window that shows how far a check has gone, with a Cancel button that asks the
// check to stop; the window stays until its owner hides it.

#include "dialoghelpers/ShadedDialog.h"

class CDlgProgressBar : public ShadedDialog {
public:
    enum { IDD = 17008, IDC_PROGRESS = 17020 };

    explicit CDlgProgressBar(QWidget* parent);

    // Makes the window at the top left of the parent's client area and shows it.
    void CreateWindow();
    void Show(bool shown);
    void Reset(int end);
    void SetPos(int position);
    int Position() const;
    bool IsCancelled() const { return cancelled_; }
    void OnCancel() override { cancelled_ = true; }

protected:
    void BuildControls() override;

private:
    bool cancelled_ = false;
};
