/*
 * Passes a request for files to whichever object can answer it: an installed responder first, with
 * or without a screen, then the presenter if there is a screen, else nobody. Both pointers are
 * shared by the whole program and not owned here, so whoever installs an object keeps it alive
 * until it is replaced.
 */
#include "platform/ui/FileDialog.h"

#include "platform/ui/Screen.h"

#include <QStandardPaths>

#include <atomic>

namespace plat::ui {

namespace {

std::atomic<FileDialogResponder*> responder{nullptr};
std::atomic<FileDialogResponder*> presenter{nullptr};

} // namespace

FileDialogResponder* SetFileDialogResponder(FileDialogResponder* newResponder)
{
    return responder.exchange(newResponder);
}

FileDialogResponder* SetFileDialogPresenter(FileDialogResponder* newPresenter)
{
    return presenter.exchange(newPresenter);
}

std::optional<std::string> AskFileName(const FileDialogRequest& request)
{
    // A responder gets the single-file question through Respond. The presenter is reached through
    // AskFiles, and the first path it gives is the answer.
    if (FileDialogResponder* current = responder.load())
        return current->Respond(request);
    std::optional<FileDialogAnswer> answer = AskFiles(request);
    if (!answer || answer->paths.empty())
        return std::nullopt;
    return answer->paths.front();
}

std::optional<FileDialogAnswer> AskFiles(const FileDialogRequest& request)
{
    if (FileDialogResponder* current = responder.load())
        return current->RespondFiles(request);
    if (!HasScreen())
        return std::nullopt;

    FileDialogResponder* screen = presenter.load();
    return screen ? screen->RespondFiles(request) : std::nullopt;
}

std::string PicturesFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder.toStdString();
}

} // namespace plat::ui
