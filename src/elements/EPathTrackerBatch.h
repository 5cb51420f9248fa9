// The outlines of many selected paths under the tracker drawn as one figure list: one drawing
// call for thousands of paths instead of one for every segment, so that the outline of a
// large selection follows the mouse.

#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

class EPath;
class Matrice;
class ViewMapping;

namespace plat::gdi {
class DC;
}

class TrackerPreviewBatch {
public:
    // Whether the batch and the lists draw the path from its own points (moves, lines and
    // cubics, fewer segments than make a box), with nothing prepared by DrawTrackerOutline;
    // the other paths draw the outline it prepared.
    static bool DrawsItsOwnPoints(const EPath& path);
    // Gives back the outline DrawTrackerOutline prepared for the path.
    static void ForgetPrepared(EPath& path);
    // Adds the path's prepared outline, transformed and in client units. False when the path
    // must draw its preview itself (a box, or a figure beyond what can be drawn directly).
    bool Add(const EPath& path, ViewMapping& view, const Matrice& tracker);
    // A figure list as drawn.
    struct Figures {
        std::vector<plat::Point> points;
        std::vector<uint8_t> types;
    };
    // Draws what was added and empties the batch; with keep, the figure list drawn goes there.
    void Flush(plat::gdi::DC& dc, std::vector<Figures>* keep = nullptr);
    // Draws figure lists kept by Flush again.
    static void Draw(plat::gdi::DC& dc, const std::vector<Figures>& kept);
    // Full after this many prepared points of its paths, whatever their pixels: the lists
    // are cut after the same paths at every transform (TrackerPreviewLists cuts them so).
    bool Full() const { return m_added >= FlushPoints; }
    static constexpr std::size_t FlushPoints = 1 << 16;

private:
    std::vector<plat::Point> m_points;
    std::vector<uint8_t> m_types;
    std::size_t m_added = 0;
    // The client points of the path being added.
    std::vector<plat::Point> m_client;
};

// The figure lists a TrackerPreviewBatch would flush for a selection of paths, made one by one
// on request (from several threads at once) instead of kept: for a context that keeps the
// drawing as its inverted pixels (plat::gdi::InvertedPixels), a drag keeps no point.
class TrackerPreviewLists {
public:
    // A listed path: the number of points of its outline, whether the outline is the path's
    // own (else the one DrawTrackerOutline prepared), and whether it is a move then lines only.
    struct Listed {
        const EPath* path = nullptr;
        // The outline's points where it is the path's own: a drawing of a move then lines reads
        // them without the path's record.
        const plat::Point* points = nullptr;
        uint32_t count = 0;
        bool own = false;
        bool linesOnly = false;
    };
    // The extremes of listed paths' bounds.
    struct Extent {
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        void Include(const EPath& path);
        void Include(const Extent& other);
    };

    // Lists the path after those listed; false, and nothing listed, for a path whose outline
    // does not start with a move (it would go on from the list before).
    bool Add(const EPath& path);
    // What Add lists of the path, made on any thread: its entry, with own set when the outline
    // is the path's own; false for an outline that does not start with a move (the entry then
    // only says whether the outline is its own).
    static bool Entry(const EPath& path, Listed& entry);
    // Asks the processor for what Entry reads of the path, some paths before Entry runs: a drag
    // of many paths waits on memory more than it works. First the path's own fields; once they
    // have come, its kinds.
    static void Prefetch(const EPath& path);
    static void PrefetchKinds(const EPath& path);
    // Lists the path of the entry after those listed, as Add does, its bounds taken in by the
    // extent that Include gives (the bounds of paths listed on other threads).
    void Append(const Listed& entry);
    void Include(const Extent& extent);
    // Makes room for that many paths.
    void Reserve(std::size_t paths) { m_paths.reserve(paths); }
    // Whether the tracker (without rotation or slant) keeps every listed path within what can be
    // drawn directly, so that none would draw its preview itself: the lists are then the
    // batch's. Sets the view's scales if they are not.
    bool Drawable(ViewMapping& view, const Matrice& tracker) const;
    std::size_t Count() const;
    // The figure list of that number, as the batch flushes it. The view is only read.
    void List(std::size_t list, const ViewMapping& view, const Matrice& tracker, std::vector<plat::Point>& points,
              std::vector<uint8_t>& types) const;
    // The same list handed over in parts, so that each is drawn while the points of the next
    // are fetched: flush() is called after a path once the vectors hold PartPoints points.
    void List(std::size_t list, const ViewMapping& view, const Matrice& tracker, std::vector<plat::Point>& points,
              std::vector<uint8_t>& types, const std::function<void()>& flush) const;
    static constexpr std::size_t PartPoints = 2048;
    // The last point of the last list, where PolyDraw leaves the context's position; false
    // when no list has a point.
    bool End(const ViewMapping& view, const Matrice& tracker, plat::Point& end) const;
    bool Empty() const { return m_paths.empty(); }
    // Lists nothing; with giveBack, the memory goes too.
    void Clear(bool giveBack);
    std::size_t Bytes() const
    {
        return m_paths.capacity() * sizeof(Listed) + m_listEnds.capacity() * sizeof(std::size_t);
    }

private:
    std::vector<Listed> m_paths;
    // Where each list ends in m_paths; the paths after the last end form the last list.
    std::vector<std::size_t> m_listEnds;
    std::size_t m_pending = 0;
    // The listed paths' bounds.
    Extent m_extent;
};
