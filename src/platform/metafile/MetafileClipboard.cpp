#include "platform/metafile/MetafileClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace plat::metafile {

namespace {

const QMimeData* ClipboardData()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

const std::string* FirstOffered(const QMimeData& data, const std::vector<std::string>& types)
{
    for (const std::string& type : types) {
        if (data.hasFormat(QString::fromStdString(type)))
            return &type;
    }
    return nullptr;
}

} // namespace

const std::vector<std::string>& ClipboardEnhancedMetafileTypes()
{
    static const std::vector<std::string> types = {
        "image/x-emf",
        "image/emf",
        "application/x-qt-windows-mime;value=\"Enhanced Metafile\"",
        "application/x-openoffice-emf;windows_formatname=\"Image EMF\"",
    };
    return types;
}

const std::vector<std::string>& ClipboardWindowsMetafileTypes()
{
    static const std::vector<std::string> types = {
        "image/x-wmf",
        "image/wmf",
        "application/x-qt-windows-mime;value=\"Windows Metafile\"",
        "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"",
    };
    return types;
}

ClipboardMetafile ClipboardOfferedMetafile()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return ClipboardMetafile::None;
    if (FirstOffered(*data, ClipboardEnhancedMetafileTypes()))
        return ClipboardMetafile::Enhanced;
    if (FirstOffered(*data, ClipboardWindowsMetafileTypes()))
        return ClipboardMetafile::Windows;
    return ClipboardMetafile::None;
}

std::optional<std::vector<uint8_t>> ReadClipboardMetafile()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return std::nullopt;
    for (const auto* types : {&ClipboardEnhancedMetafileTypes(), &ClipboardWindowsMetafileTypes()}) {
        const std::string* type = FirstOffered(*data, *types);
        if (!type)
            continue;
        const QByteArray bytes = data->data(QString::fromStdString(*type));
        if (bytes.isEmpty())
            continue;
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

} // namespace plat::metafile
