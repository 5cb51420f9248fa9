// The commands that leave the drawing: the document sent by e-mail, the maker's web pages, the
// software update, help and the estimates component.

#include "view/SView.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "platform/Errors.h"
#include "platform/system/DesktopPrograms.h"
#include "platform/system/PrivateFolder.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/ViewWindowHost.h"
#include "view/WebCommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <system_error>

#include <unistd.h>

EstimatesComponent* Estimates = nullptr;

namespace {

constexpr int HelpCommand = 137;

constexpr const char* MakerSite = "https://www.calquerix.example";

// The attachment's file name: the document's title without folder separators, as a document.
std::string AttachmentName(const std::string& title)
{
    std::string name;
    for (const char c : title)
        name += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (name.empty() || name == "." || name == "..")
        name = "Document";
    if (std::filesystem::path(name).extension().empty())
        name += ".cqx";
    return name;
}

} // namespace

std::string MakerPageAddress(int commandId)
{
    switch (commandId) {
    case cmd::WebHome:
        return std::string(MakerSite) + "/";
    case cmd::WebProducts:
        return std::string(MakerSite) + "/AchatEnLigne/f/index.aspx";
    case cmd::Forum:
        return std::string(MakerSite) + "/phpBB2/index.php";
    default:
        return {};
    }
}

void SView::OnSendMail()
{
    if (!m_doc)
        return;
    // A copy in a folder that only the user can enter goes out (the mail program reads it
    // later); the document keeps its own file and state.
    std::filesystem::path folder;
    try {
        folder = plat::system::PrivateUserFolder("mail");
    } catch (const plat::FileException&) {
        return;
    }
    const std::string file = (folder / AttachmentName(m_doc->GetTitle())).string();
    const bool modified = m_doc->IsModified();
    // The attachment holds the selection alone when there is one, its pictures compressed.
    const int32_t compress = CurrentSettings().compressImages;
    EditSettings().compressImages = 1;
    const bool selectionOnly = !m_doc->elements.empty() && m_doc->GetTopSelectedElement() != nullptr;
    if (selectionOnly)
        m_doc->PreparePrintList();
    const bool saved = m_doc->OnSaveDocument(file);
    if (selectionOnly)
        m_doc->RestoreOutputList();
    EditSettings().compressImages = compress;
    m_doc->SetModified(modified);
    if (saved)
        plat::system::ComposeMailWithAttachment(file);
}

void SView::OnUpdateProgram()
{
    // The program ends so that the updater can replace it, unless the user is busy with effects.
    ViewWindowHost& host = ViewWindowHost::Get();
    if (QWidget* frame = host.MainWindow(); frame && !host.EffectSheetOpen())
        QCoreApplication::postEvent(frame, new QCloseEvent);
    plat::system::StartSoftwareUpdater();
}

void SView::AddCommandOnce(int id, std::function<void()> handler,
                           plat::ui::CommandTarget::UpdateHandler update)
{
    if (HasHandler(id))
        return;
    On(id, std::move(handler));
    if (update)
        OnUpdate(id, std::move(update));
}

void SView::RegisterWebCommands()
{
    const auto always = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    const auto add = [this](int id, std::function<void()> handler,
                            plat::ui::CommandTarget::UpdateHandler update) {
        AddCommandOnce(id, std::move(handler), std::move(update));
    };

    add(cmd::SendMail, [this] { OnSendMail(); }, {});
    add(
        cmd::SendDocumentByMail, [this] { Handle(cmd::SendMail); },
        [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && !m_doc->elements.empty()); });
    for (const int id : {cmd::WebHome, cmd::WebProducts, cmd::Forum})
        add(
            id, [id] { QDesktopServices::openUrl(QUrl(QString::fromStdString(MakerPageAddress(id)))); },
            always);
    for (const int id : {cmd::LogoUpdate, cmd::WebUpdate})
        add(
            id, [this] { OnUpdateProgram(); }, always);
    add(HelpCommand, [] { ViewWindowHost::Get().ShowHelp(); }, {});

    using Show = void (EstimatesComponent::*)(QWidget*);
    const std::pair<int, Show> estimates[] = {{cmd::Customers, &EstimatesComponent::ShowCustomers},
                                              {cmd::Folders, &EstimatesComponent::ShowFiles},
                                              {cmd::Products, &EstimatesComponent::ShowProducts}};
    for (const auto& [id, show] : estimates)
        add(
            id,
            [show = show] {
                if (!Estimates)
                    return;
                std::error_code ignored;
                std::filesystem::current_path(CurrentProgramFolders().ProgramFolder, ignored);
                (Estimates->*show)(ViewWindowHost::Get().MainWindow());
            },
            [](plat::ui::CommandUI& ui) { ui.Enable(Estimates != nullptr); });
}
