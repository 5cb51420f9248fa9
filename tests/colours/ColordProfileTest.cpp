// The screen profile asked of the system's colour service (colord) over D-Bus, against a stand-in
// for colord on a bus of the test's own, written from colord's published interface: the first
// display device's first profile names the file; no service, no device or no file gives none.

#include "colours/ColourMatching.h"
#include "support/FakePortal.h"
#include "support/TestFolder.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// org.freedesktop.ColorManager with display devices, each with its profiles' files.
class FakeColord : public QDBusVirtualObject {
public:
    FakeColord(const std::string& address, std::vector<std::vector<QString>> devices)
        : connection_(QDBusConnection::connectToBus(QString::fromStdString(address), "fake-colord")),
          devices_(std::move(devices))
    {
        connection_.registerService("org.freedesktop.ColorManager");
        connection_.registerVirtualObject("/org/freedesktop/ColorManager", this,
                                          QDBusConnection::SubPath);
    }
    ~FakeColord() override
    {
        connection_.unregisterObject("/org/freedesktop/ColorManager", QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus("fake-colord");
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString path = message.path();
        if (message.member() == "GetDevicesByKind") {
            QList<QDBusObjectPath> paths;
            if (message.arguments().value(0).toString() == "display")
                for (std::size_t d = 0; d < devices_.size(); ++d)
                    paths << QDBusObjectPath(QString("/org/freedesktop/ColorManager/devices/d%1").arg(d));
            connection.send(message.createReply(QVariant::fromValue(paths)));
            return true;
        }
        if (message.interface() != "org.freedesktop.DBus.Properties" || message.member() != "Get")
            return false;
        const QString property = message.arguments().value(1).toString();
        QVariant value;
        const QString devicePrefix = "/org/freedesktop/ColorManager/devices/d";
        const QString profilePrefix = "/org/freedesktop/ColorManager/profiles/p";
        if (property == "Profiles" && path.startsWith(devicePrefix)) {
            const int d = path.mid(devicePrefix.size()).toInt();
            QList<QDBusObjectPath> paths;
            for (std::size_t p = 0; p < devices_[d].size(); ++p)
                paths << QDBusObjectPath(QString("%1%2_%3").arg(profilePrefix).arg(d).arg(p));
            value = QVariant::fromValue(paths);
        } else if (property == "Filename" && path.startsWith(profilePrefix)) {
            const QStringList parts = path.mid(profilePrefix.size()).split('_');
            value = devices_[parts[0].toInt()][parts[1].toInt()];
        } else {
            return false;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return true;
    }

private:
    QDBusConnection connection_;
    std::vector<std::vector<QString>> devices_;
};

TEST(ColordProfile, TheFirstDisplayDevicesDefaultProfileIsTheScreens)
{
    PrivateSessionBus bus;
    if (bus.Address().empty())
        GTEST_FAIL() << "dbus-daemon (Debian package dbus-daemon) is needed";
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    TestFolder folder("colord");
    const QString screen = QString::fromStdString(folder.Write("ecran.icc", "profile"));
    const QString other = QString::fromStdString(folder.Write("autre.icc", "profile"));
    const QString gone = QString::fromStdString((folder / "parti.icc").string());
    struct Case {
        std::vector<std::vector<QString>> devices;
        QString expected;
    };
    const Case cases[] = {
        {{{screen, other}}, screen},
        {{{}, {other}}, other},       // a device without a profile is passed over
        {{{gone}, {screen}}, screen}, // so is a profile whose file is missing
        {{}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The program asks and waits: the stand-in answers from a thread of its own.
        QThread worker;
        worker.start();
        auto colord = std::make_unique<FakeColord>(bus.Address(), c.devices);
        colord->moveToThread(&worker);
        EXPECT_EQ(colour_matching::ColordMonitorProfile(bus.Address()), c.expected.toStdString());
        worker.quit();
        worker.wait();
        colord.reset();
    }
    // No colour service on the bus.
    EXPECT_EQ(colour_matching::ColordMonitorProfile(bus.Address()), "");
}

} // namespace
