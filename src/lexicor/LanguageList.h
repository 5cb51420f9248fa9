#pragma once
// The dictionary language list of both dialogs: "English", "Español", "Français", each entry
// carrying its language number.

class QComboBox;

void FillLanguageList(QComboBox& list);
// Shows the entry of `language`.
void ShowLanguage(QComboBox& list, int language);
// The language number of the entry shown, or -1 when none is.
int ShownLanguage(const QComboBox& list);
