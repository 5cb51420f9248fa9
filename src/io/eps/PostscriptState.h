#pragma once
// The small records of the PostScript interpreter: a transformation matrix, one subpath in
// device points, a list of subpaths, one saved graphics state and the stack of them. They hold
// plain values only; the interpreter (CPile) owns them.

#include <cstdint>
#include <vector>

// Six coefficients [a b c d tx ty]: a user point (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct PsMatrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;
};

// One subpath. Coordinates are already mapped through the matrix, in points. Segment kinds:
// 0 move (x, y), 1 line (x, y), 2 cubic (x1 y1 x2 y2 x3 y3), 4 arc (cx cy direction xe ye).
class PostscriptChemin {
public:
    enum Kind : uint8_t { KindMove = 0, KindLine = 1, KindCurve = 2, KindArc = 4 };

    virtual ~PostscriptChemin() = default;

    // Starts the subpath anew with a move.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    // Only the end point is kept of the arc; an angle of exactly 360 counts as 0.
    void Arc(double cx, double cy, double r, double startAngle, double endAngle, int32_t direction);
    // Throws plat::InvalidArgException with fewer than two coordinates.
    void Close();
    // Empties the segments and clears the closed and clip flags.
    void Reset();
    // Smallest and largest coordinates; 999999 / -999999 when there are none.
    void Bounds(double& minX, double& minY, double& maxX, double& maxY) const;

    uint32_t m_fillColor = 0;
    uint32_t m_strokeColor = 0;
    double m_lineWidth = 0.0;
    int32_t m_penStyle = 5;   // 5 null pen, 0 solid
    int32_t m_brushStyle = 0; // 0 solid, 1 null brush
    int32_t m_clip = 0;
    int32_t m_closed = 0;
    std::vector<double> m_coords;
    std::vector<uint8_t> m_kinds;
};

class ListChemin {
public:
    virtual ~ListChemin() = default;
    std::vector<PostscriptChemin> m_paths;
};

// What a graphics-state save keeps.
class GraphicState {
public:
    virtual ~GraphicState() = default;
    ListChemin m_pending;
    ListChemin m_clip;
    PsMatrix m_matrix;
    uint32_t m_convertedColor = 0;
    uint32_t m_fillColor = 0;
    uint32_t m_strokeColor = 0x00FFFFFF;
    double m_lineWidth = 1.0;
};

class ListeGraphicState {
public:
    virtual ~ListeGraphicState() = default;
    void Push(const GraphicState& state);
    // Copies the newest record into `into` and removes it; nothing happens when empty.
    void Pop(GraphicState& into);
    std::vector<GraphicState> m_states;
};
