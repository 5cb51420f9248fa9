#pragma once
// What the five pages of the preference sheet share: the shaded frame on three sides, the
// tips of their controls from the string table, and the "Réinitialiser" button that puts the
// page's own reset values in the fields without storing anything.

#include "platform/ui/PropertySheet.h"

#include <initializer_list>
#include <string>
#include <utility>

class QBoxLayout;

class PreferencePage : public plat::ui::PropertyPage {
public:
    static constexpr int IDC_RESET = 4507;

    PreferencePage(int templateId, std::string caption, int width, int height);

    // "Réinitialiser": the page's reset values are shown; nothing is stored.
    virtual void OnReset() = 0;

protected:
    void OnPaint(plat::gdi::DC& dc) override;
    // The page's top-level layout, its margins clear of the bands.
    QBoxLayout* MakeMainLayout();
    // The "Réinitialiser" button, wired to OnReset.
    QWidget* MakeResetButton();
    // An edit that takes digits only.
    void MakeDigitsOnly(int id);
    // Control number and string number of each tip; the reset button's tip is added.
    void SetTips(std::initializer_list<std::pair<int, int>> tips);
};
