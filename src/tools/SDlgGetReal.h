#pragma once
// The program's one-number prompt: a caption chosen by the caller over "Valeur :" and one
// edit. The caller converts units; after "Annuler" the value is still the one given.

#include "platform/ui/Dialog.h"

#include <string>

class SDlgGetReal : public plat::ui::Dialog {
public:
    enum { IDD = 2167, IDC_GROUP = 3548, IDC_PROMPT = 3686, IDC_VALUE = 3479 };

    SDlgGetReal(std::string caption, double value, QWidget* parent = nullptr);
    double GetValue() const { return value; }

    double value;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};

// Shows the prompt and returns the value it holds when it closes, whatever way it closes.
double AskReal(std::string caption, double value);
