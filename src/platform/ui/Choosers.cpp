/*
 * Asks the user for a colour or a font through Qt's dialogs, translating between Qt's types and
 * the program's own colour and font records. An installed responder answers in place of the
 * dialogs, and it is asked before the screen check, so it works without a screen. With neither
 * responder nor screen, the result is empty, just as when the user cancels.
 */
#include "platform/ui/Choosers.h"

#include "platform/ui/Screen.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace plat::ui {

namespace {

// Null means that the real dialogs are used. The pointer is not owned here, so a responder must
// stay alive while it is installed.
std::atomic<ChooserResponder*> responder{nullptr};

// Red is in the lowest byte: 0xFF8040 has red 0x40, green 0x80 and blue 0xFF.
QColor ToQColor(gdi::Color color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

gdi::Color FromQColor(const QColor& color)
{
    return gdi::MakeColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                          static_cast<uint8_t>(color.blue()));
}

// Starts from a copy of the given record, so fields not set here keep their values.
gdi::FontRecord FromQFont(const QFont& font, gdi::FontRecord record)
{
    // At most 31 bytes of the name are kept, matching the 32-byte limit ToQFont reads with.
    const QByteArray face = font.family().toLatin1().left(31);
    std::memset(record.faceName, 0, sizeof record.faceName);
    std::memcpy(record.faceName, face.constData(), static_cast<std::size_t>(face.size()));
    // A font sized in points has no pixel size and is converted at 96 pixels per inch: 12 points
    // give 16 pixels, stored as -16.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    record.height = -pixels;
    record.weight = font.bold() ? 700 : 400;
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
    return record;
}

} // namespace

QFont ToQFont(const gdi::FontRecord& record)
{
    QFont font(QString::fromLatin1(record.faceName, static_cast<int>(strnlen(record.faceName, 32))));
    // A height of 0 leaves Qt's default size; the sign is ignored otherwise.
    if (record.height != 0)
        font.setPixelSize(std::max(1, std::abs(record.height)));
    font.setWeight(record.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}

// Returns the previous responder, so a caller can restore it afterwards.
ChooserResponder* SetChooserResponder(ChooserResponder* newResponder)
{
    return responder.exchange(newResponder);
}

std::optional<gdi::Color> ChooseColor(const ColorRequest& request)
{
    if (ChooserResponder* current = responder.load())
        return current->RespondColor(request);
    if (!HasScreen())
        return std::nullopt;
    // Colours beyond the dialog's custom slots are left out.
    const int customCount =
        std::min<int>(static_cast<int>(request.customColors.size()), QColorDialog::customCount());
    for (int i = 0; i < customCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(request.customColors[static_cast<std::size_t>(i)]));
    const QColor chosen = QColorDialog::getColor(ToQColor(request.initial), QApplication::activeWindow(),
                                                 QString::fromStdString(request.caption));
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

std::optional<FontChoice> ChooseFont(const FontRequest& request)
{
    if (ChooserResponder* current = responder.load())
        return current->RespondFont(request);
    if (!HasScreen())
        return std::nullopt;
    bool accepted = false;
    const QFont chosen =
        QFontDialog::getFont(&accepted, ToQFont(request.initial), QApplication::activeWindow(),
                             QString::fromStdString(request.caption));
    if (!accepted)
        return std::nullopt;
    // The font dialog offers no colour, so the requested one is passed back unchanged.
    return FontChoice{FromQFont(chosen, request.initial), request.color};
}

} // namespace plat::ui
