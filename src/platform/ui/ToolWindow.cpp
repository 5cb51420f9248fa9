#include "platform/ui/ToolWindow.h"

#include "platform/settings/Profile.h"

#include <QDialog>
#include <QObject>
#include <QTimer>

namespace plat::ui {

ToolWindow::ToolWindow(int templateId, std::string caption, int width, int height, std::string section,
                       std::string keyX, std::string keyY)
    : Dialog(templateId, std::move(caption), width, height), section_(std::move(section)),
      keyX_(std::move(keyX)), keyY_(std::move(keyY)), notifier_(std::make_unique<QObject>())
{
}

ToolWindow::~ToolWindow()
{
    // The owner is not told: it is the one destroying the window.
    onClosed_ = nullptr;
    DestroyWindow();
}

bool ToolWindow::Create(QWidget* parent, QWidget* placeOver)
{
    if (HasWindow())
        return false;
    parent_ = parent;
    if (!EnsureWindow())
        return false;
    QDialog& window = *Window();
    if (parent)
        window.setWindowFlag(Qt::Tool, true);
    window.setModal(false);
    OnInitDialog();
    window.adjustSize();
    QWidget* reference = placeOver ? placeOver : parent;
    QPoint place = window.pos();
    if (reference)
        place = reference->window()->geometry().center() - QPoint(window.width() / 2, window.height() / 2);
    const Profile& profile = Profile::Application();
    place.setX(profile.GetInt(section_, keyX_, place.x()));
    place.setY(profile.GetInt(section_, keyY_, place.y()));
    window.move(place);
    window.show();
    return true;
}

bool ToolWindow::DestroyWindow()
{
    if (!HasWindow())
        return false;
    const QPoint place = Window()->pos();
    Profile& profile = Profile::Application();
    profile.WriteInt(section_, keyX_, place.x());
    profile.WriteInt(section_, keyY_, place.y());
    DestroyWindowNow();
    // Told after the event that closed the window is over, so that the owner may delete the
    // tool window from its handler; a tool window deleted before then tells nobody.
    if (onClosed_)
        QTimer::singleShot(0, notifier_.get(), [this] {
            // A copy: the handler may delete this tool window, and itself with it.
            if (const auto handler = onClosed_)
                handler(*this);
        });
    return true;
}

void ToolWindow::OnCancel()
{
    EndDialog(IDCANCEL);
    DestroyWindow();
}

bool ToolWindow::OnOK()
{
    if (!UpdateData(true))
        return false;
    EndDialog(IDOK);
    DestroyWindow();
    return true;
}

} // namespace plat::ui
