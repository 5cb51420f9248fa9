#include "view/CViewWindow.h"

#include "pathops/view/CSoudureDlg.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/ResourceCursors.h"
#include "platform/ui/VirtualKeys.h"
#include "view/ViewCommandTable.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

CViewWindow::CViewWindow(SView& view, QWidget* parent)
    : plat::ui::BufferView(parent), view_(view), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this))
{
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setCursor(Qt::ArrowCursor);
        const bool isVertical = bar == vertical_;
        connect(bar, &QScrollBar::valueChanged, this, [this, isVertical](int value) {
            // A position the view refuses puts the bar back.
            if (!view_.OnScroll(isVertical, value))
                UpdateScrollBars();
        });
    }
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    view_.SetWindow(this);
    SetRenderer([this](plat::gdi::DC& dc, const plat::Rect& area) {
        // Outside the page the view shows the window background.
        const QColor background = palette().color(QPalette::Mid);
        dc.FillSolidRect(area, plat::gdi::MakeColor(background.red(), background.green(), background.blue()));
        view_.OnPrepareDC(dc);
        view_.OnDraw(dc);
        view_.ClearPendingRepaint();
    });
}

CViewWindow::~CViewWindow()
{
    view_.SetWindow(nullptr);
}

void CViewWindow::RequestRepaint(const IRect& rect)
{
    Invalidate(&rect);
}

IPoint CViewWindow::ClientSize() const
{
    return {std::max(width() - vertical_->sizeHint().width(), 0),
            std::max(height() - horizontal_->sizeHint().height(), 0)};
}

std::unique_ptr<plat::gdi::DC> CViewWindow::CreateDC()
{
    return plat::ui::BufferView::CreateDC();
}

void CViewWindow::ScrollTo(IPoint)
{
    // The view has set its range and position already; the bars only show them.
    UpdateScrollBars();
}

void CViewWindow::UpdateScrollBars()
{
    const IPoint client = ClientSize();
    const struct {
        QScrollBar* bar;
        int32_t total, line, position, page;
    } bars[] = {{horizontal_, view_.scrollTotal.x, view_.scrollLine.x, view_.scrollPos.x, client.x},
                {vertical_, view_.scrollTotal.y, view_.scrollLine.y, view_.scrollPos.y, client.y}};
    for (const auto& b : bars) {
        const QSignalBlocker quiet(b.bar);
        // The thumb covers the window's share of the range; a page click moves a line.
        b.bar->setRange(0, std::max(b.total - b.page, 0));
        b.bar->setSingleStep(std::max(b.line, 1));
        b.bar->setPageStep(std::max(b.line, 1));
        b.bar->setValue(b.position);
    }
}

void CViewWindow::PlaceScrollBars()
{
    const int across = vertical_->sizeHint().width();
    const int down = horizontal_->sizeHint().height();
    vertical_->setGeometry(width() - across, 0, across, std::max(height() - down, 0));
    horizontal_->setGeometry(0, height() - down, std::max(width() - across, 0), down);
}

void CViewWindow::resizeEvent(QResizeEvent* event)
{
    // The drawing stays where it was when the window changes only its width (a bar docked or
    // taken away at the side) and the view keeps its place and zoom: the columns both widths
    // share keep their pixels and only those uncovered are drawn, instead of the whole page.
    // The widget has its new size already: the client's width before is the old width's.
    const int32_t clientBefore = event->oldSize().width() - vertical_->sizeHint().width();
    const auto mapping = [this] {
        return std::tuple(view_.originX, view_.originY, view_.scaleX, view_.scaleY, view_.clientBottom,
                          view_.firstShowPending);
    };
    const auto mappingBefore = mapping();
    const bool sameHeight = event->oldSize().height() == event->size().height() && event->oldSize().width() > 0;
    plat::ui::BufferView::resizeEvent(event);
    PlaceScrollBars();
    const IPoint client = ClientSize();
    view_.OnSize(client.x, client.y);
    UpdateScrollBars();
    if (sameHeight && mapping() == mappingBefore && !view_.cutPanelOpen && clientBefore > 0) {
        const plat::Rect kept{0, 0, std::min(clientBefore, client.x), height()};
        KeepPixels(kept);
        const plat::Rect uncovered{kept.right, 0, width(), height()};
        Invalidate(&uncovered);
        return;
    }
    Invalidate();
}

namespace {

uint32_t MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MouseFlag::LButton;
    if (buttons & Qt::RightButton)
        flags |= MouseFlag::RButton;
    if (buttons & Qt::MiddleButton)
        flags |= MouseFlag::MButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= MouseFlag::Shift;
    if (modifiers & Qt::ControlModifier)
        flags |= MouseFlag::Control;
    return flags;
}

IPoint ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// The key-data word: the scan code in the low byte.
uint32_t KeyData(const QKeyEvent* event)
{
    const quint32 scan = event->nativeScanCode();
    return scan >= 8 ? (scan - 8) & 0xFF : scan & 0xFF;
}

bool ControlDown()
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

template <typename Dispatch> void CViewWindow::Deliver(Dispatch dispatch)
{
    Render();
    dispatch();
    UpdateScrollBars();
    ShowViewCursor();
    update();
}

void CViewWindow::ShowViewCursor()
{
    switch (view_.viewCursor) {
    case ToolCursorKind::Tracker:
        plat::ui::ApplyTrackerCursor(this, view_.GetCursorShape());
        return;
    case ToolCursorKind::Cross:
        setCursor(Qt::CrossCursor);
        return;
    case ToolCursorKind::IBeam:
        setCursor(Qt::IBeamCursor);
        return;
    case ToolCursorKind::SizeWE:
        setCursor(Qt::SizeHorCursor);
        return;
    case ToolCursorKind::SizeNS:
        setCursor(Qt::SizeVerCursor);
        return;
    case ToolCursorKind::SizeAll:
        setCursor(Qt::SizeAllCursor);
        return;
    default:
        // A cursor resource of the program, or the window's default arrow.
        if (!plat::ui::ApplyResourceCursor(this, view_.viewCursor))
            setCursor(Qt::ArrowCursor);
        return;
    }
}

void CViewWindow::mousePressEvent(QMouseEvent* event)
{
    const uint32_t flags = MouseFlags(event->buttons(), event->modifiers());
    const IPoint point = ClientPoint(event);
    if (event->button() == Qt::RightButton) {
        Deliver([&] { view_.OnRButtonDown(flags, point); });
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The selection tracker's drag takes the mouse on this window until the release.
    std::unique_ptr<plat::gdi::DC> dc = CreateDC();
    plat::ui::WidgetTrackSource source(this, dc.get(), [this] { repaint(); });
    view_.SetTrackSource(&source);
    ToolService::Get().SetControlKeyQuery(ControlDown);
    Deliver([&] { view_.OnLButtonDown(flags, point); });
    view_.SetTrackSource(nullptr);
}

void CViewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const uint32_t flags = MouseFlags(event->buttons(), event->modifiers());
    const IPoint point = ClientPoint(event);
    if (event->button() == Qt::LeftButton)
        Deliver([&] { view_.OnLButtonUp(flags, point); });
    else if (event->button() == Qt::RightButton)
        Deliver([&] { view_.OnRButtonUp(flags, point); });
}

void CViewWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const uint32_t flags = MouseFlags(event->buttons(), event->modifiers());
    Deliver([&] { view_.OnLButtonDblClk(flags, ClientPoint(event)); });
}

void CViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const uint32_t flags = MouseFlags(event->buttons(), event->modifiers());
    Deliver([&] { view_.OnMouseMove(flags, ClientPoint(event)); });
}

void CViewWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = plat::ui::VirtualKey(event->key(), event->text().toStdString());
    const uint32_t repeat = std::max(1, event->count());
    const uint32_t data = KeyData(event);
    if (key == ToolKey::F10 && (event->modifiers() & Qt::ShiftModifier)) {
        view_.OnContextMenu({5, 5});
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), mapToGlobal(QPoint(5, 5)));
        contextMenuEvent(&menuEvent);
        return;
    }
    ToolService::Get().SetControlKeyQuery(ControlDown);
    Deliver([&] {
        if (key != 0)
            view_.OnKeyDown(static_cast<uint32_t>(key), repeat, data);
        const QString text = event->text();
        // Backspace and Enter are typed characters too: the text tool deletes and breaks lines.
        const auto typed = text.isEmpty() ? 0 : text.at(0).unicode();
        if (typed >= 32 || typed == 8 || typed == 13)
            view_.OnChar(typed, repeat, data);
    });
}

void CViewWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int key = plat::ui::VirtualKey(event->key(), event->text().toStdString());
    if (key != 0)
        Deliver([&] { view_.OnKeyUp(static_cast<uint32_t>(key), 1, KeyData(event)); });
}

bool CViewWindow::focusNextPrevChild(bool)
{
    // Tab belongs to the tools (the selection tool walks the elements with it).
    return false;
}

namespace {

// The accelerator that runs `command`: the main window's shortcut for it, or, without a main
// window, the one of the view's command table.
QString CommandAccelerator(int command)
{
    if (QWidget* main = ViewWindowHost::Get().MainWindow()) {
        for (const QAction* action : main->actions())
            if (action->data().toInt() == command && !action->shortcut().isEmpty())
                return action->shortcut().toString(QKeySequence::PortableText);
        return {};
    }
    for (const plat::ui::CommandInfo& info : ViewCommandInfos())
        if (info.id == command)
            return QString::fromStdString(info.accelerator);
    return {};
}

} // namespace

void CViewWindow::FillContextMenu(QMenu& menu, int menuId)
{
    for (const ToolMenuItem& item : ToolService::Get().MenuItems(menuId)) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        const int command = item.command;
        // The key written in the item's text may be another command's: the one shown is the one
        // that runs this command.
        QString label = QString::fromStdString(item.text.substr(0, item.text.find('\t')));
        const QString accelerator = CommandAccelerator(command);
        if (!accelerator.isEmpty())
            label += '\t' + accelerator;
        QAction* action = menu.addAction(label);
        action->setData(command);
        QObject::connect(action, &QAction::triggered, &menu,
                         [command] { ViewWindowHost::Get().RunCommand(command); });
    }
}

void CViewWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (ToolService::Get().MenuItems(view_.contextMenuId).empty())
        return;
    QMenu menu(this);
    FillContextMenu(menu, view_.contextMenuId);
    menu.exec(event->globalPos());
}

void CViewWindow::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps > 0)
            view_.OnZoomInMessage();
        else
            view_.OnZoomOutMessage();
        return;
    }
    const QPoint p = event->position().toPoint();
    Deliver([&] {
        view_.OnMouseWheel(MouseFlags(event->buttons(), event->modifiers()), steps, {p.x(), p.y()});
    });
}

void CViewWindow::focusInEvent(QFocusEvent* event)
{
    plat::ui::BufferView::focusInEvent(event);
    SetActiveView(&view_);
    if (BooleanPanel)
        BooleanPanel->OnViewActivated(&view_);
}

void CViewWindow::TakeFocus()
{
    setFocus(Qt::MouseFocusReason);
}
