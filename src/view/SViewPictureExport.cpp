// The drawing written as a picture: the export command's picture formats (BMP, JPG, PNG with or
// without transparent colours, TIF), the selection exported with given or remembered settings,
// the two web pictures of the selection, the web image with its HTML page, and the screen
// capture.
//
// Every picture is made by rendering the selection into a bitmap of the size its resolution
// and borders give; that size is computed in 64 bits and checked against the kit's cap before
// anything is allocated. None of these commands changes the drawing: where a larger drawing
// is wanted (the antialiased web image, the 8-inch web pictures) the selection is rendered at
// a proportionally higher resolution instead of being rescaled and scaled back.

#include "generated/CommandIds.h"
#include "view/PictureExport.h"
#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/Regions.h"
#include "platform/imaging/ScreenImages.h"
#include "platform/settings/Profile.h"
#include "platform/system/Screen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"
#include "settings/ProgramFolders.h"
#include "view/ViewWindowHost.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace {

namespace imaging = plat::imaging;
using Settings = ViewWindowHost::PictureSettings;

// Turns the selection into picture files or clipboard images. Each drawing export takes the
// selection's bounds, works out a pixel size, renders at 24 bits through RenderSelectionPicture,
// then shrinks or reduces the depth as needed and saves. The file name's extension picks the
// format for the general exports, while the web image is written as JPG. The settings remembered
// by ExportSelection feed its later runs without a dialog and the pair of web pictures. Screen
// capture stands apart and fills the clipboard from the display.
constexpr int IDS_OPERATION_FAILED = 2715; // "Opération non-réussie."
// The web pictures show the selection's larger side at 8 inches, rendered at 100 pixels per
// inch with 10-pixel borders, then reduced by 2 and by 8.
constexpr double WebPictureSide = 80000.0;
// The rendering resolution is this value times the enlargement. A side of 40000 units is enlarged
// by 2, so it is drawn at 200 pixels per inch: 4 x 200 + 20 = 820 pixels.
constexpr int32_t WebPictureResolution = 100;
constexpr int32_t WebPictureBorder = 10;

// Ties a file extension to the two separate format codes, the settings dialog's and the imaging
// kit's. Two extensions may share the same codes.
struct PictureFormat {
    const char* extension;
    int32_t dialogCode; // the picture settings' format code
    int32_t kitFormat;
    const char* name; // in the log's messages
};
// The JPG row must stay second: FormatOfName falls back to index 1. Extensions are written in
// lower case without the dot.
const PictureFormat PictureFormats[] = {
    {"bmp", Settings::Bmp, imaging::format::Bmp, "BMP"},
    {"jpg", Settings::Jpg, imaging::format::Jpg, "JPG"},
    {"jpeg", Settings::Jpg, imaging::format::Jpg, "JPG"},
    {"png", Settings::Png, imaging::format::Png, "PNG"},
    {"tif", Settings::Tif, imaging::format::Tif, "TIF"},
    {"tiff", Settings::Tif, imaging::format::Tif, "TIF"},
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The format a file name's extension names; JPG for a name without a known one.
const PictureFormat& FormatOfName(const std::string& path)
{
    // Only the last extension counts, and its case doesn't matter: "plan.v2.TIFF" gives ".tiff".
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    for (const PictureFormat& format : PictureFormats)
        if (extension == std::string(".") + format.extension)
            return format;
    return PictureFormats[1];
}

// True for empty or inverted bounds. A selection with no width or no height, such as an exactly
// straight line of zero extent across, counts as nothing too.
bool IsNothing(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top ||
           (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

// The detail goes to the log; the user sees only the general failure text.
void Fail(const std::string& logText)
{
    LogEvent(logText);
    plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
}

// The pattern must hold one %s followed by one %lld, in that order, to match the arguments.
// Results beyond 4095 characters are cut.
std::string Format(const char* pattern, const std::string& text, long long number)
{
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), number);
    return buffer;
}

// Reduces the depth the user chose below 16 bits with the kit's 256-colour palette; 16 bits and
// more are written at that depth (a BMP file holds 16-bit pixels, the other formats take them
// at 24).
int32_t ReduceForDepth(imaging::Bitmap& bitmap, int32_t bitsPerPixel)
{
    // Returns the depth to save at, or 0 when the conversion failed. Callers must treat 0 as an
    // error and not pass it to SaveFile. The bitmap itself is changed.
    if (bitsPerPixel < 16) {
        if (imaging::ChangeDepth(bitmap, bitsPerPixel, 0, 256) != imaging::status::Success)
            return 0;
        return bitsPerPixel;
    }
    return bitsPerPixel;
}

// Halves or otherwise shrinks a picture by a whole factor (at least 1 pixel a side).
int Shrink(imaging::Bitmap& bitmap, int32_t factor)
{
    // The division drops the remainder: 820 by 8 gives 102. A side shorter than the factor would
    // come to 0 and is raised to 1.
    return imaging::Resample(bitmap, std::max(1, bitmap.width / factor), std::max(1, bitmap.height / factor));
}

} // namespace

// Pixels for one side, borders at both ends included, with 10000 units to the inch and rounding to
// the nearest pixel. 25000 units at 100 per inch with a border of 10 give 250 + 20 = 270.
int64_t PictureSide(int64_t units, double resolution, int32_t border)
{
    const double pixels = static_cast<double>(units) / 10000.0 * resolution + 2.0 * border;
    // Written as a negated comparison so that a NaN also ends up as 0, which
    // RenderSelectionPicture refuses.
    if (!(pixels > 0.0))
        return 0;
    // The limit is applied before the cast because converting a double outside the int64_t range
    // is undefined.
    return pixels >= 9.0e18 ? std::numeric_limits<int64_t>::max()
                            : static_cast<int64_t>(std::floor(pixels + 0.5));
}

// Unlike PictureSide, this rounds down. 25055 units at 100 per inch with a border of 10 come to
// 270.55, which is 270 here and 271 there. Keep the two apart, or exported sizes shift by a pixel.
PictureSize ExportPictureSize(int64_t width, int64_t height, uint32_t resolutionX, uint32_t resolutionY,
                              int32_t borderX, int32_t borderY)
{
    const auto side = [](int64_t units, uint32_t resolution, int32_t border) {
        const double pixels = std::floor(2.0 * border + static_cast<double>(resolution) * units / 10000.0);
        // A large negative border can push the sum below 0; it becomes 0 and the renderer then
        // refuses the size.
        return pixels < 0.0 ? int64_t{0} : static_cast<int64_t>(std::min(pixels, 9.0e18));
    };
    return {side(width, resolutionX, borderX), side(height, resolutionY, borderY)};
}

const char* const PictureTooLargeText =
    "L'image demandée (%lld x %lld pixels) est trop grande. Réduisez la résolution ou les bordures.";

// Gives a 24-bit picture of the selection on the page colour. The caller chooses the pixel size,
// and it need not follow from the resolution passed: the web exports ask for more pixels than
// their stated resolution gives. On false the bitmap holds nothing usable, and size or creation
// errors have already been shown, so callers just return.
bool SView::RenderSelectionPicture(const IRect& bounds, int64_t width, int64_t height, int32_t resolutionX,
                                   int32_t resolutionY, int32_t borderX, int32_t borderY,
                                   plat::imaging::Bitmap& bitmap)
{
    // Whatever the caller's bitmap held is released first, so a reused one doesn't leak or show
    // old pixels.
    imaging::FreeBitmap(bitmap);
    if (!m_doc)
        return false;
    // The check works on the 64-bit sizes; the casts to 32 bits come only after it, so a huge size
    // is refused rather than wrapped to a small one.
    if (width < 1 || height < 1 || !imaging::SizeAllowed(width, height, 24)) {
        char text[256];
        std::snprintf(text, sizeof text, PictureTooLargeText, static_cast<long long>(width),
                      static_cast<long long>(height));
        plat::ui::ShowMessage(text, plat::ui::Buttons::Ok);
        return false;
    }
    if (imaging::CreateBitmap(bitmap, static_cast<int32_t>(width), static_cast<int32_t>(height), 24) !=
        imaging::status::Success) {
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
        return false;
    }
    imaging::SetResolution(bitmap, resolutionX, resolutionY);
    // The fill comes before the drawing, so the borders and any spot no element covers show the
    // page colour.
    imaging::FillBitmap(bitmap, m_doc->pageColour);
    if (!m_doc->RenderSelectionToImage(this, bitmap, bounds, borderX, borderY)) {
        imaging::FreeBitmap(bitmap);
        return false;
    }
    return true;
}

// Selects the whole drawing when the selection has no extent, and leaves it selected. The result
// equals IRect{} when there is still nothing to export, which is what callers compare with.
IRect SView::ExportedSelectionBounds()
{
    if (!m_doc)
        return {};
    IRect bounds = m_doc->GetSelectionBounds(true, 1, true);
    if (IsNothing(bounds)) {
        m_doc->SelectAll();
        bounds = m_doc->GetSelectionBounds(true, 1, true);
    }
    return IsNothing(bounds) ? IRect{} : bounds;
}

void SView::ExportPicture(const std::string& path)
{
    const PictureFormat& format = FormatOfName(path);
    const IRect bounds = ExportedSelectionBounds();
    if (bounds == IRect{})
        return;
    Settings chosen;
    // The dialog starts on the format the name implies. The saving below keeps following the
    // name's extension.
    chosen.format = format.dialogCode;
    if (!ViewWindowHost::Get().AskPictureSettings(chosen))
        return;
    // The bounds are widened before subtracting, since the difference of two far apart 32-bit
    // coordinates can overflow.
    const PictureSize size =
        ExportPictureSize(int64_t{bounds.right} - bounds.left, int64_t{bounds.bottom} - bounds.top,
                          chosen.resolutionX, chosen.resolutionY, chosen.borderX, chosen.borderY);
    imaging::Bitmap bitmap;
    if (!RenderSelectionPicture(bounds, size.width, size.height, static_cast<int32_t>(chosen.resolutionX),
                                static_cast<int32_t>(chosen.resolutionY), chosen.borderX, chosen.borderY,
                                bitmap))
        return;

    // Only a PNG with the alpha option takes this branch; a PNG without it is saved with the other
    // formats below.
    if (format.dialogCode == Settings::Png && chosen.alpha) {
        std::vector<uint32_t> transparent;
        // Cancelling the colour choice drops the export; no file is written.
        if (!ViewWindowHost::Get().AskTransparentColours(bitmap, m_doc->pageColour, transparent))
            return;
        // The region of the chosen colours becomes the alpha plane: 0 on their pixels, 255 on
        // all others. With no colour chosen there is no region and every pixel stays opaque.
        for (std::size_t i = 0; i < transparent.size(); ++i)
            imaging::SetRegionFromColor(bitmap, transparent[i],
                                        i == 0 ? plat::gdi::rgn::Copy : plat::gdi::rgn::Or);
        imaging::Bitmap mask;
        // The region is turned into a mask, then into 8-bit grey so that it can serve as an alpha
        // plane. The conversion is skipped if the mask couldn't be made.
        const bool masked = imaging::CreateMaskFromRegion(bitmap, mask) == imaging::status::Success &&
                            imaging::ConvertToGrey(mask, 8) == imaging::status::Success;
        // Released before the result is looked at, so the failure path drops the region too.
        imaging::FreeRegion(bitmap);
        if (!masked) {
            Fail("Mémoire insuffisante pour emmagasiner l'image alpha");
            return;
        }
        // This element is only a carrier for the PNG writer and never joins the document. The
        // request points at the local bitmap and mask, which must outlive the SavePng call.
        EBitmap element;
        EBitmap::PngExport request;
        request.fileName = path;
        request.image = &bitmap;
        request.alpha = 1;
        request.alphaImage = &mask;
        request.texts[0] = chosen.title;
        request.texts[1] = chosen.author;
        request.texts[2] = chosen.description;
        request.texts[3] = chosen.copyright;
        // SavePng reports errors by exception, unlike SaveFile's status code. Catching it here
        // gives the user the same failure message.
        try {
            element.SavePng(request);
        } catch (const plat::Exception& error) {
            Fail(error.what());
        }
        return;
    }

    // TIF files carry the program, author, copyright and description; JPG files the description.
    imaging::FileComments comments;
    comments.description = chosen.description;
    if (format.kitFormat == imaging::format::Tif) {
        comments.software = ViewWindowHost::Get().ProgramVersionText();
        comments.artist = chosen.author;
        comments.copyright = chosen.copyright;
    }
    // The depth is reduced after rendering, which is done at 24 bits.
    const int32_t bits = ReduceForDepth(bitmap, chosen.bitsPerPixel);
    const int result =
        bits == 0 ? imaging::status::Failure
                  : imaging::SaveFile(path, bitmap, format.kitFormat, bits, chosen.compression, comments);
    // The format name is joined into the pattern, while the path goes in as an argument, so a
    // percent sign in a file name isn't read as a format code.
    if (result != imaging::status::Success)
        Fail(Format((std::string("Erreur lors de l'exportation ") + format.name + " du fichier %s. Code %lld")
                        .c_str(),
                    path, result));
}

// Exports the present selection without asking anything. It returns false when nothing is selected
// and doesn't fall back to the whole drawing; ExportSelection sees to that beforehand.
bool SView::ExportSelectionPicture(const std::string& fileName, int32_t resolutionX, int32_t resolutionY,
                                   int32_t borderX, int32_t borderY, int32_t bitsPerPixel, int32_t quality)
{
    if (!m_doc)
        return false;
    const IRect bounds = m_doc->GetSelectionBounds(true, 1, true);
    if (IsNothing(bounds))
        return false;
    imaging::Bitmap bitmap;
    if (!RenderSelectionPicture(bounds,
                                PictureSide(int64_t{bounds.right} - bounds.left, resolutionX, borderX),
                                PictureSide(int64_t{bounds.bottom} - bounds.top, resolutionY, borderY),
                                resolutionX, resolutionY, borderX, borderY, bitmap))
        return false;
    return SavePictureFile(fileName, bitmap, bitsPerPixel, quality);
}

// Saves in the format the name's extension gives. The bitmap may lose depth on the way, so a
// caller that needs it again must pass a copy.
bool SView::SavePictureFile(const std::string& fileName, plat::imaging::Bitmap& bitmap, int32_t bitsPerPixel,
                            int32_t quality)
{
    const int32_t bits = ReduceForDepth(bitmap, bitsPerPixel);
    const int result =
        bits == 0 ? imaging::status::Failure
                  : imaging::SaveFile(fileName, bitmap, FormatOfName(fileName).kitFormat, bits, quality);
    if (result == imaging::status::Success)
        return true;
    Fail(Format("Erreur lors de l'exportation BMP du fichier %s. Code %lld", fileName, result));
    return false;
}

void SView::ExportSelection(const std::string& fileName, int32_t quality, bool useStoredSettings)
{
    // Called for its effect as much as for its test: with nothing selected it selects everything,
    // and ExportSelectionPicture then finds those elements selected.
    if (ExportedSelectionBounds() == IRect{})
        return;
    plat::Profile& profile = plat::Profile::Application();
    if (useStoredSettings) {
        // Without earlier settings this means 100 pixels per inch, borders of 10 and 24 bits. The
        // quality comes from the caller, not from the profile.
        ExportSelectionPicture(fileName, profile.GetInt("Preference", "LastExportResolutionX", 100),
                               profile.GetInt("Preference", "LastExportResolutionY", 100),
                               profile.GetInt("Preference", "LastExportBordureX", 10),
                               profile.GetInt("Preference", "LastExportBordureY", 10),
                               profile.GetInt("Preference", "LastExportBitPerPixel", 24), quality);
        return;
    }
    Settings chosen;
    chosen.format = FormatOfName(fileName).dialogCode;
    if (!ViewWindowHost::Get().AskPictureSettings(chosen))
        return;
    // Clamped before the cast, because an unsigned value above INT32_MAX would turn negative.
    const auto resolutionX = static_cast<int32_t>(std::min<uint32_t>(chosen.resolutionX, INT32_MAX));
    const auto resolutionY = static_cast<int32_t>(std::min<uint32_t>(chosen.resolutionY, INT32_MAX));
    // After the dialog, the compression chosen there replaces the quality argument.
    ExportSelectionPicture(fileName, resolutionX, resolutionY, chosen.borderX, chosen.borderY,
                           chosen.bitsPerPixel, chosen.compression);
    // OnWebPictures reads this name and the bit depth too, so renaming these keys affects it as
    // well as the stored-settings branch above.
    profile.WriteString("Preference", "LastExportName", fileName);
    profile.WriteInt("Preference", "LastExportResolutionX", resolutionX);
    profile.WriteInt("Preference", "LastExportResolutionY", resolutionY);
    profile.WriteInt("Preference", "LastExportBordureX", chosen.borderX);
    profile.WriteInt("Preference", "LastExportBordureY", chosen.borderY);
    profile.WriteInt("Preference", "LastExportBitPerPixel", chosen.bitsPerPixel);
    profile.WriteInt("Preference", "LastExportCompression", chosen.compression);
}

// Builds a name beside the last export. "out/plan.png" with "_Big" gives "out/plan_Big.jpg". With
// no last export the base is "A" in the program folder.
std::string WebPictureName(const std::string& lastExportName, const std::string& suffix)
{
    std::filesystem::path path = lastExportName.empty()
                                     ? std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "A"
                                     : std::filesystem::path(lastExportName);
    std::string name = path.filename().string();
    // The cut is at the first dot, so "plan.v2.png" becomes "plan". A name starting with a dot is
    // left empty and gets "A" below.
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    if (name.empty())
        name.push_back('A');
    return (path.parent_path() / (name + suffix + ".jpg")).string();
}

void SView::OnWebPictures()
{
    if (!m_doc)
        return;
    const IRect bounds = m_doc->GetSelectionBounds(true, 1, true);
    const int64_t width = int64_t{bounds.right} - bounds.left;
    const int64_t height = int64_t{bounds.bottom} - bounds.top;
    const int64_t side = std::max(width, height);
    // This test must come before the division by the side below.
    if (side <= 0 || IsNothing(bounds))
        return;
    // Brings the longer side to 8 inches: 160000 units give 0.5, hence 50 pixels per inch and 16 x
    // 50 + 20 = 820 pixels. The shorter side follows in proportion.
    const double factor = WebPictureSide / static_cast<double>(side);
    // For a side of 80000000 units or more the factor is 0.001 or less, and the plain 100 pixels
    // per inch is used.
    const double resolution = WebPictureResolution * (factor > 0.001 ? factor : 1.0);
    imaging::Bitmap rendered;
    {
        plat::ui::WaitCursor wait;
        if (!RenderSelectionPicture(bounds, PictureSide(width, resolution, WebPictureBorder),
                                    PictureSide(height, resolution, WebPictureBorder), WebPictureResolution,
                                    WebPictureResolution, WebPictureBorder, WebPictureBorder, rendered))
            return;
    }
    plat::Profile& profile = plat::Profile::Application();
    const int32_t bits = profile.GetInt("Preference", "LastExportBitPerPixel", 24);
    const std::string lastName = profile.GetString("Preference", "LastExportName", "");
    const std::pair<int32_t, const char*> pictures[] = {{2, "_Big"}, {8, "_Small"}};
    // Both pictures start from the full rendering: 820 pixels become 410 and 102. Reducing the
    // first result again would give a softer picture, and saving may already have lowered its
    // depth.
    for (const auto& [reduction, suffix] : pictures) {
        imaging::Bitmap picture;
        if (imaging::CopyBitmap(picture, rendered) != imaging::status::Success ||
            Shrink(picture, reduction) != imaging::status::Success) {
            Fail("Erreur de réduction de l'image pour internet");
            return;
        }
        // A failed save has been reported by SavePictureFile, and the second picture is then not
        // attempted.
        if (!SavePictureFile(WebPictureName(lastName, suffix), picture, bits, 2))
            return;
    }
}

void SView::OnWebImage()
{
    if (!m_doc)
        return;
    ViewWindowHost::WebImageSettings chosen;
    // The settings are asked for before the selection is examined, so with nothing selected the
    // dialog still appears and the command then ends quietly.
    if (!ViewWindowHost::Get().AskWebImage(chosen))
        return;
    const IRect bounds = m_doc->GetSelectionBounds(true, 1, true);
    if (IsNothing(bounds))
        return;
    // The view's own device value replaces the screen's when a device context is available; 96
    // stands in if neither is positive.
    int32_t dpi = plat::system::ScreenPixelsPerInchX();
    if (auto dc = CreateClientDC())
        dpi = dc->GetDeviceCaps().pixelsPerInchX;
    if (dpi <= 0)
        dpi = 96;
    // Drawn twice as large, then halved: the halving smooths the edges.
    const int64_t width = int64_t{bounds.right} - bounds.left;
    const int64_t height = int64_t{bounds.bottom} - bounds.top;
    imaging::Bitmap bitmap;
    // At 96 pixels per inch, 10000 units without borders are drawn 192 pixels wide and end up 96
    // wide after the halving.
    if (!RenderSelectionPicture(bounds, PictureSide(width, 2.0 * dpi, chosen.borderX),
                                PictureSide(height, 2.0 * dpi, chosen.borderY), dpi, dpi, chosen.borderX,
                                chosen.borderY, bitmap))
        return;
    if (Shrink(bitmap, 2) != imaging::status::Success) {
        Fail("Erreur de réduction de l'image pour internet");
        return;
    }
    // Set on the halved picture, whose pixels now match this resolution: one inch of drawing is
    // dpi pixels.
    imaging::SetResolution(bitmap, dpi, dpi);

    // The clipboard choice ends here; no folder, page or file is made.
    if (!chosen.toFile) {
        if (imaging::CopyToClipboard(bitmap) != imaging::status::Success)
            Fail("Erreur de copie de l'image dans le presse-papiers");
        return;
    }
    // The height goes before the width in this call. The position is the selection's corner in
    // screen pixels, with the fraction dropped: 25000 units at 96 per inch give 240. The page is
    // written before the picture is saved.
    if (chosen.createHtml)
        ViewWindowHost::Get().WriteWebPage(chosen.htmlPath, chosen.imagePath, bitmap.height, bitmap.width,
                                           static_cast<int32_t>(bounds.left / 10000.0 * dpi),
                                           static_cast<int32_t>(bounds.top / 10000.0 * dpi),
                                           m_doc->pageColour);
    std::string relative = chosen.imagePath;
    // Backslashes are ordinary name characters on Linux. Without this, "img\a.jpg" would become
    // one oddly named file instead of a.jpg in the folder img.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::filesystem::path imagePath = std::filesystem::path(chosen.outputFolder) / relative;
    // An error here is left to the save below, which fails and is reported if the folder doesn't
    // exist.
    std::error_code ignored;
    std::filesystem::create_directories(imagePath.parent_path(), ignored);
    const int result = imaging::SaveFile(imagePath.string(), bitmap, imaging::format::Jpg, 24, 8);
    if (result != imaging::status::Success)
        Fail(Format("Erreur d'enregistrement fichier %s. Web code %lld", imagePath.string(), result));
}

// Tries the whole desktop first and falls back to the program's own window. The fallback is
// reached from both branches and ends with a message saying what was copied.
void SView::OnScreenCapture()
{
    QWidget* frame = ViewWindowHost::Get().MainWindow();
    imaging::Bitmap bitmap;
    // "xcb" is Qt's name for its X11 platform, where the program captures directly after getting
    // its own window out of the way.
    const bool desktop = QGuiApplication::platformName() == QLatin1String("xcb");
    if (desktop) {
        plat::Profile& profile = plat::Profile::Application();
        // The pause is in milliseconds. A missing, zero or negative value becomes 500 and is
        // written back, so the entry is there to be edited.
        int32_t pause = profile.GetInt("Preference", "TimerCap", 0);
        if (pause <= 0) {
            pause = 500;
            profile.WriteInt("Preference", "TimerCap", pause);
        }
        if (frame)
            frame->showMinimized();
        // The windows behind the program repaint meanwhile.
        QElapsedTimer timer;
        timer.start();
        // Events are processed during the wait so that the minimizing can take effect; a plain
        // sleep would hold it up. The short sleep keeps the loop from using a full processor.
        while (timer.elapsed() < pause) {
            plat::ui::PumpEvents();
            QThread::msleep(10);
        }
        // The status is kept and tested only after the window is shown again, so a failed capture
        // doesn't leave the program minimized. The window comes back maximized whatever its state
        // was before.
        const int captured = imaging::CaptureDesktop(bitmap);
        if (frame)
            frame->showMaximized();
        if (captured == imaging::status::Success) {
            imaging::CopyToClipboard(bitmap);
            return;
        }
    } else if (imaging::CaptureDesktop(bitmap) == imaging::status::Success) {
        // Elsewhere the desktop portal asks the user and gives the whole screen.
        imaging::CopyToClipboard(bitmap);
        return;
    }
    // The display server keeps the other programs' windows from us: the program's own window
    // is what can be captured.
    const bool ownWindow = frame && imaging::CaptureWindow(*frame, bitmap) == imaging::status::Success &&
                           imaging::CopyToClipboard(bitmap) == imaging::status::Success;
    plat::ui::ShowMessage(ownWindow ? "Le serveur d'affichage ne permet pas de capturer l'écran entier. "
                                      "Seule la fenêtre du programme a été copiée dans le presse-papiers."
                                    : "Le serveur d'affichage ne permet pas de capturer l'écran.",
                          plat::ui::Buttons::Ok);
}

void SView::RegisterPictureExportCommands()
{
    // The items are enabled even without a document or selection; the handlers check for these
    // themselves and return.
    const auto always = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    AddCommandOnce(
        cmd::WebImage, [this] { OnWebImage(); }, always);
    AddCommandOnce(
        cmd::ScreenCapture, [this] { OnScreenCapture(); }, always);
    AddCommandOnce(
        cmd::WebPictures, [this] { OnWebPictures(); }, always);
}
