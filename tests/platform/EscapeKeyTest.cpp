// The Esc key watcher of long work: an Esc press counts once, other keys and events do not.

#include "platform/ui/EscapeKey.h"
#include "platform/ui/PumpEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Press(QWidget& target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

TEST(EscapeKey, OnlyAPressOfEscCountsAndOnlyOnce)
{
    QWidget window;
    plat::ui::EscapeKey escape;
    Press(window, Qt::Key_A);
    Press(window, Qt::Key_Enter);
    QEvent other(QEvent::User);
    QApplication::sendEvent(&window, &other);
    plat::ui::PumpEvents();
    EXPECT_FALSE(escape.TakePress());
    Press(window, Qt::Key_Escape);
    EXPECT_TRUE(escape.TakePress());
    EXPECT_FALSE(escape.TakePress());
}

} // namespace
