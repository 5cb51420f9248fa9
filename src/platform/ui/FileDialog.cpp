#include "platform/ui/FileDialog.h"

#include "platform/ui/Screen.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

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

    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.caption),
                       QString::fromStdString(request.folder), QString::fromStdString(request.filter));
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saving     ? QFileDialog::AnyFile
                       : request.multiple ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
    if (request.chooseFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    const QStringList filters = QString::fromStdString(request.filter).split(QStringLiteral(";;"));
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogAnswer answer;
    for (const QString& file : dialog.selectedFiles())
        answer.paths.push_back(file.toStdString());
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

std::string PicturesFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder.toStdString();
}

} // namespace plat::ui
