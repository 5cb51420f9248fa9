#pragma once
// The one entry point for choosing a file to open or to save: the start folder, a proposed
// name and the kinds of file in; the chosen path, or nothing when the user cancels, out.
// Shown with a Qt file dialog when the program runs on a screen. A test installs a responder
// that answers instead. Without a responder and without a screen the dialog counts as
// cancelled.

#include <optional>
#include <string>

namespace plat::ui {

struct FileDialogRequest {
    bool saving = false;
    std::string caption;  // empty: the dialog's own
    std::string folder;   // where the dialog starts
    std::string fileName; // proposed name
    // Kinds of file, as "Documents (*.cqx *.ozu);;Tous les fichiers (*)".
    std::string filter;
    // Added to a name typed without an extension ("cqx").
    std::string defaultExtension;
};

class FileDialogResponder {
public:
    virtual ~FileDialogResponder() = default;
    virtual std::optional<std::string> Respond(const FileDialogRequest& request) = 0;
};

std::optional<std::string> AskFileName(const FileDialogRequest& request);

// Installs a responder (null: back to the screen). Returns the one it replaces.
FileDialogResponder* SetFileDialogResponder(FileDialogResponder* responder);

} // namespace plat::ui
