#pragma once
// The four ink look-up tables of the colour curve editor (cyan, magenta, yellow, black), the
// curve of control points each table is built from, and the .lut file that stores both.
//
// A curve's points are in the editor's client pixels (x right, y down), measured against the
// editor's graph rectangle: input 0 % on its left edge, 100 % on its right edge, output 0 % on
// its bottom edge, 100 % on its top edge. A table entry i is the ink level (0 none ... 255 full)
// that input level i becomes.
//
// .lut file, little-endian, no header: the black, cyan, magenta and yellow tables (256 bytes
// each), then the black, cyan, magenta and yellow curves, each a count in the archive's count
// form followed by x, y of each point as signed 32-bit integers.

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plat {
class Archive;
namespace imaging {
struct Bitmap;
}
} // namespace plat

class ClutTables {
public:
    // Channels, numbered as the editor's radio buttons.
    enum Channel { All = 0, Cyan = 1, Magenta = 2, Yellow = 3, Black = 4 };
    using Table = std::array<int32_t, 256>;
    using Curve = std::vector<plat::Point>;

    // Every channel in its identity state on that graph.
    explicit ClutTables(const plat::Rect& graph = {0, 0, 255, 255});

    const plat::Rect& Graph() const { return graph_; }
    // A new graph rectangle (normalised); the curves and tables are left as they are.
    void SetGraph(const plat::Rect& graph);

    // Channel 1 ... 4.
    Table& TableOf(int channel);
    const Table& TableOf(int channel) const;
    Curve& CurveOf(int channel);
    const Curve& CurveOf(int channel) const;

    // The channel's curve becomes the two points (left, bottom) and (right, top) and its table
    // the identity; channel 0 resets all four.
    void Reset(int channel);

    // The table value of a graph y: 255 at the top edge, 0 at the bottom edge.
    int32_t LevelOfY(double y) const;

    // Recomputes the channel's table (1 ... 4) from its curve: the piecewise-linear curve
    // sampled every 255th of the graph width. Entries no sample reaches keep their values.
    void RebuildTable(int channel);

    // Changes the picture through the four tables (separated into ink planes, each plane
    // remapped through its table, merged back). Returns the imaging kit's code; on a failed
    // separation the picture is unchanged.
    int ApplyTables(plat::imaging::Bitmap& bitmap) const;
    // ApplyTables when the bitmap holds a picture; else nothing (status Success).
    int ApplyToBitmap(plat::imaging::Bitmap& bitmap) const;

    // Writes the .lut content.
    void Write(plat::Archive& archive) const;
    // Reads the .lut content. The whole file is read and checked before anything changes: a
    // file that ends early, a table entry outside 0 ... 255 cannot occur (bytes), a curve of
    // fewer than two points or whose x decreases throws plat::ArchiveException and leaves the
    // tables and curves as they were.
    void Read(plat::Archive& archive);
    // Write or Read, as the archive does.
    void Serialize(plat::Archive& archive);

    friend bool operator==(const ClutTables& a, const ClutTables& b)
    {
        return a.tables_ == b.tables_ && a.curves_ == b.curves_;
    }

private:
    plat::Rect graph_;
    // Indexed by channel - 1: cyan, magenta, yellow, black.
    std::array<Table, 4> tables_{};
    std::array<Curve, 4> curves_;
};
