#pragma once
// Path elements in and out of the path engine: loading a path element into an engine, storing
// an engine's node lists as path elements, and the engine's 3-D pictures. The engine
// (geometry/pathengine/DoubleChemin.h) works on segment kinds and points and knows no element;
// these functions are its only meeting place with EPath and PictureDouble.

#include "geometry/pathengine/DoubleChemin.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;
class PictureDouble;

// Paths made from an engine; the list owns them.
using EnginePathList = std::vector<std::unique_ptr<EPath>>;

// --- Loading and storing ------------------------------------------------------------------------
void LoadFromPath(DoubleChemin& engine, const EPath& path, double factor, int groupIds, bool continueIds,
                  int densityByLength);
void StoreToPath(DoubleChemin& engine, EPath& path, int keepTangents);

// --- Self-crossings and loops --------------------------------------------------------------------
// Appends the loop as a closed path carrying the loop mark, unless it is empty or a sliver.
void StoreLoop(DoubleChemin& loop, EnginePathList& paths, int flag);
void ExtractLoops(DoubleChemin& engine, int skipReferenceCheck, EnginePathList& paths, int distance,
                  const DoubleChemin& reference, int sideFlag, int withInnerLoops);
void ExtractInnerLoop(DoubleChemin& engine, EnginePathList& paths, int a, int b, int distance,
                      const DoubleChemin& reference, int sideFlag);
int SplitAtSelfCrossings(DoubleChemin& engine, EnginePathList& paths);

// --- Crossings with a straight line (segment form) ----------------------------------------------
int LoadWithLineCrossings(DoubleChemin& engine, const EPath& path, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2);
// The closed pieces of `source` (loaded with its line crossings) cut along the line, each with
// the source's attributes.
void CutAtLine(DoubleChemin& engine, EnginePathList& pieces, const EPath& source, PointList& linePoints);

// --- 3-D pictures ----------------------------------------------------------------------------------
void PerspectiveSilhouette(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX,
                           int32_t vanishingY, double depth);
// Appends the part the outline shares with its copy moved toward the vanishing point; false
// when they share nothing.
bool PerspectiveOverlap(DoubleChemin& engine, PictureDouble& picture, int32_t vanishingX, int32_t vanishingY,
                        double depth);
void ProjectPicture3d(const DoubleChemin& engine, PictureDouble& picture, int32_t centreX, int32_t centreY,
                      double angleX, double angleY, double angleZ, double viewingDistance);
