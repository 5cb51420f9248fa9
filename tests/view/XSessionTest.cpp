// Real X mouse events on the program's view window: xdotool drags a rectangle and an ellipse
// under Xvfb, the view hands them to the shape tools, and a screenshot is kept in the build
// folder. Runs only on an X display with xdotool (the ViewXSession test of CTest); elsewhere
// it is skipped.

#include "document/SDoc.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Lets the window take its events for a while.
void Wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs a command to its end while the window keeps receiving its events.
bool RunCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 20000)
        Wait(10);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A press at `from`, moves, a release at `to`, in screen pixels.
bool DragWithXdotool(QPoint from, QPoint to)
{
    const auto n = [](int v) { return QString::number(v); };
    QStringList arguments{"mousemove", "--sync", n(from.x()), n(from.y()), "mousedown", "1"};
    for (int step = 1; step <= 5; ++step) {
        const QPoint p = from + (to - from) * step / 5;
        arguments << "mousemove"
                  << "--sync" << n(p.x()) << n(p.y()) << "sleep"
                  << "0.05";
    }
    arguments << "mouseup"
              << "1";
    return RunCommand("xdotool", arguments);
}

TEST(XSession, XdotoolDrawsARectangleAndAnEllipseInTheView)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X display and xdotool";

    SDoc doc;
    SView view(&doc);
    CViewWindow window(view);
    window.setGeometry(0, 0, 500, 400);
    window.show();
    QElapsedTimer exposing;
    exposing.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && exposing.elapsed() < 5000)
        Wait(20);
    ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    window.activateWindow();
    Wait(200);
    view.scaleX = view.scaleY = 10.0;
    view.originX = view.originY = 0;
    view.showPage = false;
    window.Invalidate();
    Wait(100);

    // The tools are chosen as the view's commands choose them.
    SetCurrentTool(&view, nullptr, 9, true);
    ASSERT_TRUE(DragWithXdotool(window.mapToGlobal(QPoint(60, 60)), window.mapToGlobal(QPoint(220, 180))));
    Wait(200);
    SetCurrentTool(&view, nullptr, 7, true);
    ASSERT_TRUE(DragWithXdotool(window.mapToGlobal(QPoint(260, 120)), window.mapToGlobal(QPoint(440, 330))));
    Wait(300);

    int rectangles = 0, ellipses = 0;
    for (auto& element : doc.elements) {
        if (element->m_deleted)
            continue;
        if (auto* path = dynamic_cast<EPath*>(element.get());
            path && path->m_closed && path->m_points.size() == 5)
            ++rectangles;
        if (dynamic_cast<EEllipse*>(element.get()))
            ++ellipses;
    }
    EXPECT_EQ(rectangles, 1);
    EXPECT_EQ(ellipses, 1);

    // What the screen shows: the rectangle's edges and the ellipse's outline are drawn.
    window.Invalidate();
    Wait(200);
    const QImage shot = window.grab().toImage();
    shot.save("xsession-view.png");
    RunCommand("import", {"-window", "root", "xsession-screen.png"});
    const auto dark = [&](QPoint p) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (qGray(shot.pixel(p + QPoint(dx, dy))) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark({140, 60}));   // top edge of the rectangle
    EXPECT_TRUE(dark({60, 120}));   // its left edge
    EXPECT_TRUE(dark({350, 120}));  // top of the ellipse
    EXPECT_TRUE(dark({260, 225}));  // its left end
    EXPECT_FALSE(dark({140, 120})); // inside the rectangle: nothing
    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
}

} // namespace
