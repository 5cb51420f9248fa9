/*
 * Asks for the resolution, border, colour depth and compression of an exported picture, and for
 * the file name when compact is off. OnInitDialog takes the last accepted numbers from the profile
 * and fits the controls to formatCode, which has to be set before the dialog opens. The handlers
 * keep the fields up to date, and OnOK writes the numbers back to the profile, so cancelling
 * leaves the saved ones alone. following_ marks the times when the code itself fills the fields,
 * so that OnResolutionChanged ignores them.
 */
#include "dialogs/CExportImage.h"

#include "dialogs/CDlgInfoImage.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StringTable.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int IDS_BLACK_AND_WHITE = 2534; // "N&&B"
constexpr const char* Section = "Settings";

// Depth buttons in the dialog's order with the depth each gives.
struct DepthButton {
    int id;
    int32_t bits;
};
const DepthButton DepthButtons[] = {{CExportImage::IDC_BITS_1, 1},   {CExportImage::IDC_BITS_4, 4},
                                    {CExportImage::IDC_BITS_8, 8},   {CExportImage::IDC_BITS_16, 16},
                                    {CExportImage::IDC_BITS_24, 24}, {CExportImage::IDC_BITS_ALPHA, 32}};

} // namespace

// The plain depth buttons share OnBits, each with its own depth copied into the handler. The alpha
// button has a separate handler because its meaning depends on the format.
CExportImage::CExportImage(QWidget* parent)
    : ShadedDialog(IDD, "Propriétés de l'image", 250, 200, 8, 3, parent)
{
    for (const DepthButton& button : DepthButtons)
        if (button.id != IDC_BITS_ALPHA)
            OnCommand(button.id, [this, bits = button.bits] { OnBits(bits); });
    OnCommand(IDC_BITS_ALPHA, [this] { OnBitsAlpha(); });
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnCommand(IDC_INFO, [this] { OnInfo(); });
    OnCommand(IDC_CHANGE_FILE_NAME, [this] { OnChangeFileName(); });
    OnChange(IDC_RESOLUTION_X, [this] { OnResolutionChanged(true); });
    OnChange(IDC_RESOLUTION_Y, [this] { OnResolutionChanged(false); });
}

void CExportImage::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* settings = new QHBoxLayout;

    QGroupBox* resolution = MakeGroup("Résolution");
    auto* resolutionGrid = new QGridLayout(resolution);
    resolutionGrid->addWidget(MakeLabel("Résolution X:"), 0, 0);
    resolutionGrid->addWidget(MakeEdit(IDC_RESOLUTION_X), 0, 1);
    resolutionGrid->addWidget(MakeLabel("Résolution Y:"), 1, 0);
    resolutionGrid->addWidget(MakeEdit(IDC_RESOLUTION_Y), 1, 1);
    resolutionGrid->addWidget(MakeCheck(IDC_LINK, "X = Y"), 2, 1);
    resolutionGrid->addWidget(MakeLabel("Épaisseur X:"), 3, 0);
    resolutionGrid->addWidget(MakeEdit(IDC_BORDER_X), 3, 1);
    resolutionGrid->addWidget(MakeLabel("Épaisseur Y:"), 4, 0);
    resolutionGrid->addWidget(MakeEdit(IDC_BORDER_Y), 4, 1);
    settings->addWidget(resolution);

    auto* right = new QVBoxLayout;
    QGroupBox* depth = MakeGroup("Bits par pixel");
    auto* depthLayout = new QVBoxLayout(depth);
    // Paired by position with DepthButtons: a depth added or moved there needs the same change
    // here, or a button would carry the wrong text.
    const char* const texts[] = {"1", "4", "8", "16", "24", "24 + Alpha"};
    for (std::size_t i = 0; i < std::size(DepthButtons); ++i)
        depthLayout->addWidget(MakeRadio(DepthButtons[i].id, texts[i], i == 0));
    right->addWidget(depth);
    QGroupBox* compressionGroup = MakeGroup("Compression");
    auto* compressionLayout = new QVBoxLayout(compressionGroup);
    QSlider* slider = MakeSlider(IDC_COMPRESSION);
    slider->setRange(2, 255);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    compressionLayout->addWidget(slider);
    right->addWidget(compressionGroup);
    settings->addLayout(right);
    layout->addLayout(settings);

    // The file part, shown only when the caller lets the user pick the file here.
    auto* filePart = new QWidget;
    auto* fileLayout = new QVBoxLayout(filePart);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(MakeLabel("FileName", IDC_FILE_NAME), 1);
    fileRow->addWidget(MakeButton(IDC_CHANGE_FILE_NAME, "Change FileName"));
    fileLayout->addLayout(fileRow);
    QGroupBox* finalGroup = MakeGroup("Grandeur Final ");
    auto* finalLayout = new QHBoxLayout(finalGroup);
    finalLayout->addWidget(MakeEdit(IDC_FINAL_SIZE));
    fileLayout->addWidget(finalGroup);
    layout->addWidget(filePart);
    // Kept so that OnInitDialog can hide the whole file part at once, group frame included.
    filePart_ = filePart;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDOK, "Accepter", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Annuler"));
    buttons->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    buttons->addWidget(MakeButton(IDC_INFO, "Info"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// The depth, the compression and the file name do not pass through here. The depth buttons set
// bitsPerPixel and alpha directly, OnOK reads the slider, and OnChangeFileName sets the name.
void CExportImage::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_RESOLUTION_X, resolutionX);
    dx.Text(IDC_RESOLUTION_Y, resolutionY);
    dx.Check(IDC_LINK, linkXY);
    dx.Text(IDC_BORDER_X, borderX);
    dx.Text(IDC_BORDER_Y, borderY);
    dx.Text(IDC_FINAL_SIZE, finalSize);
}

bool CExportImage::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    resolutionX = static_cast<uint32_t>(profile.GetInt(Section, "ResoX", 150));
    resolutionY = static_cast<uint32_t>(profile.GetInt(Section, "ResoY", 150));
    linkXY = profile.GetInt(Section, "Ex_XY", 1);
    borderX = profile.GetInt(Section, "BordX", 75);
    borderY = profile.GetInt(Section, "BordY", 75);
    // The depth is not kept in the profile, so the dialog opens at 24 bits each time.
    bitsPerPixel = 24;
    following_ = true; // showing the values is no change by the user
    const bool result = ShadedDialog::OnInitDialog();
    // Cleared before the result is tested, so a failed start does not leave the resolution handler
    // switched off.
    following_ = false;
    if (!result)
        return false;

    const auto show = [this](int id, bool shown) {
        EnableItem(id, shown);
        GetDlgItem(id)->setVisible(shown);
    };
    auto* slider = Item<QSlider>(IDC_COMPRESSION);
    slider->setEnabled(formatCode == Jpg);
    // A JPEG keeps two depths, 8 and 24, and the button for 8 is renamed to black and white. The
    // compression is loaded for this format alone, and the slider is disabled for the others.
    if (formatCode == Jpg) {
        compression = plat::Profile::Application().GetInt(Section, "Type_Comp", 2);
        slider->setValue(compression);
        for (const int id : {IDC_BITS_1, IDC_BITS_4, IDC_BITS_16, IDC_BITS_ALPHA})
            show(id, false);
        Item<QRadioButton>(IDC_BITS_8)
            ->setText(QString::fromStdString(plat::ui::LoadString(IDS_BLACK_AND_WHITE)));
    } else if (formatCode == Png) {
        show(IDC_BITS_16, false);
    } else {
        // Outside JPEG and PNG the last button means a plain depth of 32 bits, as OnBitsAlpha
        // stores it for BMP and TIFF, so its text drops the word Alpha.
        Item<QRadioButton>(IDC_BITS_ALPHA)->setText("32");
        if (formatCode == Bmp)
            EnableItem(IDC_INFO, false);
    }
    // Checks the button for the starting depth. The alpha button is passed over because it does
    // not stand for a depth alone: for PNG it means 24 bits plus the alpha flag.
    for (const DepthButton& button : DepthButtons)
        if (button.bits == bitsPerPixel && button.id != IDC_BITS_ALPHA)
            CheckDlgButton(button.id, true);
    if (compact) {
        for (const int id : {IDC_FILE_NAME, IDC_CHANGE_FILE_NAME, IDC_FINAL_SIZE})
            GetDlgItem(id)->hide();
        filePart_->hide();
    } else
        SetDlgItemText(IDC_FILE_NAME, fileName.empty() ? "FileName" : fileName);
    return true;
}

// Runs at each change of either field. With the link on, typing 300 in X stores 300, copies it to
// Y and shows both; with the link off the numbers are just stored.
void CExportImage::OnResolutionChanged(bool fromX)
{
    if (following_)
        return;
    // UpdateData(false) below rewrites the fields, which would call this handler again from inside
    // itself. The flag ends that second call at once.
    following_ = true;
    // When the text cannot be read, nothing is copied, so the other field keeps its number.
    if (UpdateData(true) && linkXY) {
        if (fromX)
            resolutionY = resolutionX;
        else
            resolutionX = resolutionY;
        UpdateData(false);
    }
    following_ = false;
}

void CExportImage::OnBits(int32_t bits)
{
    bitsPerPixel = bits;
    // Clears the mark left by the alpha button, so going from alpha to 8 bits in a PNG does not
    // keep the alpha flag.
    alpha = 0;
}

// BMP and TIFF count the alpha in the depth and get 32 bits. PNG stays at 24 bits and carries it
// in the separate alpha flag. Other formats change nothing here.
void CExportImage::OnBitsAlpha()
{
    if (formatCode == Bmp || formatCode == Tif) {
        bitsPerPixel = 32;
    } else if (formatCode == Png) {
        alpha = 1;
        bitsPerPixel = 24;
    }
}

// Restores the same numbers that OnInitDialog uses when the profile has none. The profile itself
// changes when the user accepts, so a reset followed by a cancel keeps the saved numbers.
void CExportImage::OnReset()
{
    resolutionX = resolutionY = 150;
    linkXY = 1;
    borderX = borderY = 75;
    if (formatCode == Jpg)
        Item<QSlider>(IDC_COMPRESSION)->setValue(2);
    following_ = true;
    UpdateData(false);
    following_ = false;
}

void CExportImage::OnInfo()
{
    CDlgInfoImage info(formatCode);
    info.SetTexts(author, copyright, description, title);
    // The texts are taken back on OK alone, so cancelling the inner dialog keeps the earlier ones.
    if (info.DoModal() == IDOK)
        info.GetTexts(author, copyright, description, title);
}

void CExportImage::OnChangeFileName()
{
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.fileName = "Export";
    request.defaultExtension = plat::Profile::Application().GetString("Preference", "Export", "bmp");
    request.filter = "BMP (*.bmp)";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    // No choice was made, so the earlier name and its label stay.
    if (!chosen)
        return;
    fileName = *chosen;
    SetDlgItemText(IDC_FILE_NAME, fileName);
}

bool CExportImage::OnOK()
{
    // The base class goes first: if it refuses, the dialog has saved nothing.
    if (!ShadedDialog::OnOK())
        return false;
    plat::Profile& profile = plat::Profile::Application();
    if (formatCode == Jpg) {
        // The slider is read here, after the base call, so the controls must still exist once
        // ShadedDialog::OnOK returns. Other formats leave the saved compression as it was.
        compression = Item<QSlider>(IDC_COMPRESSION)->value();
        profile.WriteInt(Section, "Type_Comp", compression);
    }
    // The resolutions are unsigned in the dialog and signed in the profile; OnInitDialog casts
    // them back. The section and key names must match those it reads, or a saved value would be
    // replaced by the default at the next opening.
    profile.WriteInt(Section, "ResoX", static_cast<int32_t>(resolutionX));
    profile.WriteInt(Section, "ResoY", static_cast<int32_t>(resolutionY));
    profile.WriteInt(Section, "Ex_XY", linkXY);
    profile.WriteInt(Section, "BordY", borderY);
    profile.WriteInt(Section, "BordX", borderX);
    return true;
}
