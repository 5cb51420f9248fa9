/*
 * Lets the user pick, turn and crop one picture in a preview, working with three linked
 * rectangles. source_ is the part of the picture on show, in picture pixels; displayed_ is where
 * that part is painted, and crop_ is the frame the user drags inside it, both in preview pixels.
 * Zooming in turns the frame into a new source_, while loading, turning and zooming out go back to
 * the whole picture through ShowWholePicture. ToPicture converts preview points to picture pixels
 * for both zooming and the final cut. The picture itself is cut only in OnOK; until then zooming
 * and dragging change nothing but the rectangles.
 */
#include "dialogs/CDlgInsertImage.h"

#include "dialogs/PreviewArea.h"
#include "geometry/FileUtil.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/Display.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFolders.h"

#include <QCheckBox>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_IMPORT_TITLE = 2489;    // "Importer un fichier"
constexpr int IDS_CAMERA_QUESTION = 2742; // "La caméra est-elle bien connectée?"

// The kinds of picture file offered, the first of them all.
const char* const PictureFilters[] = {
    "(*.*) (*.bmp *.cal *.cmp *.dpf *.img *.jff *.jpg *.jtf *.mac *.pct *.png *.ras *.tga *.tif *.wpg)",
    "BMP 1,4,8,16,24,32 (*.bmp)",
    "CALS (*.cal)",
    "DPF (*.dpf)",
    "GEM (*.img)",
    "JFIF 4:1:1 (*.jff)",
    "JFIF 4:4:4 (*.jpg)",
    "JTIF 4:1:1 (*.jtf)",
    "LEAD,LEAD 1 bit (*.cmp)",
    "Mac paint (*.mac)",
    "Mac picture 1,4,8,24 (*.pct)",
    "Microsoft paint (*.msp)",
    "PCX 1,4,8,24 (*.pcx)",
    "PNG 1,4,8,24 32 (*.png)",
    "Sun rater 1,4,8,24,32 (*.ras)",
    "TGA 8,16,24,32 (*.tga)",
    "TIF 1,4,8,16,24;LZW 1,4,8,16,24 (*.tif)",
    "WordPerfect 1,4,8 (*.wpg)",
};

// Joins the entries with ";;", the separator Qt's file dialogs expect between filters; the test
// for an empty string keeps one from leading the list.
std::string JoinedFilters()
{
    std::string joined;
    for (const char* filter : PictureFilters) {
        if (!joined.empty())
            joined += ";;";
        joined += filter;
    }
    return joined;
}

// Looks only at the last three characters, in any case, so "PLAN.WMF" matches; a path shorter than
// that is never a metafile.
bool IsMetafileName(const std::string& path)
{
    if (path.size() < 3)
        return false;
    std::string end = path.substr(path.size() - 3);
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == "wmf" || end == "emf";
}

plat::Rect Normalized(plat::Rect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Falls back to 24 bits when there is no application object, no screen or no usable depth, so the
// result is always positive.
int32_t ScreenDepth()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen && screen->depth() > 0 ? screen->depth() : 24;
}

} // namespace

CDlgInsertImage::CDlgInsertImage(QWidget* parent)
    : ShadedDialog(IDD, "Insertion d'image", 267, 133, 8, 3, parent)
{
    OnCommand(IDC_LOAD, [this] { OnLoad(); });
    OnCommand(IDC_MIRROR, [this] { OnMirror(); });
    OnCommand(IDC_FLIP, [this] { OnFlip(); });
    OnCommand(IDC_TURN, [this] { OnTurn(); });
    OnCommand(IDC_ZOOM_IN, [this] { OnZoomIn(); });
    OnCommand(IDC_ZOOM_OUT, [this] { OnZoomOut(); });
}

// This also runs after OnCancel has already freed the picture.
CDlgInsertImage::~CDlgInsertImage()
{
    imaging::FreeBitmap(picture);
}

void CDlgInsertImage::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* row = new QHBoxLayout;
    auto* area = new ::PreviewArea;
    // Of a fixed size: the preview area and the rectangles on it are reckoned once, at opening.
    area->setFixedSize(UnitsX(170), UnitsY(115));
    area->paint = [this](QPainter& painter) { Paint(painter); };
    area->leftDown = [this](plat::Point p) { OnLButtonDown(p); };
    area->move = [this](plat::Point p) { OnMouseMove(p); };
    area->leftUp = [this](plat::Point p) { OnLButtonUp(p); };
    AddControl(IDC_PREVIEW, area);
    row->addWidget(area, 1);

    auto* buttons = new QVBoxLayout;
    auto* sources = new QHBoxLayout;
    sources->addWidget(MakeButton(IDC_BUTTON1, "Button1"));
    // The button shows the import title: the program carries no pictures for its buttons.
    sources->addWidget(MakeButton(IDC_LOAD, plat::ui::LoadString(IDS_IMPORT_TITLE)));
    sources->addWidget(MakeButton(IDC_CAMERA, "Cam"));
    buttons->addLayout(sources);
    buttons->addWidget(MakeButton(IDC_MIRROR, "Miroir"));
    buttons->addWidget(MakeButton(IDC_FLIP, "Retourner"));
    buttons->addWidget(MakeButton(IDC_TURN, "90°"));
    buttons->addWidget(MakeCheck(IDC_FIXED_SIZE, "Fixe la dimension"));
    buttons->addWidget(MakeButton(IDC_ZOOM_IN, "Zoom +"));
    buttons->addWidget(MakeButton(IDC_ZOOM_OUT, "Zoom -"));
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDOK, "Accepter", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Annuler"));
    row->addLayout(buttons);
    layout->addLayout(row, 1);
}

void CDlgInsertImage::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_FIXED_SIZE, fixedSize);
}

// The old picture is freed before the source is read, so the source must not be this dialog's own
// picture. A source that is not allocated, or a failed copy, leaves the dialog without a picture.
// The rectangles are not touched here; OnInitDialog works them out, so call this before the dialog
// opens.
void CDlgInsertImage::SetPicture(const imaging::Bitmap& source)
{
    imaging::FreeBitmap(picture);
    if (!source.allocated || imaging::CopyBitmap(picture, source) != imaging::status::Success) {
        imaging::FreeBitmap(picture);
        return;
    }
    // Kept top row first: the crop rectangle maps down the picture as it is shown.
    if (picture.viewPerspective == imaging::perspective::BottomLeft)
        imaging::FlipRowOrder(picture);
}

bool CDlgInsertImage::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    if (plat::ui::ShowMessage(IDS_CAMERA_QUESTION, plat::ui::Buttons::YesNo, plat::ui::Icon::Question) ==
        plat::ui::Answer::No)
        EnableItem(IDC_CAMERA, false);

    const QWidget* area = GetDlgItem(IDC_PREVIEW);
    // The minimum size, set by setFixedSize, counts as well, so the fixed size holds even if the
    // widget has not been laid out yet. Without the control the size is 0.
    const int width = area ? std::max(area->width(), area->minimumWidth()) : 0;
    const int height = area ? std::max(area->height(), area->minimumHeight()) : 0;
    // The margin of 10 pixels leaves room for the corner handles, which reach HandleRadius (5)
    // beyond the crop frame.
    area_ = {10, 10, width - 10, height - 10};
    zoomed_ = false;
    moving_ = false;
    corner_ = -1;
    if (picture.allocated) {
        source_ = {0, 0, picture.width, picture.height};
        crop_ = Normalized(FitPictureInArea(area_, picture.width, picture.height));
    } else {
        crop_ = area_;
    }
    displayed_ = crop_;
    return true;
}

// Resets the crop frame to everything shown, which the other methods read as "nothing cropped".
// Callers clear zoomed_ themselves, and picture must already have its final size.
void CDlgInsertImage::ShowWholePicture()
{
    source_ = {0, 0, picture.width, picture.height};
    displayed_ = Normalized(FitPictureInArea(area_, picture.width, picture.height));
    crop_ = displayed_;
}

bool CDlgInsertImage::OnLoad()
{
    EnsureDirectoryExists(CurrentProgramFolders().ImageFolder);
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_IMPORT_TITLE);
    request.folder = CurrentProgramFolders().ImageFolder;
    request.filter = JoinedFilters();
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen)
        return false;
    return LoadPicture(*chosen);
}

bool CDlgInsertImage::LoadPicture(const std::string& path)
{
    // Freed first, so a file that cannot be read or decoded leaves no picture rather than the
    // previous one.
    imaging::FreeBitmap(picture);
    imaging::FileInfo info;
    // The file's details are needed before loading: a metafile gets its resolution set from them,
    // and they give the bit depth to load with.
    const bool known = imaging::GetFileInfo(path, info) == imaging::status::Success;
    if (known && IsMetafileName(path))
        imaging::SetMetafileResolution(info.xResolution, info.yResolution);
    if (known) {
        loaded = 1;
        // Never loads deeper than the screen or the file: an 8-bit file on a 24-bit screen is
        // loaded with 8 bits.
        const int32_t depth = std::min(ScreenDepth(), info.bitsPerPixel);
        if (imaging::LoadFile(path, picture, depth, imaging::order::Bgr) == imaging::status::Success) {
            zoomed_ = false;
            ShowWholePicture();
        } else {
            imaging::FreeBitmap(picture);
        }
    }
    Repaint();
    return picture.allocated;
}

void CDlgInsertImage::OnMirror()
{
    if (!picture.allocated || imaging::ReversePicture(picture) != imaging::status::Success)
        return;
    // A part on show has to follow its content to the other side. With a width of 400, a source_
    // from 100 to 200 becomes 300 to 200, and Normalized puts it back in order as 200 to 300. The
    // whole picture maps onto itself, so it needs no change. crop_ keeps its place in the preview.
    if (crop_ != displayed_ || zoomed_) {
        source_.left = picture.width - source_.left;
        source_.right = picture.width - source_.right;
        source_ = Normalized(source_);
    }
    Repaint();
}

void CDlgInsertImage::OnFlip()
{
    if (!picture.allocated || imaging::FlipPicture(picture) != imaging::status::Success)
        return;
    // Same as in OnMirror, but for top and bottom.
    if (crop_ != displayed_ || zoomed_) {
        source_.top = picture.height - source_.top;
        source_.bottom = picture.height - source_.bottom;
        source_ = Normalized(source_);
    }
    Repaint();
}

void CDlgInsertImage::OnTurn()
{
    if (!picture.allocated ||
        imaging::Rotate(picture, 9000, plat::gdi::MakeColor(255, 255, 255)) != imaging::status::Success)
        return;
    // A turned picture has new proportions, so the old crop and zoom no longer fit; both are
    // dropped and the rectangles are reckoned again from the new size.
    zoomed_ = false;
    ShowWholePicture();
    Repaint();
}

// Maps linearly from displayed_ onto the shown part, rounding by integer division. With displayed_
// at {10, 10, 210, 110} and a whole picture of 400 by 200, point (60, 35) gives x = 400 * 50 / 200
// = 100 and y = 200 * 25 / 100 = 50. The products are 64-bit so that large pictures do not
// overflow, and the divisors are at least 1 so that an empty displayed_ does not divide by zero.
plat::Point CDlgInsertImage::ToPicture(plat::Point point, const plat::Rect& shown) const
{
    const int64_t width = std::max(displayed_.Width(), 1);
    const int64_t height = std::max(displayed_.Height(), 1);
    const int64_t x = shown.left + int64_t{shown.Width()} * (point.x - displayed_.left) / width;
    // A loaded picture may store its bottom row first, as LoadPicture does not reorder rows. Then
    // y is measured from the bottom of displayed_: in the example above, 35 gives 200 * 75 / 100 =
    // 150. The upper edge gets the larger value, which is why callers pass the result through
    // Normalized.
    const int64_t y = picture.viewPerspective == imaging::perspective::TopLeft
                          ? shown.top + int64_t{shown.Height()} * (point.y - displayed_.top) / height
                          : shown.top + int64_t{shown.Height()} * (displayed_.bottom - point.y) / height;
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void CDlgInsertImage::OnZoomIn()
{
    // With the frame around everything shown there is nothing to zoom into.
    if (!picture.allocated || crop_ == displayed_)
        return;
    zoomed_ = true;
    // Both corners are mapped before source_ and displayed_ change, because ToPicture reads
    // displayed_. Mapping through the current source_ lets repeated zooms go deeper into the
    // picture.
    const plat::Point a = ToPicture({crop_.left, crop_.top}, source_);
    const plat::Point b = ToPicture({crop_.right, crop_.bottom}, source_);
    source_ = Normalized({a.x, a.y, b.x, b.y});
    displayed_ = Normalized(FitPictureInArea(area_, source_.Width(), source_.Height()));
    crop_ = displayed_;
    Repaint();
}

void CDlgInsertImage::OnZoomOut()
{
    if (!picture.allocated)
        return;
    zoomed_ = false;
    ShowWholePicture();
    Repaint();
}

void CDlgInsertImage::OnLButtonDown(plat::Point point)
{
    if (!picture.allocated)
        return;
    moving_ = false;
    corner_ = -1;
    // The inside is tested first, so a press within the frame moves it even when it is close to a
    // corner; only the outer part of a handle resizes. The right and bottom edges do not count as
    // inside.
    if (point.x >= crop_.left && point.x < crop_.right && point.y >= crop_.top && point.y < crop_.bottom) {
        moving_ = true;
    } else {
        // The indices are the corner numbers that OnMouseMove switches on, so this order must stay
        // clockwise from the top left.
        const plat::Point corners[4] = {{crop_.left, crop_.top},
                                        {crop_.right, crop_.top},
                                        {crop_.right, crop_.bottom},
                                        {crop_.left, crop_.bottom}};
        for (int i = 0; i < 4 && corner_ < 0; ++i)
            if (std::abs(point.x - corners[i].x) <= HandleRadius &&
                std::abs(point.y - corners[i].y) <= HandleRadius)
                corner_ = i;
    }
    last_ = point;
}

void CDlgInsertImage::OnMouseMove(plat::Point point)
{
    if (!picture.allocated || (!moving_ && corner_ < 0))
        return;
    plat::Rect& r = crop_;
    const plat::Rect& d = displayed_;
    if (moving_) {
        const int32_t dx = point.x - last_.x;
        const int32_t dy = point.y - last_.y;
        // The frame slides by the step since the last mouse event and is then pushed back inside
        // displayed_ with its size kept. With a right limit of 210, a frame from 150 to 200 moved
        // by 30 reaches 180 to 230 and is set to 160 to 210. Each braced list is evaluated in full
        // before r is assigned, so the old edges are still read.
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        if (r.left < d.left)
            r = {d.left, r.top, r.right + d.left - r.left, r.bottom};
        if (r.right > d.right)
            r = {r.left - (r.right - d.right), r.top, d.right, r.bottom};
        if (r.top < d.top)
            r = {r.left, d.top, r.right, r.bottom + d.top - r.top};
        if (r.bottom > d.bottom)
            r = {r.left, r.top - (r.bottom - d.bottom), r.right, d.bottom};
    } else {
        // The placeholder's height over its width; a placeholder without width keeps squares.
        const double placeWidth = static_cast<double>(placeRect.right) - placeRect.left;
        const double placeHeight = static_cast<double>(placeRect.bottom) - placeRect.top;
        // Only the horizontal mouse position sizes the frame; the height follows from k. For a
        // placeholder 200 wide and 100 high, k is 0.5: dragging the bottom-right corner to x = 160
        // with left at 60 and top at 35 gives a width of 100 and a bottom of 35 + 50 = 85.
        const double k = placeWidth != 0.0 ? placeHeight / placeWidth : 1.0;
        const auto scaled = [k](int32_t length) { return static_cast<int32_t>(length * k); };
        switch (corner_) {
        case 0:
            r.left = point.x;
            r.top = r.bottom - scaled(r.right - point.x);
            break;
        case 1:
            r.right = point.x;
            r.top = r.bottom - scaled(point.x - r.left);
            break;
        case 2:
            r.right = point.x;
            r.bottom = r.top + scaled(point.x - r.left);
            break;
        default:
            r.left = point.x;
            r.bottom = r.top + scaled(r.right - point.x);
            break;
        }
        // Dragging past the opposite side turns the edges round, so they are put in order before
        // each one is limited to displayed_.
        r = Normalized(r);
        r.left = std::clamp(r.left, d.left, d.right);
        r.right = std::clamp(r.right, d.left, d.right);
        r.top = std::clamp(r.top, d.top, d.bottom);
        r.bottom = std::clamp(r.bottom, d.top, d.bottom);
        r = Normalized(r);
    }
    last_ = point;
    Repaint();
}

void CDlgInsertImage::OnLButtonUp(plat::Point)
{
    moving_ = false;
    corner_ = -1;
}

bool CDlgInsertImage::OnOK()
{
    // Without a crop or a zoom the picture stays as it is. A zoomed view is cut even when its
    // frame is untouched, because what the user sees is then only source_.
    if (picture.allocated && (crop_ != displayed_ || zoomed_)) {
        const plat::Rect whole{0, 0, picture.width, picture.height};
        const plat::Rect& shown = zoomed_ ? source_ : whole;
        const plat::Point a = ToPicture({crop_.left, crop_.top}, shown);
        const plat::Point b = ToPicture({crop_.right, crop_.bottom}, shown);
        const plat::Rect cut = Normalized({a.x, a.y, b.x, b.y});
        imaging::Bitmap part;
        // A rectangle with nothing left in it keeps the picture whole.
        if (imaging::CopyRect(part, picture, cut) == imaging::status::Success) {
            // The old pixels are released only once the cut has succeeded, and the cut part then
            // takes their place.
            imaging::FreeBitmap(picture);
            picture = std::move(part);
        }
    }
    return ShadedDialog::OnOK();
}

// After a cancel, HasPicture is expected to be false, so a caller gets no picture back, not even
// the one handed in through SetPicture.
void CDlgInsertImage::OnCancel()
{
    imaging::FreeBitmap(picture);
    ShadedDialog::OnCancel();
}

void CDlgInsertImage::Repaint()
{
    if (QWidget* area = GetDlgItem(IDC_PREVIEW))
        area->update();
}

void CDlgInsertImage::Paint(QPainter& painter)
{
    const QRect area(area_.left, area_.top, area_.Width(), area_.Height());
    if (!picture.allocated) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::darkGray);
        painter.drawRect(area);
        QFont font = painter.font();
        // Qt needs a pixel size above zero, hence the lower limit of 1 for a very flat area.
        font.setPixelSize(std::max(1, area_.Height() / 2));
        painter.setFont(font);
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(area, Qt::AlignCenter, "?");
        return;
    }
    // The kit paints the picture, as the display mode asks (a 1-bit picture shown smaller in
    // grey levels).
    if (displayed_.Width() > 0 && displayed_.Height() > 0)
        if (auto shown = plat::gdi::DC::CreateRaster(displayed_.Width(), displayed_.Height())) {
            // The shown part is stretched into an image of its own that starts at (0, 0), and
            // drawImage then puts it in its place in the preview.
            const imaging::DisplayModeScope mode(0x0B, 0x0A);
            imaging::Paint(*shown, picture, &source_, plat::Rect{0, 0, displayed_.Width(), displayed_.Height()});
            painter.drawImage(QPoint(displayed_.left, displayed_.top), *shown->impl().image);
        }
    // Set after the picture is drawn, so it applies to the frame and handles only. The pen colour
    // is inverted and combined with the pixels below by exclusive or, which keeps the lines
    // visible on light and dark ground: over white they come out as (128, 0, 0), over black as
    // (127, 255, 255).
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(QColor(128, 0, 0), 1, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(crop_.left, crop_.top, crop_.Width(), crop_.Height()));
    const plat::Point corners[4] = {{crop_.left, crop_.top},
                                    {crop_.right, crop_.top},
                                    {crop_.right, crop_.bottom},
                                    {crop_.left, crop_.bottom}};
    for (const plat::Point& c : corners)
        painter.drawRect(QRect(c.x - HandleRadius, c.y - HandleRadius, 2 * HandleRadius, 2 * HandleRadius));
}
