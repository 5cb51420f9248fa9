/*
 * Lets the user pick the colours of a picture that are to become transparent, and previews the
 * result with a checkerboard in their place. SetBitmap copies the picture and starts the choice
 * with the page colour; it has to run before the dialog opens. Clicks and drags gather colours in
 * pending_, and releasing the button merges them into chosen_. A change to chosen_ is followed by
 * RebuildPreview, which makes the image, and Refresh, which asks the frame to paint it. List rows
 * and chosen_ share one order, so a row number is also an index into chosen_.
 */
#include "dialogs/CDlgChoixTransparent.h"

#include "colours/window/CListCouleurCtl.h"
#include "platform/imaging/Regions.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;

// Share of the picture's size kept on each side of the centre at each zoom step.
constexpr double ZoomShares[] = {0.5, 0.4, 0.3, 0.2, 0.1};

// The preview frame: paints the picture where the dialog says and reports the left button.
class PreviewFrame : public QWidget {
public:
    // The three callbacks may stay empty; each is tested before it is called.
    std::function<void(QPainter&)> paint;
    std::function<void(plat::Point)> pick;
    std::function<void()> release;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().dark().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setClipRect(rect());
        if (paint)
            paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && pick)
            pick({event->position().toPoint().x(), event->position().toPoint().y()});
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A move event has no button of its own, so the held buttons are tested. Picking on moves
        // lets one drag gather many colours.
        if ((event->buttons() & Qt::LeftButton) && pick)
            pick({event->position().toPoint().x(), event->position().toPoint().y()});
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && release)
            release();
    }
};

QRgb ToRgb(Color colour)
{
    return qRgb(plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour), plat::gdi::BlueOf(colour));
}

} // namespace

CDlgChoixTransparent::CDlgChoixTransparent(QWidget* parent)
    : ShadedDialog(IDD, "Choix de la couleur transparente", 300, 220, 8, 3, parent)
{
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnCommand(IDC_PREVIEW, [this] { OnPreviewToggled(); });
}

void CDlgChoixTransparent::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;

    auto* grid = new QGridLayout;
    auto* frame = new PreviewFrame;
    frame->setMinimumSize(UnitsX(180), UnitsY(140));
    // Painting refits the destination to the current frame size, and PickAt uses that same
    // rectangle, so a click is matched to the picture as last painted.
    frame->paint = [this, frame](QPainter& painter) {
        if (preview_.isNull())
            return;
        // The frame may have grown with the window since the dialog opened.
        FitDestination(frame->width(), frame->height());
        const plat::Rect r = PaintedRect();
        painter.drawImage(QRect(r.left, r.top, r.Width(), r.bottom - r.top), preview_);
    };
    frame->pick = [this](plat::Point point) { PickAt(point); };
    frame->release = [this] { OnLButtonUp(); };
    AddControl(IDC_FRAME, frame);
    grid->addWidget(frame, 0, 0);
    auto* vertical = new QScrollBar(Qt::Vertical);
    AddControl(IDC_VSCROLL, vertical);
    grid->addWidget(vertical, 0, 1);
    auto* horizontal = new QScrollBar(Qt::Horizontal);
    AddControl(IDC_HSCROLL, horizontal);
    grid->addWidget(horizontal, 1, 0);
    top->addLayout(grid, 1);

    const auto connectBar = [this](QScrollBar* bar, bool isVertical) {
        // Qt emits actionTriggered after proposing a new slider position but before taking it as
        // the value. OnScroll computes the dialog's own step, and setSliderPosition then replaces
        // Qt's proposal with it. An action without a case, such as a jump to the minimum, changes
        // nothing and puts the slider back on the stored thumb.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, isVertical](int action) {
            Scroll scroll = Scroll::Other;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                scroll = Scroll::LineUp;
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                scroll = Scroll::LineDown;
                break;
            case QAbstractSlider::SliderPageStepSub:
                scroll = Scroll::PageUp;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                scroll = Scroll::PageDown;
                break;
            case QAbstractSlider::SliderMove:
                return; // tracking changes nothing
            default:
                break;
            }
            OnScroll(isVertical, scroll);
            bar->setSliderPosition(isVertical ? thumbY_ : thumbX_);
        });
        // A drag of the thumb takes effect here, once, with the position where it was let go.
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar, isVertical] {
            OnScroll(isVertical, Scroll::ThumbPosition, bar->sliderPosition());
        });
    };
    connectBar(vertical, true);
    connectBar(horizontal, false);

    auto* side = new QVBoxLayout;
    auto* list = new CListCouleurCtl;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumWidth(UnitsX(50));
    AddControl(IDC_LIST, list);
    side->addWidget(list, 1);
    side->addWidget(MakeCheck(IDC_PREVIEW, "Aperçu"));
    QComboBox* zoom = MakeCombo(IDC_ZOOM);
    for (const char* text : {"1x", "2x", "3x", "4x", "5x"})
        zoom->addItem(text);
    // The activated signal comes from the user's choice only, so setting the index in
    // DoDataExchange does not call OnZoomChanged.
    QObject::connect(zoom, &QComboBox::activated, zoom, [this] { OnZoomChanged(); });
    side->addWidget(zoom);
    side->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    top->addLayout(side);
    layout->addLayout(top, 1);
    layout->addLayout(MakeOkCancel());

    auto* remove = new QShortcut(QKeySequence::Delete, Content());
    QObject::connect(remove, &QShortcut::activated, remove, [this] { DeleteSelectedColors(); });
}

void CDlgChoixTransparent::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_PREVIEW, previewFlag_);
    if (auto* zoom = Item<QComboBox>(IDC_ZOOM)) {
        // A combo box without a current entry reports -1, which is taken as entry 0, the whole
        // picture.
        if (dx.Saving())
            zoom_ = std::max(0, zoom->currentIndex());
        else
            zoom->setCurrentIndex(zoom_);
    }
}

// The copy is the dialog's own, so the caller's picture is not touched by the regions set later.
// If copying fails, the dialog is left with neither a picture nor chosen colours.
void CDlgChoixTransparent::SetBitmap(const imaging::Bitmap& picture, Color pageColour)
{
    imaging::FreeBitmap(copy_);
    chosen_.clear();
    if (imaging::CopyBitmap(copy_, picture) != imaging::status::Success) {
        imaging::FreeBitmap(copy_);
        return;
    }
    current_ = pageColour;
    chosen_.push_back(pageColour);
    RebuildPreview();
}

bool CDlgChoixTransparent::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    const QWidget* frame = GetDlgItem(IDC_FRAME);
    auto* vertical = Item<QScrollBar>(IDC_VSCROLL);
    auto* horizontal = Item<QScrollBar>(IDC_HSCROLL);
    vertical->setEnabled(false);
    horizontal->setEnabled(false);
    FillList();
    const int frameWidth = std::max(frame->width(), frame->minimumWidth());
    const int frameHeight = std::max(frame->height(), frame->minimumHeight());
    if (HasPicture()) {
        // The ranges are set before the positions, since Qt holds a slider position to the current
        // range. The thumbs start in the middle: a picture of 800 by 600 gives 400 and 300.
        horizontal->setRange(0, copy_.width);
        vertical->setRange(0, copy_.height);
        thumbX_ = copy_.width / 2;
        thumbY_ = copy_.height / 2;
        horizontal->setSliderPosition(thumbX_);
        vertical->setSliderPosition(thumbY_);
        FitDestination(frameWidth, frameHeight);
    }
    return true;
}

// Centres the picture in the frame in its own proportions, then takes 10 pixels off each side. A
// picture of 800 by 400 in a frame of 360 by 280 gets the height 360 * 400 / 800 = 180, so top 50
// and bottom 230, and ends as (10, 60, 350, 220). The 64-bit product keeps large sizes from
// overflowing.
void CDlgChoixTransparent::FitDestination(int frameWidth, int frameHeight)
{
    if (!HasPicture())
        return;
    plat::Rect r{0, 0, frameWidth, frameHeight};
    if (copy_.width > copy_.height) {
        const int height = static_cast<int>(int64_t{frameWidth} * copy_.height / copy_.width);
        r.top = (frameHeight - height) / 2;
        r.bottom = r.top + height;
    } else {
        const int width = static_cast<int>(int64_t{frameHeight} * copy_.width / copy_.height);
        r.left = (frameWidth - width) / 2;
        r.right = r.left + width;
    }
    destination_ = {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10};
}

// Widens the fitted rectangle for the zoom and shifts it by the scroll offsets. For a picture 400
// wide at zoom_ 1, growX is 200 - 400 * 0.4 = 40, so each side moves out by 40 pixels. At zoom_ 0
// the offsets are ignored, which shows the whole picture again without resetting them.
plat::Rect CDlgChoixTransparent::PaintedRect() const
{
    plat::Rect r = destination_;
    if (zoom_ <= 0 || zoom_ >= static_cast<int32_t>(std::size(ZoomShares)))
        return r;
    const double q = ZoomShares[zoom_];
    const int32_t growX = static_cast<int32_t>(copy_.width / 2 - copy_.width * q);
    const int32_t growY = static_cast<int32_t>(copy_.height / 2 - copy_.height * q);
    r.left -= growX;
    r.right += growX;
    r.top -= growY;
    r.bottom += growY;
    r.left += offsetX_;
    r.right += offsetX_;
    r.top += offsetY_;
    r.bottom += offsetY_;
    return r;
}

// Adds the colour under the point to pending_ and changes nothing visible yet. Points outside the
// frame or the painted picture are ignored, which also keeps the computed pixel inside the copy.
void CDlgChoixTransparent::PickAt(plat::Point point)
{
    if (!HasPicture())
        return;
    const QWidget* frame = GetDlgItem(IDC_FRAME);
    if (frame && !frame->rect().contains(point.x, point.y))
        return;
    const plat::Rect r = PaintedRect();
    if (r.Width() <= 0 || r.bottom <= r.top || point.x < r.left || point.x >= r.right || point.y < r.top ||
        point.y >= r.bottom)
        return;
    // The picture's own colour under the point, as painted.
    const int32_t x = static_cast<int32_t>(int64_t{point.x - r.left} * copy_.width / r.Width());
    // With the painted rectangle at left 10 and 340 wide, and a copy 800 wide, the point x = 180
    // gives column 170 * 800 / 340 = 400.
    const int32_t y = static_cast<int32_t>(int64_t{point.y - r.top} * copy_.height / (r.bottom - r.top));
    pending_.push_back(copy_.GetPixelColor(x, y));
}

void CDlgChoixTransparent::OnLButtonUp()
{
    bool added = false;
    for (const Color colour : pending_)
        if (std::find(chosen_.begin(), chosen_.end(), colour) == chosen_.end()) {
            chosen_.push_back(colour);
            added = true;
        }
    pending_.clear();
    if (added) {
        // The rebuild visits every pixel of the copy, so it runs once per release, and only when
        // there is a new colour.
        RebuildPreview();
        FillList();
    }
    Refresh();
}

void CDlgChoixTransparent::DeleteSelectedColors()
{
    auto* list = Item<CListCouleurCtl>(IDC_LIST);
    if (!list)
        return;
    bool removed = false;
    // The selection is read again after each removal, because the rows below move up: with rows 1
    // and 3 selected, removing row 1 turns row 3 into row 2. The row and its entry in chosen_ go
    // together, to keep the indexes equal.
    for (std::vector<int> selected = list->GetSelItems(); !selected.empty(); selected = list->GetSelItems()) {
        const int index = selected.front();
        if (index >= 0 && index < static_cast<int>(chosen_.size()))
            chosen_.erase(chosen_.begin() + index);
        // The takeItem call hands the item over to the caller, who has to delete it.
        delete list->takeItem(index);
        removed = true;
    }
    if (removed) {
        RebuildPreview();
        Refresh();
    }
}

// The page colour set by SetBitmap goes too. With chosen_ empty, GetColor returns current_ for any
// index.
void CDlgChoixTransparent::OnReset()
{
    chosen_.clear();
    if (auto* list = Item<CListCouleurCtl>(IDC_LIST))
        list->ResetContent();
    RebuildPreview();
    Refresh();
}

void CDlgChoixTransparent::OnPreviewToggled()
{
    // The check box has to be read into previewFlag_ first, as RebuildPreview decides by that
    // field.
    UpdateData(true);
    RebuildPreview();
    Refresh();
}

void CDlgChoixTransparent::OnZoomChanged()
{
    UpdateData(true);
    const bool zoomed = zoom_ != 0;
    GetDlgItem(IDC_HSCROLL)->setEnabled(zoomed);
    GetDlgItem(IDC_VSCROLL)->setEnabled(zoomed);
    Refresh();
}

// Offset and thumb move in opposite directions: a larger offset shifts the picture right or down,
// as if looking further left or up. For a size of 400, with thumb 200 and offset 0, a page up
// gives offset 10 and thumb 190, while dropping the thumb at 150 gives offset 50. Line and page
// steps keep the offset between -half and half.
void CDlgChoixTransparent::OnScroll(bool vertical, Scroll action, int position)
{
    int32_t& offset = vertical ? offsetY_ : offsetX_;
    int& thumb = vertical ? thumbY_ : thumbX_;
    const int32_t size = vertical ? copy_.height : copy_.width;
    const int32_t half = size / 2;
    const int32_t before = offset;
    const int thumbBefore = thumb;
    switch (action) {
    case Scroll::LineUp:
        if (offset < half) {
            offset += 1;
            thumb -= 1;
        }
        break;
    case Scroll::LineDown:
        if (offset > -half) {
            offset -= 1;
            thumb += 1;
        }
        break;
    case Scroll::PageUp:
        if (offset + 10 < half) {
            offset += 10;
            thumb -= 10;
        } else if (offset != half) {
            offset = half;
            thumb = 0;
        }
        break;
    case Scroll::PageDown:
        if (offset - 10 > -half) {
            offset -= 10;
            thumb += 10;
        } else if (offset != -half) {
            offset = -half;
            thumb = size;
        }
        break;
    case Scroll::ThumbPosition:
        offset += thumb - position;
        thumb = position;
        break;
    case Scroll::Other:
        break;
    }
    if (offset != before || thumb != thumbBefore) {
        SetThumb(vertical, thumb);
        Refresh();
    }
}

void CDlgChoixTransparent::SetThumb(bool vertical, int position)
{
    if (auto* bar = Item<QScrollBar>(vertical ? IDC_VSCROLL : IDC_HSCROLL)) {
        // Signals are blocked so that a position set from code does not come back through the
        // bar's own handlers.
        const QSignalBlocker block(bar);
        bar->setSliderPosition(position);
    }
}

Color CDlgChoixTransparent::GetColor(int index) const
{
    // Outside the list the answer is the page colour that SetBitmap stored.
    if (index < 0 || index >= static_cast<int>(chosen_.size()))
        return current_;
    return chosen_[static_cast<std::size_t>(index)];
}

bool CDlgChoixTransparent::OnOK()
{
    // The copy is freed only once the base class has accepted; when it refuses, the picture is
    // still there to work with.
    if (!ShadedDialog::OnOK())
        return false;
    imaging::FreeBitmap(copy_);
    return true;
}

void CDlgChoixTransparent::OnCancel()
{
    imaging::FreeBitmap(copy_);
    ShadedDialog::OnCancel();
}

void CDlgChoixTransparent::FillList()
{
    auto* list = Item<CListCouleurCtl>(IDC_LIST);
    if (!list)
        return;
    list->ResetContent();
    for (const Color colour : chosen_)
        list->AddColour(colour);
}

// Makes an image of the same size as the copy, which the frame scales when it paints. The old
// region is freed first, so colours removed from chosen_ no longer count.
void CDlgChoixTransparent::RebuildPreview()
{
    if (!HasPicture()) {
        preview_ = QImage();
        return;
    }
    // The copy's region holds the pixels of the chosen colours: the first colour sets it, each
    // further one joins it.
    imaging::FreeRegion(copy_);
    for (std::size_t i = 0; i < chosen_.size(); ++i)
        imaging::SetRegionFromColor(copy_, chosen_[i], i == 0 ? plat::gdi::rgn::Copy : plat::gdi::rgn::Or);
    imaging::Bitmap clear; // black where the region is
    // The mask is asked for only when the preview is on and there is a region. If any of the three
    // conditions fails, including when no colour is chosen, the picture is shown in its own
    // colours.
    const bool showClear = previewFlag_ != 0 && imaging::HasRegion(copy_) &&
                           imaging::CreateMaskFromRegion(copy_, clear) == imaging::status::Success;
    preview_ = QImage(copy_.width, copy_.height, QImage::Format_RGB32);
    for (int32_t y = 0; y < copy_.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(preview_.scanLine(y));
        for (int32_t x = 0; x < copy_.width; ++x) {
            const Color colour = copy_.GetPixelColor(x, y);
            // The checkerboard has squares of 4 picture pixels: (0, 0) gives 0 and is white, (4,
            // 0) gives 1 and is gray, (4, 4) gives 2 and is white again.
            if (showClear && clear.GetPixelColor(x, y) == 0)
                line[x] = ((x / 4 + y / 4) % 2) ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
            else
                line[x] = ToRgb(colour);
        }
    }
}

void CDlgChoixTransparent::Refresh()
{
    if (QWidget* frame = GetDlgItem(IDC_FRAME))
        frame->update();
}
