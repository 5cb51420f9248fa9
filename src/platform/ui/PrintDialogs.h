#pragma once
// The printer setup and print preview dialogs, with one entry point each, like the choosers:
// shown with Qt's print dialogs on a screen; a test installs a responder that answers instead;
// without a responder and without a screen the dialog counts as cancelled.

#include <functional>

class QPrinter;

namespace plat::ui {

// Draws the pages of a preview on the printer it is given.
using PreviewPainter = std::function<void(QPrinter& printer)>;

class PrintDialogResponder {
public:
    virtual ~PrintDialogResponder() = default;
    // May set the printer up as a user would; true for OK.
    virtual bool RespondPrinterSetup(QPrinter&) { return false; }
    // May ask the painter for the pages, as the preview does on showing; true when closed.
    virtual bool RespondPrintPreview(QPrinter&, const PreviewPainter&) { return false; }
    // May choose the printer and the pages as a user would; true for OK.
    virtual bool RespondPrint(QPrinter&) { return false; }
};

// Lets the user choose the printer and its paper; true when confirmed.
bool RunPrinterSetup(QPrinter& printer);
// Lets the user choose the printer for a document of the pages minPage to maxPage, offering
// fromPage to toPage; true when confirmed.
bool RunPrintDialog(QPrinter& printer, int fromPage, int toPage, int minPage, int maxPage);
// Shows the pages the painter draws as they would print; true when it was shown.
bool RunPrintPreview(QPrinter& printer, const PreviewPainter& painter);

// Installs a responder (null: back to the screen). Returns the one it replaces.
PrintDialogResponder* SetPrintDialogResponder(PrintDialogResponder* responder);

} // namespace plat::ui
