#pragma once
// A D-Bus session bus of the test's own (dbus-daemon --session) and a stand-in for the desktop
// portal's Screenshot interface on it, written from the portal's published interface: the call
// answers with the request's path, then the request's Response signal follows with the code
// and the picture file the test chose.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QVariantMap>

#include <string>

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = daemon_.readLine().trimmed().toStdString();
    }
    ~PrivateSessionBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(2000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
    // Empty when dbus-daemon could not be started.
    const std::string& Address() const { return address_; }

private:
    QProcess daemon_;
    std::string address_;
};

class FakeScreenshotPortal : public QDBusVirtualObject {
public:
    // Answers with `code` (0 given, 1 refused) and the picture at `file`.
    FakeScreenshotPortal(const std::string& address, uint code, const QString& file)
        : connection_(QDBusConnection::connectToBus(QString::fromStdString(address), "fake-portal")), code_(code),
          file_(file)
    {
        connection_.registerService("org.freedesktop.portal.Desktop");
        connection_.registerVirtualObject("/org/freedesktop/portal/desktop", this);
    }
    ~FakeScreenshotPortal() override
    {
        connection_.unregisterObject("/org/freedesktop/portal/desktop");
        QDBusConnection::disconnectFromBus("fake-portal");
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != "org.freedesktop.portal.Screenshot" || message.member() != "Screenshot")
            return false;
        ++calls;
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        interactive = options.value("interactive", true).toBool();
        QString sender = message.service();
        sender.remove(0, 1).replace('.', '_');
        const QString handle =
            "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
        QDBusMessage response = QDBusMessage::createSignal(handle, "org.freedesktop.portal.Request", "Response");
        response << code_ << QVariantMap{{"uri", "file://" + file_}};
        connection.send(response);
        return true;
    }

    int calls = 0;
    bool interactive = true;

private:
    QDBusConnection connection_;
    uint code_;
    QString file_;
};
