#pragma once
// Hands a dialog window's mouse events to the dialog's own handlers, in client pixels.

#include "platform/Types.h"

#include <QObject>

#include <functional>

class QWidget;

class MouseFilter : public QObject {
public:
    enum class Kind { Press, Release, DoubleClick, Move };
    // `left` tells whether the event is about the left button (for a move: whether it is held).
    using Handler = std::function<void(Kind kind, bool left, plat::Point point)>;

    MouseFilter(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler handler_;
};
