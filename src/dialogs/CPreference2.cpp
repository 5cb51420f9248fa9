/*
 * Edits whether a document embeds its fonts and compresses its images, and how strongly. The
 * slider works with positions 1 to 9 while settings and profile keep the level as -1 to -9, so
 * opening the page converts one way and OK the other. Clicks on the two boxes update the fields at
 * once, but nothing leaves the page before OK.
 */
#include "dialogs/CPreference2.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {
constexpr const char* Preference = "Preference";
constexpr int FontWarning = 2684;
constexpr int LowestPosition = 1;
constexpr int HighestPosition = 9;

// The stored level of a slider position; positions other than 2 to 9 mean the least.
int32_t LevelOf(int position)
{
    // Position 4 gives -4 and 9 gives -9, while 0, 1 and 12 all give -1.
    return (position >= 2 && position <= HighestPosition) ? -position : -1;
}
} // namespace

CPreference2::CPreference2() : PreferencePage(IDD, "Sauvegarde", 215, 111) {}

void CPreference2::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeCheck(IDC_EMBED_FONTS, "Inclure les fichiers de police."));
    OnCommand(IDC_EMBED_FONTS, [this] { OnEmbedFonts(); });
    layout->addWidget(MakeCheck(IDC_COMPRESS, "Utiliser la compression sur les images."));
    OnCommand(IDC_COMPRESS, [this] { OnCompress(); });
    QGroupBox* group = MakeGroup("", 4515);
    auto* row = new QHBoxLayout(group);
    row->addWidget(MakeLabel("< Min >"));
    QSlider* slider = MakeSlider(IDC_LEVEL);
    slider->setTickPosition(QSlider::TicksBelow);
    row->addWidget(slider, 1);
    row->addWidget(MakeLabel("< Max >"));
    layout->addWidget(group);
    layout->addWidget(MakeResetButton(), 0, Qt::AlignRight);
}

void CPreference2::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_EMBED_FONTS, embedFonts);
    dx.Check(IDC_COMPRESS, compressImages);
    dx.Slider(IDC_LEVEL, position);
}

bool CPreference2::OnInitDialog()
{
    // The level is turned into a position and back to test it. -6 survives and gives position 6; 0
    // or -20 comes back as -1, does not match, and starts the slider at 1.
    position = LevelOf(-compressionLevel) == compressionLevel ? -compressionLevel : LowestPosition;
    if (!EnsureWindow())
        return false;
    // The range is set before the base class sets up the page, because QSlider forces its value
    // into the range it has at that moment.
    if (auto* slider = Item<QSlider>(IDC_LEVEL))
        slider->setRange(LowestPosition, HighestPosition);
    EnableItem(IDC_LEVEL, compressImages != 0);
    const bool made = PreferencePage::OnInitDialog();
    SetTips({{IDC_EMBED_FONTS, 2787}, {IDC_COMPRESS, 2788}, {IDC_LEVEL, 2789}});
    return made;
}

void CPreference2::OnEmbedFonts()
{
    UpdateData(true);
    // The question comes only when the box has been turned on. Answering No clears both the field
    // and the box, which would otherwise disagree until the next exchange.
    if (embedFonts && plat::ui::ShowMessage(FontWarning, plat::ui::Buttons::YesNo) == plat::ui::Answer::No) {
        embedFonts = 0;
        CheckDlgButton(IDC_EMBED_FONTS, false);
    }
}

void CPreference2::OnCompress()
{
    UpdateData(true);
    // The slider is usable only while compression is on; disabling it does not change its
    // position.
    EnableItem(IDC_LEVEL, IsDlgButtonChecked(IDC_COMPRESS));
}

bool CPreference2::OnOK()
{
    if (!UpdateData(true))
        return false;
    // The level is stored even with compression off, so the chosen strength is there when it is
    // turned on again.
    compressionLevel = LevelOf(position);
    EditSettings().compressImages = compressImages;
    EditSettings().embedFonts = embedFonts;
    EditSettings().compressionLevel = compressionLevel;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "Embedding", CurrentSettings().embedFonts);
    profile.WriteInt(Preference, "Use Comp", CurrentSettings().compressImages);
    profile.WriteInt(Preference, "Com Lev", CurrentSettings().compressionLevel);
    return true;
}

void CPreference2::OnReset()
{
    embedFonts = 0;
    compressImages = 0;
    position = LowestPosition;
    // Compression has just been reset to off, so the slider is disabled to match, as OnCompress
    // would do.
    EnableItem(IDC_LEVEL, false);
    UpdateData(false);
}
