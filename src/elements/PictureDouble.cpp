#include "elements/PictureDouble.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ElementOwner.h"
#include "elements/GroupLeafServices.h"
#include "elements/PathEngineConversion.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

PictureDouble::~PictureDouble() = default;

void PictureDouble::CopyFrom(const PictureDouble& source)
{
    if (&source == this)
        return;
    m_paths = source.m_paths;
    CopyAttributes(source);
}

void PictureDouble::CopyAttributes(const PictureDouble& source)
{
    m_penColor = source.m_penColor;
    m_penStyle = source.m_penStyle;
    m_brushStyle = source.m_brushStyle;
    m_penWidth = source.m_penWidth;
    m_brushColor = source.m_brushColor;
    m_brushHatch = source.m_brushHatch;
}

void PictureDouble::SetSolidBrush(plat::gdi::Color colour)
{
    m_brushColor = colour;
    m_brushStyle = plat::gdi::brush::Solid;
}

void PictureDouble::AppendPath(const DoubleChemin& engine)
{
    m_paths.push_back(engine);
}

// ---- Drawing ----------------------------------------------------------------------------------------

void PictureDouble::Draw(ViewMapping* view, plat::gdi::DC* dc)
{
    namespace gdi = plat::gdi;
    if (!view || !dc)
        return;
    dc->SetPolyFillMode(gdi::fill::Winding);
    gdi::PenRecord pen = gdi::stock::NullPen();
    gdi::BrushRecord brush = gdi::stock::NullBrush();
    if (CurrentSettings().WireFrameMode) {
        pen = gdi::stock::BlackPen();
    } else {
        brush = gdi::BrushRecord{m_brushStyle, m_brushColor, m_brushHatch};
        if (m_penStyle != gdi::pen::Null) {
            int32_t width = view->scaleX == 0.0 ? 1 : TruncateToInt(m_penWidth / view->scaleX);
            if (width < 1)
                width = 1;
            pen = gdi::PenRecord{m_penStyle, width, 0, m_penColor};
        }
    }
    const gdi::BrushRecord previousBrush = dc->SelectBrush(brush);
    const gdi::PenRecord previousPen = dc->SelectPen(pen);

    PointList points;
    std::vector<int32_t> counts;
    for (const DoubleChemin& path : m_paths) {
        for (const CSuperAray& node : path.nodes)
            points.push_back(view->DocToClient(IPoint{TruncateToInt(node.x), TruncateToInt(node.y)}));
        counts.push_back(static_cast<int32_t>(path.nodes.size()));
    }
    if (m_paths.size() == 1)
        dc->Polygon(points);
    else if (m_paths.size() > 1)
        dc->PolyPolygon(points, counts);

    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}

bool PictureDouble::ProjectPerspective(PictureDouble& target, int32_t vanishingX, int32_t vanishingY,
                                       double depth)
{
    bool overlapped = false;
    for (DoubleChemin& path : m_paths) {
        // The picture builder keeps each source path's clockwise flag in the loop mark: those
        // paths are extruded, the others combined with their moved copy.
        if (path.loopMark != 0)
            PerspectiveSilhouette(path, target, vanishingX, vanishingY, depth);
        else if (PerspectiveOverlap(path, target, vanishingX, vanishingY, depth))
            overlapped = true;
    }
    return overlapped;
}

void PictureDouble::ProjectRotation(PictureDouble& target, int32_t centreX, int32_t centreY, double angleX,
                                    double angleY, double angleZ, double viewingDistance) const
{
    for (const DoubleChemin& path : m_paths)
        ProjectPicture3d(path, target, centreX, centreY, angleX, angleY, angleZ, viewingDistance);
}

void PictureDouble::DrawPerspective(ViewMapping* view, plat::gdi::DC* dc, int32_t vanishingX, int32_t vanishingY,
                                    double depth)
{
    PictureDouble projected;
    projected.CopyAttributes(*this);
    ProjectPerspective(projected, vanishingX, vanishingY, depth);
    projected.Draw(view, dc);
}

void PictureDouble::DrawRotated3d(ViewMapping* view, plat::gdi::DC* dc, int32_t centreX, int32_t centreY,
                                  double angleX, double angleY, double angleZ, double viewingDistance)
{
    PictureDouble projected;
    projected.CopyAttributes(*this);
    ProjectRotation(projected, centreX, centreY, angleX, angleY, angleZ, viewingDistance);
    projected.Draw(view, dc);
}

// ---- Applying -----------------------------------------------------------------------------------------

void PictureDouble::ApplyPerspective(EnginePathList& paths, int32_t vanishingX, int32_t vanishingY,
                                     double depth, int32_t& overlapped)
{
    PictureDouble projected;
    if (ProjectPerspective(projected, vanishingX, vanishingY, depth))
        overlapped = 1;
    for (DoubleChemin& engine : projected.m_paths) {
        EPath path;
        StoreToPath(engine, path, 0);
        path.Recalc(1);
        path.m_closed = 1;
        // Extruded outlines run one way, the combined ones the other.
        path.CreateFlatCopy(engine.silhouetteMark != 0 ? 0 : 1);
        std::unique_ptr<SElem> clone = path.Clone();
        paths.push_back(std::unique_ptr<EPath>(static_cast<EPath*>(clone.release())));
    }
}

void PictureDouble::ApplyRotation3d(ViewMapping* view, SDoc* doc, int32_t centreX, int32_t centreY, double angleX,
                                    double angleY, double angleZ, double viewingDistance)
{
    PictureDouble projected;
    ProjectRotation(projected, centreX, centreY, angleX, angleY, angleZ, viewingDistance);
    auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
    for (DoubleChemin& engine : projected.m_paths) {
        EPath path;
        StoreToPath(engine, path, 0);
        path.Recalc(1);
        path.m_closed = 1;
        group->AddChildCopy(path, view);
    }
    group->Recalc(0);
    if (doc)
        ElementOwner(doc).AddElement(std::move(group), false);
}

void PerspectiveSilhouette(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX,
                           int32_t vanishingY, double depth)
{
    engine.PerspectiveSilhouette([&picture](DoubleChemin& made) { picture.AppendPath(made); }, vanishingX,
                                 vanishingY, depth);
}

bool PerspectiveOverlap(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX, int32_t vanishingY,
                        double depth)
{
    DoubleChemin moved = engine.MovedTowardVanishingPoint(vanishingX, vanishingY, depth);
    if (!RectsOverlap(moved.bounds, engine.bounds))
        return false;

    EPath shape;
    StoreToPath(engine, shape, 0);
    shape.Recalc(1);
    EPath copy;
    StoreToPath(moved, copy, 0);
    copy.Recalc(1);
    const std::unique_ptr<EPath> common = shape.IntersectWith(copy);
    if (!common)
        return false;
    DoubleChemin overlap;
    LoadFromPath(overlap, *common, 1.0, 1, false, 0);
    overlap.silhouetteMark = 0;
    picture.AppendPath(overlap);
    return true;
}

void ProjectPicture3d(const DoubleChemin& engine, PictureDouble& picture, int32_t centreX, int32_t centreY,
                      double angleX, double angleY, double angleZ, double viewingDistance)
{
    engine.ProjectPicture3d([&picture](DoubleChemin& made) { picture.AppendPath(made); }, centreX, centreY,
                            angleX, angleY, angleZ, viewingDistance);
}
