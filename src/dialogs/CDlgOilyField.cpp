/*
 * Shows one small picture painted with five neighbourhood sizes and keeps the size the user
 * accepts. SetPreviewBitmap stores the picture and its outlines before the dialog opens; typing or
 * resetting changes zone, and Refresh then renews labels, field and previews. Labels, painting and
 * clicks all take their sizes from LabelValues, so the size accepted is the one on show. OnOK
 * copies zone to resultZone, the only value ApplyEffect reads, and both ways of closing release
 * the preview data.
 */
#include "dialogs/CDlgOilyField.h"

#include "dialogs/MouseFilter.h"
#include "dialogs/ZoomPreview.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Display.h"
#include "platform/imaging/OilPaint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WaitCursor.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace {

// Half-open like the rectangles PlacePreviews makes: the right and bottom edges are the first
// pixels outside.
bool Inside(const plat::Rect& r, plat::Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CDlgOilyField::CDlgOilyField(QWidget* parent) : ShadedDialog(IDD, "Effet de peinture", 268, 112, 8, 3, parent)
{
}

// Defaulted here and not in the header, where EPath and MouseFilter are only declared: the
// unique_ptr members need the complete types to delete what they own.
CDlgOilyField::~CDlgOilyField() = default;

int CDlgOilyField::SetPreviewBitmap(const plat::imaging::Bitmap& picture, const std::vector<EPath*>* shapes)
{
    if (!picture.allocated)
        return 0;
    if (shapes)
        for (EPath* shape : *shapes) {
            std::unique_ptr<SElem> copy = shape->Clone();
            // Ownership moves in two steps: the clone stays with copy until the cast has shown it
            // to be an EPath, and a clone of another type is destroyed with copy. New outlines are
            // added to those already kept, until Release clears the list.
            if (auto* path = dynamic_cast<EPath*>(copy.get())) {
                copy.release();
                clipShapes_.emplace_back(path);
            }
        }
    return plat::imaging::CopyBitmap(preview_, picture);
}

int CDlgOilyField::ApplyEffect(plat::imaging::Bitmap& picture) const
{
    plat::ui::WaitCursor wait;
    // Uses resultZone and not zone, so sizes tried out and then cancelled have no effect on the
    // full picture.
    return plat::imaging::OilPaint(picture, resultZone);
}

void CDlgOilyField::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* group = MakeGroup("Pré-visionnement", IDC_PREVIEW_GROUP);
    auto* grid = new QGridLayout(group);
    for (int k = 0; k < Previews; ++k) {
        // Empty places the previews are painted in.
        auto* frame = new QWidget;
        frame->setEnabled(false);
        frame->setFixedSize(UnitsX(44), UnitsY(44));
        AddControl(FrameIds[k], frame);
        grid->addWidget(frame, 0, k);
        // These texts are placeholders: UpdateLabels replaces them all with sizes, "Ori" included,
        // when the dialog is initialised.
        grid->addWidget(MakeLabel(k == 0 ? "Ori" : "", LabelIds[k]), 1, k, Qt::AlignHCenter);
    }
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel("Zone :", IDC_ZONE_LABEL));
    row->addWidget(MakeEdit(IDC_ZONE));
    row->addWidget(MakeSpin(IDC_SPIN, IDC_ZONE, true));
    row->addStretch(1);
    row->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    row->addWidget(MakeButton(IDOK, "Accepter", true));
    layout->addLayout(row);
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnChange(IDC_ZONE, [this] { OnZoneChanged(); });
}

void CDlgOilyField::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_ZONE, zone);
}

// The picture's longer side takes the frame's full length and the other side is scaled to match,
// in 64 bits so that the product cannot overflow. In a frame {0, 0, 88, 88}, a 200 x 100 picture
// gets height 88 * 100 / 200 = 44 and top (88 - 44) / 2 = 22, hence {0, 22, 88, 66}. A picture
// without width or height gets the whole frame.
plat::Rect CDlgOilyField::FitInto(const plat::Rect& frame, int32_t width, int32_t height)
{
    plat::Rect r = frame;
    if (width <= 0 || height <= 0)
        return r;
    const int32_t fw = frame.right - frame.left;
    const int32_t fh = frame.bottom - frame.top;
    if (height < width) {
        const int32_t h = static_cast<int32_t>(static_cast<int64_t>(fw) * height / width);
        r.top = frame.top + (fh - h) / 2;
        r.bottom = r.top + h;
    } else {
        const int32_t w = static_cast<int32_t>(static_cast<int64_t>(fh) * width / height);
        r.left = frame.left + (fw - w) / 2;
        r.right = r.left + w;
    }
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

std::array<int, CDlgOilyField::Previews> CDlgOilyField::LabelValues(int zone, int step)
{
    std::array<int, Previews> values{};
    values[0] = zone;
    int v = zone;
    for (int k = 1; k < Previews; ++k) {
        // Zone 28 with step 1 gives 28, 29, 30, 4, 5: the fourth value, 31, is lowered by 27. One
        // subtraction is enough as long as the step is at most 27.
        v += step;
        if (v > LargestZone)
            v -= LargestZone - SmallestZone;
        values[k] = v;
    }
    return values;
}

void CDlgOilyField::UpdateLabels()
{
    const auto values = LabelValues(zone, step);
    for (int k = 0; k < Previews; ++k)
        SetDlgItemText(LabelIds[k], std::to_string(values[k]));
}

bool CDlgOilyField::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    if (Window()->layout())
        Window()->layout()->activate();
    Window()->adjustSize();
    // The previews' places are known before the window is first shown.
    if (QWidget* group = GetDlgItem(IDC_PREVIEW_GROUP); group && group->layout())
        group->layout()->activate();
    UpdateLabels();
    if (plat::ui::SpinButton* spin = GetSpin(IDC_SPIN)) {
        spin->SetRange(SmallestZone, LargestZone);
        spin->SetWrap(true);
        spin->SetAccel({{1, 1}, {2, 30}});
        spin->SetPos(0);
    }
    PlacePreviews();
    if (!mouse_)
        mouse_ =
            std::make_unique<MouseFilter>(Window(), [this](MouseFilter::Kind kind, bool left, plat::Point p) {
                if (left && kind == MouseFilter::Kind::Press)
                    OnLButtonDown(p);
            });
    // Keeps OnZoneChanged from reacting to text written into the field while the base class sets
    // up the dialog.
    opening_ = true;
    const bool result = ShadedDialog::OnInitDialog();
    opening_ = false;
    return result;
}

void CDlgOilyField::PlacePreviews()
{
    // Wherever the layout has put the frames by now: it places them again when the window
    // is first shown.
    for (int k = 0; k < Previews; ++k) {
        QWidget* frame = GetDlgItem(FrameIds[k]);
        if (!frame || !Window())
            continue;
        const QPoint origin = frame->mapTo(Window(), QPoint(0, 0));
        frames_[k] = {origin.x(), origin.y(), origin.x() + frame->width(), origin.y() + frame->height()};
        // Without a picture the fitted rectangle is the whole frame. Clicks are tested against
        // fitted_, so with a picture the margins beside it do not respond.
        fitted_[k] = preview_.allocated ? FitInto(frames_[k], preview_.width, preview_.height) : frames_[k];
    }
}

void CDlgOilyField::OnZoneChanged()
{
    if (opening_ || !Window())
        return;
    // A partly typed entry waits for the next key rather than raising a message at each one.
    const std::string text = GetDlgItemText(IDC_ZONE);
    int typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (error != std::errc() || end != text.data() + text.size())
        return;
    // Seen as unsigned, a negative entry becomes a huge number and ends at the largest zone: -5
    // gives 30, while 0 gives 3.
    const auto asUnsigned = static_cast<uint32_t>(typed);
    zone = asUnsigned < SmallestZone ? SmallestZone : asUnsigned > LargestZone ? LargestZone : typed;
    Refresh();
}

// Writing the field would count as a change and lead back here through OnZoneChanged; opening_
// blocks that while the field is filled.
void CDlgOilyField::Refresh()
{
    UpdateLabels();
    opening_ = true;
    UpdateData(false);
    opening_ = false;
    if (Window())
        Window()->update();
}

void CDlgOilyField::OnReset()
{
    zone = SmallestZone;
    step = 1;
    if (plat::ui::SpinButton* spin = GetSpin(IDC_SPIN))
        spin->SetPos(zone);
    Refresh();
}

void CDlgOilyField::OnLButtonDown(plat::Point point)
{
    PlacePreviews();
    for (int k = 0; k < Previews; ++k)
        if (Inside(fitted_[k], point)) {
            // The size accepted is the one the preview's label shows.
            zone = LabelValues(zone, step)[k];
            OnOK();
            return;
        }
}

// Once this has run, preview_ is no longer allocated, and a late OnPaint stops before it draws any
// preview.
void CDlgOilyField::Release()
{
    plat::imaging::FreeBitmap(preview_);
    clipShapes_.clear();
}

bool CDlgOilyField::OnOK()
{
    // Stored before the base class takes over, so nothing done to zone while closing alters the
    // accepted size.
    resultZone = zone;
    Release();
    return ShadedDialog::OnOK();
}

void CDlgOilyField::OnCancel()
{
    Release();
    ShadedDialog::OnCancel();
}

void CDlgOilyField::OnPaint(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    if (!preview_.allocated)
        return;
    PlacePreviews();
    const double w = preview_.width;
    const double h = preview_.height;
    const auto sizes = LabelValues(zone, step);
    const plat::imaging::DisplayModeScope mode(0x0B, 0x02);
    for (int k = 0; k < Previews; ++k) {
        // A fresh copy for each size, because OilPaint changes the bitmap it is given; on a shared
        // one the effects would pile up.
        plat::imaging::Bitmap copy;
        plat::imaging::CopyBitmap(copy, preview_);
        plat::imaging::OilPaint(copy, sizes[k]);
        const plat::Rect& r = fitted_[k];
        const int level = dc.SaveDC();
        // The outline of the picture's element: only what lies inside it is shown.
        std::vector<plat::Point> points;
        std::vector<int32_t> counts;
        for (const auto& shape : clipShapes_) {
            // Scales each point from picture to screen and turns y over, since the outlines count
            // it upwards. For a 200 x 100 picture shown in {0, 22, 88, 66}, the point (50, 25)
            // lands at x = 22 and y = 66 - 11 = 55.
            for (const auto& p : shape->m_points)
                points.push_back({static_cast<int32_t>(p.x / w * (r.right - r.left) + r.left),
                                  static_cast<int32_t>(r.bottom - p.y / h * (r.bottom - r.top))});
            counts.push_back(static_cast<int32_t>(shape->m_points.size()));
        }
        // Fewer than three points enclose no area, so no clip is set and the whole picture is
        // shown.
        if (points.size() > 2) {
            dc.BeginPath();
            dc.PolyPolygon(points, counts);
            dc.CloseFigure();
            dc.EndPath();
            dc.SelectClipPath(plat::gdi::rgn::Copy);
        }
        plat::imaging::Paint(dc, copy, nullptr, r);
        // Takes the clip path off again, so that it limits neither the matching step below nor the
        // next preview.
        dc.RestoreDC(level);
        MatchPreviewToScreen(dc, r);
    }
}
