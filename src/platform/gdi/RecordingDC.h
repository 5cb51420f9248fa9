#pragma once
// A device context that writes down every call with its arguments, for tests of what the
// program draws. It also draws into a raster image of its own, so that queries (text extent,
// pixels, clip box) answer as on the screen.

#include "platform/gdi/DC.h"

#include <string>
#include <vector>

namespace plat::gdi {

class RecordingDC : public DC {
public:
    struct Call {
        std::string name;      // "LineTo"
        std::string arguments; // "10,20"
        std::string Text() const { return name + "(" + arguments + ")"; }
    };

    explicit RecordingDC(int width = 640, int height = 480, int pixelsPerInch = 96);

    const std::vector<Call>& Calls() const { return calls_; }
    // The calls as "Name(arguments)" lines, in order.
    std::vector<std::string> CallTexts() const;
    // The calls of that name, in order.
    std::vector<Call> CallsNamed(std::string_view name) const;
    void Clear() { calls_.clear(); }

protected:
    void Record(std::string_view name, std::string arguments) override;

private:
    std::vector<Call> calls_;
};

} // namespace plat::gdi
