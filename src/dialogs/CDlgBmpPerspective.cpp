/*
 * Lets the user drag four corner handles over a scaled preview, then warps a picture element's
 * pixels onto the resulting quadrilateral. Two sets of pixels are kept: base_, a 24-bit copy at
 * preview size that is warped again after a drag, and source_, the packed rows at full size and
 * depth that are warped on OK. Both are filled in OnInitDialog, so SetBitmap has to come before
 * it. The corners are fractions of the picture, which lets the same four values serve the preview,
 * the warp and the crop region.
 */
#include "dialogs/CDlgBmpPerspective.h"

#include "dialogs/PreviewArea.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Units.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

namespace imaging = plat::imaging;

constexpr uint32_t IDS_UNDO_PERSPECTIVE = 2764; // "&Annule   Perspective sur l'image."

// Bytes of a row without padding.
int64_t PackedStride(const imaging::Bitmap& bitmap)
{
    // Rounded up to whole bytes: 5 pixels at 24 bits take 15 bytes, and 10 pixels at 1 bit take
    // (10 + 7) / 8 = 2.
    return (int64_t{bitmap.width} * bitmap.bitsPerPixel + 7) / 8;
}

// The picture's rows, top first, packed one after the other.
std::vector<uint8_t> PackedRows(const imaging::Bitmap& bitmap, int64_t stride)
{
    // The allocation can throw std::bad_alloc, which both callers catch.
    std::vector<uint8_t> rows(static_cast<std::size_t>(stride * bitmap.height), 0xFF);
    for (int32_t y = 0; y < bitmap.height; ++y)
        std::memcpy(rows.data() + stride * y, bitmap.Row(y), static_cast<std::size_t>(stride));
    return rows;
}

// The reverse of PackedRows: the rows must come from a bitmap of the same size and depth, packed
// with the same stride.
void PutPackedRows(imaging::Bitmap& bitmap, const std::vector<uint8_t>& rows, int64_t stride)
{
    for (int32_t y = 0; y < bitmap.height; ++y)
        std::memcpy(bitmap.Row(y), rows.data() + stride * y, static_cast<std::size_t>(stride));
}

// Warps the bitmap's own pixels onto the corners; false when the warp or the memory fails.
bool WarpInPlace(imaging::Bitmap& bitmap, const DPoint corners[4])
{
    try {
        const int64_t stride = PackedStride(bitmap);
        const std::vector<uint8_t> rows = PackedRows(bitmap, stride);
        // Bytes that the warp does not write keep the value 0xFF.
        std::vector<uint8_t> warped(rows.size(), 0xFF);
        if (EBitmap::WarpPerspective(rows.data(), bitmap.bitsPerPixel, static_cast<int32_t>(stride),
                                     bitmap.height, bitmap.width, warped.data(), corners, nullptr) != 1)
            return false;
        // The bitmap is written only once the warp has succeeded, so a false result leaves its
        // pixels as they were.
        PutPackedRows(bitmap, warped, stride);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

CDlgBmpPerspective::CDlgBmpPerspective(SView* view, QWidget* parent)
    : ShadedDialog(IDD, "Perspective", 211, 115, 12, 3, parent), view_(view)
{
    OnCommand(IDC_PREVIEW, [this] { OnPreviewToggled(); });
}

void CDlgBmpPerspective::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* area = new PreviewArea;
    area->setMinimumSize(UnitsX(150), UnitsY(95));
    area->setMouseTracking(false);
    area->paint = [this](QPainter& painter) { PaintPreview(painter); };
    area->leftDown = [this](plat::Point p) { OnLButtonDown(p); };
    area->move = [this](plat::Point p) { OnMouseMove(p); };
    area->leftUp = [this](plat::Point p) { OnLButtonUp(p); };
    AddControl(IDC_FRAME, area);
    auto* row = new QHBoxLayout;
    row->addWidget(area, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "Appliquer", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Quitter"));
    QCheckBox* preview = MakeCheck(IDC_PREVIEW, "Aperçu");
    buttons->addWidget(preview);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);
}

void CDlgBmpPerspective::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_PREVIEW, previewFlag_);
}

// A rejected element is stored as null. The dialog can still open, but OnInitDialog then stops
// early, PaintPreview draws just the gray ground, and ApplyToElement returns false.
void CDlgBmpPerspective::SetBitmap(SElem* element)
{
    auto* bitmap = dynamic_cast<EBitmap*>(element);
    element_ =
        bitmap && bitmap->IsBitmap() && bitmap->IsSelected() && bitmap->m_deleted == 0 ? bitmap : nullptr;
}

bool CDlgBmpPerspective::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    if (!element_ || !element_->m_imageData->bitmap.allocated)
        return true;
    const imaging::Bitmap& image = element_->m_imageData->bitmap;
    const QWidget* area = GetDlgItem(IDC_FRAME);
    // The layout may not have given the area its final size yet, so its minimum size serves as the
    // floor. With a margin of 10 pixels, an area of 300 by 200 leaves 10 to 290 across and 10 to
    // 190 down for the picture.
    const int areaWidth = area ? std::max(area->width(), area->minimumWidth()) : 0;
    const int areaHeight = area ? std::max(area->height(), area->minimumHeight()) : 0;
    const plat::Rect inner{10, 10, areaWidth - 10, areaHeight - 10};
    previewRect_ = FitPictureInArea(inner, image.width, image.height);

    imaging::FreeBitmap(base_);
    if (imaging::CopyBitmap(base_, image) == imaging::status::Success) {
        imaging::FreeRegion(base_);
        // The preview is warped at 24 bits whatever the picture's depth.
        if (base_.bitsPerPixel != 24)
            imaging::ConvertTo24(base_);
        // Without a usable size or a successful resample the base is dropped. RebuildWarpedPreview
        // then makes no image, and PaintPreview shows the plain quadrilateral instead.
        if (previewRect_.Width() <= 0 || previewRect_.Height() <= 0 ||
            imaging::Resample(base_, previewRect_.Width(), previewRect_.Height()) != imaging::status::Success)
            imaging::FreeBitmap(base_);
    }

    // The full rectangle, in an order that goes round the picture: joining each corner to the next
    // gives the outline, which PaintPreview and ApplyToElement rely on.
    corners_[0] = {0, 0}, corners_[1] = {0, 1}, corners_[2] = {1, 1}, corners_[3] = {1, 0};
    bitsPerPixel_ = image.bitsPerPixel;
    stride_ = PackedStride(image);
    // When memory runs out both buffers are left empty, and ApplyToElement takes an empty source_
    // as a reason to refuse. The dialog itself still opens.
    try {
        source_ = PackedRows(image, stride_);
        result_.assign(source_.size(), 0xFF);
    } catch (const std::bad_alloc&) {
        source_.clear();
        result_.clear();
    }
    RebuildWarpedPreview();
    return true;
}

// The x of a corner is its row and the y its column, so the two cross over here. With a preview at
// (10, 10) of 200 by 100 pixels, the corner {0.25, 0.5} lies at (10 + 100, 10 + 25) = (110, 35).
plat::Point CDlgBmpPerspective::CornerPoint(int index) const
{
    const DPoint& c = corners_[index];
    return {previewRect_.left + static_cast<int32_t>(previewRect_.Width() * c.y),
            previewRect_.top + static_cast<int32_t>(previewRect_.Height() * c.x)};
}

void CDlgBmpPerspective::OnLButtonDown(plat::Point point)
{
    dragged_ = 0;
    if (point.x < previewRect_.left - 5 || point.x >= previewRect_.right + 5 ||
        point.y < previewRect_.top - 5 || point.y >= previewRect_.bottom + 5)
        return;
    for (int i = 0; i < 4; ++i) {
        const plat::Point c = CornerPoint(i);
        // The test is a square, so a cursor 3 pixels off on both axes still takes the handle.
        // Where handles overlap, the lowest corner index wins.
        if (std::abs(point.x - c.x) <= HandleRadius && std::abs(point.y - c.y) <= HandleRadius) {
            dragged_ = i + 1;
            return;
        }
    }
}

// The inverse of CornerPoint, for the corner being dragged; dragged_ must be 1 to 4, as it gives
// the index. The cursor is first held to the preview, which keeps both fractions between 0 and 1:
// with left 10 and width 200, a cursor at x = 60 gives column 0.25.
void CDlgBmpPerspective::SetCornerFromCursor(plat::Point point)
{
    const plat::Rect& r = previewRect_;
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const int32_t x = std::clamp(point.x, r.left, r.right);
    const int32_t y = std::clamp(point.y, r.top, r.bottom);
    corners_[dragged_ - 1] = {static_cast<double>(y - r.top) / r.Height(),
                              static_cast<double>(x - r.left) / r.Width()};
}

void CDlgBmpPerspective::OnMouseMove(plat::Point point)
{
    if (dragged_ == 0)
        return;
    SetCornerFromCursor(point);
    Repaint();
}

void CDlgBmpPerspective::OnLButtonUp(plat::Point point)
{
    if (dragged_ != 0) {
        SetCornerFromCursor(point);
        RebuildWarpedPreview();
        Repaint();
    }
    // Cleared last, because SetCornerFromCursor above still needs it to find the corner.
    dragged_ = 0;
}

void CDlgBmpPerspective::OnPreviewToggled()
{
    UpdateData(true);
    RebuildWarpedPreview();
    Repaint();
}

void CDlgBmpPerspective::RebuildWarpedPreview()
{
    warped_ = QImage();
    // The corners are remembered along with the image, as PaintPreview clips the image to them
    // while corners_ may already have moved on.
    std::copy(std::begin(corners_), std::end(corners_), warpedCorners_);
    if (!previewFlag_ || !base_.allocated)
        return;
    // Each warp starts from base_ and not from the last result, so several drags do not add up.
    imaging::Bitmap work = base_;
    if (WarpInPlace(work, corners_))
        warped_ = imaging::ToQImage(work);
}

void CDlgBmpPerspective::Repaint()
{
    if (QWidget* area = GetDlgItem(IDC_FRAME))
        area->update();
}

void CDlgBmpPerspective::PaintPreview(QPainter& painter)
{
    const plat::Rect& r = previewRect_;
    const QRect target(r.left, r.top, r.Width(), r.Height());
    painter.fillRect(target, Qt::darkGray);
    if (!element_)
        return;
    const auto quad = [this](const DPoint corners[4]) {
        QPolygon polygon;
        for (int i = 0; i < 4; ++i)
            polygon << QPoint(previewRect_.left + static_cast<int>(previewRect_.Width() * corners[i].y),
                              previewRect_.top + static_cast<int>(previewRect_.Height() * corners[i].x));
        return polygon;
    };
    if (!warped_.isNull()) {
        // The warp shown is the one of the corners when it was made: it is not redone while
        // a corner is dragged.
        painter.save();
        QPainterPath clip;
        clip.addPolygon(quad(warpedCorners_));
        clip.closeSubpath();
        painter.setClipPath(clip);
        painter.drawImage(target, warped_);
        painter.restore();
    }
    painter.save();
    // This mode combines the shapes with what lies below, so they stay visible over the picture.
    // On the gray ground (128, 128, 128) the brush (0, 0, 128) comes out as (127, 127, 255).
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(Qt::NoPen);
    // The quadrilateral is filled when there is no warp to show, or during a drag, when the warp
    // shown is out of step with the corners.
    if (warped_.isNull() || dragged_ != 0) {
        painter.setBrush(QColor(0, 0, 128));
        painter.drawPolygon(quad(corners_));
    }
    painter.setBrush(QColor(128, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const plat::Point c = CornerPoint(i);
        painter.drawEllipse(QPoint(c.x, c.y), HandleRadius, HandleRadius);
    }
    painter.restore();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
}

// The steps that can fail, namely the warp and the crop, run on buffers and local bitmaps first.
// The undo state is saved only after they succeed, and the element is changed only after that,
// which is how a false result leaves it untouched.
bool CDlgBmpPerspective::ApplyToElement()
{
    if (!element_ || source_.empty() || EBitmap::IsDegenerateQuadrilateral(corners_))
        return false;
    imaging::Bitmap& image = element_->m_imageData->bitmap;
    std::fill(result_.begin(), result_.end(), 0xFF);
    if (EBitmap::WarpPerspective(source_.data(), bitsPerPixel_, static_cast<int32_t>(stride_), image.height,
                                 image.width, result_.data(), corners_,
                                 HasWindow() ? Window() : nullptr) != 1)
        return false;

    // The quadrilateral through the pixel points of the corners, placed on the picture's own
    // edges (not on pixel centres), so that the full rectangle keeps the element in place.
    const IRect& place = element_->m_placementRect;
    EPath outline;
    // The box starts inside out, so that the first corner sets all four sides and the later ones
    // widen it.
    plat::Rect crop{image.width, image.height, 0, 0};
    // Index 4 wraps to corner 0 and closes the outline. For a picture 400 pixels wide placed at
    // left 1000 with width 2000, column 0.25 gives x = 100 and the document position 1000 + 100 *
    // 2000 / 400 = 1500. Rows are subtracted from place.bottom, so row 0 lies on that edge.
    for (int i = 0; i <= 4; ++i) {
        const DPoint& c = corners_[i % 4];
        const int32_t x = static_cast<int32_t>(image.width * c.y);
        const int32_t y = static_cast<int32_t>(image.height * c.x);
        crop = {std::min(crop.left, x), std::min(crop.top, y), std::max(crop.right, x),
                std::max(crop.bottom, y)};
        outline.m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
        outline.m_points.push_back(
            {place.left +
                 static_cast<int32_t>(std::lround(static_cast<double>(x) * place.Width() / image.width)),
             place.bottom -
                 static_cast<int32_t>(std::lround(static_cast<double>(y) * place.Height() / image.height))});
    }
    outline.Recalc(0);

    // The warped picture cut to the quadrilateral's box; nothing changes when no pixel is left.
    imaging::Bitmap warped = image;
    PutPackedRows(warped, result_, stride_);
    imaging::Bitmap cropped;
    if (imaging::CopyRect(cropped, warped, crop) != imaging::status::Success)
        return false;

    SDoc* doc = view_ ? view_->GetDocument() : nullptr;
    // The state must be saved before the region and the bitmap below are replaced, or undo would
    // bring back the changed element.
    if (CurrentSettings().bitmapUndoEnabled && doc)
        doc->SaveUndoState(element_, false, IDS_UNDO_PERSPECTIVE, true);
    // A region already in force has its outline replaced by the new one; otherwise a new group
    // holding just the outline becomes the region.
    if (element_->m_regionFlag == 1 && element_->m_regionGroup) {
        element_->m_regionGroup->RemoveChildren(true);
        element_->m_regionGroup->AddChildCopy(outline, nullptr);
        element_->m_regionGroup->Recalc(1);
    } else {
        auto group = std::make_unique<EPicture>();
        group->AddChildCopy(outline, nullptr);
        group->Recalc(1);
        element_->m_regionGroup = group.release();
        element_->m_regionFlag = 1;
    }
    image = std::move(cropped);
    element_->m_imageData->imagePixelSize = {image.width, image.height};
    // The placement shrinks to the region's box, matching the pixels that were cut to the same
    // quadrilateral. Keeping the old placement would stretch the cropped picture.
    element_->SetPlacementRect(element_->m_regionGroup->GetBoundRect(false));
    if (doc)
        doc->SetModified(true);
    return true;
}

bool CDlgBmpPerspective::OnOK()
{
    // The warp reads source_ and result_, so it has to run before FreeAll. The dialog closes with
    // IDOK whether or not the element was changed.
    ApplyToElement();
    FreeAll();
    EndDialog(IDOK);
    return true;
}

void CDlgBmpPerspective::OnCancel()
{
    FreeAll();
    ShadedDialog::OnCancel();
}

// Also leaves source_ empty, so that a later ApplyToElement would return false.
void CDlgBmpPerspective::FreeAll()
{
    source_.clear();
    source_.shrink_to_fit();
    result_.clear();
    result_.shrink_to_fit();
    imaging::FreeBitmap(base_);
    warped_ = QImage();
}
