#pragma once
// The direction of a closed outline by the turn at its topmost vertex (the highest, the leftmost
// of the highest) of the points kept when each is kept at least 35 units (Manhattan) from the one
// kept before it, read one point at a time without keeping the thinned list, so that a walk over
// a path's points for something else can tell its direction in the same pass.

#include "geometry/GeoMath.h"
#include "geometry/GeoTypes.h"

#include <cstdint>
#include <cstdlib>

namespace pathops {

class TopTurn {
public:
    explicit TopTurn(IPoint first) : first_(first), last_(first), vertex_(first) {}

    void Add(IPoint p)
    {
        if (std::abs(p.x - last_.x) + std::abs(p.y - last_.y) < Tolerance)
            return;
        if (count_ == 1)
            second_ = p;
        if (afterPending_) {
            after_ = p;
            afterPending_ = false;
        }
        if (p.y > vertex_.y || (p.y == vertex_.y && p.x < vertex_.x)) {
            top_ = count_;
            before_ = last_;
            vertex_ = p;
            afterPending_ = true;
        }
        beforeLast_ = last_;
        last_ = p;
        ++count_;
    }

    // Where the vertex is the first or the last kept point, the closing point stands for the
    // first. Fewer than four kept points (or an open outline) count as clockwise.
    bool Clockwise(bool closed) const
    {
        if (count_ - 1 <= 2 || !closed)
            return true;
        if (top_ <= 0 || top_ >= count_ - 1)
            return TurnSign(beforeLast_.x, beforeLast_.y, first_.x, first_.y, second_.x, second_.y) == -1;
        return TurnSign(before_.x, before_.y, vertex_.x, vertex_.y, after_.x, after_.y) == -1;
    }

private:
    static constexpr int32_t Tolerance = 35;
    // The kept points the answer may need: the first two, the last two, and the topmost with the
    // kept points before and after it.
    IPoint first_, second_{}, beforeLast_{}, last_;
    IPoint before_{}, vertex_, after_{};
    int32_t count_ = 1, top_ = 0;
    bool afterPending_ = true;
};

} // namespace pathops
