#include "cutlink/PrinterChoice.h"

#include "platform/ui/Screen.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrinterChooser& InstalledChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

} // namespace

PrinterChooser SetPrinterChooser(PrinterChooser chooser)
{
    PrinterChooser old = std::move(InstalledChooser());
    InstalledChooser() = std::move(chooser);
    return old;
}

std::optional<std::string> ChoosePrinter()
{
    if (const PrinterChooser& chooser = InstalledChooser())
        return chooser();
    if (!plat::ui::HasScreen())
        return std::nullopt;
    QPrinter printer;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.printerName().toStdString();
}
