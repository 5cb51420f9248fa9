#include "platform/ui/FileDialog.h"

#include "platform/ui/Screen.h"

#include <QApplication>
#include <QFileDialog>

#include <atomic>

namespace plat::ui {

namespace {

std::atomic<FileDialogResponder*> responder{nullptr};

} // namespace

FileDialogResponder* SetFileDialogResponder(FileDialogResponder* newResponder)
{
    return responder.exchange(newResponder);
}

std::optional<std::string> AskFileName(const FileDialogRequest& request)
{
    if (FileDialogResponder* current = responder.load())
        return current->Respond(request);
    if (!HasScreen())
        return std::nullopt;

    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.caption),
                       QString::fromStdString(request.folder), QString::fromStdString(request.filter));
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

} // namespace plat::ui
