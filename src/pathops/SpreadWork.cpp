// Independent jobs spread over the processors.

#include "pathops/SpreadWork.h"

#include "platform/system/Processors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace pathops {

bool RunSpread(std::size_t count, const std::function<bool(std::size_t, const StopAsked&)>& job,
               const std::function<bool()>& asked, bool spread)
{
    if (count == 0)
        return true;
    const std::size_t threads =
        spread ? std::min<std::size_t>({std::size_t{plat::system::UsableProcessorCount()}, count, 8}) : 1;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::exception_ptr> errors(threads);
    auto work = [&](std::size_t slot, const StopAsked& stopAsked) {
        try {
            for (;;) {
                if (stop.load(std::memory_order_relaxed) || (slot == 0 && stopAsked()))
                    return;
                const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
                if (k >= count)
                    return;
                if (!job(k, stopAsked)) {
                    stop = true;
                    return;
                }
            }
        } catch (...) {
            // Given back to the calling thread below.
            errors[slot] = std::current_exception();
            stop = true;
        }
    };
    const StopAsked workerAsked = [&stop] { return stop.load(std::memory_order_relaxed); };
    // The caller is asked at the first call, then at most every few milliseconds (short jobs
    // would ask it thousands of times).
    std::chrono::steady_clock::time_point askedLast{};
    bool askedOnce = false;
    const StopAsked callerAsked = [&] {
        if (stop.load(std::memory_order_relaxed))
            return true;
        if (!asked)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (askedOnce && now - askedLast < std::chrono::milliseconds(5))
            return false;
        askedOnce = true;
        askedLast = now;
        if (asked()) {
            stop = true;
            return true;
        }
        return false;
    };
    std::vector<std::thread> workers;
    for (std::size_t slot = 1; slot < threads; ++slot) {
        try {
            workers.emplace_back(work, slot, std::cref(workerAsked));
        } catch (const std::system_error&) {
            // No thread to be had: the jobs left are run by the others.
            break;
        }
    }
    work(0, callerAsked);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    return !stop.load();
}

} // namespace pathops
