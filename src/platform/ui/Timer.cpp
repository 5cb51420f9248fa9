/*
 * Runs repeating timers either on Qt's clock or on a time that a TimerDriver moves by hand.
 * Start() makes the choice each time, so a running timer keeps its source until it is started
 * again. Both ways end in Timer::Fire(), which calls back only while the timer is active. The
 * driver holds plain pointers, and a timer takes itself off the list in Stop(), which its
 * destructor calls.
 */
#include "platform/ui/Timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace plat::ui {

namespace {
// The innermost driver. Each one remembers the driver before it, so drivers must be destroyed in
// reverse order.
TimerDriver* installedDriver = nullptr;
} // namespace

struct Timer::Impl {
    QTimer timer;
};

// The period is at least 1 ms. With 0 a driven timer would stay due at the same time, and
// Advance() would never end.
Timer::Timer(int id, int periodMs, Callback callback)
    : id_(id), periodMs_(std::max(1, periodMs)), callback_(std::move(callback))
{
}

Timer::~Timer()
{
    Stop();
}

void Timer::SetPeriod(int periodMs)
{
    periodMs_ = std::max(1, periodMs);
    if (active_)
        Start();
}

void Timer::Start()
{
    // Leaves the old driver or Qt timer first, so that a restarted timer is not listed twice.
    Stop();
    active_ = true;
    if (TimerDriver* driver = TimerDriver::Installed()) {
        driver_ = driver;
        dueAt_ = driver->Now() + periodMs_;
        driver->Add(this);
        return;
    }
    if (!QCoreApplication::instance())
        return;
    if (!impl_) {
        impl_ = std::make_unique<Impl>();
        QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Fire(); });
    }
    impl_->timer.start(periodMs_);
}

void Timer::Stop()
{
    active_ = false;
    if (driver_) {
        driver_->Remove(this);
        driver_ = nullptr;
    }
    if (impl_)
        impl_->timer.stop();
}

void Timer::Fire()
{
    // The callback may stop or delete other timers, but not this one while it runs.
    if (active_ && callback_)
        callback_(id_);
}

TimerDriver::TimerDriver() : previous_(installedDriver)
{
    installedDriver = this;
}

TimerDriver::~TimerDriver()
{
    // Walks a copy, because Stop() calls Remove(), which changes timers_ during the loop.
    for (Timer* timer : std::vector<Timer*>(timers_))
        timer->Stop();
    installedDriver = previous_;
}

TimerDriver* TimerDriver::Installed()
{
    return installedDriver;
}

void TimerDriver::Add(Timer* timer)
{
    timers_.push_back(timer);
}

void TimerDriver::Remove(Timer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

// A timer of period 10 started at 0 fires at 10 and 20 during Advance(25); the time then stands at
// 25 and the next call is due at 30. A negative step counts as 0.
void TimerDriver::Advance(int milliseconds)
{
    const int64_t end = now_ + std::max(0, milliseconds);
    for (;;) {
        // The timer due first; among equals the one started first.
        Timer* next = nullptr;
        for (Timer* timer : timers_)
            if (timer->dueAt_ <= end && (!next || timer->dueAt_ < next->dueAt_))
                next = timer;
        if (!next)
            break;
        // Time and next due time are both set before the callback, so that it sees its own due
        // time in Now() and may stop or restart the timer without being overruled.
        now_ = next->dueAt_;
        next->dueAt_ += next->periodMs_;
        next->Fire();
    }
    now_ = end;
}

// An extra call: neither the time nor the timer's next due time moves.
bool TimerDriver::Fire(int id)
{
    for (Timer* timer : timers_)
        if (timer->id_ == id) {
            timer->Fire();
            return true;
        }
    return false;
}

} // namespace plat::ui
