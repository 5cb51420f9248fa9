/*
 * Edits the document preferences in a copy held by the page's fields and publishes them on OK to
 * both the live settings and the application profile. Opening the page reads a few values from the
 * profile, and each activation brings the grid spacing into the measure unit then in force. The
 * exchange moves values between controls and fields and checks the numeric ranges, so OK and
 * activation both begin with it. Enhanced display stands apart: its box writes the setting and the
 * profile as soon as it is clicked.
 */
#include "dialogs/CPreference1.h"

#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace {
constexpr const char* Preference = "Preference";
constexpr int32_t MostUndo = std::numeric_limits<int32_t>::max();
} // namespace

CPreference1::CPreference1() : PreferencePage(IDD, "Document", 215, 242) {}

void CPreference1::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();

    QGroupBox* image = MakeGroup("Image", 4059);
    auto* imageLayout = new QVBoxLayout(image);
    imageLayout->addWidget(MakeCheck(IDC_REGION_OUTLINES, "Voir le contour des régions."));
    imageLayout->addWidget(MakeCheck(IDC_COPY_COMMENT, "Copier le commentaire sur la région"));
    imageLayout->addWidget(MakeCheck(IDC_COPY_RULER, "Copier le Gaugelet sur la région"));
    imageLayout->addWidget(MakeCheck(IDC_PRINTER_IMAGES, "Prise en charge par l'imprimante"));
    layout->addWidget(image);

    QGroupBox* templates = MakeGroup("Gabarit", 4210);
    auto* templatesLayout = new QVBoxLayout(templates);
    templatesLayout->addWidget(MakeCheck(IDC_MOUSE_TEMPLATE, "Activer l'association avec la souris"));
    layout->addWidget(templates);

    auto* numbers = new QHBoxLayout;
    QGroupBox* selection = MakeGroup("Sélection", 3606);
    auto* selectionLayout = new QHBoxLayout(selection);
    selectionLayout->addWidget(MakeLabel("Tolérance :"));
    selectionLayout->addWidget(MakeEdit(IDC_TOLERANCE));
    numbers->addWidget(selection);
    QGroupBox* gridBox = MakeGroup("Grille grandeur", 3687);
    auto* gridLayout = new QHBoxLayout(gridBox);
    gridLayout->addWidget(MakeEdit(IDC_GRID));
    numbers->addWidget(gridBox);
    layout->addLayout(numbers);

    QGroupBox* undo = MakeGroup("Annulation", 3621);
    auto* undoLayout = new QGridLayout(undo);
    undoLayout->addWidget(MakeLabel("Niveaux :"), 0, 0);
    undoLayout->addWidget(MakeEdit(IDC_UNDO), 0, 1);
    undoLayout->addWidget(MakeLabel("Image :"), 1, 0);
    undoLayout->addWidget(MakeEdit(IDC_IMAGE_UNDO), 1, 1);
    MakeDigitsOnly(IDC_UNDO);
    MakeDigitsOnly(IDC_IMAGE_UNDO);
    layout->addWidget(undo);

    QGroupBox* logo = MakeGroup("Logo", 3837);
    auto* logoLayout = new QVBoxLayout(logo);
    logoLayout->addWidget(MakeCheck(IDC_LOGOS, "Utiliser la gestion des logos"));
    logoLayout->addWidget(MakeCheck(IDC_ENHANCED, "Affichage améliorée"));
    OnCommand(IDC_ENHANCED, [this] { OnEnhancedDisplay(); });
    layout->addWidget(logo);

    QGroupBox* colour = MakeGroup("Color");
    auto* colourLayout = new QVBoxLayout(colour);
    QWidget* infoBox = MakeCheck(IDC_INFO, "Voir info.");
    // The box is hidden and disabled but still takes part in the exchange, so `info` passes
    // through it unchanged between opening and OK.
    infoBox->setVisible(false);
    infoBox->setEnabled(false);
    colourLayout->addWidget(infoBox);
    colourLayout->addWidget(MakeCheck(IDC_NO_COLOUR_PROFILES, "Déactiver les profiles de couleurs"));
    layout->addWidget(colour);

    QGroupBox* advice = MakeGroup("Conseil  et avertissement");
    auto* adviceLayout = new QVBoxLayout(advice);
    adviceLayout->addWidget(MakeCheck(IDC_ADVICE, "Activer le dialogue de conseil "));
    adviceLayout->addWidget(MakeCheck(IDC_WARNINGS, "Activer le dialogue d'avertissement"));
    layout->addWidget(advice);

    layout->addWidget(MakeResetButton(), 0, Qt::AlignRight);
}

void CPreference1::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_REGION_OUTLINES, regionOutlines);
    dx.Check(IDC_COPY_COMMENT, copyComment);
    dx.Check(IDC_COPY_RULER, copyRuler);
    dx.Check(IDC_PRINTER_IMAGES, printerImages);
    dx.Check(IDC_MOUSE_TEMPLATE, mouseTemplate);
    // The upper limit of 250 also lets the tolerance fit the single byte OnOK stores it in; a
    // higher limit than 255 would lose bits there.
    dx.Text(IDC_TOLERANCE, moveTolerance, 3, 250);
    dx.Text(IDC_GRID, grid);
    // Zero is allowed for both undo depths; for images it also switches bitmap undo off in OnOK.
    dx.Text(IDC_UNDO, undoLevels, 0, MostUndo);
    dx.Text(IDC_IMAGE_UNDO, imageUndo, 0, MostUndo);
    dx.Check(IDC_LOGOS, logoManagement);
    dx.Check(IDC_ENHANCED, enhancedDisplay);
    dx.Check(IDC_INFO, info);
    // The logo tip says what the box held at this exchange.
    SetToolTip(IDC_LOGOS, plat::ui::LoadString(logoManagement ? 2783 : 2784));
}

bool CPreference1::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    // These values are read before the base class sets up the page, so that they are in the fields
    // by then. The fields not read here keep the values they already hold. A missing entry counts
    // as on for logo management and for enhanced display.
    logoManagement = profile.GetInt(Preference, "U_DAO", 1) != 0;
    enhancedDisplay = profile.GetInt(Preference, "Drawing", 1) != 0;
    // The live flag follows the profile as soon as the page opens, without waiting for OK.
    EditSettings().AntialiasFlag = enhancedDisplay != 0;
    // Only -1 means off. A missing entry reads as 0 and any other number also counts as on, which
    // OnOK relies on when it writes the value back.
    info = profile.GetInt("Settings", "ShowNb", 0) != -1;
    const bool made = PreferencePage::OnInitDialog();
    SetTips({{IDC_GRID, 2777},
             {IDC_UNDO, 2781},
             {IDC_REGION_OUTLINES, 2778},
             {IDC_INFO, 2786},
             {IDC_COPY_COMMENT, 2779},
             {IDC_PRINTER_IMAGES, 2876},
             {IDC_COPY_RULER, 2877},
             {IDC_TOLERANCE, 2780},
             {IDC_MOUSE_TEMPLATE, 2880}});
    return made;
}

bool CPreference1::OnSetActive()
{
    // A unit changed on the unit page shows here at once.
    if (UpdateData(true) && shownUnit != CurrentGeometrySettings().MeasureUnit) {
        // The length stays the same and only its number changes: a grid of 1 in inches becomes
        // 2.54 in centimetres. The conversion starts from `shownUnit`, the unit the number was
        // typed in, and not from the unit now in force.
        grid = static_cast<float>(
            InternalToUnit(UnitToInternal(grid, 1.0, shownUnit), 1.0, CurrentGeometrySettings().MeasureUnit));
        // Has to move together with `grid`. If it kept the old unit, the next activation would
        // convert the same number a second time.
        shownUnit = CurrentGeometrySettings().MeasureUnit;
    }
    UpdateData(false);
    return true;
}

bool CPreference1::OnOK()
{
    // Nothing is stored when a field cannot be read or is out of range, so settings and profile
    // are not left half updated.
    if (!UpdateData(true))
        return false;
    EditSettings().dragEnabled = mouseTemplate;
    EditSettings().copyGaugeletToRegion = copyRuler;
    EditSettings().printerHandlesPrint = printerImages;
    EditSettings().pointTolerance = static_cast<uint8_t>(moveTolerance & 0xFF);
    // The settings hold a flag besides the number of images: a depth of 0 gives 0, a depth of 5
    // gives 1.
    EditSettings().bitmapUndoEnabled = imageUndo > 0 ? 1 : 0;
    EditSettings().showRegionOutlines = regionOutlines;
    EditSettings().copyCommentToRegion = copyComment;
    EditSettings().undoLevels = undoLevels;
    // Converted from `shownUnit` because the unit in force may have changed since this page was
    // last active, and the number on it has not.
    EditSettings().gridStep = UnitToInternal(grid, 1.0, shownUnit);

    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "U_DAO", logoManagement);
    profile.WriteInt(Preference, "EnableDrag", CurrentSettings().dragEnabled);
    // Turning the box off writes -1. Turning it on replaces a negative value with 0 but leaves
    // others alone, so a stored 7 is still 7 after OK.
    if (!info)
        profile.WriteInt("Settings", "ShowNb", -1);
    else if (profile.GetInt("Settings", "ShowNb", 0) < 0)
        profile.WriteInt("Settings", "ShowNb", 0);
    profile.WriteInt(Preference, "PrintF", CurrentSettings().printerHandlesPrint);
    profile.WriteInt(Preference, "Copy Ruler", CurrentSettings().copyGaugeletToRegion);
    profile.WriteInt(Preference, "Copy Comment", CurrentSettings().copyCommentToRegion);
    profile.WriteInt(Preference, "ToleranceMovePoint", CurrentSettings().pointTolerance);
    profile.WriteInt(Preference, "Undo", CurrentSettings().undoLevels);
    profile.WriteInt(Preference, "EnableBitmap", CurrentSettings().bitmapUndoEnabled);
    profile.WriteInt(Preference, "EnableRegionB", CurrentSettings().showRegionOutlines);
    // The profile keeps the grid as whole document units, so the fraction is dropped here while
    // the live setting keeps it.
    profile.WriteInt(Preference, "Grid", TruncateToInt(CurrentSettings().gridStep * DocUnitsPerInch));
    profile.WriteInt(Preference, "NbImageUndo", imageUndo);
    EditSettings().bitmapUndoImages = imageUndo;
    return true;
}

void CPreference1::OnEnhancedDisplay()
{
    // Reads this one box and not the whole page, so an unfinished number in another field cannot
    // hold the change back.
    enhancedDisplay = IsDlgButtonChecked(IDC_ENHANCED) ? 1 : 0;
    plat::Profile::Application().WriteInt(Preference, "Drawing", enhancedDisplay);
    EditSettings().AntialiasFlag = enhancedDisplay != 0;
}

void CPreference1::OnReset()
{
    // Puts defaults in the fields and shows them; settings and profile stay as they are until
    // OnOK.
    regionOutlines = 0;
    copyComment = 1;
    copyRuler = 0;
    printerImages = 0;
    moveTolerance = 3;
    shownUnit = CurrentGeometrySettings().MeasureUnit;
    // One inch, expressed in the current unit: 1 for inches, 2.54 for centimetres. `shownUnit` is
    // set just before so that the number and its unit agree.
    grid = static_cast<float>(InternalToUnit(1.0, 1.0, CurrentGeometrySettings().MeasureUnit));
    undoLevels = 10;
    imageUndo = 0;
    logoManagement = 1;
    info = 1;
    UpdateData(false);
}
