#pragma once
// A command of the view that walks the page's elements, run as a long command: it shows the
// progress window once it has run half a second and stops when the user presses "Annuler",
// the document then as it was before the command (its elements, selection and undo levels).
// Run inside another long command it is part of that one.

#include "document/DocumentRestorePoint.h"

#include <functional>

class ViewMapping;

// Runs the command; false when the user cancelled it. `beforeRestore`, when given, runs on a
// cancel before the document is put back: what the command opened outside the document closes
// there.
// `taken` AtFirstChange: the command searches first and tells its first change (see
// document/DocumentRestorePoint.h).
bool RunLongCommand(ViewMapping& view, const std::function<void()>& command,
                    const std::function<void()>& beforeRestore = {},
                    DocumentRestorePoint::Taken taken = DocumentRestorePoint::Taken::Now);
// The handler that runs `command` so, for a command table.
std::function<void()> LongCommand(ViewMapping& view, std::function<void()> command,
                                  DocumentRestorePoint::Taken taken = DocumentRestorePoint::Taken::Now);
