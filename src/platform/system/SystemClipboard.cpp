/*
 * Wraps Qt's clipboard as byte blocks filed under a mime type. Each operation first fetches the
 * clipboard through one helper and reports failure when there is none, so it can be called before
 * the application object exists. Nothing is cached between calls; what another program copies in
 * the meantime is seen by the next call.
 */
#include "platform/system/SystemClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <memory>

namespace plat::system {

namespace {

// QGuiApplication::clipboard needs a GUI application. The cast of a null or core-only instance
// gives null, which covers both cases.
QClipboard* TheClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

bool ClearClipboard()
{
    QClipboard* clipboard = TheClipboard();
    if (!clipboard)
        return false;
    clipboard->clear(QClipboard::Clipboard);
    return true;
}

bool ClearOwnClipboard()
{
    QClipboard* clipboard = TheClipboard();
    if (!clipboard || !clipboard->ownsClipboard())
        return false;
    clipboard->clear(QClipboard::Clipboard);
    return true;
}

bool SetClipboardData(const std::string& mimeType, const std::vector<uint8_t>& bytes)
{
    QClipboard* clipboard = TheClipboard();
    if (!clipboard)
        return false;
    auto data = std::make_unique<QMimeData>();
    // QByteArray copies the bytes, so the caller's vector may go away afterwards.
    data->setData(QString::fromStdString(mimeType), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the data.
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    return true;
}

bool ClipboardHasData(const std::string& mimeType)
{
    QClipboard* clipboard = TheClipboard();
    // The clipboard keeps ownership of this object; it must not be deleted or kept.
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    return data && data->hasFormat(QString::fromStdString(mimeType));
}

std::optional<std::vector<uint8_t>> GetClipboardData(const std::string& mimeType)
{
    QClipboard* clipboard = TheClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    const QString type = QString::fromStdString(mimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    // A format offered with no bytes gives an empty vector, which callers can tell apart from
    // nullopt.
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace plat::system
