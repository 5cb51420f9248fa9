#include "cutting/Engraver.h"

#include "geometry/GeoMath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* Section = "Engraving";
const char* const FillStyles[] = {"None", "S-Sweep ", "Line", "Island"};

// A stored length: thousandths of the display unit, held to the dialog's range.
double ReadLength(const plat::Profile& profile, const char* key)
{
    return std::clamp(profile.GetInt(Section, key, 0) / 1000.0, 0.0, Engraver::MaxLength);
}

int ReadFlag(const plat::Profile& profile, const char* key)
{
    return profile.GetInt(Section, key, 0) != 0 ? 1 : 0;
}

} // namespace

Engraver::Engraver(QWidget* parent) : Dialog(IDD, "Gravure remplissage", 192, 187, parent) {}

void Engraver::ReadProfile()
{
    const plat::Profile& profile = plat::Profile::Application();
    toolSize = ReadLength(profile, "ToolSize");
    overlapValue = ReadLength(profile, "FillOverlap");
    cleanUpValue = ReadLength(profile, "CleanUpValues");
    depth = ReadLength(profile, "Profondeur");
    overlap = ReadFlag(profile, "UseFillOverlap");
    cleanUp = ReadFlag(profile, "UseCleanFlange");
    fillStyle = std::clamp(profile.GetInt(Section, "FillStyle", 0), 0, LastFillStyle);
    overlapPercent = cleanUpPercent = 0.0;
    if (toolSize > 0.0) {
        // An overlap beyond the spin's range would leave no step between hatch lines.
        overlapPercent = std::min(overlapValue / toolSize * 100.0, MaxPercent);
        overlapValue = toolSize * overlapPercent / 100.0;
        cleanUpPercent = std::min(cleanUpValue / toolSize * 100.0, MaxPercent);
    }
}

void Engraver::WriteProfile() const
{
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "ToolSize", TruncateToInt(toolSize * 1000.0));
    profile.WriteInt(Section, "FillOverlap", TruncateToInt(overlapValue * 1000.0));
    profile.WriteInt(Section, "CleanUpValues", TruncateToInt(cleanUpValue * 1000.0));
    profile.WriteInt(Section, "Profondeur", TruncateToInt(depth * 1000.0));
    profile.WriteInt(Section, "UseFillOverlap", overlap);
    profile.WriteInt(Section, "UseCleanFlange", cleanUp);
    profile.WriteInt(Section, "FillStyle", fillStyle);
}

bool Engraver::OnInitDialog()
{
    passes = 1;
    originalPath = 0;
    ReadProfile();
    const bool made = Dialog::OnInitDialog();
    if (auto* styles = Item<QComboBox>(IDC_FILL_STYLE))
        styles->setCurrentIndex(fillStyle);
    if (auto* colours = Item<QComboBox>(IDC_COLOURS)) {
        colours->clear();
        // Entries 1 to the last, then entry 0.
        for (std::size_t k = 1; k <= palette.size(); ++k) {
            const PalInfo& entry = palette[k % palette.size()];
            char text[16];
            std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(entry.colour & 0xFFFFFF));
            colours->addItem(entry.name.empty() ? text : QString::fromStdString(entry.name),
                             static_cast<unsigned>(entry.colour));
        }
        colours->setCurrentIndex(-1);
    }
    return made;
}

bool Engraver::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (auto* styles = Item<QComboBox>(IDC_FILL_STYLE))
        fillStyle = std::clamp(styles->currentIndex(), 0, LastFillStyle);
    colour = 0;
    if (auto* colours = Item<QComboBox>(IDC_COLOURS); colours && colours->count() > 0)
        colour = colours->itemData(std::max(colours->currentIndex(), 0)).toUInt();
    WriteProfile();
    EndDialog(IDOK);
    return true;
}

void Engraver::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [label, id] : {std::pair{"Outils:", IDC_TOOL_SIZE}, std::pair{"Profondeur:", IDC_DEPTH},
                                    std::pair{"Nb Passe:", IDC_PASSES}}) {
        grid->addWidget(MakeLabel(label), row, 0);
        grid->addWidget(MakeEdit(id), row++, 1);
    }
    layout->addLayout(grid);

    QGroupBox* colourGroup = MakeGroup("Color");
    (new QVBoxLayout(colourGroup))->addWidget(MakeCombo(IDC_COLOURS));
    layout->addWidget(colourGroup);

    auto* cleaning = new QGridLayout;
    cleaning->addWidget(MakeCheck(IDC_CLEAN_UP, "Coupe de nettoyage "), 0, 0);
    cleaning->addWidget(MakeEdit(IDC_CLEAN_UP_VALUE), 0, 1);
    cleaning->addWidget(MakeEdit(IDC_CLEAN_UP_PERCENT), 0, 2);
    cleaning->addWidget(MakeLabel("%"), 0, 3);
    layout->addLayout(cleaning);

    QGroupBox* fill = MakeGroup("Remplissage", 4688);
    auto* fillGrid = new QGridLayout(fill);
    fillGrid->addWidget(MakeCheck(IDC_OVERLAP, "Chevauchement"), 0, 0);
    fillGrid->addWidget(MakeEdit(IDC_OVERLAP_VALUE), 0, 1);
    fillGrid->addWidget(MakeEdit(IDC_OVERLAP_PERCENT), 0, 2);
    fillGrid->addWidget(MakeLabel("%", 4687), 0, 3);
    fillGrid->addWidget(MakeLabel("Style", 4689), 1, 0);
    QComboBox* styles = MakeCombo(IDC_FILL_STYLE);
    for (const char* style : FillStyles)
        styles->addItem(style);
    fillGrid->addWidget(styles, 1, 1, 1, 3);
    layout->addWidget(fill);

    layout->addWidget(MakeCheck(IDC_ORIGINAL_PATH, "Use Original path"));
    layout->addLayout(MakeOkCancel("OK", "Cancel"));
}

void Engraver::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_TOOL_SIZE, toolSize, 0.0, MaxLength);
    dx.Text(IDC_DEPTH, depth, 0.0, MaxLength);
    dx.Text(IDC_PASSES, passes, 1, MaxPasses);
    dx.Check(IDC_CLEAN_UP, cleanUp);
    dx.Text(IDC_CLEAN_UP_VALUE, cleanUpValue, 0.0, MaxLength);
    dx.Text(IDC_CLEAN_UP_PERCENT, cleanUpPercent, 0.0, MaxPercent);
    dx.Check(IDC_OVERLAP, overlap);
    dx.Text(IDC_OVERLAP_VALUE, overlapValue, 0.0, MaxLength);
    dx.Text(IDC_OVERLAP_PERCENT, overlapPercent, 0.0, MaxPercent);
    dx.Check(IDC_ORIGINAL_PATH, originalPath);
}
