#pragma once
// A repeating timer of the user-interface thread: a number, a period and a callback. It runs
// on a Qt timer, unless a TimerDriver is installed when it starts: then it waits for the
// driver, which tests advance by hand, so that nothing depends on the clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat::ui {

class TimerDriver;

class Timer {
public:
    using Callback = std::function<void(int id)>;

    Timer(int id, int periodMs, Callback callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or starts over) the period; the first call comes one period later.
    void Start();
    void Stop();
    bool IsActive() const { return active_; }
    int Id() const { return id_; }
    int Period() const { return periodMs_; }
    void SetPeriod(int periodMs);

private:
    friend class TimerDriver;
    struct Impl;

    void Fire();

    int id_;
    int periodMs_;
    Callback callback_;
    bool active_ = false;
    int64_t dueAt_ = 0; // driver time of the next call, while driven
    TimerDriver* driver_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

// Takes the place of the clock for every timer started while it is installed (one at a time,
// for its lifetime). Advance() moves its time on and fires the timers that fall due, in the
// order of their due times.
class TimerDriver {
public:
    TimerDriver();
    ~TimerDriver();
    TimerDriver(const TimerDriver&) = delete;
    TimerDriver& operator=(const TimerDriver&) = delete;

    void Advance(int milliseconds);
    // Fires the timer with that number at once, when one is running; false otherwise.
    bool Fire(int id);
    int64_t Now() const { return now_; }

    static TimerDriver* Installed();

private:
    friend class Timer;
    void Add(Timer* timer);
    void Remove(Timer* timer);

    int64_t now_ = 0;
    std::vector<Timer*> timers_;
    TimerDriver* previous_ = nullptr;
};

} // namespace plat::ui
