/*
 * Runs the waiting Qt handlers inside the caller's stack, where they can re-enter its code.
 */
#include "platform/ui/PumpEvents.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace plat::ui {

void PumpEvents()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace plat::ui
