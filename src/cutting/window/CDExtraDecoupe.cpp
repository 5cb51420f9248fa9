/*
 * Edits the cutting and engraving settings and keeps them in a profile. LoadFromProfile fills the
 * members, with some defaults that depend on the machine family, DoDataExchange carries them to
 * and from the controls, and SaveToProfile writes them back as integers, scaling the lengths. The
 * two speeds take another path: OnInitDialog sets the sliders straight from the profile, and OnOK
 * copies them into moveSpeed and cutSpeed. SaveToProfile therefore has to come after OnOK to store
 * the speeds the user chose.
 */
#include "cutting/window/CDExtraDecoupe.h"

#include "geometry/GeoMath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int SpeedLowest = 1;
constexpr int SpeedHighest = 10;

} // namespace

CDExtraDecoupe::CDExtraDecoupe(plat::Profile* profile)
    : ShadedDialog(IDD, "Options de découpe et de gravure", 311, 267), profile_(profile)
{
}

// Falls back to the application's profile when the dialog was given none. profile_ is a plain
// pointer, so a profile passed in has to stay alive for as long as this is called.
plat::Profile& CDExtraDecoupe::Settings() const
{
    return profile_ ? *profile_ : plat::Profile::Application();
}

int32_t CDExtraDecoupe::DefaultCurveResolution(const std::string& family)
{
    return family == "ZELKORA" ? 1 : 3;
}

int32_t CDExtraDecoupe::DefaultKnifeOffset(const std::string& family)
{
    if (family == "ZELKORA")
        return 14;
    // The conditional covers both comparisons, as || binds tighter than ?:, so GRAPHTEC and SUMMA
    // give 0 and the remaining families 10. The name must match exactly: graphtec in lower case
    // gets 10.
    return family == "GRAPHTEC" || family == "SUMMA" ? 0 : 10;
}

int32_t CDExtraDecoupe::DefaultStartOrientation(const std::string& family)
{
    static const std::array<const char*, 7> oriented = {"ZELKORA",   "VOSKAN",  "CREATION", "JSI",
                                                        "SEIKITECH", "MINICUT", "REDSAIL"};
    // The search compares each literal with the std::string by content, not by address. A family
    // outside the table gets 0.
    return std::find(oriented.begin(), oriented.end(), family) != oriented.end() ? 1 : 0;
}

void CDExtraDecoupe::LoadFromProfile(const plat::Profile& profile, const std::string& family)
{
    curveResolution = profile.GetInt("Resolution", "Cut Resolution", DefaultCurveResolution(family));
    knifeOffset = profile.GetInt("Cut", "Offset", DefaultKnifeOffset(family));
    useSpooler = profile.GetInt("Spooler", "UseSpooler", 0);
    // Stored in thousandths and divided as a double: 2500 becomes 2.5. The ZD and ZU entries below
    // use the same scale, while ZStep is taken as it is.
    overlap = profile.GetInt("Overlap", "Overlap", 0) / 1000.0;
    passes = profile.GetInt("ROUTER", "NbPasse", 1);
    // This entry counts ten-thousandths, so the default of 1500 gives 0.15.
    weedingDistance = static_cast<float>(profile.GetInt("Cut", "Weed", 1500) / 10000.0);
    depth = profile.GetInt("ROUTER", "ZD", 0) / 1000.0;
    toolUpHeight = profile.GetInt("ROUTER", "ZU", 0) / 1000.0;
    zStep = profile.GetInt("ROUTER", "ZStep", 100);
    sort = profile.GetInt("Cut", "Sort", 0);
    cutLineOnPanel = profile.GetInt("Cut", "CutLinePannel", 0);
    moveToOrigin = profile.GetInt("Cut", "Save Materiel", 0);
    antiBlocking = profile.GetInt("Cut", "Prefeed", 0);
    splitPaths = profile.GetInt("Cut", "UseSplitPath", 0);
    startOrientation = profile.GetInt("Cut", "StartOrientationCouteau", DefaultStartOrientation(family));
    // No profile entry backs workSurface: it starts at 0 on each load, and SaveToProfile leaves it
    // out.
    workSurface = 0.0;
}

bool CDExtraDecoupe::SaveToProfile(plat::Profile& profile) const
{
    bool ok = profile.WriteInt("Cut", "Prefeed", antiBlocking);
    // ok has to stand after the write: && skips its right side once the left is false, so with ok
    // in front one failed write would stop all later ones. As written each value is tried, and the
    // result is true only if all succeed.
    ok = profile.WriteInt("Cut", "UproolSpeed", moveSpeed) && ok;
    ok = profile.WriteInt("Cut", "DnroolSpeed", cutSpeed) && ok;
    ok = profile.WriteInt("Cut", "Offset", knifeOffset) && ok;
    ok = profile.WriteInt("ROUTER", "NbPasse", passes) && ok;
    ok = profile.WriteInt("Overlap", "Overlap", TruncateToInt(overlap * 1000.0)) && ok;
    ok = profile.WriteInt("ROUTER", "ZStep", zStep) && ok;
    ok = profile.WriteInt("Spooler", "UseSpooler", useSpooler) && ok;
    ok = profile.WriteInt("Cut", "UseSplitPath", splitPaths) && ok;
    ok = profile.WriteInt("ROUTER", "ZD", TruncateToInt(depth * 1000.0)) && ok;
    ok = profile.WriteInt("ROUTER", "ZU", TruncateToInt(toolUpHeight * 1000.0)) && ok;
    ok = profile.WriteInt("Cut", "StartOrientationCouteau", startOrientation) && ok;
    ok = profile.WriteInt("Resolution", "Cut Resolution", curveResolution) && ok;
    ok = profile.WriteInt("Cut", "Sort", sort) && ok;
    ok = profile.WriteInt("Cut", "CutLinePannel", cutLineOnPanel) && ok;
    ok = profile.WriteInt("Cut", "Save Materiel", moveToOrigin) && ok;
    // The weeding distance is held as a float: widened first, so that 0.15 is stored as 1500.
    ok = profile.WriteInt("Cut", "Weed", TruncateToInt(static_cast<double>(weedingDistance) * 10000.0)) && ok;
    return ok;
}

void CDExtraDecoupe::BuildControls()
{
    auto* speeds = new QFormLayout;
    speeds->addRow(MakeLabel("Vitesse déplacement"), MakeSlider(IDC_MOVE_SPEED));
    speeds->addRow(MakeLabel(""), MakeLabel("1 2 3 4 5 6 7 8 9"));
    speeds->addRow(MakeLabel("Vitesse découpe"), MakeSlider(IDC_CUT_SPEED));

    QGroupBox* cut = MakeGroup("Découpe");
    auto* cutForm = new QFormLayout(cut);
    cutForm->addRow(MakeLabel("Distance de \ndébridage:"), MakeEdit(IDC_WEEDING_DISTANCE));
    cutForm->addRow(MakeLabel("Résolution de la courbe:"), MakeEdit(IDC_CURVE_RESOLUTION));
    cutForm->addRow(MakeLabel("Chevauchement \nde panneaux:"), MakeEdit(IDC_OVERLAP));
    cutForm->addRow(MakeLabel("Couteau Offset:"), MakeEdit(IDC_KNIFE_OFFSET));
    cutForm->addRow(MakeCheck(IDC_USE_SPOOLER, "Utiliser le spooler"));
    cutForm->addRow(MakeCheck(IDC_SORT, "Tri sur la position des objets"));
    cutForm->addRow(MakeCheck(IDC_CUT_LINE_ON_PANEL, "Ajouter ligne de coupe sur panneau"));
    cutForm->addRow(MakeCheck(IDC_MOVE_TO_ORIGIN, "Déplacer le matériel à l'origine"));
    cutForm->addRow(MakeCheck(IDC_START_ORIENTATION, "Orientation du  point de départ "));
    cutForm->addRow(MakeCheck(IDC_SPLIT_PATHS, "Use split car glass windows"));

    QGroupBox* engraving = MakeGroup("Gravure");
    auto* engravingForm = new QFormLayout(engraving);
    engravingForm->addRow(MakeLabel("Profondeur ZDown :"), MakeEdit(IDC_DEPTH));
    engravingForm->addRow(MakeLabel("Nombre de passes :"), MakeEdit(IDC_PASSES));
    engravingForm->addRow(MakeLabel("Surface de travail Z0 :"), MakeEdit(IDC_WORK_SURFACE));
    engravingForm->addRow(MakeLabel("Hauteur ZUP :"), MakeEdit(IDC_TOOL_UP_HEIGHT));
    engravingForm->addRow(MakeLabel("ZStep :"), MakeEdit(IDC_Z_STEP));

    QGroupBox* roll = MakeGroup("Déroulement du matériel");
    auto* rollLayout = new QVBoxLayout(roll);
    rollLayout->addWidget(MakeCheck(IDC_ANTI_BLOCKING, "Antiblocage sur le déroulement du matériel"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(cut);
    groups->addWidget(engraving);
    QBoxLayout* layout = MakeMainLayout();
    layout->addLayout(speeds);
    layout->addLayout(groups);
    layout->addWidget(roll);
    layout->addLayout(MakeOkCancel());
}

void CDExtraDecoupe::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The same calls serve both directions, and a pair of numbers at the end gives the accepted
    // range, such as 0 to 500 for the knife offset. workSurface, toolUpHeight and overlap are
    // given no limits.
    dx.Text(IDC_WEEDING_DISTANCE, weedingDistance, 0.0f, 9999.0f);
    dx.Text(IDC_CURVE_RESOLUTION, curveResolution, 0, 100);
    dx.Text(IDC_DEPTH, depth, 0.0, 999.99);
    dx.Text(IDC_PASSES, passes, 0, 900);
    dx.Text(IDC_WORK_SURFACE, workSurface);
    dx.Text(IDC_TOOL_UP_HEIGHT, toolUpHeight);
    dx.Text(IDC_OVERLAP, overlap);
    dx.Text(IDC_Z_STEP, zStep, 1, 10000);
    dx.Check(IDC_USE_SPOOLER, useSpooler);
    dx.Check(IDC_SORT, sort);
    dx.Check(IDC_CUT_LINE_ON_PANEL, cutLineOnPanel);
    dx.Check(IDC_MOVE_TO_ORIGIN, moveToOrigin);
    dx.Text(IDC_KNIFE_OFFSET, knifeOffset, 0, 500);
    dx.Check(IDC_START_ORIENTATION, startOrientation);
    dx.Check(IDC_ANTI_BLOCKING, antiBlocking);
    dx.Check(IDC_SPLIT_PATHS, splitPaths);
}

bool CDExtraDecoupe::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    cutSpeed = 0;
    const plat::Profile& profile = Settings();
    for (const auto& [id, key] :
         {std::pair{IDC_MOVE_SPEED, "UproolSpeed"}, std::pair{IDC_CUT_SPEED, "DnroolSpeed"}}) {
        if (auto* slider = Item<QSlider>(id)) {
            // QSlider holds its value within the range, so a stored 15 shows as 10 and a stored 0
            // as 1. A missing entry gives 1.
            slider->setRange(SpeedLowest, SpeedHighest);
            slider->setValue(profile.GetInt("Cut", key, 1));
        }
    }
    // The check box is hidden but still exists, as DoDataExchange names it; splitPaths thus goes
    // through the dialog without the user being able to change it.
    if (QWidget* split = GetDlgItem(IDC_SPLIT_PATHS))
        split->setVisible(false);
    return true;
}

bool CDExtraDecoupe::OnOK()
{
    // The sliders are read before Dialog::OnOK, which may end the dialog. A slider that is not
    // found leaves its member as it was.
    if (auto* slider = Item<QSlider>(IDC_MOVE_SPEED))
        moveSpeed = slider->value();
    if (auto* slider = Item<QSlider>(IDC_CUT_SPEED))
        cutSpeed = slider->value();
    return Dialog::OnOK();
}
