#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The edition's language; qtbase holds the texts of the widgets, dialogs and printing.
constexpr const char* QtCatalogue = "qtbase_fr";

} // namespace

std::string QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

bool InstallQtTranslations()
{
    // Installed once for the whole run; a second call keeps the first.
    static std::unique_ptr<QTranslator> installed;
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(QtCatalogue), QString::fromStdString(QtTranslationsFolder())))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = std::move(translator);
    return true;
}
