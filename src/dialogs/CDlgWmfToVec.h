#pragma once
// "Vecteur ou Bitmap ?": whether a PostScript-family file or a metafile being imported opens as
// vectors (OK, "&Vectoriel", Enter) or as a picture (Cancel, "&Bitmap", Esc, the close box).

#include "dialoghelpers/ShadedDialog.h"

class CDlgWmfToVec : public ShadedDialog {
public:
    static constexpr int IDD = 2166;
    static constexpr int IDC_QUESTION = 3513;

    explicit CDlgWmfToVec(QWidget* parent = nullptr);

protected:
    void BuildControls() override;
};
