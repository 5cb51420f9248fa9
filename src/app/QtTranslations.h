#pragma once
// Qt's own dialogs (file open and save, printing, the standard buttons) in the program's
// language: the French translations of Qt that the system installs.

#include <string>

// Loads Qt's French translations from Qt's translations folder and installs them in the
// running application. False, and the dialogs stay in English, when they cannot be loaded.
bool InstallQtTranslations();
// Where Qt's translations are looked for.
std::string QtTranslationsFolder();
