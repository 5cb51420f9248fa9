#pragma once
// The process's threads (those it starts take its processors) kept to one processor, the first
// it may use, while the scope lasts; the processors it had are given back at its end.

#include <sched.h>

class OneProcessorScope {
public:
    OneProcessorScope()
    {
        CPU_ZERO(&all_);
        kept_ = sched_getaffinity(0, sizeof all_, &all_) == 0 && CPU_COUNT(&all_) > 1;
        if (!kept_)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        kept_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessorScope()
    {
        if (kept_)
            sched_setaffinity(0, sizeof all_, &all_);
    }
    OneProcessorScope(const OneProcessorScope&) = delete;
    OneProcessorScope& operator=(const OneProcessorScope&) = delete;

private:
    cpu_set_t all_;
    bool kept_ = false;
};
