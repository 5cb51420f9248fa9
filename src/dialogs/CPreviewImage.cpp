/*
 * Shows a list of pictures over the whole screen, one at a time, in a single child window that is
 * reused. Each picture is an entry at the same index in three parallel lists: bitmap, rectangle
 * and shape. OnInitDialog creates the window for the current index, and Tab, caught by an event
 * filter, moves the index on and hands the next entry to that window. Closing removes the child
 * window before the dialog ends.
 */
#include "dialogs/CPreviewImage.h"

#include "geometry/Rects.h"
#include "imaging/window/CWndBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/system/Screen.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

// Tab would move the focus between the scroll bars; the preview takes it before Qt does.
class CPreviewImage::KeyFilter : public QObject {
public:
    explicit KeyFilter(CPreviewImage& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true stops the event here, so Qt's own focus handling does not see the key.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
            return owner_.PreTranslateKey(TabKey);
        return QObject::eventFilter(watched, event);
    }

private:
    CPreviewImage& owner_;
};

CPreviewImage::CPreviewImage(const plat::imaging::Bitmap* bitmap, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, EPicture* shape, QWidget* parent)
    : Dialog(IDD, "", 186, 94, parent)
{
    AddImage(bitmap, left, top, right, bottom, shape);
}

CPreviewImage::~CPreviewImage()
{
    // The window goes before the dialog's own window, which is its parent.
    m_bitmapWindow.reset();
}

void CPreviewImage::AddImage(const plat::imaging::Bitmap* bitmap, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, EPicture* shape)
{
    IRect rect{left, top, right, bottom};
    // Four zeros ask for the whole bitmap: a 640 by 480 picture gets 0, 0, 640, 480. With a null
    // bitmap there is no size to take, and the rectangle stays empty.
    if (left == 0 && top == 0 && right == 0 && bottom == 0 && bitmap)
        rect = NormalizedRect(0, 0, bitmap->width, bitmap->height);
    // The three lists must grow together, since one index addresses them all. The bitmap and the
    // shape are kept as plain pointers and are not owned, so they have to outlive their use in the
    // preview.
    m_bitmaps.push_back(bitmap);
    m_imageRects.push_back(rect);
    m_shapes.push_back(shape);
}

void CPreviewImage::BuildControls() {}

bool CPreviewImage::OnInitDialog()
{
    Dialog::OnInitDialog();
    const plat::system::ScreenMetrics screen = plat::system::GetScreenMetrics();
    m_screenRect = NormalizedRect(0, 0, screen.width, screen.height);
    QDialog* window = Window();
    if (window) {
        window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
        window->setWindowState(Qt::WindowMaximized);
        m_keyFilter = std::make_unique<KeyFilter>(*this);
        window->installEventFilter(m_keyFilter.get());
    }
    if (!m_bitmaps.empty()) {
        const size_t i = static_cast<size_t>(m_current);
        m_bitmapWindow =
            std::make_unique<CWndBitmap>(m_bitmaps[i], m_imageRects[i], m_screenRect, m_shapes[i], window);
        if (QWidget* shown = m_bitmapWindow->Window()) {
            // A Qt event filter sees only the events of the object it is installed on, so each
            // nested widget that could hold the focus, such as a scroll bar, needs it as well as
            // the dialog window. Widgets created after this loop are not covered.
            for (QWidget* child : shown->findChildren<QWidget*>())
                child->installEventFilter(m_keyFilter.get());
            shown->update();
        }
    }
    return true;
}

bool CPreviewImage::PreTranslateKey(int virtualKey)
{
    if (virtualKey != TabKey)
        return false;
    if (m_bitmaps.size() > 1) {
        // After the last picture the first comes round again: with three pictures the index runs
        // 0, 1, 2, 0. A single picture is left alone, though Tab is still taken.
        m_current = static_cast<size_t>(m_current) + 1 < m_bitmaps.size() ? m_current + 1 : 0;
        if (m_bitmapWindow) {
            const size_t i = static_cast<size_t>(m_current);
            m_bitmapWindow->SetBitmap(m_bitmaps[i], m_imageRects[i], m_shapes[i]);
        }
    }
    return true;
}

void CPreviewImage::ClosePreviewWindow()
{
    m_bitmapWindow.reset();
    // With the list empty, Count() gives 0 and a later Tab finds nothing to show, so the old index
    // is not used again.
    m_bitmaps.clear();
}

void CPreviewImage::OnCancel()
{
    ClosePreviewWindow();
    Dialog::OnCancel();
}
