#include "colours/ColourMatching.h"

#include <lcms2.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace colour_matching {

namespace fs = std::filesystem;

namespace {

bool IsProfileFile(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".icc" || extension == ".icm";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// LittleCMS reports through a global handler; the last message of a failed call is what the
// user is told.
thread_local std::string lastLcmsMessage;

void KeepLcmsMessage(cmsContext, cmsUInt32Number, const char* text)
{
    lastLcmsMessage = text ? text : "";
}

struct LcmsMessages {
    LcmsMessages() { cmsSetLogErrorHandler(KeepLcmsMessage); }
};

void EnsureMessages()
{
    static LcmsMessages once;
}

// LittleCMS speaks English: what it said is told in the user's words.
std::string LcmsFailureText(const std::string& said)
{
    if (said.find("Couldn't link the profiles") != std::string::npos)
        return "les profils ne peuvent être reliés : leurs espaces de couleurs ne s'enchaînent pas";
    return "la transformation des couleurs ne peut être créée";
}

struct ProfileHandle {
    cmsHPROFILE handle = nullptr;
    ~ProfileHandle()
    {
        if (handle)
            cmsCloseProfile(handle);
    }
};

bool IsRgbDisplayProfile(cmsHPROFILE profile)
{
    return cmsGetColorSpace(profile) == cmsSigRgbData;
}

std::unique_ptr<ColourTransform> Build(ProfileHandle& monitor, uint32_t intent, ProfileHandle* proof,
                                       uint32_t proofIntent, std::string& error);

} // namespace

std::vector<std::string> ProfileFolders()
{
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome)
        folders.push_back(std::string(dataHome) + "/icc");
    else if (home && *home)
        folders.push_back(std::string(home) + "/.local/share/icc");
    if (home && *home)
        folders.push_back(std::string(home) + "/.color/icc");
    folders.push_back("/usr/local/share/color/icc");
    folders.push_back("/usr/share/color/icc");
    folders.push_back("/var/lib/colord/icc");
    return folders;
}

std::vector<std::string> InstalledProfiles()
{
    std::vector<std::string> names;
    for (const std::string& folder : ProfileFolders()) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (IsRegularFile(it->path()) && IsProfileFile(it->path()))
                names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string ResolveProfile(const std::string& name)
{
    if (name.empty())
        return {};
    const fs::path path(name);
    for (const auto& part : path)
        if (part == "..")
            return {};
    if (path.is_absolute())
        return IsRegularFile(path) ? path.string() : std::string();
    // A stored name may carry the folder of another system: its base name counts.
    const std::string baseName = fs::path(name.substr(name.find_last_of("/\\") + 1)).string();
    if (baseName.empty())
        return {};
    for (const std::string& folder : ProfileFolders()) {
        const fs::path exact = fs::path(folder) / baseName;
        if (IsRegularFile(exact))
            return exact.string();
    }
    // Profile names are matched without regard to case, as the system that stored them did.
    const std::string wanted = Lower(baseName);
    for (const std::string& folder : ProfileFolders()) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (Lower(it->path().filename().string()) == wanted && IsRegularFile(it->path()))
                return it->path().string();
    }
    return {};
}

namespace {

QVariant ReadProperty(QDBusConnection& bus, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ColorManager"), path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QList<QDBusObjectPath> ObjectPaths(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

} // namespace

std::string ColordMonitorProfile(const std::string& busAddress)
{
    static int connectionCount = 0;
    const QString connectionName = QStringLiteral("calquerix-colord-%1").arg(++connectionCount);
    QDBusConnection bus = busAddress.empty()
                              ? QDBusConnection::systemBus()
                              : QDBusConnection::connectToBus(QString::fromStdString(busAddress), connectionName);
    std::string result;
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ColorManager"), QStringLiteral("/org/freedesktop/ColorManager"),
            QStringLiteral("org.freedesktop.ColorManager"), QStringLiteral("GetDevicesByKind"));
        call << QStringLiteral("display");
        const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            for (const QDBusObjectPath& device : ObjectPaths(reply.arguments().first())) {
                // The first profile of a device is the one the user made its default.
                const QList<QDBusObjectPath> profiles = ObjectPaths(ReadProperty(
                    bus, device.path(), QStringLiteral("org.freedesktop.ColorManager.Device"),
                    QStringLiteral("Profiles")));
                if (profiles.isEmpty())
                    continue;
                const QString file = ReadProperty(bus, profiles.first().path(),
                                                  QStringLiteral("org.freedesktop.ColorManager.Profile"),
                                                  QStringLiteral("Filename"))
                                         .toString();
                if (!file.isEmpty() && IsRegularFile(file.toStdString())) {
                    result = file.toStdString();
                    break;
                }
            }
        }
    }
    if (!busAddress.empty())
        QDBusConnection::disconnectFromBus(connectionName);
    return result;
}

namespace {

std::unique_ptr<ColourTransform> Build(ProfileHandle& monitor, uint32_t intent, ProfileHandle* proof,
                                       uint32_t proofIntent, std::string& error)
{
    if (!IsRgbDisplayProfile(monitor.handle)) {
        error = "le profil du moniteur n'est pas un profil RVB";
        return nullptr;
    }
    ProfileHandle source{cmsCreate_sRGBProfile()};
    if (intent > AbsoluteColorimetric)
        intent = Perceptual;
    if (proofIntent > AbsoluteColorimetric)
        proofIntent = RelativeColorimetric;
    cmsHTRANSFORM transform = nullptr;
    lastLcmsMessage.clear();
    if (proof && proof->handle)
        transform = cmsCreateProofingTransform(source.handle, TYPE_BGRA_8, monitor.handle, TYPE_BGRA_8,
                                               proof->handle, intent, proofIntent,
                                               cmsFLAGS_SOFTPROOFING | cmsFLAGS_COPY_ALPHA);
    else
        transform = cmsCreateTransform(source.handle, TYPE_BGRA_8, monitor.handle, TYPE_BGRA_8, intent,
                                       cmsFLAGS_COPY_ALPHA);
    if (!transform) {
        error = LcmsFailureText(lastLcmsMessage);
        return nullptr;
    }
    return std::unique_ptr<ColourTransform>(new ColourTransform(transform));
}

} // namespace

ColourTransform::ColourTransform(void* handle) : handle_(handle) {}

ColourTransform::~ColourTransform()
{
    if (handle_)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(handle_));
}

std::unique_ptr<ColourTransform> ColourTransform::Create(const std::string& monitorPath, uint32_t intent,
                                                         const std::string& proofPath, uint32_t proofIntent,
                                                         std::string& error)
{
    EnsureMessages();
    lastLcmsMessage.clear();
    ProfileHandle monitor{monitorPath.empty() ? cmsCreate_sRGBProfile()
                                              : cmsOpenProfileFromFile(monitorPath.c_str(), "r")};
    if (!monitor.handle) {
        error = "le profil « " + monitorPath + " » ne peut être lu";
        return nullptr;
    }
    ProfileHandle proof;
    if (!proofPath.empty()) {
        proof.handle = cmsOpenProfileFromFile(proofPath.c_str(), "r");
        if (!proof.handle) {
            error = "le profil « " + proofPath + " » ne peut être lu";
            return nullptr;
        }
    }
    return Build(monitor, intent, proofPath.empty() ? nullptr : &proof, proofIntent, error);
}

std::unique_ptr<ColourTransform> ColourTransform::FromMemory(const std::vector<uint8_t>& monitorBytes,
                                                             uint32_t intent, const std::vector<uint8_t>& proofBytes,
                                                             uint32_t proofIntent, std::string& error)
{
    EnsureMessages();
    ProfileHandle monitor{monitorBytes.empty()
                              ? cmsCreate_sRGBProfile()
                              : cmsOpenProfileFromMem(monitorBytes.data(),
                                                      static_cast<cmsUInt32Number>(monitorBytes.size()))};
    if (!monitor.handle) {
        error = "le profil du moniteur ne peut être lu";
        return nullptr;
    }
    ProfileHandle proof;
    if (!proofBytes.empty()) {
        proof.handle = cmsOpenProfileFromMem(proofBytes.data(), static_cast<cmsUInt32Number>(proofBytes.size()));
        if (!proof.handle) {
            error = "le profil simulé ne peut être lu";
            return nullptr;
        }
    }
    return Build(monitor, intent, proofBytes.empty() ? nullptr : &proof, proofIntent, error);
}

void ColourTransform::ApplyRows(uint8_t* bits, int width, int height, std::ptrdiff_t bytesPerLine) const
{
    if (!bits || width <= 0 || height <= 0)
        return;
    auto* transform = static_cast<cmsHTRANSFORM>(handle_);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bits + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
        cmsDoTransform(transform, row, row, static_cast<cmsUInt32Number>(width));
    }
}

uint32_t ColourTransform::MatchColor(uint32_t color) const
{
    // 0x00BBGGRR read as bytes R, G, B; the transform takes B, G, R, A.
    uint8_t pixel[4] = {static_cast<uint8_t>((color >> 16) & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
                        static_cast<uint8_t>(color & 0xFF), 0xFF};
    cmsDoTransform(static_cast<cmsHTRANSFORM>(handle_), pixel, pixel, 1);
    return static_cast<uint32_t>(pixel[2]) | (static_cast<uint32_t>(pixel[1]) << 8) |
           (static_cast<uint32_t>(pixel[0]) << 16) | (color & 0xFF000000u);
}

} // namespace colour_matching
