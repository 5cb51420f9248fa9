#pragma once
// "Modification de la police": the character and the font name under which drawn paths are
// stored as a character of a stroke font. The code of the character is shown beside it as
// it is typed; a press of the right mouse button on the dialog accepts it as OK does.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class CFontModification : public ShadedDialog {
public:
    static constexpr int IDD = 2316;
    static constexpr int IDC_CHARACTER = 4213;
    static constexpr int IDC_FONT_NAME = 3320;
    static constexpr int IDC_CODE = 4223;
    static constexpr int CharacterLimit = 1;
    static constexpr int FontNameLimit = 15;

    explicit CFontModification(QWidget* parent = nullptr);

    std::string character; // at most 1 character
    std::string fontName;  // at most 15 characters
    std::string characterCode;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnRButtonDown(plat::Point point) override;

private:
    // The code of the first character of the field as the font files store it (0 to 255).
    void OnCharacterChange();
};
