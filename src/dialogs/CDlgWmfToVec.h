#pragma once
// "Vecteur ou Bitmap ?": whether a PostScript-family file or a metafile being imported opens as
// vectors (OK, "&Vectoriel", Enter) or as a picture (Cancel, "&Bitmap", Esc, the close box).

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class CDlgWmfToVec : public ShadedDialog {
public:
    static constexpr int IDD = 2166;
    static constexpr int IDC_QUESTION = 3513;
    static constexpr int IDC_NOTE = 3514;

    explicit CDlgWmfToVec(QWidget* parent = nullptr);

    // Shown under the question when not empty: what becomes of the file whatever the answer.
    std::string note;

protected:
    void BuildControls() override;
};
