#pragma once
// The bitmap element: a raster picture held by the imaging kit and placed on the page. The
// element adds where the picture lies (the placement rectangle of the unrotated picture, the
// corner quadrilateral once it was rotated or skewed, and their centre), an optional crop
// region of closed polygon paths, and a small record of facts about the picture: where it
// came from, when it was made, an attached sound comment and a measuring scale.
//
// It draws, prints and exports itself, stores itself in the document and the clipboard
// stream, takes part in every element transform, and produces no cut output.
//
// Coordinates are document units, y up. Pixel rows count downward from the top of the
// picture: document y = placement bottom (the upper edge) is row 0.

#include "elements/SElem.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class EPath;
class EPicture;
template <typename Cell> class RegionPlane;
class QWidget;

class EBitmap : public SElem {
    PLAT_DECLARE_SERIAL(EBitmap)

public:
    // The element kind code of bitmaps.
    static constexpr int32_t KindCode = 8;
    // The side of the comment and scale icons: 0.32 inch, at most 32 pixels on screen.
    static constexpr int32_t IconSide = 3200;

    struct ImageData {
        // Measuring-ruler scale of the picture (real document units per page unit); 0: none.
        double measureScale = 0.0;
        int32_t measureUnit = 0;   // 0 inches, 1 feet, 2 centimetres, 3 metres
        std::string commentPath;   // the element's own copy of its comment sound, in the media folder
        std::string sourceText;    // the file the picture came from, or how it was made
        int64_t creationTime = 0;  // seconds since 1 January 1970
        int32_t skewAngle = 0;     // sum of the skews applied, whole degrees
        int32_t rotationAngle = 0; // sum of the rotations applied, whole degrees
        ISize imagePixelSize;      // nominal pixel size of the picture
        plat::imaging::Bitmap bitmap;
    };

    EBitmap();
    // Placed in the rectangle (document units); the nominal pixel size is the rectangle's size.
    EBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~EBitmap() override;

    // ---- Placement and corners ----------------------------------------------------------------

    // Makes the normalised rectangle the bounds and the placement, rebuilds the corners and the
    // rotation canvas, and takes the picture's pixel size as the element pixel size.
    void SetPlacementRect(const IRect& rect);
    // Rebuilds the corners and the centre from the bounds.
    void UpdateCorners();
    void ResetCanvasSize();
    // A square that holds the picture at any rotation: the larger side times the square root of
    // 2, rounded half up.
    ISize ComputeCanvasSize() const;
    // The normalised box of the four corners.
    IRect GetCornersBoundRect() const;
    // Where the element gives its picture the size of its resolution (one inch a pixel when
    // the picture has none), from the origin.
    void SetBoundsFromResolution();
    // True while the kit holds pixels for the element.
    bool HasPixels() const;

    // ---- Loading and comment files --------------------------------------------------------------

    // Reads a picture file: 1 when it was loaded, 0 otherwise (the element then has no pixels).
    int LoadFromFile(ViewMapping* window, const std::string& path);
    // Completes an element whose kit bitmap was filled elsewhere (scanner, pasted picture).
    int SetupFromImage(ViewMapping* window);
    // 1 when the client point (pixels) lies on the comment icon; the click is then consumed.
    int HitTestCommentIcon(ViewMapping* view, int32_t x, int32_t y);
    // The comment icon's box in client pixels, just inside the right end of the placement's
    // lower edge.
    IRect CommentIconBox(ViewMapping* view) const;
    // The scale icon's box, just inside the left end of the placement's lower edge.
    IRect ScaleIconBox(ViewMapping* view) const;

    // ---- Drawing and printing -------------------------------------------------------------------

    void DrawCommentIcon(ViewMapping* view, plat::gdi::DC* dc);
    void DrawScaleIcon(ViewMapping* view, plat::gdi::DC* dc);
    // `clip` is in document units.
    void PrintImage(plat::gdi::DC* dc, const IRect& clip);

    // ---- Transforms and pixel mapping -----------------------------------------------------------

    // Mirror about the element's own centre; the region follows when `withRegion` is 1.
    void FlipHorizontal(int32_t withRegion);
    void FlipVertical(int32_t withRegion);
    // Mirror about the axis (x1, y1)-(x2, y2), then move by (dx, dy); the first reverses the
    // pixels left to right, the second top to bottom.
    void MirrorHorizontalAbout(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                               int32_t withRegion);
    void MirrorVerticalAbout(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                             int32_t withRegion);
    // Adjusts the placement after the picture's pixel size changed: 0 and 2 quarter turns,
    // 3 keep the centre, 4 keep the left edge.
    void FitRectToImage(int32_t mode);
    void RotateCornersAbout(int32_t centreX, int32_t centreY, double angle);
    void SlantCorners(int32_t centreX, int32_t centreY, double angle);
    // The pixel (column, row) under a document point; not clamped to the picture.
    IPoint DocToPixel(IPoint point) const;
    // The document point at a pixel's centre; (0, 0) for a picture 1 pixel wide or high.
    IPoint PixelToDoc(IPoint pixel) const;
    IPoint DocToPixelIn(IPoint point, const IRect& rect, int32_t width, int32_t height) const;
    IPoint PixelToDocIn(IPoint pixel, const IRect& rect, int32_t width, int32_t height) const;

    // ---- Image edits -----------------------------------------------------------------------------

    // Paints the polygon (document points, turned into pixels in place) with the current pen
    // and brush.
    void FillPolygonOnImage(ViewMapping* view, PointList& points);
    // Floods the area of `surface` colour around the pixel with `fill`; nonzero when filled.
    int FloodFillImage(ViewMapping* view, int32_t column, int32_t row, plat::gdi::Color surface,
                       plat::gdi::Color fill);
    int ChangeBitsPerPixel(int32_t bitsPerPixel, int32_t flags);
    int InvertImage();
    // Adds one new element per colour plane (0 RGB, 1 CMYK, 4 CMY) to the view's document.
    int SeparateColors(int32_t type, ViewMapping* view, int32_t keepColour);

    // ---- Information and resampled copies ---------------------------------------------------------

    // New elements resampled by the factor, or by its inverse; null when the kit cannot.
    std::unique_ptr<EBitmap> CreateScaledCopy(double factor);
    std::unique_ptr<EBitmap> CreateReducedCopy(double factor);

    // True when the corners (in order round the quadrilateral) bound no convex quadrilateral of
    // some area: two on one point, three on one line, the outline crossing itself or one corner
    // pushed inside the others. The perspective that carries the picture's corners there would
    // pass through infinity inside the quadrilateral.
    static bool IsDegenerateQuadrilateral(const DPoint corners[4]);
    // Resamples rows through the perspective of four corners (vertical, horizontal fractions of
    // the unit square); 8 and 24 bits only, and no degenerate quadrilateral: otherwise 0 before
    // anything is written. With a progress owner the user may cancel: 0.
    // `pixelsPerRow` is the picture's width: the bytes that pad a row out to `rowLength` are
    // neither sampled nor written.
    static int WarpPerspective(const uint8_t* source, int32_t bitsPerPixel, int32_t rowLength,
                               int32_t rowCount, int32_t pixelsPerRow, uint8_t* destination,
                               const DPoint corners[4], QWidget* progressOwner);

    // ---- Element interface ------------------------------------------------------------------------

    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused) override;
    bool IsSelected() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsBitmap() override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b) override;
    // The document's mirror: horizontal when the shift is horizontal, like a group's children.
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;
    // The EPS export's image block: clip, placement and the pixel rows inline. A 1-bit picture
    // becomes 8-bit grey and a colour picture 24-bit on the way, and the element keeps them so.
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    // Pictures have no place in Illustrator paths: nothing is written.
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;

    // ---- State ------------------------------------------------------------------------------------

    int32_t m_kind = KindCode;
    ISize m_elementPixelSize;     // pixel size when the placement was last fitted to the picture
    ISize m_canvasSize;           // rotation canvas
    int32_t m_cornersFlag = 0;    // rotated or skewed: drawing clips to the corners
    int32_t m_imageFlag = 1;      // 1: the element holds a usable picture
    int32_t m_resizeOnRotate = 1; // a rotation refits the placement to the rotated picture
    IRect m_placementRect;        // the unrotated picture, normalised
    IPoint m_corners[4];          // c0 (l, t), c1 (r, t), c2 (l, b), c3 (r, b); outline c0 c1 c3 c2
    IPoint m_centre;
    std::unique_ptr<ImageData> m_imageData; // never null while the element lives
    int32_t m_regionFlag = 0;               // 1: the element owns m_regionGroup
    EPicture* m_regionGroup = nullptr;      // closed polygon paths; the picture shows inside them

    // The region's polygons, each path closed first, its points passed through `map`: all
    // points one after another and the count of each polygon (empty ones left out).
    void CollectRegionPolygons(const std::function<IPoint(IPoint)>& map, PointList& points,
                               std::vector<int32_t>& counts, bool dropRepeats) const;

    // ---- Tracing ------------------------------------------------------------------------------------

    // The traced-point array: the points left by the tracers, and scratch for the Photo Cut
    // lines. A trace leaves pixel corners (column and row from the picture's top-left corner,
    // 0 to the width and the height), one closed outline after another, the start of each
    // outline in the contour starts. Callers empty it before and after a trace.
    PointList& TracedPoints() { return m_tracedPoints; }
    const PointList& TracedPoints() const { return m_tracedPoints; }
    const std::vector<int32_t>& TracedContourStarts() const { return m_tracedContours; }
    void ClearTracedPoints();

    // Asked now and then during a long trace; false stops it.
    using TraceGoOn = std::function<bool()>;

    // The region of colours within `tolerance` of `colour` that holds the start pixel (side
    // neighbours), its border on the pixel edges: the outer outline, clockwise on screen,
    // then one outline for each hole, the other way. Regions and holes of two pixels or fewer
    // are left out. True when the region has its outline; false, with the array empty, for a
    // smaller region or when `goOn` stopped the trace. Pixels are read through `dc` when one is
    // given, else from the picture itself.
    bool TraceClickedRegion(plat::gdi::DC* dc, int32_t x, int32_t y, plat::gdi::Color colour,
                            int32_t tolerance, const TraceGoOn& goOn = {});
    // True when the distance of the two colours' channels is at most the tolerance.
    static bool IsColorWithinTolerance(plat::gdi::Color a, plat::gdi::Color b, int32_t tolerance);
    // The same for the region of exactly `colour` (a read outside the picture matches none).
    bool TraceColorRegion(plat::gdi::DC* dc, int32_t x, int32_t y, plat::gdi::Color colour,
                          const TraceGoOn& goOn = {});
    // The outer outline alone of the region of the cells equal to `value` (Cell is uint8_t or
    // uint32_t) that holds the start cell, which must lie on the region's top row, as a scan of
    // the rows finds it; the holes are regions of their own for the caller. True when the
    // region has more than two cells; the outline stays in the array either way. With
    // `cornersJoin` cells touching only by a corner belong to one region.
    template <typename Cell>
    bool TraceColorRegion(const RegionPlane<Cell>& plane, int32_t x, int32_t y, Cell value,
                          bool cornersJoin = false);

    // Builds into `path` (empty) the comb of `lineCount` horizontal bands whose heights follow
    // the picture's brightness; lengths in inches, `offSide` negative puts the connecting edge
    // on the left. False for a picture neither 1-bit nor grey, when nothing was made or when
    // the user cancelled.
    bool MakePhotoCutLines(EPath* path, int32_t lineCount, double minWhite, double minBlack, double offSide);
    // The mean red level (0..1) of the |count| pixels above (count < 0) or below the pixel in
    // its column, the pixel itself left out; 0 for a count of 0.
    static double ColumnBrightness(const plat::imaging::Bitmap& image, int32_t column, int32_t row,
                                   int32_t count);

    PointList m_tracedPoints;
    std::vector<int32_t> m_tracedContours;
    // ---- PNG export -------------------------------------------------------------------------------

    struct PngExport {
        std::string fileName;
        const plat::imaging::Bitmap* image = nullptr; // none: the element's own picture
        int32_t bitsPerPixel = 24;
        int32_t alpha = 0;                                 // 1: `alphaImage` is the opacity plane
        const plat::imaging::Bitmap* alphaImage = nullptr; // 8 bits, one opacity byte a pixel
        std::string texts[4];                              // title, author, description, copyright
    };
    // Writes the 24-bit picture (with its alpha plane) through the program's PNG writer under
    // its progress dialog. Returns 1; every failure and a cancel are thrown as plat::Exception
    // holding the text for the event log, and leave any earlier file of that name whole.
    // Defined with the PNG writer, in imaging/EBitmapPng.cpp.
    int SavePng(const PngExport& request);

private:
    // Moves the placement so that its centre lies on the element's centre.
    void RecentrePlacement();
};

// The closed polygons of a group of paths (each open path closed first), their points passed
// through `map`: all points one after another and the count of each polygon (empty ones left out).
void CollectGroupPolygons(EPicture& group, const std::function<IPoint(IPoint)>& map, PointList& points,
                          std::vector<int32_t>& counts, bool dropRepeats);
// Makes the polygons the clip, combined with the current one by `mode`; false, with the clip
// unchanged, for fewer than 3 points in all.
bool ClipToPolygons(plat::gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts, int mode);

// The width in pixels, on a picture of `dpi` dots per inch, of a pen `width` document units wide:
// 1 for a pen that is neither solid nor inside-frame or no wider than a pixel, 2 below two
// pixels, else the whole pixels.
int32_t PenWidthOnPicture(uint32_t style, int32_t width, int32_t dpi);

// The folder that holds the comment files of bitmap elements.
std::string MediaFolder();
// True for a regular file whose folder is the media folder itself (not a sub-folder, not a
// link out of it): the only files an element may delete or take over as its comment.
bool IsDirectlyInMediaFolder(const std::string& path);
// A free name in the media folder for a copy of the comment file (empty for an empty path).
std::string MakeMediaCommentPath(SElem* element, const std::string& path);
// Copies the file; 1 on success or when both paths name the same file.
int CopyFileIfDifferent(const std::string& source, const std::string& destination);
