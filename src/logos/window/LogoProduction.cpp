/*
 * Collects the settings for filing a folder of logos into groups. Picking any file in the folder
 * sets three things at once: the path, the file name and the extension that selects which files
 * are meant. Most fields travel through DoDataExchange, but the title switch is kept by its click
 * handler and the size limit is read from its box in OnOK. OnInitDialog resets some fields on each
 * opening, so values set there by a caller do not survive.
 */
#include "logos/window/LogoProduction.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The group size limits offered, in kilobytes, in the order of the combo box.
constexpr int32_t GroupSizes[] = {2000, 3000, 4000, 10000};
// Must keep the order and number of GroupSizes, since OnOK uses the position in the box as an
// index into that table.
constexpr const char* GroupSizeTexts[] = {"2000 K", "3000 K", "4000 K", "10 000 K"};

// Accepts both kinds of slash and gives npos for a bare file name, a case the callers test for.
std::string::size_type LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

LogoProduction::LogoProduction(QWidget* parent) : ShadedDialog(IDD, "Classification ", 330, 290, 8, 3, parent)
{
}

void LogoProduction::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* about =
        MakeLabel("Cette fonction vous permet de transfere plusieurs logos, d'un repertoire  vers   un "
                  "groupe de logo Ardoval (Pic). Pour les images on peut demander une vectorization "
                  "avant le classement. Les noms de groupes de logo seront NomLogo1,NomLogo2...");
    about->setWordWrap(true);
    layout->addWidget(about);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(MakeButton(IDC_FOLDER, "Répertoire de travail"));
    folderRow->addWidget(MakeLabel("", IDC_FOLDER_TEXT), 1);
    layout->addLayout(folderRow);
    OnCommand(IDC_FOLDER, [this] { OnChooseFolder(); });

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Nom du groupe de départ"), 0, 0);
    grid->addWidget(MakeEdit(IDC_START_NAME), 0, 1);
    grid->addWidget(MakeCombo(IDC_GROUP_SIZE), 0, 2);
    layout->addLayout(grid);

    layout->addWidget(MakeRadio(IDC_NAMES_AS_TITLES, "Utiliser le nom des logos comme titre", true));
    // The button acts as a switch: every click turns the titles on or off.
    OnCommand(IDC_NAMES_AS_TITLES, [this] {
        // A lone radio button cannot be switched off by clicking it, so the field holds the real
        // state and the button is set from it after each click: 0 becomes 1, then 0 again.
        useNamesAsTitles = useNamesAsTitles ? 0 : 1;
        CheckDlgButton(IDC_NAMES_AS_TITLES, useNamesAsTitles != 0);
    });

    QGroupBox* keywords = MakeGroup("Mot clé général pour tous les logos");
    auto* keywordLayout = new QVBoxLayout(keywords);
    keywordLayout->addWidget(MakeEdit(IDC_KEYWORD1));
    keywordLayout->addWidget(MakeEdit(IDC_KEYWORD2));
    layout->addWidget(keywords);

    QGroupBox* rights = MakeGroup("Copyright");
    auto* rightsLayout = new QVBoxLayout(rights);
    rightsLayout->addWidget(MakeEdit(IDC_RIGHTS));
    layout->addWidget(rights);

    auto* pictures = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(MakeCheck(IDC_VECTORIZE, "Make automatic Vectorization on image"));
    checks->addWidget(MakeCheck(IDC_BLACK_AND_WHITE, "Convert to black and white"));
    pictures->addLayout(checks, 1);
    QGroupBox* interpolationBox = MakeGroup("Interpolation X");
    auto* interpolationLayout = new QVBoxLayout(interpolationBox);
    interpolationLayout->addWidget(MakeEdit(IDC_INTERPOLATION));
    pictures->addWidget(interpolationBox);
    layout->addLayout(pictures);
    layout->addLayout(MakeOkCancel());
}

// The title switch and the group size are left out on purpose of this exchange: useNamesAsTitles
// is already current after each click, and OnOK turns the box position into kilobytes.
void LogoProduction::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_VECTORIZE, vectorize);
    dx.Check(IDC_BLACK_AND_WHITE, blackAndWhite);
    dx.Text(IDC_KEYWORD2, keyword2);
    dx.Text(IDC_KEYWORD1, keyword1);
    dx.Text(IDC_START_NAME, startGroupName);
    dx.Text(IDC_RIGHTS, rightsLine);
    dx.Text(IDC_INTERPOLATION, interpolation);
}

bool LogoProduction::OnInitDialog()
{
    // The start name and the title switch begin afresh at each opening, whereas a file type that
    // is already set is kept and "EPS" only fills an empty one.
    startGroupName = "Logo";
    useNamesAsTitles = 0;
    if (fileType.empty())
        fileType = "EPS";
    ShadedDialog::OnInitDialog();
    if (auto* sizes = Item<QComboBox>(IDC_GROUP_SIZE)) {
        sizes->clear();
        for (const char* text : GroupSizeTexts)
            sizes->addItem(QString::fromUtf8(text));
        sizes->setCurrentIndex(1);
    }
    CheckDlgButton(IDC_NAMES_AS_TITLES, false);
    ShowFolder(sourcePath);
    maxGroupSize = GroupSizes[0];
    return true;
}

void LogoProduction::ShowFolder(const std::string& folder)
{
    // With the folder "/work/logos" and the type "EPS", the label reads "/work/logos", a gap, then
    // "( All  *.EPS )". It uses the current fileType, so that must be set before the call.
    SetDlgItemText(IDC_FOLDER_TEXT, folder + "            ( All  *." + fileType + " )");
}

// The user picks one file to stand for its whole folder. Cancelling leaves all the fields and the
// label as they were.
void LogoProduction::OnChooseFolder()
{
    plat::ui::FileDialogRequest request;
    request.filter = "*.*";
    // Opens the file dialog in the folder of the last choice: "/work/logos/a.eps" starts it in
    // "/work/logos". Without a separator no start folder is given.
    const auto separator = LastSeparator(sourcePath);
    if (separator != std::string::npos)
        request.folder = sourcePath.substr(0, separator);
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen)
        return;
    sourcePath = *chosen;
    const auto nameStart = LastSeparator(sourcePath);
    // "/work/logos/a.b.eps" gives the name "a.b.eps" and, from its last dot, the type "eps". A
    // name without a dot gives an empty type.
    fileName = nameStart == std::string::npos ? sourcePath : sourcePath.substr(nameStart + 1);
    const auto dot = fileName.find_last_of('.');
    fileType = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    ShowFolder(nameStart == std::string::npos ? std::string() : sourcePath.substr(0, nameStart));
}

bool LogoProduction::OnOK()
{
    // The position is taken before the base class handles OK, but stored only after it has
    // accepted, so a refused OK leaves maxGroupSize unchanged.
    int chosen = -1;
    if (auto* sizes = Item<QComboBox>(IDC_GROUP_SIZE))
        chosen = sizes->currentIndex();
    if (!ShadedDialog::OnOK())
        return false;
    // Position 3, "10 000 K", gives 10000. No current entry gives -1, and the limit then keeps its
    // earlier value.
    if (chosen >= 0 && chosen < static_cast<int>(std::size(GroupSizes)))
        maxGroupSize = GroupSizes[chosen];
    return true;
}
