/*
 * Turns, mirrors or slants the picture under a click, as the mode says. The handler picks the
 * bitmap, asks for an angle where one is needed, then hands over to RotateBy or Slant or mirrors
 * directly. The angle is asked for before BeginChange, so Cancel leaves both picture and undo list
 * alone.
 */
#include "tools/SToolFlipBmp.h"

#include "elements/EBitmap.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "tools/SDlgGetReal.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_WANTED_ANGLE = 2552; // "Angle désiré"
constexpr double DefaultAngle = 10.0;
// White fills the corners that the slant leaves empty beside the picture.
constexpr plat::gdi::Color ShearBackground = plat::gdi::MakeColor(255, 255, 255);

// The angle the user entered, or nothing after Cancel.
std::optional<double> AskAngle()
{
    SDlgGetReal dialog(plat::ui::LoadString(IDS_WANTED_ANGLE), DefaultAngle);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return std::nullopt;
    return dialog.GetValue();
}

} // namespace

void SToolFlipBmp::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    EBitmap* bitmap = PickBitmap(*view, x, y);
    if (!bitmap || !bitmap->HasPixels())
        return;
    // Lives until the handler returns, so it spans the whole change, repaint included.
    RowOrderKeeper rowOrder(*bitmap);
    switch (mode) {
    case Rotate90:
        RotateBy(*view, *bitmap, 90.0, true);
        break;
    case Rotate180:
        // A half turn about the centre covers the same area, so the repaint afterwards is enough;
        // the other turns must also repaint the area they leave.
        RotateBy(*view, *bitmap, 180.0, false);
        break;
    case Rotate270:
        RotateBy(*view, *bitmap, 270.0, true);
        break;
    case RotateAngle:
        // An entry of 12.349 turns by 12.34 degrees, and -12.349 by -12.34.
        if (const std::optional<double> angle = AskAngle())
            // Hundredths of a degree, cut toward zero: what the picture turns by is what the
            // angle fields elsewhere show.
            RotateBy(*view, *bitmap, std::trunc(*angle * 100.0) / 100.0, true);
        break;
    case MirrorVertical:
    case MirrorHorizontal: {
        BeginChange(*view, *bitmap);
        {
            plat::ui::WaitCursor wait;
            if (mode == MirrorVertical)
                bitmap->FlipVertical(1);
            else
                bitmap->FlipHorizontal(1);
        }
        RepaintElement(*view, *bitmap);
        break;
    }
    case Italic:
        // A slanted crop region would no longer match the picture: pictures with one stay.
        if (bitmap->m_regionFlag == 0)
            if (const std::optional<double> angle = AskAngle())
                Slant(*view, *bitmap, *angle);
        break;
    default:
        break;
    }
}

void SToolFlipBmp::RotateBy(SView& view, EBitmap& bitmap, double degrees, bool repaintBefore)
{
    BeginChange(view, bitmap);
    if (repaintBefore)
        RepaintElement(view, bitmap);
    // The centre is taken before the turn, as the bounds change with it: left 1000 and right 3000
    // give x 2000.
    const IRect bounds = bitmap.GetBoundRect(false);
    const double angle = DegreesToRadians(degrees);
    {
        plat::ui::WaitCursor wait;
        bitmap.Rotate((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, angle);
    }
    RepaintElement(view, bitmap);
}

void SToolFlipBmp::Slant(SView& view, EBitmap& bitmap, double degrees)
{
    BeginChange(view, bitmap);
    RepaintElement(view, bitmap);
    // The shear takes whole hundredths of a degree: 12.349 becomes 1234, passed negated.
    const auto hundredths = static_cast<int32_t>(degrees * 100.0);
    imaging::Bitmap& image = bitmap.m_imageData->bitmap;
    int result = 0;
    {
        plat::ui::WaitCursor wait;
        result = imaging::Shear(image, -hundredths, ShearBackground);
    }
    // After a failed shear the angle, size and corners stay as they were, still matching the
    // picture.
    if (result != imaging::status::Success)
        return;
    // The element's own angle counts whole degrees: 1234 hundredths add 12 to skewAngle and turn
    // the corners by 12.
    const int32_t wholeDegrees = hundredths / 100;
    bitmap.m_imageData->skewAngle += wholeDegrees;
    // The shear changes the bitmap's width, so the stored width must follow before the rectangle
    // is fitted to it.
    bitmap.m_imageData->imagePixelSize.cx = image.width;
    bitmap.FitRectToImage(4);
    const IRect bounds = bitmap.GetBoundRect(false);
    // The pivot comes from the fitted rectangle; max finds the greater y whichever way top and
    // bottom are ordered.
    bitmap.RotateCornersAbout(bounds.left, std::max(bounds.top, bounds.bottom), DegreesToRadians(wholeDegrees));
    RepaintElement(view, bitmap);
}
