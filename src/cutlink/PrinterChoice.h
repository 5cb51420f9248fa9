#pragma once
// The print set-up that picks the printer queue of a cutter on the "Windows Port". Shown with
// the system's print dialog on a screen; tests install a chooser that answers instead; without
// either it counts as cancelled.

#include <functional>
#include <optional>
#include <string>

// The chosen printer's queue name, or nothing when the user cancelled.
std::optional<std::string> ChoosePrinter();

using PrinterChooser = std::function<std::optional<std::string>()>;
// Installs a chooser (empty: back to the screen); returns the one it replaces.
PrinterChooser SetPrinterChooser(PrinterChooser chooser);
