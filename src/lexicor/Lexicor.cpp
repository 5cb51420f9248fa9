// The spelling library's exported functions. Each call builds its dialog and the dialog's
// word store, runs it and drops both: the library keeps nothing between calls but the
// dictionary file.

#include "lexicor/Lexicor.h"

#include "lexicor/CDlgCorr.h"
#include "lexicor/CDlgDict.h"
#include "lexicor/CGestDict.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <exception>

#define LEXICOR_EXPORT __attribute__((visibility("default")))

namespace {

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The dialogs need the program's widget application.
bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

extern "C" {

LEXICOR_EXPORT int AjouterMotDict(const char* folder)
{
    if (!HasWidgets())
        return -1;
    try {
        // Modal to the caller's window, so that the caller's commands wait for the dialog.
        CDlgDict dialog(Text(folder), QApplication::activeWindow());
        return dialog.DoModal();
    } catch (const std::exception&) {
        return -1;
    }
}

LEXICOR_EXPORT int Orthographe(const char* folder, const char* text, char** corrected)
{
    if (corrected)
        *corrected = nullptr;
    if (!HasWidgets())
        return -1;
    try {
        // Modal to the caller's window: the caller cannot delete the text line meanwhile.
        CDlgCorr dialog(Text(folder), QApplication::activeWindow());
        dialog.Store().workingText = Text(text);
        dialog.Store().SetCancel(0);
        const int result = dialog.DoModal();
        if (result != 0 && corrected)
            *corrected = strdup(dialog.Store().workingText.c_str());
        return result;
    } catch (const std::exception&) {
        return -1;
    }
}
}
