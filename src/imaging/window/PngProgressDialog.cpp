/*
 * Passes the PNG encoder's progress calls on to a dialog it owns, and registers itself with the
 * encoder as the maker of such progress objects.
 */
#include "imaging/window/PngProgressDialog.h"

#include "dialogs/CProgressDlg.h"

PngProgressDialog::PngProgressDialog() : dialog_(std::make_unique<CProgressDlg>()) {}

PngProgressDialog::~PngProgressDialog()
{
    // The window goes before the dialog object that dialog_ releases.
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

namespace {

// The program's PNG exports show this dialog, the tests' roads too.
const bool registered = (PngEncoder::SetProgressMaker([]() -> std::unique_ptr<PngEncoder::Progress> {
                             // Each call hands the encoder a new dialog to own. The comma
                             // expression merely yields a value for the constant, whose
                             // initialiser does the registering.
                             return std::make_unique<PngProgressDialog>();
                         }),
                         true);

} // namespace
