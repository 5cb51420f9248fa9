#include "imaging/PngProgressDialog.h"

#include "dialogs/CProgressDlg.h"

PngProgressDialog::PngProgressDialog() : dialog_(std::make_unique<CProgressDlg>()) {}

PngProgressDialog::~PngProgressDialog()
{
    dialog_->DestroyWindow();
}

void PngProgressDialog::Start()
{
    dialog_->SetRange(0, 100);
    dialog_->Create(nullptr);
    dialog_->SetPos(0);
}

void PngProgressDialog::SetPos(int32_t position)
{
    dialog_->SetPos(position);
}

bool PngProgressDialog::CheckCancelButton()
{
    return dialog_->CheckCancelButton();
}
