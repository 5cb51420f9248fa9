/*
 * A change of format, or of quality while JPG is chosen, encodes the untouched original into a
 * scratch file, reads that file back as the right-hand preview and takes its length as the size
 * shown. The setters store the choice, then call Recompress and ShowSettings in that order,
 * because the second displays what the first left in compressed_ and compressedSize_. Saving
 * encodes the original again with the same settings, to the path the user picks. The preview areas
 * point at the two bitmap members and draw whatever these hold when painted.
 */
#include "dialogs/CDlgWebCompression.h"

#include "dialogs/PreviewArea.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_FAILED = 2715; // "Opération non-réussie."

// The picture fitted into its area over a sunken frame.
void PaintPicture(QPainter& painter, const QWidget& area, const imaging::Bitmap& picture)
{
    const QRect box = area.rect().adjusted(0, 0, -1, -1);
    painter.setPen(area.palette().dark().color());
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(area.palette().light().color());
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    // With no bitmap, as after a failed encode, just the frame is drawn.
    if (!picture.allocated)
        return;
    // Two pixels stay free on each side so that the picture doesn't cover the frame: in an area of
    // 200 by 100 it must fit between (2, 2) and (198, 98).
    const plat::Rect r = FitPictureInArea({2, 2, area.width() - 2, area.height() - 2}, picture.width, picture.height);
    if (r.Width() > 0 && r.Height() > 0)
        painter.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), imaging::ToQImage(picture));
}

// "12 345": thousands apart, as sizes are read.
std::string Grouped(int64_t n)
{
    std::string digits = std::to_string(n);
    // Going from right to left keeps the remaining positions valid: 1234567 gets a space at 4,
    // then at 1, giving "1 234 567". Stopping before 0 keeps 123456 from starting with a space.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), " ");
    return digits;
}

} // namespace

CDlgWebCompression::CDlgWebCompression(const imaging::Bitmap& picture, QWidget* parent)
    : ShadedDialog(IDD, "Compression d'un image", 400, 220, 8, 3, parent)
{
    // A copy that fails is released rather than kept; Recompress and OnOK both give up when
    // original_ isn't allocated.
    if (picture.allocated && imaging::CopyBitmap(original_, picture) != imaging::status::Success)
        imaging::FreeBitmap(original_);
}

// Defined here because the header only declares QTemporaryDir, and unique_ptr needs the full type
// to delete it. Deleting it also removes the scratch folder from the disk.
CDlgWebCompression::~CDlgWebCompression() = default;

void CDlgWebCompression::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();

    auto* pictures = new QGridLayout;
    pictures->addWidget(MakeLabel("Original"), 0, 0);
    pictures->addWidget(MakeLabel("Compressée"), 0, 1);
    const std::pair<int, const imaging::Bitmap*> shown[] = {{IDC_ORIGINAL, &original_},
                                                            {IDC_COMPRESSED, &compressed_}};
    int column = 0;
    for (const auto& [id, picture] : shown) {
        auto* area = new PreviewArea;
        area->setMinimumSize(UnitsX(180), UnitsY(130));
        // The pointer is to a member, not to a copy of the picture, so a repaint is enough to show
        // a new compressed_.
        area->paint = [area, picture = picture](QPainter& painter) { PaintPicture(painter, *area, *picture); };
        AddControl(id, area);
        pictures->addWidget(area, 1, column++);
    }
    layout->addLayout(pictures, 1);

    auto* settings = new QHBoxLayout;
    QRadioButton* jpg = MakeRadio(IDC_JPG, "JPG", true);
    QRadioButton* png = MakeRadio(IDC_PNG, "PNG");
    settings->addWidget(jpg);
    settings->addWidget(png);
    settings->addWidget(MakeLabel("Compression :"));
    QSlider* slider = MakeSlider(IDC_QUALITY);
    slider->setRange(BestQuality, LowestQuality);
    settings->addWidget(slider, 1);
    QLabel* value = MakeLabel("", IDC_QUALITY_TEXT);
    value->setMinimumWidth(UnitsX(16));
    settings->addWidget(value);
    layout->addLayout(settings);
    layout->addWidget(MakeLabel("", IDC_FILE_SIZE));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDC_SAVE, "&Enregistrer...", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Annuler"));
    layout->addLayout(buttons);

    OnCommand(IDC_JPG, [this] { SetFormat(Format::Jpg); });
    OnCommand(IDC_PNG, [this] { SetFormat(Format::Png); });
    QObject::connect(slider, &QSlider::valueChanged, slider, [this](int v) { SetQuality(v); });
}

bool CDlgWebCompression::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    // The first encode comes before the first display; otherwise the size line would open with
    // "?".
    Recompress();
    ShowSettings();
    return true;
}

int32_t CDlgWebCompression::FileFormat() const
{
    return format_ == Format::Jpg ? imaging::format::Jpg : imaging::format::Png;
}

int32_t CDlgWebCompression::FileDepth() const
{
    // Pictures of 16 bits are written in full colour; the others keep their depth.
    return original_.bitsPerPixel == 16 ? 24 : 0;
}

void CDlgWebCompression::SetFormat(Format format)
{
    if (format == format_)
        return;
    format_ = format;
    Recompress();
    ShowSettings();
}

void CDlgWebCompression::SetQuality(int32_t quality)
{
    // Higher numbers mean a poorer picture, so BestQuality is the lower bound: 0 becomes 2 and 300
    // becomes 255. Clamping before the comparison makes 300 count as no change when 255 is already
    // set.
    quality = std::clamp(quality, BestQuality, LowestQuality);
    if (quality == quality_)
        return;
    quality_ = quality;
    // Under PNG the value is only remembered; a later switch to JPG encodes with it.
    if (format_ == Format::Jpg)
        Recompress();
    ShowSettings();
}

void CDlgWebCompression::Recompress()
{
    // Both results are cleared first, so each early return below leaves a size of -1 and an empty
    // preview instead of those of the previous settings.
    compressedSize_ = -1;
    imaging::FreeBitmap(compressed_);
    if (!original_.allocated)
        return;
    // The folder is made on first use and then kept, so later encodes overwrite the same two file
    // names.
    if (!scratch_)
        scratch_ = std::make_unique<QTemporaryDir>();
    if (!scratch_->isValid())
        return;
    const QString path = scratch_->filePath(format_ == Format::Jpg ? "compressed.jpg" : "compressed.png");
    const std::string file = path.toStdString();
    if (imaging::SaveFile(file, original_, FileFormat(), FileDepth(), quality_) != imaging::status::Success)
        return;
    const int64_t size = QFileInfo(path).size();
    // The size is stored only once the file has been read back, so one that can't be decoded still
    // counts as failed.
    if (imaging::LoadFile(file, compressed_, 0, original_.colorOrder) == imaging::status::Success)
        compressedSize_ = size;
}

void CDlgWebCompression::ShowSettings()
{
    // The setters also work without a window: the choice and the encoded result are updated, and
    // only the display is skipped.
    if (!HasWindow())
        return;
    CheckRadioButton(IDC_JPG, IDC_PNG, format_ == Format::Jpg ? IDC_JPG : IDC_PNG);
    if (auto* slider = Item<QSlider>(IDC_QUALITY)) {
        // Moving the slider from code would emit valueChanged and call back into SetQuality.
        const QSignalBlocker quiet(slider);
        slider->setValue(quality_);
    }
    // PNG files keep every pixel: there is nothing to choose.
    EnableItem(IDC_QUALITY, format_ == Format::Jpg);
    EnableItem(IDC_QUALITY_TEXT, format_ == Format::Jpg);
    SetDlgItemText(IDC_QUALITY_TEXT, std::to_string(quality_));
    SetDlgItemText(IDC_FILE_SIZE, compressedSize_ < 0 ? std::string("Taille du fichier : ?")
                                                      : "Taille du fichier : " + Grouped(compressedSize_) +
                                                            " octets");
    if (QWidget* area = GetDlgItem(IDC_COMPRESSED))
        area->update();
}

bool CDlgWebCompression::OnOK()
{
    if (!original_.allocated)
        return false;
    plat::ui::FileDialogRequest request;
    request.saving = true;
    if (format_ == Format::Jpg) {
        request.fileName = "image.jpg";
        request.filter = "Images JPEG (*.jpg *.jpeg)";
        request.defaultExtension = "jpg";
    } else {
        request.fileName = "image.png";
        request.filter = "Images PNG (*.png)";
        request.defaultExtension = "png";
    }
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    if (!path)
        return false;
    // The source is original_, not the preview, which as a JPG has already lost detail and would
    // lose more.
    if (imaging::SaveFile(*path, original_, FileFormat(), FileDepth(), quality_) != imaging::status::Success) {
        plat::ui::ShowMessage(IDS_FAILED, plat::ui::Buttons::Ok);
        return false;
    }
    // Set only after a successful write, and before the dialog ends, so that SavedPath is ready
    // for whoever reads it on closing.
    savedPath_ = *path;
    EndDialog(IDOK);
    return true;
}
