#pragma once
// "Avertissement": a stroke font a text line needs cannot be found. The user copies it from a
// font disc, looks for it (or its index) with a file dialog, or takes the default font Helve.
// After OK the font is in the stroke-font folder and `fontPath` names the file to open; Cancel
// leaves `resolved` at 0 and the path as the caller gave it.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class CFontMissing : public ShadedDialog {
public:
    static constexpr int IDD = 3097;
    static constexpr int IDC_FILE_NAME = 3323;
    static constexpr int IDC_CHECK_DISC = 4754;
    static constexpr int IDC_REPLACE = 4755;

    explicit CFontMissing(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // "Verifier sur le CD Calquerix": copies the font and its index from the "Vex" folder of a
    // mounted optical disc. Found and copied: closes with OK. Otherwise a message, and the
    // dialog stays open.
    void OnCheckCatalogue();
    // "Rechercher": a file dialog that lists only files of the missing name; the chosen font, or
    // the font beside a chosen index, is copied with its partner. Cancelled: the default font.
    // A copy that fails is told and the dialog stays open.
    bool OnOK() override;
    // "Remplacer par  Helvetica medium".
    void OnReplaceByDefault();

    // Makes the stroke-font reader ask through this dialog.
    static void Install();

    std::string missingFileName;
    std::string fontPath;
    std::string strokeFontFolder; // without a trailing separator
    int32_t resolved = 0;

protected:
    void BuildControls() override;

private:
    // Copies the chosen font or index file and its partner; false, after telling the user,
    // when a copy fails.
    bool CopyChosen(const std::string& chosen);
};
