/*
 * Keeps a fixed table of envelope presets and the arithmetic for using it. A preset lists moves by
 * border pair number; PairPoint turns such a number into a lattice point, and PairMove divides a
 * length by a signed divisor.
 */
#include "tools/EnvelopePreset.h"

#include <initializer_list>
#include <utility>

namespace envelope {

namespace {

// Pairs not listed keep their initial value. Pair numbers are not checked here, so each must fit
// the array.
Preset Make(int32_t curved, int32_t points, std::initializer_list<std::pair<int, IPoint>> moves)
{
    Preset preset{curved, points, {}};
    for (const auto& [pair, move] : moves)
        preset.pairs[static_cast<std::size_t>(pair)] = move;
    return preset;
}

const std::array<Preset, PresetCount>& Presets()
{
    // The order is the index FindPreset takes, so inserting an entry renumbers those after it. The
    // table lasts as long as the program, which keeps the returned pointers valid.
    static const std::array<Preset, PresetCount> presets = {
        Make(0, 4, {{11, {0, 1}}}),
        Make(0, 4, {{8, {0, 1}}}),
        Make(0, 4, {{8, {3, 0}}, {11, {-3, 0}}}),
        Make(1, 4, {{9, {0, 1}}, {10, {0, 1}}}),
        Make(0, 4, {{3, {0, 1}}, {11, {0, 1}}}),
        Make(0, 4, {{0, {0, 4}}, {3, {0, -1}}, {8, {0, -4}}, {11, {0, 1}}}),
        Make(0, 4, {{0, {0, -1}}, {3, {0, 4}}, {8, {0, 1}}, {11, {0, -4}}}),
        Make(0, 8, {{20, {0, -2}}}),
        Make(0, 8, {{0, {0, -1}}, {3, {0, 4}}, {6, {0, -1}}, {17, {0, 1}}, {20, {0, -4}}, {23, {0, 1}}}),
        Make(0, 4, {{8, {0, -1}}}),
        Make(0, 8, {{20, {0, 1}}}),
        Make(1, 4,
             {{0, {0, -4}},
              {1, {0, 4}},
              {2, {0, 4}},
              {3, {0, -4}},
              {8, {0, 4}},
              {9, {0, -4}},
              {10, {0, -4}},
              {11, {0, 4}},
              {20, {0, 1}}}),
        Make(1, 4, {{9, {0, -2}}, {10, {0, -2}}, {20, {0, 1}}}),
        Make(1, 4, {{1, {0, 2}}, {2, {0, 2}}, {20, {0, 1}}}),
    };
    return presets;
}

} // namespace

const Preset* FindPreset(int32_t index)
{
    if (index < 0 || index >= PresetCount)
        return nullptr;
    return &Presets()[static_cast<std::size_t>(index)];
}

// On false, the point is left untouched.
bool PairPoint(bool fourPatches, int pair, LatticePoint& point)
{
    if (pair < 0 || pair >= PresetPairCount)
        return false;
    const int last = fourPatches ? 6 : 3;
    const int firstRowEnd = last + 1;                  // pairs of the lowest row
    // One patch gives last 3, firstRowEnd 4 and sidesEnd 8: pair 5 is {1, 3} and pair 9 is {3, 1}.
    // Four patches give 6, 7 and 17: pair 20 is {6, 3}.
    const int sidesEnd = firstRowEnd + 2 * (last - 1); // then two a row for the rows between
    if (pair < firstRowEnd)
        point = {0, pair};
    else if (pair < sidesEnd)
        point = {1 + (pair - firstRowEnd) / 2, (pair - firstRowEnd) % 2 == 0 ? 0 : last};
    else if (pair < sidesEnd + firstRowEnd)
        point = {last, pair - sidesEnd};
    else
        return false; // one patch has 12 border points
    return true;
}

int64_t PairMove(int64_t length, int32_t divisor)
{
    // Divisor 0 means no move. A length of 100 with divisor -4 gives -25; fractions are cut
    // towards zero.
    return divisor == 0 ? 0 : length / divisor;
}

} // namespace envelope
