/*
 * Keeps the character, its code and the font name in step with three edits; each change of the
 * character runs OnCharacterChange, which works out the code again and shows it at once.
 */
#include "dialogs/CFontModification.h"

#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CFontModification::CFontModification(QWidget* parent)
    : ShadedDialog(IDD, "Modification de la police", 170, 90, 8, 3, parent)
{
}

void CFontModification::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* row = new QHBoxLayout;
    QGroupBox* characterGroup = MakeGroup("Caractère");
    auto* characterRow = new QHBoxLayout(characterGroup);
    characterRow->addWidget(MakeEdit(IDC_CHARACTER));
    characterRow->addWidget(MakeEdit(IDC_CODE));
    // The code is derived from the character and so is not open to typing.
    EnableItem(IDC_CODE, false);
    row->addWidget(characterGroup);
    QGroupBox* nameGroup = MakeGroup("Nom de la police");
    (new QVBoxLayout(nameGroup))->addWidget(MakeEdit(IDC_FONT_NAME));
    row->addWidget(nameGroup);
    layout->addLayout(row);
    layout->addLayout(MakeOkCancel());
    OnChange(IDC_CHARACTER, [this] { OnCharacterChange(); });
}

void CFontModification::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_CHARACTER, character, CharacterLimit);
    dx.Text(IDC_FONT_NAME, fontName, FontNameLimit);
    dx.Text(IDC_CODE, characterCode);
}

void CFontModification::OnCharacterChange()
{
    // Only the character and its code: the change also comes while the fields are being put
    // into the controls, when the font name's control does not hold the name yet.
    character = GetDlgItemText(IDC_CHARACTER);
    const std::string bytes = plat::text::Utf8ToCp1252(character);
    // An empty field gives 0. The cast to unsigned char keeps codes above 127 positive: "é" is the
    // byte 0xE9 in Windows-1252 and gives 233, where a signed char would give -23.
    const int code = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    characterCode = std::to_string(code);
    SetDlgItemText(IDC_CODE, characterCode);
}

void CFontModification::OnRButtonDown(plat::Point)
{
    OnOK();
}
