#pragma once
// The cutting steps of the colour overlap: runs of one outline inside or outside another, the
// scratch list in which pieces are joined, and containment of pieces in document units.

#include "elements/EPath.h"
#include "pathops/KnownContours.h"
#include "pathops/PolygonCrossings.h"

#include <memory>
#include <vector>

class SDoc;
class ViewMapping;

namespace overlap {

using PathList = std::vector<std::unique_ptr<EPath>>;

std::unique_ptr<EPath> CopyOf(EPath& path);
// One move followed by one line a point.
void MakePolylineKinds(EPath& path);
// The colour the colour dialog lists an element under: its fill when it has no pen.
uint32_t ListedColour(SElem& element);

// The runs of `walked` outside (or inside) the polygon of `clip`'s points, each an open
// polyline with the attributes of `attributes`, appended to `out`.
void CollectRuns(const EPath& walked, const EPath& clip, bool inside, SElem& attributes, PathList& out);

// The contours of the shape at the width as Scratch::Contours makes them, before they are joined
// (with `known`, those of a shape it holds). Safe on any thread when pathops::ContourSilent says
// so.
PathList ShapeContours(const EPath& shape, double width, bool outside, pathops::KnownContours* known = nullptr);

// The paths joined end to end within the tolerance as Scratch::Join joins them, away from any
// list (on any thread); each is given to `document` as the scratch list gives it.
PathList JoinApart(PathList paths, int32_t tolerance, SDoc* document);

// The document's own element list while its drawing is set aside: pieces are joined there.
class Scratch {
public:
    // The document's drawing must be stashed while a scratch list is in use: Clear and Join
    // empty the document's element list.
    Scratch(SDoc& document, ViewMapping* view) : document_(document), view_(view) {}
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The paths joined end to end within the tolerance; the list is emptied again.
    PathList Join(PathList paths, int32_t tolerance);
    // The outer (or inner) contours of the shape at the width, joined within the tolerance.
    PathList Contours(EPath& shape, double width, bool outside, int32_t tolerance);
    // Contours as ShapeContours made them, joined as Contours joins them.
    PathList JoinContours(PathList contours, int32_t tolerance);
    void Clear();

private:
    SDoc& document_;
    ViewMapping* view_;
};

// A lower piece cut back under the outlines of a higher shape: its runs outside each outline it
// crosses and the outline's runs inside it; true when some outline crosses it. A piece no
// outline crosses stays, once (a copy of it, unless `copyWhenWhole` is false). `expected` Surely
// when the caller knows the piece meets each outline: whether it misses is not asked.
bool CutUnder(EPath& piece, const PathList& outlines, PathList& out,
              pathops::CrossingsExpected expected = pathops::CrossingsExpected::Maybe,
              bool copyWhenWhole = true);
// A lower piece drawn over a higher shape (outline L): grown by the width where it reaches into
// the higher shape.
// `grownAhead`, when given, holds ShapeContours(piece, width, true), made before: the first
// outline takes them instead of making its own.
void GrowOver(EPath& piece, const PathList& outlines, double width, Scratch& scratch, SDoc& document,
              ViewMapping* view, PathList& out, PathList* grownAhead = nullptr);
// The higher shape less what the lower shape drawn over it covers; empty when they do not cross.
PathList CutAway(EPath& higher, EPath& over, Scratch& scratch);

// True when `inner` lies within `outer` (touching allowed) and `outer` has more area than it.
bool LiesInside(const EPath& inner, const EPath& outer);

class PointPolygon;

// An outline asked whether pieces lie inside it, as LiesInside answers: its polygon is made at
// the first question that needs it, once. The outline stays as it is while it is asked.
class OutlineHolder {
public:
    explicit OutlineHolder(const EPath& outer);
    ~OutlineHolder();
    OutlineHolder(const OutlineHolder&) = delete;
    OutlineHolder& operator=(const OutlineHolder&) = delete;

    bool Holds(const EPath& inner);

private:
    const EPath& outer_;
    double area_ = -1.0;
    std::unique_ptr<PointPolygon> polygon_;
};

} // namespace overlap
