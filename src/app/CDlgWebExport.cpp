#include "app/CDlgWebExport.h"

#include "app/ProgramFolders.h"
#include "elements/RecordCodes.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

// The folder with exactly one separator at its end.
std::string WithOneSeparator(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != "/")
        folder += '/';
    return folder;
}

} // namespace

CDlgWebExport::CDlgWebExport(QWidget* parent)
    : ShadedDialog(IDD, "Création pour le Web.", 230, 170, 8, 3, parent),
      outputFolder(WithOneSeparator(CurrentProgramFolders().ProgramFolder)),
      htmlPath(outputFolder + htmlName), imagePath("Images\\" + imageName)
{
    OnCommand(IDC_TO_FILE, [this] { OnToFile(); });
    OnCommand(IDC_CREATE_HTML, [this] { OnCreateHtml(); });
    OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void CDlgWebExport::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* files = MakeGroup("Fichiers");
    auto* filesLayout = new QVBoxLayout(files);

    QGroupBox* image = MakeGroup("Image");
    auto* imageLayout = new QVBoxLayout(image);
    QGroupBox* border = MakeGroup("X -- Bordure -- Y");
    auto* borderLayout = new QHBoxLayout(border);
    borderLayout->addWidget(MakeEdit(IDC_BORDER_X));
    borderLayout->addWidget(MakeEdit(IDC_BORDER_Y));
    imageLayout->addWidget(border);
    imageLayout->addWidget(MakeCheck(IDC_TO_FILE, "Mettre sur fichier"));
    imageLayout->addWidget(MakeLabel("", IDC_IMAGE_PATH));
    filesLayout->addWidget(image);

    QGroupBox* html = MakeGroup("HTML");
    auto* htmlLayout = new QGridLayout(html);
    htmlLayout->addWidget(MakeCheck(IDC_CREATE_HTML, "Créer une  page HTML"), 0, 0, 1, 2);
    QLineEdit* path = MakeEdit(IDC_HTML_PATH);
    path->setReadOnly(true);
    htmlLayout->addWidget(path, 1, 0);
    htmlLayout->addWidget(MakeButton(IDC_BROWSE, "Parcourir"), 1, 1);
    filesLayout->addWidget(html);

    layout->addWidget(files);
    layout->addLayout(MakeOkCancel());
}

void CDlgWebExport::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_BORDER_X, borderX);
    dx.Text(IDC_BORDER_Y, borderY);
    dx.Check(IDC_TO_FILE, toFile);
    dx.Check(IDC_CREATE_HTML, createHtml);
    dx.Text(IDC_HTML_PATH, htmlPath);
    dx.Text(IDC_IMAGE_PATH, imagePath);
}

bool CDlgWebExport::OnInitDialog()
{
    const bool result = ShadedDialog::OnInitDialog();
    EnableItem(IDC_BROWSE, false);
    return result;
}

void CDlgWebExport::OnToFile()
{
    if (toFile) {
        EnableItem(IDC_BROWSE, false);
        EnableItem(IDC_CREATE_HTML, false);
    } else {
        EnableItem(IDC_CREATE_HTML, true);
        EnableItem(IDC_BROWSE, createHtml != 0);
    }
    toFile = !toFile;
}

void CDlgWebExport::OnCreateHtml()
{
    EnableItem(IDC_BROWSE, createHtml == 0);
    createHtml = !createHtml;
}

void CDlgWebExport::OnBrowse()
{
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.folder = outputFolder;
    request.fileName = "Web";
    request.filter = "HTML (*.HTML *.html)";
    request.defaultExtension = "html";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen)
        return;
    const std::filesystem::path file(*chosen);
    htmlName = file.stem().string() + ".html";
    outputFolder = WithOneSeparator(file.parent_path().string());
    htmlPath = outputFolder + htmlName;
    UpdateData(false);
}

bool CDlgWebExport::WriteHtmlPage(const std::string& htmlPath, const std::string& imagePath, int32_t height,
                                  int32_t width, int32_t horizontalSpace, int32_t verticalSpace,
                                  uint32_t pageColour)
{
    std::ofstream out(htmlPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string source = imagePath;
    std::replace(source.begin(), source.end(), '\\', '/');

    char line[64];
    out << "<HTML>\r\n<HEAD>\r\n<TITLE>Web1</TITLE>\r\n";
    out << "<META NAME=Generator CONTENT=Calquerix_" << CurrentRecordCodes().SaveAsCode / 10 << ">\r\n";
    out << "<META NAME=Date CONTENT=" << local.tm_mon + 1 << '/' << local.tm_mday << '/'
        << local.tm_year + 1900 << ">\r\n";
    out << "</HEAD>\r\n";
    std::snprintf(line, sizeof line, "%02X%02X%02X", pageColour & 0xFFu, (pageColour >> 8) & 0xFFu,
                  (pageColour >> 16) & 0xFFu);
    out << "<BODY BGCOLOR=#" << line << ">\r\n";
    out << "<IMG SRC= " << source << " HEIGHT=" << height << " WIDTH=" << width
        << " ALIGN=TOP BORDER=0 HSPACE=" << horizontalSpace << " VSPACE=" << verticalSpace << ">\r\n";
    out << "</TR>\r\n</BODY>\r\n</HTML>\r\n";
    out.close();
    return static_cast<bool>(out);
}
