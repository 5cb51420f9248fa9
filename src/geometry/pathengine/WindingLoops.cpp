#include "geometry/pathengine/WindingLoops.h"

#include "geometry/pathengine/TwinIndex.h"

#include <algorithm>
#include <cmath>

namespace pathengine {

namespace {

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// A loop (its nodes once each, in order) restarted where the list's own walk would start it:
// at the list's start when the loop goes through it, else at the first corner (a node whose id
// differs from the one before) that is no crossing, so that no run of one curve is cut in two;
// its last node repeats the first one's point.
std::vector<int> Restarted(const std::vector<CSuperAray>& nodes, const std::vector<int>& cycle)
{
    const int last = static_cast<int>(nodes.size()) - 1;
    const int count = static_cast<int>(cycle.size());
    std::vector<int> loop;
    loop.reserve(cycle.size() + 1);
    for (int p = 0; p < count; ++p)
        if (cycle[p] == last) {
            loop.push_back(0);
            for (int q = p + 1; q < count; ++q)
                loop.push_back(cycle[q]);
            for (int q = 0; q < p; ++q)
                loop.push_back(cycle[q]);
            loop.push_back(last);
            return loop;
        }
    int start = 0;
    for (int p = 0; p < count; ++p) {
        const int before = cycle[(p + count - 1) % count];
        if (!nodes[cycle[p]].crossing && nodes[cycle[p]].id != nodes[before].id) {
            start = p;
            break;
        }
    }
    for (int q = start; q < count; ++q)
        loop.push_back(cycle[q]);
    for (int q = 0; q <= start; ++q)
        loop.push_back(cycle[q]);
    return loop;
}

} // namespace

ListPieces::ListPieces(const std::vector<CSuperAray>& nodes) : nodes_(nodes)
{
    const int n = static_cast<int>(nodes.size());
    for (int i = 1; i + 1 < n; ++i)
        if (nodes[i].crossing)
            starts_.push_back(i);
    const int m = Count();
    pieceOf_.assign(static_cast<std::size_t>(n), m > 0 ? m - 1 : 0);
    for (int k = 0; k < m; ++k) {
        const int end = k + 1 < m ? starts_[k + 1] : n;
        for (int i = starts_[k]; i < end; ++i)
            pieceOf_[static_cast<std::size_t>(i)] = k;
    }
}

int ListPieces::NodeCount(int piece) const
{
    const int m = Count();
    if (m == 0)
        return static_cast<int>(nodes_.size());
    const int from = starts_[static_cast<std::size_t>(piece)];
    const int to = piece + 1 < m ? starts_[static_cast<std::size_t>(piece) + 1]
                                 : starts_[0] + static_cast<int>(nodes_.size()) - 1;
    return to - from;
}

double ListPieces::Length(int piece) const
{
    const int n = static_cast<int>(nodes_.size());
    double length = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        if (pieceOf_[static_cast<std::size_t>(i)] == piece)
            length += std::hypot(nodes_[i + 1].x - nodes_[i].x, nodes_[i + 1].y - nodes_[i].y);
    return length;
}

std::vector<int> ListPieces::LoopNodes(const std::vector<int>& order) const
{
    const int last = static_cast<int>(nodes_.size()) - 1;
    const int m = Count();
    std::vector<int> cycle;
    if (m == 0) {
        for (int i = 0; i <= last; ++i)
            cycle.push_back(i);
        return cycle;
    }
    for (int k : order) {
        const int from = starts_[static_cast<std::size_t>(k)];
        const int next = (k + 1) % m;
        const int to = starts_[static_cast<std::size_t>(next)];
        if (next > k) {
            for (int i = from + 1; i <= to; ++i)
                cycle.push_back(i);
        } else {
            for (int i = from + 1; i <= last; ++i)
                cycle.push_back(i);
            for (int i = 1; i <= to; ++i)
                cycle.push_back(i);
        }
    }
    return Restarted(nodes_, cycle);
}

double ListPieces::DifferenceLength(const std::vector<int>& first, const std::vector<int>& second) const
{
    double sum = 0.0;
    std::size_t a = 0, b = 0;
    while (a < first.size() || b < second.size()) {
        if (b == second.size() || (a < first.size() && first[a] < second[b]))
            sum += Length(first[a++]);
        else if (a == first.size() || second[b] < first[a])
            sum += Length(second[b++]);
        else
            ++a, ++b;
    }
    return sum;
}

int ListPieces::PieceOf(int index) const
{
    return pieceOf_[static_cast<std::size_t>(index)];
}

bool ListPieces::PiecesOf(const std::vector<int>& loop, std::vector<int>& pieces) const
{
    pieces.clear();
    const int n = static_cast<int>(nodes_.size());
    for (std::size_t j = 0; j + 1 < loop.size(); ++j) {
        const int a = loop[j];
        const int b = loop[j + 1];
        if (a < 0 || a >= n || b <= 0 || b >= n)
            return false;
        int segment = a;
        if (b != a + 1) {
            // Over a crossing: on from the node after one at the same point.
            const CSuperAray& at = nodes_[static_cast<std::size_t>(a)];
            const CSuperAray& twin = nodes_[static_cast<std::size_t>(b - 1)];
            if (!at.crossing || !twin.crossing || at.x != twin.x || at.y != twin.y)
                return false;
            segment = b - 1;
        }
        const int piece = PieceOf(segment);
        if (pieces.empty() || pieces.back() != piece)
            pieces.push_back(piece);
    }
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    return true;
}

bool WindingLoops(const std::vector<CSuperAray>& nodes, const ListPieces& pieces, const TwinIndex& twins,
                  int insideOnLeft, std::vector<WoundLoop>& loops)
{
    loops.clear();
    const int n = static_cast<int>(nodes.size());
    if (n < 4)
        return false;
    // The last node lies on the first: the list runs round from node 0 to it.
    const int last = n - 1;
    if (nodes[last].x != nodes[0].x || nodes[last].y != nodes[0].y)
        return false;
    const std::vector<int>& starts = pieces.Starts();
    const int m = pieces.Count();

    // The winding number on the left of each piece, up to a constant: passing a crossing, it
    // goes down by one where the other branch runs from right to left, up by one otherwise.
    auto direction = [&](int i, double& dx, double& dy) {
        dx = nodes[i + 1].x - nodes[i - 1].x;
        dy = nodes[i + 1].y - nodes[i - 1].y;
    };
    std::vector<int> twin(static_cast<std::size_t>(m), -1);
    std::vector<int> left(static_cast<std::size_t>(std::max(m, 1)), 0);
    int firstStep = 0;
    for (int k = 0; k < m; ++k) {
        const int c = starts[k];
        const int t = twins.FindTwin(c);
        if (t <= 0 || t >= last || t == c || !nodes[t].crossing)
            return false;
        double ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;
        direction(c, ux, uy);
        direction(t, vx, vy);
        const double turn = Cross(ux, uy, vx, vy);
        if (turn == 0.0)
            return false;
        twin[k] = pieces.PieceOf(t);
        const int step = turn > 0.0 ? -1 : 1;
        if (k == 0)
            firstStep = step;
        else
            left[k] = left[k - 1] + step;
    }
    if (m > 0 && left[m - 1] + firstStep != left[0])
        return false;

    // Nothing lies above the topmost node: the side of its piece that faces up winds zero times.
    int top = 0;
    for (int i = 1; i < last; ++i)
        if (nodes[i].y > nodes[top].y)
            top = i;
    if (nodes[top].crossing)
        return false;
    const int before = top == 0 ? last - 1 : top - 1;
    const int after = top + 1;
    const double turn = Cross(nodes[top].x - nodes[before].x, nodes[top].y - nodes[before].y,
                              nodes[after].x - nodes[top].x, nodes[after].y - nodes[top].y);
    const bool upOnLeft = turn < 0.0 || (turn == 0.0 && nodes[after].x > nodes[before].x);
    const int shift = (upOnLeft ? 0 : 1) - left[pieces.PieceOf(top)];

    // A piece bounds the region when its inner side winds once and its outer side not.
    const int wanted = insideOnLeft ? 1 : 0;
    if (m == 0) {
        if (left[0] + shift == wanted)
            loops.push_back(WoundLoop{{0}, {0}});
        return true;
    }
    std::vector<char> kept(static_cast<std::size_t>(m), 0);
    for (int k = 0; k < m; ++k)
        kept[k] = left[k] + shift == wanted ? 1 : 0;

    // At the end of a piece the loop goes on along the piece that leaves the twin, else along
    // the one that leaves the crossing itself.
    std::vector<char> taken(static_cast<std::size_t>(m), 0);
    for (int first = 0; first < m; ++first) {
        if (!kept[first] || taken[first])
            continue;
        WoundLoop loop;
        int k = first;
        while (true) {
            taken[k] = 1;
            loop.order.push_back(k);
            const int next = (k + 1) % m;
            int follow = -1;
            const int viaTwin = twin[next];
            if (kept[viaTwin] && (!taken[viaTwin] || viaTwin == first))
                follow = viaTwin;
            else if (kept[next] && (!taken[next] || next == first))
                follow = next;
            if (follow < 0) {
                loops.clear();
                return false;
            }
            if (follow == first)
                break;
            k = follow;
        }
        loop.pieces = loop.order;
        std::sort(loop.pieces.begin(), loop.pieces.end());
        loops.push_back(std::move(loop));
    }
    return true;
}

} // namespace pathengine
