/*
 * Counts Escape presses through an event filter on the whole application while an EscapeKey
 * exists; TakePress hands them out one at a time.
 */
#include "platform/ui/EscapeKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

namespace plat::ui {

class EscapeKey::Filter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++presses;
        // The base returns false, so the key still reaches its window.
        return QObject::eventFilter(watched, event);
    }
    int presses = 0;
};

EscapeKey::EscapeKey() : filter_(std::make_unique<Filter>())
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(filter_.get());
}

EscapeKey::~EscapeKey()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(filter_.get());
}

bool EscapeKey::TakePress()
{
    if (filter_->presses == 0)
        return false;
    // After two presses, two calls answer true and the third false.
    --filter_->presses;
    return true;
}

} // namespace plat::ui
