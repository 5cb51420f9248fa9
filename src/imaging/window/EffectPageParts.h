#pragma once
// What the pages of the effect sheet share: controls placed where their template puts them (in
// dialog units), the left mouse button on the page itself, the colour swatch, the corner
// pictures and the colour a point of the page shows.

#include "platform/Types.h"

#include <QObject>

#include <cstdint>

class QIcon;
class QWidget;

namespace plat::gdi {
class DC;
}
namespace plat::ui {
class Dialog;
}

class EffectPageLayout {
public:
    explicit EffectPageLayout(plat::ui::Dialog& page) : page_(page) {}
    // Puts the control at (x, y) with size (width, height), all in dialog units.
    void operator()(QWidget* control, int x, int y, int width, int height);
    void Hidden(QWidget* control, int x, int y, int width, int height);
    void Disabled(QWidget* control, int x, int y, int width, int height);

    // (0, 0, width, height) of a control, in the page's pixels from the control's corner.
    static plat::Rect ClientRect(QWidget* control);
    // The colour the window shows at a point of its client area, 0x00BBGGRR; 0 outside it.
    static uint32_t PixelAt(QWidget* window, int x, int y);

private:
    plat::ui::Dialog& page_;
};

// Left button presses, moves and releases on the page itself (not on its controls), in the
// page's client coordinates.
class EffectPageMouse : public QObject {
public:
    ~EffectPageMouse() override = default;
    // Starts watching the window; the window owns the watcher from then on.
    void Watch(QWidget* window);
    virtual void Press(int x, int y) = 0;
    virtual void Move(int, int) {}
    virtual void Release(int x, int y) = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline bool Contains(const plat::Rect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The swatch of a page: a sunken 3-D border around it, the colour inside, a grey outline.
void PaintSwatch(plat::gdi::DC& dc, const plat::Rect& swatch, uint32_t colour);

// The picture of a corner choice: 0 sharp, 1 bevelled, 2 round.
QIcon CornerIcon(int type);
