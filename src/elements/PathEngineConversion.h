#pragma once
// Path elements in and out of the path engine: loading a path element into an engine and storing
// an engine's node lists as path elements. The engine (geometry/pathengine/DoubleChemin.h) works
// on segment kinds and points and knows no element; these functions and the 3-D pictures
// (elements/PictureDouble.h) are its only meeting places with EPath.

#include "geometry/pathengine/DoubleChemin.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;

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
