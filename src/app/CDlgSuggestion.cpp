#include "app/CDlgSuggestion.h"

#include "platform/net/FormText.h"
#include "platform/net/HttpPost.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

constexpr int IDS_CHECK_CONNECTION = 3068;
constexpr int IDS_FILES_TOO_BIG = 3070;
constexpr int FieldLimit = 50;
constexpr int SuggestionLimit = 1000;

void ShowUnsafeAddress(const std::string& url)
{
    plat::ui::ShowMessage("La suggestion n'est pas envoyée : l'adresse du formulaire \"" + url +
                              "\" n'est pas sûre. Seule une adresse https (ou http vers cet ordinateur) "
                              "est acceptée ; corrigez le réglage WebServer de la section [Internet] du profil.",
                          plat::ui::Buttons::Ok, plat::ui::Icon::Error);
}

} // namespace

CDlgSuggestion::CDlgSuggestion(QWidget* parent)
    : CDlgSuggestion(ReadMakerServers(plat::Profile::Application()), parent)
{
}

CDlgSuggestion::CDlgSuggestion(MakerServers servers, QWidget* parent)
    : ShadedDialog(IDD, "Entrer votre Suggestion", 300, 250, 7, 4, parent), servers_(std::move(servers))
{
    OnCommand(IDC_ATTACH, [this] { OnAttachFile(); });
    OnCommand(IDC_REMOVE, [this] { OnRemoveFile(); });
    timer_ = std::make_unique<plat::ui::Timer>(SendTimer, 1000, [this](int id) { OnTimer(id); });
}

CDlgSuggestion::~CDlgSuggestion()
{
    timer_.reset();
    // The worker reads this dialog: it must end before the dialog goes.
    if (worker_ && worker_->joinable())
        worker_->join();
}

void CDlgSuggestion::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* grid = new QGridLayout;
    const std::pair<int, const char*> rows[] = {{IDC_NAME, "Nom :"},
                                                {IDC_EMAIL, "Courriel :"},
                                                {IDC_COMPANY, "Compagnie :"},
                                                {IDC_PHONE, "Télephone :"}};
    int row = 0;
    for (const auto& [id, label] : rows) {
        grid->addWidget(MakeLabel(label), row, 0);
        grid->addWidget(MakeEdit(id, FieldLimit), row, 1);
        ++row;
    }
    main->addLayout(grid);

    QGroupBox* suggestionGroup = MakeGroup("Suggestion");
    auto* suggestionLayout = new QVBoxLayout(suggestionGroup);
    suggestionEditor_ = new QPlainTextEdit(Content());
    suggestionEditor_->setTabChangesFocus(true);
    suggestionEditor_->setMinimumHeight(UnitsY(50));
    // The edit takes no more than the form's limit, as a limited edit refuses further typing.
    QObject::connect(suggestionEditor_, &QPlainTextEdit::textChanged, suggestionEditor_,
                     [editor = suggestionEditor_] {
                         const QString text = editor->toPlainText();
                         if (text.size() <= SuggestionLimit)
                             return;
                         editor->setPlainText(text.left(SuggestionLimit));
                         editor->moveCursor(QTextCursor::End);
                     });
    AddControl(IDC_SUGGESTION, suggestionEditor_);
    suggestionLayout->addWidget(suggestionEditor_);
    main->addWidget(suggestionGroup, 1);

    QGroupBox* filesGroup = MakeGroup("Liste de fichiers");
    auto* filesLayout = new QVBoxLayout(filesGroup);
    auto* files = new plat::ui::ListBox(0, Content());
    AddControl(IDC_FILES, files);
    filesLayout->addWidget(files);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(MakeButton(IDC_ATTACH, "Joindre Fichier"));
    fileButtons->addWidget(MakeButton(IDC_REMOVE, "Supprimer Sélection"));
    fileButtons->addStretch(1);
    QLineEdit* attached = MakeEdit(IDC_ATTACHED);
    attached->setReadOnly(true);
    attached->setMaximumWidth(UnitsX(50));
    fileButtons->addWidget(attached);
    fileButtons->addWidget(MakeLabel("Mo -> Maximun 3 Mo"));
    filesLayout->addLayout(fileButtons);
    main->addWidget(filesGroup);

    main->addLayout(MakeOkCancel("Envoyer", "Quitter"));
}

void CDlgSuggestion::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_NAME, name, FieldLimit);
    dx.Text(IDC_EMAIL, email, FieldLimit);
    dx.Text(IDC_COMPANY, company, FieldLimit);
    dx.Text(IDC_PHONE, phone, FieldLimit);
    if (suggestionEditor_) {
        if (dx.Saving())
            suggestion = suggestionEditor_->toPlainText().toStdString();
        else if (suggestionEditor_->toPlainText().toStdString() != suggestion)
            suggestionEditor_->setPlainText(QString::fromStdString(suggestion));
    }
    if (!dx.Saving())
        SetDlgItemText(IDC_ATTACHED, std::to_string(attachedBytes));
}

plat::ui::ListBox* CDlgSuggestion::Files() const
{
    return Item<plat::ui::ListBox>(IDC_FILES);
}

bool CDlgSuggestion::OnInitDialog()
{
    attachedBytes = 0;
    return ShadedDialog::OnInitDialog();
}

int64_t CDlgSuggestion::GetFileLength(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

void CDlgSuggestion::OnAttachFile()
{
    UpdateData(true);
    plat::ui::FileDialogRequest request;
    request.filter = "(*.*) (*)";
    request.multiple = true;
    const std::optional<plat::ui::FileDialogAnswer> answer = plat::ui::AskFiles(request);
    plat::ui::ListBox* files = Files();
    if (answer && files) {
        for (const std::string& path : answer->paths) {
            bool listed = false;
            for (int i = 0; i < files->GetCount() && !listed; ++i) {
                const std::string item = files->GetText(i);
                listed =
                    item.size() >= path.size() && plat::text::EqualNoCase(item.substr(0, path.size()), path);
            }
            if (listed)
                continue;
            const int64_t size = GetFileLength(path);
            const int index = files->AddString(path);
            files->SetItemData(index, static_cast<uint64_t>(size));
            attachedBytes += size;
            attachedPaths.push_back(path);
        }
    }
    UpdateData(false);
}

void CDlgSuggestion::OnRemoveFile()
{
    plat::ui::ListBox* files = Files();
    if (!files || files->GetCount() == 0)
        return;
    const int selected = files->GetCurSel();
    if (selected < 0)
        return;
    attachedBytes -= static_cast<int64_t>(files->GetItemData(selected));
    files->DeleteString(selected);
    attachedPaths.erase(attachedPaths.begin() + selected);
    UpdateData(false);
}

void CDlgSuggestion::EnableButtons(bool enabled)
{
    for (const int id : {IDOK, IDCANCEL, IDC_ATTACH, IDC_REMOVE})
        EnableItem(id, enabled);
}

bool CDlgSuggestion::OnOK()
{
    if (IsSending() || !UpdateData(true))
        return false;
    timer_->Start();
    workerEnded_ = false;
    waitCursor_ = std::make_unique<plat::ui::WaitCursor>();
    // The fields were read above and cannot change while the worker runs: the buttons that
    // would change them are disabled.
    worker_ = std::make_unique<std::thread>([this] {
        SendWorker();
        workerEnded_ = true;
    });
    EnableButtons(false);
    return false;
}

void CDlgSuggestion::OnTimer(int id)
{
    if (id != SendTimer || !worker_ || !workerEnded_)
        return;
    timer_->Stop();
    worker_->join();
    worker_.reset();
    waitCursor_.reset();
    EnableButtons(true);
}

void CDlgSuggestion::OnCancel()
{
    if (IsSending())
        return;
    ShadedDialog::OnCancel();
}

bool CDlgSuggestion::IsConnected() const
{
    plat::net::UrlParts parts;
    if (plat::net::SplitUrl(servers_.webServer, parts) && plat::net::IsLoopbackHost(parts.host))
        return true;
    return plat::net::HasNetworkConnection();
}

bool CDlgSuggestion::AttachmentsFit() const
{
    int64_t total = 0;
    for (const std::string& path : attachedPaths)
        total += GetFileLength(path);
    // A file gone since it was attached counts as -1: a negative sum does not fit.
    return static_cast<uint64_t>(total) <= MaxAttachedBytes;
}

std::string CDlgSuggestion::FormUrl() const
{
    return WebServerPage(servers_, FormPage);
}

std::string CDlgSuggestion::FormBody() const
{
    using plat::net::FormEncode;
    return "Nom=" + FormEncode(name) + "&Email=" + FormEncode(email) + "&Comp=" + FormEncode(company) +
           "&Tel=" + FormEncode(phone) + "&Suggestion=" + FormEncode(suggestion);
}

bool CDlgSuggestion::UploadFiles(const std::string& remoteFolder, const std::vector<std::string>& paths,
                                 std::string& nameList) const
{
    return UploadToMaker(servers_, remoteFolder, paths, nameList);
}

bool CDlgSuggestion::PostForm(const std::string& url, std::string& response, const std::string& body) const
{
    response.clear();
    // The form holds personal data: it travels encrypted unless it stays on this computer.
    if (!IsSecureOrLocal(url)) {
        ShowUnsafeAddress(url);
        return false;
    }
    const plat::net::HttpAnswer answer = plat::net::PostForm(url, body, AgentName, servers_.timeoutSeconds);
    if (!answer.answered) {
        plat::ui::ShowMessage(answer.error, plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    if (answer.status != 200)
        return false;
    response = answer.body;
    return true;
}

bool CDlgSuggestion::SendWorker()
{
    if (!IsConnected()) {
        plat::ui::ShowMessage(IDS_CHECK_CONNECTION, plat::ui::Buttons::Ok);
        return false;
    }
    if (!AttachmentsFit()) {
        plat::ui::ShowMessage(IDS_FILES_TOO_BIG, plat::ui::Buttons::Ok);
        return false;
    }
    // The form's address is checked before anything goes: no file leaves for a form that
    // would then be refused.
    const std::string url = FormUrl();
    if (!IsSecureOrLocal(url)) {
        ShowUnsafeAddress(url);
        return false;
    }
    std::string body = FormBody();
    if (!attachedPaths.empty()) {
        std::string nameList;
        body += "&Fic=";
        // A failed upload has been reported; the form still tells what was meant to arrive.
        UploadFiles(SiteFolder(servers_, servers_.suggestionFolder), attachedPaths, nameList);
        body += plat::net::FormEncode(nameList);
    }
    std::string response;
    return PostForm(url, response, body);
}
