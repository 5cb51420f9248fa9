#include "platform/imaging/ScreenImages.h"

#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageOps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace plat::imaging {

namespace {

int FromImage(const QImage& image, Bitmap& bitmap)
{
    FreeBitmap(bitmap);
    if (image.isNull() || !SizeAllowed(image.width(), image.height(), 24))
        return status::Failure;
    const int created = CreateBitmap(bitmap, image.width(), image.height(), 24);
    if (created != status::Success)
        return created;
    if (!StoreQImage(image.convertToFormat(QImage::Format_RGB32), bitmap)) {
        FreeBitmap(bitmap);
        return status::Failure;
    }
    return status::Success;
}

} // namespace

int CopyToClipboard(const Bitmap& bitmap)
{
    if (!IsAllocated(bitmap))
        return status::NotAllocated;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return status::Failure;
    QGuiApplication::clipboard()->setImage(ToQImage(bitmap));
    return status::Success;
}

int CaptureDesktop(Bitmap& bitmap)
{
    FreeBitmap(bitmap);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return status::Failure;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return status::Failure;
    const int result = FromImage(screen->grabWindow(0).toImage(), bitmap);
    if (result == status::Success) {
        const int dpiX = static_cast<int>(screen->logicalDotsPerInchX() + 0.5);
        const int dpiY = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
        SetResolution(bitmap, dpiX, dpiY);
    }
    return result;
}

int CaptureWindow(QWidget& window, Bitmap& bitmap)
{
    return FromImage(window.grab().toImage(), bitmap);
}

} // namespace plat::imaging
