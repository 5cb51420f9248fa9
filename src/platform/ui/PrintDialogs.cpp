/*
 * Each function asks an installed responder first, then shows a modal Qt dialog over the active
 * window if there is a screen, and otherwise returns false. The dialogs work directly on the
 * caller's printer, so the choices made are found there afterwards.
 */
#include "platform/ui/PrintDialogs.h"

#include "platform/ui/Screen.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <atomic>

namespace plat::ui {

namespace {
std::atomic<PrintDialogResponder*> responder{nullptr};
} // namespace

PrintDialogResponder* SetPrintDialogResponder(PrintDialogResponder* newResponder)
{
    return responder.exchange(newResponder);
}

bool RunPrinterSetup(QPrinter& printer)
{
    if (PrintDialogResponder* current = responder.load())
        return current->RespondPrinterSetup(printer);
    if (!HasScreen())
        return false;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool RunPrintDialog(QPrinter& printer, int fromPage, int toPage, int minPage, int maxPage)
{
    // Set before the responder is asked, so that it finds the offered pages on the printer just as
    // a user would see them.
    printer.setFromTo(fromPage, toPage);
    if (PrintDialogResponder* current = responder.load())
        return current->RespondPrint(printer);
    if (!HasScreen())
        return false;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The limits come before the range; without them Qt would derive the limits from the range.
    dialog.setMinMax(minPage, maxPage);
    dialog.setFromTo(fromPage, toPage);
    return dialog.exec() == QDialog::Accepted;
}

bool RunPrintPreview(QPrinter& printer, const PreviewPainter& painter)
{
    if (PrintDialogResponder* current = responder.load())
        return current->RespondPrintPreview(printer, painter);
    if (!HasScreen())
        return false;
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    // The preview may ask for the pages again, for instance after a change of paper, so the
    // painter must be able to draw them repeatedly. Holding it by reference is enough because exec
    // returns only after the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&painter](QPrinter* pages) { painter(*pages); });
    dialog.exec();
    return true;
}

} // namespace plat::ui
