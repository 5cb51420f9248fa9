#pragma once
// The working parts under the ellipse shape that the ellipse and the circle share: their
// outlines as point lists, the handles part of their records and raw streams, their cut passes,
// and the drawings that differ between the two only by a few switches (export, print,
// silhouette and rendering into bitmaps).

#include "elements/EShape.h"
#include "geometry/Rects.h"

#include <cstdint>
#include <functional>

class CCutInfo;

namespace ellipse_shape {

// The rectangle with left <= right and top <= bottom.
using ::Normalized;
using ::Inflated;
IPoint Centre(const IRect& r);
// Where both handles of a whole ellipse stand: the middle of the right side.
IPoint RightmostPoint(const IRect& bounds);

// The outline in a y-up space: from the end handle, clockwise for direction 1, to the start
// handle, closed through the centre for a sector.
PointList PageOutline(const IRect& bounds, IPoint start, IPoint end, int32_t direction, double density);
// The same sector in client pixels of the view.
PointList ViewOutline(ViewMapping& view, const IRect& bounds, IPoint start, IPoint end, int32_t direction,
                      double density);

// A rectangle widened by one unit on each side in a direction where it is narrower than 2.
IRect WidenThin(IRect r);
// The element's bounds in client pixels, normalised and widened where thin.
IRect ClientBounds(ViewMapping& view, const IRect& bounds);
// The view's mapping from document units to client pixels for the antialiased drawing.
plat::gdi::Matrix DocToClientMatrix(const ViewMapping& view);
// The ellipse inscribed in the bounds as a path in document units, for the antialiased drawing.
plat::gdi::GraphicsPath DocumentEllipse(const IRect& bounds);

// The handles part of the element record (after the shape's), by save-as code or schema read.
// `whiteMaskField`: codes 105 to 107 start with the white-mask flag once more.
void SerializeHandles(plat::Archive& archive, EShape& shape, IPoint& start, IPoint& end, int32_t& direction,
                      bool whiteMaskField);
void WriteRawHandles(plat::File& file, IPoint start, IPoint end);
void ReadRawHandles(plat::File& file, int32_t& byteCount, IPoint& start, IPoint& end);

// The cut job's colour filter and router passes around one call of the cutter primitive.
void AppendCutPasses(SElem& element, CCutInfo* settings, const std::function<void()>& output);

// Half the side of a handle square, in pixels.
int32_t HandleHalfSize();

// Export into a metafile (1/1000 inch, y up): the circle draws its outline unclipped, its
// filled sector through the handles as they are, and its construction marks.
void DrawForExport(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle, ViewMapping* view,
                   plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp);
// Print at `scale` document units per device unit: the circle prints a filled sector as its
// whole ellipse and its outline at density 50.
void Print(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle, plat::gdi::DC* dc,
           double scale);
// The tracker's preview; the circle does not exchange the handles for direction 0.
void DrawTrackerPreview(const IRect& bounds, IPoint start, IPoint end, int32_t direction, bool circle,
                        plat::gdi::DC* dc, const Matrice& tracker);
// The silhouette in one colour; the circle always traces a closed figure.
bool RenderSilhouette(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle,
                      plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                      const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter, ViewMapping* view);
// Rendering with the shape's own pen, brush and gradient; the smoothing mask of the circle has
// no extra width.
bool RenderThumbnail(EShape& shape, bool circle, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                     const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing);

} // namespace ellipse_shape
