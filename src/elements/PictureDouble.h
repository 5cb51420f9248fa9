#pragma once
// The double-precision working copy of one element's outline that the perspective and 3-D
// rotation effects keep while they preview and apply a projection: one path-engine list per
// source path, in document units, with a record of the element's pen and brush. A preview
// projects the stored picture into a temporary one and draws that, so the stored picture never
// changes; path elements are made only when the effect is applied.

#include "elements/PathEngineConversion.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <vector>

class SDoc;
class ViewMapping;
namespace plat::gdi {
class DC;
}

class PictureDouble {
public:
    PictureDouble() = default;
    PictureDouble(const PictureDouble&) = default;
    PictureDouble& operator=(const PictureDouble&) = default;
    PictureDouble(PictureDouble&&) noexcept = default;
    PictureDouble& operator=(PictureDouble&&) noexcept = default;
    virtual ~PictureDouble();

    // The paths become copies of the source's paths, and the attribute record is copied.
    void CopyFrom(const PictureDouble& source);
    // Copies the attribute record only.
    void CopyAttributes(const PictureDouble& source);
    // A solid fill of that colour (the perspective tool's colour for all its pictures).
    void SetSolidBrush(plat::gdi::Color colour);
    // Appends a copy of the engine at the end of the picture's paths.
    void AppendPath(const DoubleChemin& engine);

    // Draws the paths as polygons filled together with the winding rule.
    void Draw(ViewMapping* view, plat::gdi::DC* dc);
    // Draws the picture extruded toward the vanishing point (document units) by the depth.
    void DrawPerspective(ViewMapping* view, plat::gdi::DC* dc, int32_t vanishingX, int32_t vanishingY,
                         double depth);
    // Appends the extruded outline to `paths` as new closed path elements, which the caller
    // owns; `overlapped` becomes 1 when a path was combined with its moved copy.
    void ApplyPerspective(EnginePathList& paths, int32_t vanishingX, int32_t vanishingY, double depth,
                          int32_t& overlapped);
    // Draws the picture turned about the centre by the three angles (radians) and seen in
    // perspective from the viewing distance.
    void DrawRotated3d(ViewMapping* view, plat::gdi::DC* dc, int32_t centreX, int32_t centreY, double angleX,
                       double angleY, double angleZ, double viewingDistance);
    // Adds the turned outline to the document as a new even-odd transparency group.
    void ApplyRotation3d(ViewMapping* view, SDoc* doc, int32_t centreX, int32_t centreY, double angleX,
                         double angleY, double angleZ, double viewingDistance);

    // ---- Attribute record ----------------------------------------------------------------------
    plat::gdi::Color m_penColor = 0;
    uint32_t m_penStyle = 5; // null pen: no outline
    uint32_t m_brushStyle = 0;
    int32_t m_penWidth = 1; // document units
    plat::gdi::Color m_brushColor = 0;
    int32_t m_brushHatch = 0;

    std::vector<DoubleChemin> m_paths;

private:
    // The perspective projection of every path into `target`; true when some path was
    // combined with its moved copy.
    bool ProjectPerspective(PictureDouble& target, int32_t vanishingX, int32_t vanishingY, double depth);
    void ProjectRotation(PictureDouble& target, int32_t centreX, int32_t centreY, double angleX,
                         double angleY, double angleZ, double viewingDistance) const;
};

// The engine's 3-D pictures of one outline, appended to a picture.
void PerspectiveSilhouette(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX,
                           int32_t vanishingY, double depth);
// Appends the part the outline shares with its copy moved toward the vanishing point; false
// when they share nothing.
bool PerspectiveOverlap(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX, int32_t vanishingY,
                        double depth);
void ProjectPicture3d(const DoubleChemin& engine, PictureDouble& picture, int32_t centreX, int32_t centreY,
                      double angleX, double angleY, double angleZ, double viewingDistance);
