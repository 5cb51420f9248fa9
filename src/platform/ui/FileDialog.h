#pragma once
// The one entry point for choosing a file to open or to save: the start folder, a proposed
// name and the kinds of file in; the chosen path, or nothing when the user cancels, out.
// Shown with a Qt file dialog when the program runs on a screen (the presenter the platform's
// window library installs as it loads). A test installs a responder
// that answers instead. Without a responder and without a screen the dialog counts as
// cancelled.

#include <optional>
#include <string>
#include <vector>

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
    // The kind of file shown first, counted from 1 in `filter`; 0 leaves the dialog's own.
    int filterIndex = 0;
    // Several files may be chosen (opening only).
    bool multiple = false;
    // A folder is chosen instead of a file; its path is the answer.
    bool chooseFolder = false;
};

// The files chosen and the kind of file the dialog showed when it closed (counted from 1).
struct FileDialogAnswer {
    std::vector<std::string> paths;
    int filterIndex = 0;
};

class FileDialogResponder {
public:
    virtual ~FileDialogResponder() = default;
    virtual std::optional<std::string> Respond(const FileDialogRequest& request) = 0;
    // By default the one file of Respond, with the kind of file the request showed first.
    virtual std::optional<FileDialogAnswer> RespondFiles(const FileDialogRequest& request)
    {
        std::optional<std::string> path = Respond(request);
        if (!path)
            return std::nullopt;
        return FileDialogAnswer{{*path}, request.filterIndex};
    }
};

std::optional<std::string> AskFileName(const FileDialogRequest& request);
// As AskFileName, with every chosen file and the kind of file chosen.
std::optional<FileDialogAnswer> AskFiles(const FileDialogRequest& request);

// The user's picture folder, or the home folder when the system names none.
std::string PicturesFolder();

// Installs a responder (null: back to the screen). Returns the one it replaces.
FileDialogResponder* SetFileDialogResponder(FileDialogResponder* responder);

// Installs what shows the dialog on a screen when no responder is installed (null: none, the
// dialog counts as cancelled). Returns the one it replaces.
FileDialogResponder* SetFileDialogPresenter(FileDialogResponder* presenter);

} // namespace plat::ui
