#include "dialoghelpers/CEditSaAuto.h"

#include "platform/ui/VirtualKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

class CEditSaAuto::Filter : public QObject {
public:
    Filter(CEditSaAuto& owner, QLineEdit* edit) : owner_(owner), edit_(edit)
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == edit_ && event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            owner_.OnKeyDown(
                static_cast<unsigned>(plat::ui::VirtualKey(key.key(), key.text().toStdString())));
        }
        return false;
    }

private:
    CEditSaAuto& owner_;
    QObject* edit_;
};

CEditSaAuto::CEditSaAuto() = default;

CEditSaAuto::~CEditSaAuto() = default;

void CEditSaAuto::PreSubclassWindow(QLineEdit* edit)
{
    filter_.reset();
    if (edit)
        filter_ = std::make_unique<Filter>(*this, edit);
}
