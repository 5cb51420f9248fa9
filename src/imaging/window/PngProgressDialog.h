#pragma once
// The PNG writer's progress shown in the program's progress dialog: it opens when the image
// data starts, over the active window, from 0 to 100, and closes with the encoder that owns
// it, enabling that window again. It is registered as the maker of the PNG exports' progress
// (PngEncoder::SetProgressMaker) as the program's library loads.

#include "imaging/PngEncoder.h"

#include <memory>

class CProgressDlg;

class PngProgressDialog : public PngEncoder::Progress {
public:
    PngProgressDialog();
    ~PngProgressDialog() override;

    void Start() override;
    void SetPos(int32_t position) override;
    bool CheckCancelButton() override;

    CProgressDlg& Dialog() { return *dialog_; }

private:
    std::unique_ptr<CProgressDlg> dialog_;
};
