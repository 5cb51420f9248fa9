#include "platform/ui/ResourceCursors.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

#include <cmath>
#include <functional>
#include <map>

namespace plat::ui {

namespace {

constexpr int Size = 32;
constexpr int Centre = 15;

// Each picture is drawn twice with the same strokes: once thin for the black picture, once
// three pixels wide (and filled) for the mask, so that a white rim keeps the cursor visible
// on dark and light drawings alike.
struct Pass {
    QPainter& p;
    bool mask;

    void Line(int x1, int y1, int x2, int y2) const { p.drawLine(x1, y1, x2, y2); }
    void Solid(const QPolygon& shape) const
    {
        p.setBrush(Qt::color1);
        p.drawPolygon(shape);
    }
    // Black outline over a white inside.
    void Hollow(const QPolygon& shape) const
    {
        p.setBrush(mask ? QBrush(Qt::color1) : QBrush(Qt::NoBrush));
        p.drawPolygon(shape);
    }
    void HollowEllipse(int x, int y, int w, int h) const
    {
        p.setBrush(mask ? QBrush(Qt::color1) : QBrush(Qt::NoBrush));
        p.drawEllipse(x, y, w, h);
    }
    void Path(const QPainterPath& path) const
    {
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
};

struct Picture {
    int hotX;
    int hotY;
    std::function<void(const Pass&)> draw;
};

void Crosshair(const Pass& d, int x, int y, int arm)
{
    d.Line(x - arm, y, x - 2, y);
    d.Line(x + 2, y, x + arm, y);
    d.Line(x, y - arm, x, y - 2);
    d.Line(x, y + 2, x, y + arm);
}

// A filled arrow head with its tip at (x, y), pointing along (dx, dy), each -1, 0 or 1.
QPolygon Head(int x, int y, int dx, int dy)
{
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    const double bx = x - 6 * ux, by = y - 6 * uy;
    return QPolygon({QPoint(x, y), QPoint(int(std::lround(bx - 4 * uy)), int(std::lround(by + 4 * ux))),
                     QPoint(int(std::lround(bx + 4 * uy)), int(std::lround(by - 4 * ux)))});
}

// The guide cursors: the guide (a vertical bar, a horizontal bar or both at a crossing) through
// the hot spot, and an arrow from the side the mouse is on towards it.
Picture Guide(bool vertical, bool horizontal, int dx, int dy)
{
    return {Centre, Centre, [=](const Pass& d) {
                if (vertical)
                    d.Line(Centre, 3, Centre, 27);
                if (horizontal)
                    d.Line(3, Centre, 27, Centre);
                const int tipX = Centre - 2 * dx, tipY = Centre - 2 * dy;
                d.Line(Centre - 12 * dx, Centre - 12 * dy, tipX - 4 * dx, tipY - 4 * dy);
                d.Solid(Head(tipX, tipY, dx, dy));
            }};
}

Picture PlainCross()
{
    return {Centre, Centre, [](const Pass& d) { Crosshair(d, Centre, Centre, 11); }};
}

// A small cross hair at the hot spot with the tool's sign beside it, lower right.
Picture CrossWith(std::function<void(const Pass&)> sign)
{
    return {8, 8, [sign = std::move(sign)](const Pass& d) {
                Crosshair(d, 8, 8, 7);
                sign(d);
            }};
}

const QPolygon ArrowShape({QPoint(2, 2), QPoint(2, 19), QPoint(6, 15), QPoint(9, 22), QPoint(12, 21),
                           QPoint(9, 14), QPoint(14, 14)});

std::map<int, Picture> Pictures()
{
    std::map<int, Picture> pictures;
    for (int id = 3120; id <= 3137; ++id)
        pictures[id] = PlainCross();
    for (int id = 4814; id <= 4825; ++id)
        pictures[id] = PlainCross();

    // Guide lines: the mouse left of, right of, above or below a guide, or in a corner of a
    // crossing; the arrow points from the mouse's side at the guide.
    pictures[3120] = Guide(true, false, 1, 0);
    pictures[3125] = Guide(true, false, -1, 0);
    pictures[3126] = Guide(false, true, 0, 1);
    pictures[3127] = Guide(false, true, 0, -1);
    pictures[3128] = Guide(true, true, 1, 1);
    pictures[3130] = Guide(true, true, -1, 1);
    pictures[3131] = Guide(true, true, 1, -1);
    pictures[3129] = Guide(true, true, -1, -1);

    pictures[4822] = {2, 2, [](const Pass& d) { d.Solid(ArrowShape); }};
    pictures[4818] = {2, 2, [](const Pass& d) { d.Hollow(ArrowShape); }};

    // The dimension mark: a measured span with its end ticks and arrow heads.
    pictures[3121] = CrossWith([](const Pass& d) {
        d.Line(14, 16, 14, 28);
        d.Line(29, 16, 29, 28);
        d.Line(16, 22, 27, 22);
        d.Solid(Head(15, 22, -1, 0));
        d.Solid(Head(28, 22, 1, 0));
    });
    // Scissors: two blades crossing from the hot spot, two rings as handles.
    pictures[3122] = {Centre, 2, [](const Pass& d) {
                          d.Line(Centre, 2, 20, 20);
                          d.Line(Centre, 2, 10, 20);
                          d.HollowEllipse(6, 20, 7, 7);
                          d.HollowEllipse(17, 20, 7, 7);
                      }};
    // Paint bucket tipped over, the paint running from its lip to the hot spot.
    pictures[4814] = {4, 28, [](const Pass& d) {
                          d.Hollow(QPolygon({QPoint(14, 6), QPoint(26, 14), QPoint(19, 26), QPoint(7, 18)}));
                          d.Line(20, 10, 24, 3);
                          d.Solid(QPolygon({QPoint(7, 18), QPoint(4, 22), QPoint(4, 28), QPoint(7, 24)}));
                      }};
    // Dropper: bulb up-right, glass down-left.
    pictures[4815] = CrossWith([](const Pass& d) {
        d.Hollow(QPolygon({QPoint(14, 28), QPoint(24, 18), QPoint(26, 20), QPoint(16, 30)}));
        d.Solid(QPolygon({QPoint(24, 14), QPoint(29, 14), QPoint(30, 19), QPoint(27, 22), QPoint(22, 17)}));
    });
    // A drawing: a small wavy stroke over a sheet.
    pictures[4816] = CrossWith([](const Pass& d) {
        d.Hollow(QPolygon({QPoint(14, 14), QPoint(30, 14), QPoint(30, 30), QPoint(14, 30)}));
        QPainterPath wave(QPointF(16, 26));
        wave.cubicTo(QPointF(19, 16), QPointF(24, 30), QPointF(28, 18));
        d.Path(wave);
    });
    // Eraser: a tilted block with its dark end.
    pictures[4817] = CrossWith([](const Pass& d) {
        d.Hollow(QPolygon({QPoint(14, 24), QPoint(24, 14), QPoint(30, 20), QPoint(20, 30)}));
        d.Solid(QPolygon({QPoint(14, 24), QPoint(18, 20), QPoint(24, 26), QPoint(20, 30)}));
    });
    // Pen: the nib at the hot spot, the barrel up to the right.
    pictures[4820] = {2, 29, [](const Pass& d) {
                          d.Solid(QPolygon({QPoint(2, 29), QPoint(4, 21), QPoint(10, 27)}));
                          d.Hollow(QPolygon({QPoint(4, 21), QPoint(22, 3), QPoint(28, 9), QPoint(10, 27)}));
                      }};
    // Magnifier: the lens centre is the hot spot, a cross inside it, the handle down-right.
    pictures[4824] = {11, 11, [](const Pass& d) {
                          d.HollowEllipse(3, 3, 16, 16);
                          d.Line(11, 7, 11, 15);
                          d.Line(7, 11, 15, 11);
                          d.Solid(QPolygon({QPoint(17, 20), QPoint(20, 17), QPoint(29, 26), QPoint(26, 29)}));
                      }};
    // Circular arrow around the hot spot.
    pictures[4825] = {Centre, Centre, [](const Pass& d) {
                          QPainterPath arc;
                          arc.arcMoveTo(QRectF(5, 5, 20, 20), 90);
                          arc.arcTo(QRectF(5, 5, 20, 20), 90, 270);
                          d.Path(arc);
                          d.Solid(Head(Centre + 6, 5, 1, 0));
                          Crosshair(d, Centre, Centre, 3);
                      }};
    return pictures;
}

QCursor Make(const Picture& picture)
{
    QBitmap bitmap(Size, Size);
    QBitmap mask(Size, Size);
    for (QBitmap* target : {&bitmap, &mask}) {
        const bool isMask = target == &mask;
        target->fill(Qt::color0);
        QPainter painter(target);
        painter.setPen(QPen(Qt::color1, isMask ? 3 : 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        picture.draw(Pass{painter, isMask});
    }
    return QCursor(bitmap, mask, picture.hotX, picture.hotY);
}

} // namespace

const std::vector<int>& ResourceCursorIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& entry : Pictures())
            all.push_back(entry.first);
        return all;
    }();
    return ids;
}

const QCursor* ResourceCursor(int id)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    // Made on first use and kept for the program's life, as the cursors are loaded once.
    static const std::map<int, QCursor> cursors = [] {
        std::map<int, QCursor> made;
        for (const auto& [number, picture] : Pictures())
            made.emplace(number, Make(picture));
        return made;
    }();
    const auto found = cursors.find(id);
    return found == cursors.end() ? nullptr : &found->second;
}

bool ApplyResourceCursor(QWidget* widget, int id)
{
    const QCursor* cursor = ResourceCursor(id);
    if (!widget || !cursor)
        return false;
    widget->setCursor(*cursor);
    return true;
}

} // namespace plat::ui
