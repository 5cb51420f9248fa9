// The file dialog on the screen: the presenter of FileDialog.h, installed as the platform's
// window library loads.

#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace plat::ui {

namespace {

// Both calls run the one dialog, which is modal and blocks the caller until the user has answered.
class ScreenFileDialog final : public FileDialogResponder {
public:
    // Takes the first path of the RespondFiles() answer, so a cancelled dialog and an answer
    // without paths both come back as nothing.
    std::optional<std::string> Respond(const FileDialogRequest& request) override
    {
        std::optional<FileDialogAnswer> answer = RespondFiles(request);
        if (!answer || answer->paths.empty())
            return std::nullopt;
        return answer->paths.front();
    }

    std::optional<FileDialogAnswer> RespondFiles(const FileDialogRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.caption),
                           QString::fromStdString(request.folder), QString::fromStdString(request.filter));
        dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // AnyFile lets the user type a name that does not exist yet. A request that is both saving
        // and multiple still yields one file, as saving is tested first.
        dialog.setFileMode(request.saving     ? QFileDialog::AnyFile
                           : request.multiple ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
        // Comes after the file mode above because it replaces it: a folder request wins over
        // saving and multiple.
        if (request.chooseFolder) {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
        }
        const QStringList filters = QString::fromStdString(request.filter).split(QStringLiteral(";;"));
        // The request counts filters from 1. With "A (*.a);;B (*.b)", index 2 selects filters[1],
        // the B filter, while 0 or 3 leaves the dialog's own choice.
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
        // Back to counting from 1. A filter that is not in the list gives -1 from indexOf(), and
        // so 0 here.
        answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return answer;
    }
};

ScreenFileDialog screenFileDialog;
// Must stay below the object: statics of one source file are initialised in order, so the
// presenter is built before its address is handed over.
const bool installed = (SetFileDialogPresenter(&screenFileDialog), true);

} // namespace

} // namespace plat::ui
