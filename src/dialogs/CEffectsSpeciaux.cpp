/*
 * Lets the user tune a chain of picture effects on a preview, then runs the same chain on the full
 * picture. The control handlers store the settings in the SpecialEffectSettings base and ask for a
 * repaint; OnPaint passes ApplyEffects to preview_, and ApplyToImage calls it directly, so both
 * follow the same steps. loading_ is set while the code itself writes to controls, so that those
 * writes are not taken for input. sharpenActive_ decides separately from the sharpen value whether
 * the sharpening step runs.
 */
#include "dialogs/CEffectsSpeciaux.h"

#include "dialogs/MouseFilter.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Display.h"
#include "platform/imaging/Effects.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/OilPaint.h"
#include "platform/imaging/Refinement.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

namespace img = plat::imaging;

// The position in this list is the stored embossDirection, and ApplyEffects turns it into an angle
// at 45 degrees a step. Reordering the names would change the direction each one gives.
constexpr const char* Directions[] = {"Nord", "Nord-Est",  "Est",   "Sud-Est",
                                      "Sud",  "Sud-Ouest", "Ouest", "Nord-Ouest"};

} // namespace

CEffectsSpeciaux::CEffectsSpeciaux(QWidget* parent)
    : ShadedDialog(IDD, "Effets spéciaux", 371, 186, 8, 3, parent)
{
}

CEffectsSpeciaux::~CEffectsSpeciaux() = default;

// The outlines are cloned, so the caller keeps its own and may delete them afterwards.
void CEffectsSpeciaux::SetImage(const img::Bitmap& picture, const std::vector<EPath*>& regions)
{
    if (!picture.allocated)
        return;
    for (EPath* region : regions) {
        std::unique_ptr<SElem> copy = region->Clone();
        // The clone is released after the cast has succeeded, so that regions_ becomes its one
        // owner. A clone of another type stays with copy and is deleted at the end of the turn.
        if (auto* path = dynamic_cast<EPath*>(copy.get())) {
            copy.release();
            regions_.emplace_back(path);
        }
    }
    preview_.SetPicture(picture);
}

void CEffectsSpeciaux::SetImage(const img::Bitmap& picture)
{
    if (picture.allocated)
        preview_.SetPicture(picture);
}

void CEffectsSpeciaux::ApplyToImage(img::Bitmap& bitmap)
{
    regions_.clear();
    if (bitmap.allocated)
        ApplyEffects(bitmap);
}

// Each step works on the result of the one before, so the order is part of the look. The const
// method reads the settings and changes nothing but the bitmap.
void CEffectsSpeciaux::ApplyEffects(img::Bitmap& bitmap) const
{
    // Index 0 (Nord) gives 450 % 360 = 90, index 2 (Est) gives 360 % 360 = 0, and index 7 gives
    // 135. Starting from 450 instead of 90 keeps the difference positive for each index, since %
    // keeps the sign of a negative number. The initial depth of 500 becomes 50.
    if (emboss)
        // The list runs clockwise from north; the kit's relief takes degrees counter-clockwise
        // from east, and a depth in per cent.
        img::Emboss(bitmap, (450 - 45 * embossDirection) % 360, embossDepth / 10);
    if (oil)
        img::OilPaint(bitmap, oilSize);
    // Sharpening takes tenths of a per cent: 12.5 is passed as 125, and digits beyond the first
    // decimal are cut off.
    if (sharpenActive_)
        img::Sharpen(bitmap, static_cast<int32_t>(sharpen * 10));
    if (contrast)
        img::EqualizeHistogram(bitmap, img::equalize::Intensity);
    // Checked here as well as in OnCheck, because the full picture given to ApplyToImage can have
    // another depth than the previewed one.
    if (noise && bitmap.bitsPerPixel > 8)
        img::ReduceNoise(bitmap, noiseSize);
    if (grey)
        img::ConvertToGrey(bitmap, 8);
}

void CEffectsSpeciaux::RebuildPreview()
{
    // The controls were stored by the handler that asked for the repaint: storing them here
    // again would raise the range messages from inside the painting, over and over.
    preview_.Rebuild([this](img::Bitmap& picture) { ApplyEffects(picture); });
}

void CEffectsSpeciaux::FreeImages()
{
    preview_.Free();
    regions_.clear();
}

void CEffectsSpeciaux::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    auto* settings = new QVBoxLayout;

    QGroupBox* embossGroup = MakeGroup("Embossage", 3731);
    auto* embossRow = new QHBoxLayout(embossGroup);
    QComboBox* directions = MakeCombo(IDC_EMBOSS_DIRECTION);
    for (const char* name : Directions)
        directions->addItem(QString::fromUtf8(name));
    embossRow->addWidget(directions);
    embossRow->addWidget(MakeEdit(IDC_EMBOSS_DEPTH));
    embossRow->addWidget(MakeCheck(IDC_EMBOSS, "Embossage"));
    settings->addWidget(embossGroup);

    QGroupBox* oilGroup = MakeGroup("Ozu", 3732);
    auto* oilRow = new QHBoxLayout(oilGroup);
    oilRow->addWidget(MakeEdit(IDC_OIL_SIZE));
    oilRow->addWidget(MakeCheck(IDC_OIL, "Ozu"));
    settings->addWidget(oilGroup);

    QGroupBox* sharpenGroup = MakeGroup("Affiner", 3733);
    auto* sharpenRow = new QHBoxLayout(sharpenGroup);
    sharpenRow->addWidget(MakeSlider(IDC_SHARPEN_SLIDER), 1);
    sharpenRow->addWidget(MakeEdit(IDC_SHARPEN));
    sharpenRow->addWidget(MakeLabel("%", 3651));
    settings->addWidget(sharpenGroup);

    QGroupBox* noiseGroup = MakeGroup("Réduire bruit", 3734);
    auto* noiseRow = new QHBoxLayout(noiseGroup);
    noiseRow->addWidget(MakeEdit(IDC_NOISE_SIZE));
    noiseRow->addWidget(MakeCheck(IDC_NOISE, "Réduire bruit"));
    settings->addWidget(noiseGroup);

    auto* toggles = new QHBoxLayout;
    toggles->addWidget(MakeCheck(IDC_GREY, "Gris"));
    toggles->addWidget(MakeCheck(IDC_CONTRAST, "Ajuste constraste"));
    settings->addLayout(toggles);
    columns->addLayout(settings);

    // An empty place the preview is painted in.
    auto* area = new QLineEdit;
    area->setEnabled(false);
    area->setVisible(false);
    area->setFixedSize(UnitsX(120), UnitsY(110));
    AddControl(IDC_PREVIEW, area);
    // Qt layouts give a hidden widget no room, so a visible holder of the same size keeps the
    // place free. The area is its child and serves to tell PlacePreview where to draw.
    auto* holder = new QWidget;
    holder->setFixedSize(area->size());
    area->setParent(holder);
    columns->addWidget(holder);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_RESET, "&Réinitialiser"));
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDOK, "&Appliquer", true));
    buttons->addWidget(MakeButton(IDCANCEL, "An&nuler"));
    layout->addLayout(buttons);

    for (int id : {IDC_EMBOSS, IDC_OIL, IDC_NOISE, IDC_GREY, IDC_CONTRAST})
        OnCommand(id, [this, id] { OnCheck(id); });
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnChange(IDC_OIL_SIZE, [this] {
        // A partly typed entry waits for the next key rather than raising a message at each one.
        int64_t typed = 0;
        // The range is tested before the cast, because a 64-bit number outside it would not
        // survive the conversion to 32 bits. Only oilSize is stored here, without UpdateData, so a
        // half-typed entry in another field is not checked at each key.
        if (loading_ || !plat::ui::ParseWhole(GetDlgItemText(IDC_OIL_SIZE), typed) || typed < INT32_MIN ||
            typed > INT32_MAX)
            return;
        oilSize = static_cast<int32_t>(typed);
        if (oil)
            Repaint();
    });
    QObject::connect(directions, &QComboBox::activated, directions, [this] {
        // The new direction is stored even while embossing is off. The repaint is skipped then, as
        // the picture would come out the same.
        if (UpdateData(true) && emboss)
            Repaint();
    });
    if (auto* depth = Item<QLineEdit>(IDC_EMBOSS_DEPTH))
        QObject::connect(depth, &QLineEdit::editingFinished, depth, [this] {
            if (UpdateData(true) && emboss)
                Repaint();
        });
    if (auto* edit = Item<QLineEdit>(IDC_SHARPEN))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { OnSharpenKillFocus(); });
    if (auto* edit = Item<QLineEdit>(IDC_NOISE_SIZE))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { OnNoiseSizeKillFocus(); });
    if (auto* slider = Item<QSlider>(IDC_SHARPEN_SLIDER))
        QObject::connect(slider, &QSlider::valueChanged, slider, [this] {
            // Qt sends valueChanged for setValue calls in code too, so without this test OnReset
            // and OnSharpenKillFocus would come back through OnSharpenSlider.
            if (!loading_)
                OnSharpenSlider();
        });
}

void CEffectsSpeciaux::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_EMBOSS, emboss);
    if (auto* directions = Item<QComboBox>(IDC_EMBOSS_DIRECTION)) {
        // Qt reports -1 when nothing is selected. That is stored as 0, so the angle in
        // ApplyEffects stays within the eight directions.
        if (dx.Saving())
            embossDirection = std::max(0, directions->currentIndex());
        else
            directions->setCurrentIndex(embossDirection);
    }
    dx.Text(IDC_EMBOSS_DEPTH, embossDepth, 0, 1000);
    dx.Check(IDC_OIL, oil);
    dx.Text(IDC_OIL_SIZE, oilSize);
    dx.Text(IDC_SHARPEN, sharpen, -100.0, 100.0);
    dx.Check(IDC_CONTRAST, contrast);
    dx.Check(IDC_NOISE, noise);
    dx.Text(IDC_NOISE_SIZE, noiseSize);
    dx.Check(IDC_GREY, grey);
}

void CEffectsSpeciaux::Repaint()
{
    if (Window())
        Window()->update();
}

void CEffectsSpeciaux::OnCheck(int id)
{
    // Noise reduction needs more than a palette's colours to choose among.
    const img::Bitmap& shown = preview_.Preview();
    // The box is cleared before UpdateData reads it, so noise is stored as off.
    if (id == IDC_NOISE && IsDlgButtonChecked(IDC_NOISE) && shown.allocated && shown.bitsPerPixel <= 8)
        CheckDlgButton(IDC_NOISE, false);
    UpdateData(true);
    Repaint();
}

// The slider counts tenths, so position 125 means 12.5. The value also goes to sharpenBefore_,
// against which OnSharpenKillFocus compares the field later.
void CEffectsSpeciaux::OnSharpenSlider()
{
    const double before = sharpen;
    if (auto* slider = Item<QSlider>(IDC_SHARPEN_SLIDER))
        sharpen = slider->value() / 10.0;
    if (sharpen == before)
        return;
    loading_ = true;
    SetDlgItemText(IDC_SHARPEN, plat::ui::DataExchange::ShowNumber(sharpen));
    loading_ = false;
    sharpenBefore_ = sharpen;
    sharpenActive_ = true;
    Repaint();
}

void CEffectsSpeciaux::OnSharpenKillFocus()
{
    const double before = sharpenBefore_;
    if (!UpdateData(true))
        return;
    sharpenBefore_ = sharpen;
    // Leaving the field at 0 when it was 0 before keeps sharpening out of the chain. Going from 20
    // to 0 does not end here: the step stays active and runs with 0.
    if (before == 0 && sharpen == 0) {
        sharpenActive_ = false;
        return;
    }
    if (auto* slider = Item<QSlider>(IDC_SHARPEN_SLIDER)) {
        // The slider cannot hold more than one decimal. With 12.34 typed it moves to 123, and
        // without the flag its signal would put 12.3 in place of the typed value.
        loading_ = true;
        slider->setValue(static_cast<int>(sharpen * 10));
        loading_ = false;
    }
    sharpenActive_ = true;
    Repaint();
}

void CEffectsSpeciaux::OnNoiseSizeKillFocus()
{
    if (!UpdateData(true))
        return;
    // Zero and negative sizes become 1, in the setting and in the field, so the chain does not get
    // them from here.
    if (noiseSize <= 0) {
        noiseSize = 1;
        loading_ = true;
        SetDlgItemText(IDC_NOISE_SIZE, "1");
        loading_ = false;
    }
    if (noise)
        Repaint();
}

// Works out the preview's rectangle in window coordinates. The click and paint handlers call it
// first, so that they follow the area if the layout has moved it.
void CEffectsSpeciaux::PlacePreview()
{
    QWidget* area = GetDlgItem(IDC_PREVIEW);
    if (!area || !Window() || !area->parentWidget())
        return;
    const QPoint origin = area->parentWidget()->mapTo(Window(), area->pos());
    preview_.Fit({origin.x(), origin.y(), origin.x() + area->width(), origin.y() + area->height()});
}

bool CEffectsSpeciaux::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // The layout must be settled and the window sized before PlacePreview below reads the area's
    // position.
    if (Window()->layout())
        Window()->layout()->activate();
    Window()->adjustSize();
    if (auto* slider = Item<QSlider>(IDC_SHARPEN_SLIDER)) {
        loading_ = true;
        slider->setRange(-1000, 1000);
        slider->setValue(0);
        loading_ = false;
    }
    sharpen = 0;
    sharpenBefore_ = 0;
    PlacePreview();
    // Made once and kept, so opening the dialog again does not install a second filter that would
    // zoom twice on one click.
    if (!mouse_)
        mouse_ =
            std::make_unique<MouseFilter>(Window(), [this](MouseFilter::Kind kind, bool left, plat::Point p) {
                if (left && kind == MouseFilter::Kind::Press)
                    OnLButtonDown(p);
            });
    // Set during the base class's start, so that values written to the controls then do not run
    // the change handlers.
    loading_ = true;
    const bool result = ShadedDialog::OnInitDialog();
    loading_ = false;
    return result;
}

void CEffectsSpeciaux::OnCancel()
{
    FreeImages();
    ShadedDialog::OnCancel();
}

void CEffectsSpeciaux::OnReset()
{
    // Assigns a fresh settings struct to the base part, so a setting added to the struct is reset
    // without a change here. The sharpening state and the zoom lie outside the struct and are
    // reset one by one.
    static_cast<SpecialEffectSettings&>(*this) = SpecialEffectSettings{};
    sharpenBefore_ = 0;
    loading_ = true;
    if (auto* slider = Item<QSlider>(IDC_SHARPEN_SLIDER))
        slider->setValue(0);
    UpdateData(false);
    loading_ = false;
    preview_.ResetZoom();
    sharpenActive_ = false;
    Repaint();
}

void CEffectsSpeciaux::OnLButtonDown(plat::Point point)
{
    PlacePreview();
    if (preview_.ZoomIn(point))
        Repaint();
}

void CEffectsSpeciaux::OnRButtonDown(plat::Point point)
{
    PlacePreview();
    // A click outside the preview is ignored, and the repaint is asked for when ZoomOut reports a
    // change.
    if (preview_.Contains(point) && preview_.ZoomOut())
        Repaint();
}

void CEffectsSpeciaux::OnPaint(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    if (!preview_.Preview().allocated)
        return;
    PlacePreview();
    // The outlines are joined into one point list, with the length of each in counts. Outlines of
    // 4 and 6 points give 10 points and the counts 4 and 6, so both must be filled in the same
    // order.
    PointList points;
    std::vector<int32_t> counts;
    for (const auto& region : regions_) {
        points.insert(points.end(), region->m_points.begin(), region->m_points.end());
        counts.push_back(static_cast<int32_t>(region->m_points.size()));
    }
    const img::DisplayModeScope mode(0x02, 0x02);
    preview_.Paint(dc, [this](img::Bitmap& picture) { ApplyEffects(picture); }, points, counts);
}
