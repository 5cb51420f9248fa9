#include "platform/imaging/ScreenImages.h"

#include "platform/archive/RegularFile.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PortalRequest.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTimer>
#include <QUrl>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <string>

#include <unistd.h>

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

// The portal's screenshot file: a regular file, read as the PNG (or JPEG) its signature says,
// never by a reader its content would choose (an SVG would draw other files into it).
QImage ReadScreenshot(const std::string& path)
{
    const RegularFileOpening opening = OpenRegularFile(path);
    if (opening.descriptor < 0)
        return {};
    QFile file;
    if (!file.open(opening.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opening.descriptor);
        return {};
    }
    const QByteArray head = file.peek(8);
    const QByteArray format = head.startsWith("\x89PNG\r\n\x1A\n") ? "png"
                              : head.startsWith("\xFF\xD8\xFF")      ? "jpeg"
                                                                      : QByteArray();
    if (format.isEmpty())
        return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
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

int CapturePortalScreenshot(Bitmap& bitmap, const std::string& busAddress, int waitMilliseconds)
{
    FreeBitmap(bitmap);
    if (!QCoreApplication::instance())
        return status::Failure;
    static int requestCount = 0;
    const QString token = QStringLiteral("calquerix%1").arg(++requestCount);
    const QString connectionName = QStringLiteral("calquerix-portal-%1").arg(requestCount);
    // A connection of its own each time: the session bus is looked up anew, and the answer's
    // signal reaches no other part of the program.
    // (The D-Bus library keeps the first session address it read; the environment is read here.)
    std::string address = busAddress;
    if (address.empty())
        if (const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            address = session;
    QDBusConnection bus = address.empty()
                              ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)
                              : QDBusConnection::connectToBus(QString::fromStdString(address), connectionName);
    int result = status::Failure;
    if (bus.isConnected()) {
        const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
        const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
        PortalRequest request;
        QEventLoop loop;
        QObject::connect(&request, &PortalRequest::Answered, &loop, &QEventLoop::quit);
        // The request's path is known before the call, so that an answer sent at once is not
        // missed: the sender's unique name without its colon, dots as underscores.
        QString sender = bus.baseService();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString expected = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        bus.connect(service, expected, requestInterface, QStringLiteral("Response"), &request,
                    SLOT(OnResponse(uint, QVariantMap)));
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                           QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                           QStringLiteral("Screenshot"));
        call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                         {QStringLiteral("interactive"), false},
                                         {QStringLiteral("modal"), true}};
        QDBusPendingCallWatcher watcher(bus.asyncCall(call, 10000));
        QString handle;
        bool refused = false;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
            const QDBusPendingReply<QDBusObjectPath> reply = watcher;
            if (reply.isError()) {
                refused = true;
                loop.quit();
                return;
            }
            handle = reply.value().path();
            // An older portal names the request its own way.
            if (handle != expected)
                bus.connect(service, handle, requestInterface, QStringLiteral("Response"), &request,
                            SLOT(OnResponse(uint, QVariantMap)));
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(waitMilliseconds);
        if (!request.answered)
            loop.exec();
        bus.disconnect(service, expected, requestInterface, QStringLiteral("Response"), &request,
                       SLOT(OnResponse(uint, QVariantMap)));
        if (!handle.isEmpty() && handle != expected)
            bus.disconnect(service, handle, requestInterface, QStringLiteral("Response"), &request,
                           SLOT(OnResponse(uint, QVariantMap)));
        if (!refused && request.answered && request.code == 0) {
            // The portal hands a file of its own: only a local picture file is read.
            const QUrl uri(request.results.value(QStringLiteral("uri")).toString());
            const QString path = uri.isLocalFile() ? uri.toLocalFile() : QString();
            if (!path.isEmpty())
                result = FromImage(ReadScreenshot(path.toStdString()), bitmap);
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return result;
}

int CaptureDesktop(Bitmap& bitmap, int waitMilliseconds)
{
    FreeBitmap(bitmap);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return status::Failure;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return CapturePortalScreenshot(bitmap, {}, waitMilliseconds);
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
