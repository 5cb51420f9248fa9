/*
 * Fills a combo box with the dictionary languages and keeps each language number as the entry's
 * item data, so selecting and reading back go by number and not by text or position.
 */
#include "lexicor/LanguageList.h"

#include "lexicor/CGestDict.h"

#include <QComboBox>

void FillLanguageList(QComboBox& list)
{
    const struct {
        const char* name;
        int language;
    } entries[] = {
        {"English", CGestDict::English}, {"Español", CGestDict::Spanish}, {"Français", CGestDict::French}};
    for (const auto& entry : entries)
        list.addItem(QString::fromUtf8(entry.name), entry.language);
}

void ShowLanguage(QComboBox& list, int language)
{
    // findData gives -1 for a number that no entry carries; that clears the selection, and
    // ShownLanguage then returns -1.
    list.setCurrentIndex(list.findData(language));
}

int ShownLanguage(const QComboBox& list)
{
    return list.currentIndex() < 0 ? -1 : list.currentData().toInt();
}
