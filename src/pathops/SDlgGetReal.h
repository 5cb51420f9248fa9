#pragma once
// Asks one real number: the caption is the window's title, the field "Valeur :" holds the
// proposed value. The value is read from the field only when the dialog closes with OK.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class SDlgGetReal : public ShadedDialog {
public:
    static constexpr int IDD = 2167;
    static constexpr int IDC_VALUE = 1000;

    SDlgGetReal(const std::string& caption, double proposed, QWidget* parent = nullptr);

    double GetValue() const { return value; }

    double value = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
