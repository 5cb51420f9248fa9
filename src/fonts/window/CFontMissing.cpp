/*
 * Recovers from a missing stroke font by letting the user supply or replace it in a modal dialog.
 * Install registers a callback that fills in the names and folder, runs the dialog and hands the
 * resulting path back to the font reader. The three buttons all finish through OnOK, and
 * `resolved` tells it whether a font has already been settled or must still be asked for.
 * `fontPath` carries the answer.
 */
#include "fonts/window/CFontMissing.h"

#include "fonts/elements/StrokeFont.h"
#include "geometry/FileUtil.h"
#include "platform/Errors.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramFiles.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cctype>

namespace {

constexpr int IDS_FONT_NOT_ON_DISC = 61446;
const char* const CopyFailedMessage = "La police n'a pas pu être copiée dans le dossier des polices.";

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Turns a file exception into false, so that callers have a single kind of failure to handle.
bool Copy(const std::string& source, const std::string& destination)
{
    try {
        return CopyFileContents(source, destination);
    } catch (const plat::FileException&) {
        return false;
    }
}

} // namespace

CFontMissing::CFontMissing(QWidget* parent) : ShadedDialog(IDD, "Avertissement", 335, 56, 8, 3, parent) {}

void CFontMissing::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* line = new QHBoxLayout;
    line->addWidget(MakeLabel("Impossible de trouver cette fonte--->"));
    line->addWidget(MakeLabel("", IDC_FILE_NAME), 1);
    layout->addLayout(line);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_CHECK_DISC, "Verifier sur le CD Calquerix"));
    // Carries IDOK, so it reaches OnOK with `resolved` at 0 and opens the file dialog there.
    buttons->addWidget(MakeButton(IDOK, "Rechercher", true));
    buttons->addWidget(MakeButton(IDC_REPLACE, "Remplacer par  Helvetica medium"));
    layout->addLayout(buttons);
    OnCommand(IDC_CHECK_DISC, [this] { OnCheckCatalogue(); });
    OnCommand(IDC_REPLACE, [this] { OnReplaceByDefault(); });
}

bool CFontMissing::OnInitDialog()
{
    const bool shown = ShadedDialog::OnInitDialog();
    SetDlgItemText(IDC_FILE_NAME, FileNameFromPath(fontPath));
    resolved = 0;
    return shown;
}

void CFontMissing::OnCheckCatalogue()
{
    resolved = 0;
    const strokefont::DiscCopy copy = strokefont::CopyFontFromDiscs(
        strokefont::LoadedFont::Instance().DiscFolders(), missingFileName, strokeFontFolder);
    if (copy == strokefont::DiscCopy::NotOnDisc) {
        plat::ui::ShowMessage(IDS_FONT_NOT_ON_DISC, plat::ui::Buttons::Ok);
        return;
    }
    if (copy == strokefont::DiscCopy::Failed) {
        plat::ui::ShowMessage(CopyFailedMessage, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }
    // Must be set before OnOK, which would otherwise ask for a file.
    resolved = 1;
    OnOK();
}

bool CFontMissing::OnOK()
{
    if (resolved == 0) {
        const std::string name = FileNameFromPath(fontPath);
        plat::ui::FileDialogRequest request;
        request.folder = strokeFontFolder;
        request.fileName = name;
        request.filter = name + " (" + name + ")";
        request.defaultExtension = "VEX";
        const std::optional<std::string> chosen = plat::ui::AskFileName(request);
        // A cancelled file dialog selects the default font. A failed copy returns before
        // `resolved` is set, so the user can try again.
        if (!chosen)
            fontPath = strokeFontFolder + "/Helve.vex";
        else if (!CopyChosen(*chosen))
            return false;
        resolved = 1;
    }
    EndDialog(IDOK);
    return true;
}

bool CFontMissing::CopyChosen(const std::string& chosen)
{
    const std::string fileName = FileNameFromPath(chosen);
    // The folder keeps its trailing separator, so a name can be appended directly.
    const std::string folder = chosen.substr(0, chosen.size() - fileName.size());
    const std::string base = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    // For HelveIND.vex the base is HelveIND, its last three letters mark it as an index, and the
    // font looked for is Helve.vex.
    const bool indexChosen = base.size() >= 3 && Upper(base.substr(base.size() - 3)) == "IND";
    // The partner lies beside the chosen file, its name spelt in any case.
    const auto beside = [&folder](const std::string& name) {
        const std::string found = FindFileNoCase(folder, name);
        return found.empty() ? folder + name : found;
    };
    std::string newPath = fontPath;
    bool copied = Copy(chosen, strokeFontFolder + "/" + fileName);
    if (!indexChosen) {
        const std::string indexName = base + "ind.vex";
        // The partner is not copied when the first copy has failed.
        copied = copied && Copy(beside(indexName), strokeFontFolder + "/" + indexName);
    } else {
        const std::string fontName = base.substr(0, base.size() - 3) + ".vex";
        newPath = strokeFontFolder + "/" + fontName;
        copied = copied && Copy(beside(fontName), newPath);
    }
    if (!copied) {
        plat::ui::ShowMessage(CopyFailedMessage, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return false;
    }
    // Changed after both copies have succeeded; a failure leaves the former path in place.
    fontPath = newPath;
    return true;
}

void CFontMissing::OnReplaceByDefault()
{
    resolved = 1;
    fontPath = strokeFontFolder + "/Helve.vex";
    OnOK();
}

void CFontMissing::Install()
{
    // `path` is written on success alone. After a cancel the callback returns false and the
    // caller's path is untouched.
    strokefont::LoadedFont::Instance().askMissingFont = [](const std::string& name, std::string& path,
                                                           const std::string& folder) {
        CFontMissing dialog;
        dialog.missingFileName = name;
        dialog.fontPath = path;
        dialog.strokeFontFolder = folder;
        if (dialog.DoModal() != IDOK || dialog.resolved == 0)
            return false;
        path = dialog.fontPath;
        return true;
    };
}
