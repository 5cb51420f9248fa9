// Text on the device context: the font made from the 60-byte font record, text output with
// alignment, background and colour, measuring, and text added to a path.

#include "platform/gdi/DC.h"

#include "platform/fontservice/FontService.h"
#include "platform/gdi/DCNote.h"
#include "platform/gdi/DCQt.h"
#include "platform/text/Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace plat::gdi {

namespace {

// The height of a font record's size when it gives none, in device pixels.
constexpr double DefaultFontPixels = 16.0;

} // namespace

PathData FromPainterPath(const QPainterPath& path)
{
    PathData data;
    QPointF figureStart;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!data.Empty() && data.points.back() == figureStart)
                data.CloseFigure();
            figureStart = QPointF(e.x, e.y);
            data.MoveTo(figureStart);
        } else if (e.isLineTo()) {
            data.LineTo(QPointF(e.x, e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data.BezierTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
    if (!data.Empty() && data.points.back() == figureStart)
        data.CloseFigure();
    return data;
}

namespace {

int QtAlignment(uint32_t format)
{
    int flags = 0;
    if (format & dt::Center)
        flags |= Qt::AlignHCenter;
    else if (format & dt::Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & dt::SingleLine) {
        flags |= Qt::TextSingleLine;
        if (format & dt::VCenter)
            flags |= Qt::AlignVCenter;
        else if (format & dt::Bottom)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & dt::WordBreak)
        flags |= Qt::TextWordWrap;
    if (format & dt::ExpandTabs)
        flags |= Qt::TextExpandTabs;
    if (format & dt::NoClip)
        flags |= Qt::TextDontClip;
    return flags;
}

} // namespace

FontRecord DC::Impl::ServiceFont() const
{
    FontRecord record = state.font;
    if (record.height == 0) {
        // A record without a size asks for the default em of DefaultFontPixels device pixels.
        const double scale = std::abs(ScaleY());
        record.height =
            -std::max(1, static_cast<int>(std::lround(DefaultFontPixels / (scale > 0.0 ? scale : 1.0))));
    }
    return record;
}

QFont DC::Impl::MakeQFont() const
{
    const FontRecord record = ServiceFont();
    QFont font;
    // The face the font service resolved, so that text drawn here and the outlines and
    // measures the service gives agree.
    const std::optional<fontservice::FontMatch> match = fontservice::MatchFont(record);
    if (match) {
        const fontservice::EnumRecord& face = match->face;
        if (!match->systemFamily.empty()) {
            font.setFamily(QString::fromStdString(match->systemFamily));
            font.setStyleName(QString::fromStdString(match->systemStyle));
        } else {
            font.setFamily(QString::fromStdString(text::Cp1252ToUtf8(std::string_view(
                face.logFont.faceName, strnlen(face.logFont.faceName, sizeof face.logFont.faceName)))));
            font.setStyleName(QString::fromStdString(
                text::Cp1252ToUtf8(std::string_view(face.style, strnlen(face.style, sizeof face.style)))));
        }
        font.setWeight(static_cast<QFont::Weight>(std::clamp(face.logFont.weight, 1, 1000)));
        font.setItalic(face.logFont.italic != 0);
    } else {
        const std::string name(record.faceName, strnlen(record.faceName, sizeof record.faceName));
        if (!name.empty())
            font.setFamily(QString::fromStdString(text::Cp1252ToUtf8(name)));
        font.setWeight(
            static_cast<QFont::Weight>(record.weight > 0 ? std::clamp(record.weight, 1, 1000) : 400));
        font.setItalic(record.italic != 0);
    }
    // The em in logical units: the height itself when negative, the cell less its internal
    // leading when positive.
    double em = -record.height;
    TextMetrics metrics;
    if (record.height > 0) {
        FontRecord unscaled = record;
        unscaled.width = 0;
        em = fontservice::GetTextMetrics(unscaled, metrics) ? metrics.height - metrics.internalLeading
                                                            : record.height;
    }
    const double pixels = std::abs(em * ScaleY());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    if (record.width != 0) {
        FontRecord unscaled = record;
        unscaled.width = 0;
        if (fontservice::GetTextMetrics(unscaled, metrics) && metrics.aveCharWidth > 0)
            font.setStretch(std::clamp(
                static_cast<int>(std::lround(std::abs(double(record.width)) / metrics.aveCharWidth * 100.0)),
                1, 4000));
    }
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

struct TextPlacement {
    QPointF origin;   // the reference point in device pixels
    QPointF baseline; // where the text's baseline starts, before rotation
    QRectF cell;      // the character cells, before rotation
    double angle = 0.0;
    double advance = 0.0;
};

TextPlacement PlaceText(const DC::Impl& impl, const QFont& font, const QString& text, QPointF origin)
{
    const QFontMetricsF metrics(font);
    TextPlacement placement;
    placement.origin = origin;
    placement.advance = metrics.horizontalAdvance(text);
    const uint32_t align = impl.state.textAlign;
    double left = origin.x();
    if ((align & textalign::Center) == textalign::Center)
        left -= placement.advance / 2.0;
    else if (align & textalign::Right)
        left -= placement.advance;
    double baseline = origin.y() + metrics.ascent();
    if ((align & textalign::Baseline) == textalign::Baseline)
        baseline = origin.y();
    else if (align & textalign::Bottom)
        baseline = origin.y() - metrics.descent();
    placement.baseline = QPointF(left, baseline);
    placement.cell =
        QRectF(left, baseline - metrics.ascent(), placement.advance, metrics.ascent() + metrics.descent());
    placement.angle = impl.state.font.escapement / 10.0;
    return placement;
}

} // namespace

namespace {

// A width or position in logical units, held in the 32-bit range however wide the text.
int32_t Saturated(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int32_t>(
        std::clamp(std::round(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

bool DrawTextAt(DC::Impl& impl, int32_t x, int32_t y, std::string_view utf8)
{
    DCState& s = impl.state;
    const bool updateCurrent = s.textAlign & textalign::UpdateCP;
    const Point origin = updateCurrent ? s.current : Point{x, y};
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFont font = impl.MakeQFont();
    const TextPlacement placement = PlaceText(impl, font, text, impl.ToDevice(origin));
    if (updateCurrent) {
        const double step = placement.advance / impl.ScaleX();
        s.current.x = Saturated(static_cast<double>(s.current.x) + std::round(step));
    }
    if (text.isEmpty())
        return true;
    QTransform rotation;
    rotation.translate(placement.origin.x(), placement.origin.y());
    rotation.rotate(-placement.angle);
    rotation.translate(-placement.origin.x(), -placement.origin.y());

    if (s.pathState == DCState::PathState::Open) {
        QPainterPath outline;
        outline.addText(placement.baseline, font, text);
        s.path.Append(FromPainterPath(rotation.map(outline)), false);
        return true;
    }
    if (impl.sink) {
        if (s.bkMode == bkmode::Opaque) {
            QPainterPath cell;
            cell.addRect(placement.cell);
            const BrushRecord background{brush::Solid, s.bkColor, 0};
            impl.sink->Figures(FromPainterPath(rotation.map(cell)), nullptr, 0.0, &background, fill::Winding);
        }
        QPainterPath outline;
        outline.addText(placement.baseline, font, text);
        const BrushRecord ink{brush::Solid, s.textColor, 0};
        impl.sink->Figures(FromPainterPath(rotation.map(outline)), nullptr, 0.0, &ink, fill::Winding);
        return true;
    }
    const QRectF bounds = rotation.mapRect(placement.cell);
    // Text is copied whatever the raster operation of the pen and brush.
    return impl.RenderWith(bounds, rop::CopyPen, [&](QPainter& painter) {
        painter.setTransform(rotation, true);
        if (s.bkMode == bkmode::Opaque)
            painter.fillRect(placement.cell, ToQColor(s.bkColor));
        painter.setFont(font);
        painter.setPen(ToQColor(s.textColor));
        painter.drawText(placement.baseline, text);
    });
}

} // namespace

bool DC::TextOut(int32_t x, int32_t y, std::string_view text)
{
    Note("TextOut", x, y, text);
    return DrawTextAt(*impl_, x, y, text);
}

bool DC::ExtTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, std::string_view text)
{
    if (rect)
        Note("ExtTextOut", x, y, options, *rect, text);
    else
        Note("ExtTextOut", x, y, options, text);
    DCState& s = impl_->state;
    if (rect && (options & eto::Opaque)) {
        const QRect box = impl_->DeviceRect(*rect);
        if (impl_->sink) {
            QPainterPath area;
            area.addRect(QRectF(box));
            const BrushRecord background{brush::Solid, s.bkColor, 0};
            impl_->sink->Figures(FromPainterPath(area), nullptr, 0.0, &background, fill::Winding);
        } else {
            impl_->RenderWith(QRectF(box), rop::CopyPen,
                              [&](QPainter& painter) { painter.fillRect(QRectF(box), ToQColor(s.bkColor)); });
        }
    }
    if (!rect || !(options & eto::Clipped))
        return DrawTextAt(*impl_, x, y, text);
    const bool hadClip = s.hasClip;
    const QRegion previous = s.clip;
    const QRegion box(impl_->DeviceRect(*rect));
    s.clip = hadClip ? previous & box : box;
    s.hasClip = true;
    const bool done = DrawTextAt(*impl_, x, y, text);
    s.clip = previous;
    s.hasClip = hadClip;
    return done;
}

int DC::DrawText(std::string_view utf8, Rect& rect, uint32_t format)
{
    Note("DrawText", utf8, rect, format);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFont font = impl_->MakeQFont();
    const QFontMetricsF metrics(font);
    const QRect box = impl_->DeviceRect(rect);
    const int flags = QtAlignment(format);
    const double sx = std::abs(impl_->ScaleX());
    const double sy = std::abs(impl_->ScaleY());
    const QRectF needed =
        metrics.boundingRect(QRectF(box.x(), box.y(), (format & dt::WordBreak) ? box.width() : 0, 0),
                             flags & ~(Qt::AlignVCenter | Qt::AlignBottom), text);
    const int32_t logicalHeight = Saturated(needed.height() / sy);
    if (format & dt::CalcRect) {
        const double logicalWidth = std::round(needed.width() / sx);
        rect.right = Saturated(rect.left + (impl_->ScaleX() < 0 ? -logicalWidth : logicalWidth));
        rect.bottom = Saturated(rect.top + (impl_->ScaleY() < 0 ? -1.0 : 1.0) * logicalHeight);
        return logicalHeight;
    }
    DCState& s = impl_->state;
    const QRectF area = (format & dt::NoClip) ? QRectF(box).united(needed) : QRectF(box);
    impl_->RenderWith(area, rop::CopyPen, [&](QPainter& painter) {
        if (!(format & dt::NoClip))
            painter.setClipRect(QRectF(box), Qt::IntersectClip);
        painter.setFont(font);
        if (s.bkMode == bkmode::Opaque) {
            QRectF covered = painter.boundingRect(QRectF(box), flags, text);
            painter.fillRect(covered, ToQColor(s.bkColor));
        }
        painter.setPen(ToQColor(s.textColor));
        painter.drawText(QRectF(box), flags, text);
    });
    return logicalHeight;
}

Size DC::GetTextExtent(std::string_view utf8) const
{
    const FontRecord record = impl_->ServiceFont();
    TextMetrics metrics;
    if (!fontservice::GetTextMetrics(record, metrics))
        return Size{};
    int64_t width = 0;
    for (const char c : text::Utf8ToCp1252(utf8)) {
        int32_t advance = 0;
        if (fontservice::GetCharWidth(record, static_cast<unsigned char>(c), static_cast<unsigned char>(c),
                                      &advance))
            width = std::clamp<int64_t>(width + advance, INT32_MIN, INT32_MAX);
    }
    return Size{static_cast<int32_t>(width), metrics.height};
}

bool DC::GetTextMetrics(TextMetrics& result) const
{
    return fontservice::GetTextMetrics(impl_->ServiceFont(), result);
}

bool DC::GetOutlineTextMetrics(fontservice::OutlineTextMetrics& metrics) const
{
    return fontservice::GetOutlineTextMetrics(impl_->ServiceFont(), metrics);
}

bool DC::GetCharABCWidths(uint32_t first, uint32_t last, fontservice::ABC* widths) const
{
    return fontservice::GetCharABCWidths(impl_->ServiceFont(), first, last, widths);
}

bool DC::GetCharWidth(uint32_t first, uint32_t last, int32_t* widths) const
{
    return fontservice::GetCharWidth(impl_->ServiceFont(), first, last, widths);
}

std::vector<fontservice::KerningPair> DC::GetKerningPairs() const
{
    return fontservice::GetKerningPairs(impl_->ServiceFont());
}

uint32_t DC::GetGlyphOutline(uint32_t code, fontservice::GlyphMetrics& metrics, uint32_t bufferSize,
                             void* buffer, const fontservice::Mat2& transform) const
{
    return fontservice::GetGlyphOutline(impl_->ServiceFont(), code, metrics, bufferSize, buffer, transform);
}

} // namespace plat::gdi
