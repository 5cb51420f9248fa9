#include "cutting/window/Engraver.h"

#include "colours/window/CListColorPal.h"
#include "geometry/GeoMath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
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

std::string Show(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// What an edit holds as a length, or the fallback while it holds no number (being typed).
double TypedLength(const Engraver& dialog, int id, double fallback)
{
    double value = 0.0;
    if (!plat::ui::ParseReal(dialog.GetDlgItemText(id), value) || value < 0.0 || value > Engraver::MaxLength)
        return fallback;
    return value;
}

// The picture beside the colour list: a router bit above a strip of fill strokes.
QPixmap ColourPicture()
{
    QPixmap picture(48, 36);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    for (int y = 20; y <= 32; y += 4)
        painter.drawLine(4, y, 44, y);
    painter.setBrush(Qt::gray);
    painter.drawPolygon(
        QPolygon({QPoint(20, 2), QPoint(28, 2), QPoint(28, 12), QPoint(24, 18), QPoint(20, 12)}));
    return picture;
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

void Engraver::SetupSpin(int spinId, double percent)
{
    if (plat::ui::SpinButton* spin = GetSpin(spinId)) {
        spin->SetRange(0, static_cast<int>(MaxPercent));
        spin->SetPos(static_cast<int>(percent));
        spin->SetAccel({{1, 1}, {2, 25}});
    }
}

bool Engraver::OnInitDialog()
{
    passes = 1;
    originalPath = 0;
    ReadProfile();
    const bool made = Dialog::OnInitDialog();
    SetupSpin(IDC_OVERLAP_SPIN, overlapPercent);
    SetupSpin(IDC_CLEAN_UP_SPIN, cleanUpPercent);
    if (auto* styles = Item<QComboBox>(IDC_FILL_STYLE))
        styles->setCurrentIndex(fillStyle);
    if (mode == 1 || mode == 2) {
        for (int id : {IDC_FILL_STYLE, IDC_FILL_GROUP, IDC_OVERLAP, IDC_OVERLAP_VALUE, IDC_OVERLAP_PERCENT,
                       IDC_OVERLAP_SPIN, IDC_PERCENT_LABEL, IDC_STYLE_LABEL})
            if (QWidget* control = GetDlgItem(id))
                control->setVisible(false);
        if (QDialog* window = Window()) {
            window->setWindowTitle(mode == 1 ? "Male" : "Female");
            window->adjustSize();
        }
    }
    if (auto* colours = Item<CListColorPal>(IDC_COLOURS)) {
        colours->ResetEntries();
        // Entries 1 to the last, then entry 0.
        for (std::size_t k = 1; k <= palette.size(); ++k)
            colours->AddEntry(palette[k % palette.size()]);
        colours->SetCurSel(-1);
    }
    return made;
}

void Engraver::ShowPercents(bool overlapToo, bool cleanUpToo)
{
    if (!(toolSize > 0.0))
        return;
    if (overlapToo) {
        overlapPercent = overlapValue / toolSize * 100.0;
        SetDlgItemText(IDC_OVERLAP_PERCENT, Show(overlapPercent));
    }
    if (cleanUpToo) {
        cleanUpPercent = cleanUpValue / toolSize * 100.0;
        SetDlgItemText(IDC_CLEAN_UP_PERCENT, Show(cleanUpPercent));
    }
}

void Engraver::SpinTo(int spinId, int position)
{
    if (!(toolSize > 0.0))
        return;
    const double percent = position;
    if (spinId == IDC_OVERLAP_SPIN) {
        overlapPercent = percent;
        overlapValue = toolSize * percent / 100.0;
        SetDlgItemText(IDC_OVERLAP_PERCENT, Show(overlapPercent));
        SetDlgItemText(IDC_OVERLAP_VALUE, Show(overlapValue));
    } else {
        cleanUpPercent = percent;
        cleanUpValue = toolSize * percent / 100.0;
        SetDlgItemText(IDC_CLEAN_UP_PERCENT, Show(cleanUpPercent));
        SetDlgItemText(IDC_CLEAN_UP_VALUE, Show(cleanUpValue));
    }
}

bool Engraver::Keep()
{
    if (!UpdateData(true))
        return false;
    if (auto* styles = Item<QComboBox>(IDC_FILL_STYLE))
        fillStyle = std::clamp(styles->currentIndex(), 0, LastFillStyle);
    colour = 0;
    if (auto* colours = Item<CListColorPal>(IDC_COLOURS); colours && colours->count() > 0)
        if (const PalInfo* entry = colours->EntryAt(std::max(colours->GetCurSel(), 0)))
            colour = entry->colour;
    WriteProfile();
    return true;
}

bool Engraver::OnOK()
{
    if (!Keep())
        return false;
    EndDialog(IDOK);
    return true;
}

void Engraver::OnClose()
{
    // The title bar keeps what was typed, yet the caller hears Cancel and engraves nothing.
    if (!Keep())
        return;
    EndDialog(IDCANCEL);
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
    auto* colourRow = new QHBoxLayout(colourGroup);
    auto* colours = new CListColorPal(Content());
    colours->setMinimumHeight(CListColorPal::ItemHeight * 3);
    AddControl(IDC_COLOURS, colours);
    colourRow->addWidget(colours, 1);
    QLabel* picture = MakePicture(IDC_COLOUR_PICTURE, "");
    picture->setPixmap(ColourPicture());
    colourRow->addWidget(picture);
    layout->addWidget(colourGroup);

    auto* cleaning = new QGridLayout;
    cleaning->addWidget(MakeCheck(IDC_CLEAN_UP, "Coupe de nettoyage "), 0, 0);
    cleaning->addWidget(MakeEdit(IDC_CLEAN_UP_VALUE), 0, 1);
    cleaning->addWidget(MakeEdit(IDC_CLEAN_UP_PERCENT), 0, 2);
    cleaning->addWidget(MakeSpin(IDC_CLEAN_UP_SPIN, IDC_CLEAN_UP_PERCENT, false), 0, 3);
    cleaning->addWidget(MakeLabel("%"), 0, 4);
    layout->addLayout(cleaning);

    QGroupBox* fill = MakeGroup("Remplissage", IDC_FILL_GROUP);
    auto* fillGrid = new QGridLayout(fill);
    fillGrid->addWidget(MakeCheck(IDC_OVERLAP, "Chevauchement"), 0, 0);
    fillGrid->addWidget(MakeEdit(IDC_OVERLAP_VALUE), 0, 1);
    fillGrid->addWidget(MakeEdit(IDC_OVERLAP_PERCENT), 0, 2);
    fillGrid->addWidget(MakeSpin(IDC_OVERLAP_SPIN, IDC_OVERLAP_PERCENT, false), 0, 3);
    fillGrid->addWidget(MakeLabel("%", IDC_PERCENT_LABEL), 0, 4);
    fillGrid->addWidget(MakeLabel("Style", IDC_STYLE_LABEL), 1, 0);
    QComboBox* styles = MakeCombo(IDC_FILL_STYLE);
    for (const char* style : FillStyles)
        styles->addItem(style);
    fillGrid->addWidget(styles, 1, 1, 1, 4);
    layout->addWidget(fill);

    layout->addWidget(MakeCheck(IDC_ORIGINAL_PATH, "Use Original path"));
    layout->addLayout(MakeOkCancel("OK", "Cancel"));

    // The spins move their percentage and the value it gives, and never refuse a step.
    for (int spinId : {IDC_OVERLAP_SPIN, IDC_CLEAN_UP_SPIN})
        if (plat::ui::SpinButton* spin = GetSpin(spinId))
            spin->SetDeltaHandler([this, spin, spinId](int position, int delta) {
                SpinTo(spinId, std::clamp(position + delta, spin->Lower(), spin->Upper()));
                return false;
            });
    OnChange(IDC_TOOL_SIZE, [this] {
        toolSize = TypedLength(*this, IDC_TOOL_SIZE, toolSize);
        overlapValue = TypedLength(*this, IDC_OVERLAP_VALUE, overlapValue);
        cleanUpValue = TypedLength(*this, IDC_CLEAN_UP_VALUE, cleanUpValue);
        ShowPercents(true, true);
    });
    // A typed overlap or cleaning value moves its own percentage only.
    for (const bool isOverlap : {true, false}) {
        const int id = isOverlap ? IDC_OVERLAP_VALUE : IDC_CLEAN_UP_VALUE;
        double Engraver::*value = isOverlap ? &Engraver::overlapValue : &Engraver::cleanUpValue;
        OnChange(id, [this, id, value, isOverlap] {
            const double typed = TypedLength(*this, id, this->*value);
            toolSize = TypedLength(*this, IDC_TOOL_SIZE, toolSize);
            if (typed != this->*value) {
                this->*value = typed;
                ShowPercents(isOverlap, !isOverlap);
            }
        });
    }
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
