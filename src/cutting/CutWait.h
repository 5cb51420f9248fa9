#pragma once
// The wait of a cut job as the cut engine sees it: while the device keeps a write waiting, a
// window shows how much of the transfer went out and takes the user's request to stop. The
// engine only tells and asks; the window side makes the wait (NDecoupe::openWait).

#include <cstddef>

class CutWait {
public:
    virtual ~CutWait() = default;

    // How much of the transfer went out: `total` 0 when it is not known yet.
    virtual void ShowProgress(std::size_t sent, std::size_t total) = 0;
    // The user asked to stop the job.
    virtual bool StopRequested() const = 0;
};
