#pragma once
// The loops of a closed node list with its self-crossings made explicit (crossing nodes and
// their twins, as DoubleChemin::ComputeIntersections makes them) that bound the part of the
// plane the list winds round once on its inner side: the region whose winding number, counted
// the way the list's inside lies, is one or more. Where the mitres of an inner offset run
// across the room it leaves, the loops that bound that room are made of pieces of several
// stretches of the list; they are found here by the winding number beside each piece of the
// list between two crossings, not by a walk from one crossing to its twin.

#include "geometry/pathengine/CSuperAray.h"

#include <vector>

namespace pathengine {

class TwinIndex;

// The pieces of a closed crossed list: piece k runs from its k-th crossing node to the next
// one, the last piece on through the closing node (which lies on node 0) to the first.
class ListPieces {
public:
    explicit ListPieces(const std::vector<CSuperAray>& nodes);

    int Count() const { return static_cast<int>(starts_.size()); }
    // The crossing node each piece starts at.
    const std::vector<int>& Starts() const { return starts_; }
    // The piece that holds the segment from node `index` to the next.
    int PieceOf(int index) const;
    // The pieces a loop (node indices in walking order, its last node on its first) runs along,
    // sorted, each once. False when the loop runs backward somewhere or goes on from a node
    // that is no crossing to a place other than the next node.
    bool PiecesOf(const std::vector<int>& loop, std::vector<int>& pieces) const;
    // The length of a piece along its nodes (measured on each call).
    double Length(int piece) const;
    // The number of segments of a piece.
    int NodeCount(int piece) const;
    // The node indices of a loop that runs along the pieces in this order (each piece's nodes
    // after its first up to its last, as the list's own walk takes a crossing: by the branch it
    // came along), started where the list's own walk would start it: at node 0 when it goes
    // through it, else at a node that starts a run of one id. The last node lies on the first.
    std::vector<int> LoopNodes(const std::vector<int>& order) const;
    // The length of the pieces that lie in one of two sorted sets of pieces and not in the other.
    double DifferenceLength(const std::vector<int>& first, const std::vector<int>& second) const;

private:
    const std::vector<CSuperAray>& nodes_;
    std::vector<int> starts_;
    std::vector<int> pieceOf_;
};

struct WoundLoop {
    // The pieces it runs along, in walking order (ListPieces::LoopNodes gives its nodes), and
    // sorted. A list without crossings is the one piece 0.
    std::vector<int> order;
    std::vector<int> pieces;
};

// The loops that bound the region. insideOnLeft: 1 when the list's inside lies on the left of
// its way (a positive area), 0 when on the right. False, with no loop, when the windings do not
// add up (a crossing of two branches that run along each other): the caller keeps its own loops
// then.
bool WindingLoops(const std::vector<CSuperAray>& nodes, const ListPieces& pieces, const TwinIndex& twins,
                  int insideOnLeft, std::vector<WoundLoop>& loops);

} // namespace pathengine
