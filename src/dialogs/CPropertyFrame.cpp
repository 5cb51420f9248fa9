#include "dialogs/CPropertyFrame.h"

#include "dialogs/CMyPropertySheet.h"
#include "platform/ui/StringTable.h"

#include <QDialog>
#include <QEvent>

namespace {

constexpr int IDS_TRANSFORMATION = 2036;

} // namespace

CPropertyFrame::CPropertyFrame(QWidget* parent, SheetMaker maker)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      maker_(std::move(maker))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(plat::ui::LoadString(IDS_TRANSFORMATION)));
    if (!maker_)
        maker_ = [](QWidget* frame) { return std::make_unique<CMyPropertySheet>(frame); };
}

// The sheet's window is a child of the frame: it goes before the frame's children are deleted.
CPropertyFrame::~CPropertyFrame() = default;

bool CPropertyFrame::Create()
{
    sheet_ = maker_(this);
    if (!sheet_ || !sheet_->Create()) {
        sheet_.reset();
        return false;
    }
    QWidget* sheet = sheet_->Window();
    sheet->adjustSize();
    const QSize size = sheet->size();
    sheet->move(0, 0);
    setFixedSize(size);
    return true;
}

bool CPropertyFrame::event(QEvent* event)
{
    // The pages end their work while the frame is still whole.
    if (sheet_ && event->type() == QEvent::Close)
        sheet_->OnFrameClose();
    const bool handled = QWidget::event(event);
    if (sheet_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        sheet_->OnFrameActivate(event->type() == QEvent::WindowActivate);
    return handled;
}
