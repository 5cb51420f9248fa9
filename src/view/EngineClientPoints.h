#pragma once
// The path engine's node list mapped into a view's client area.

#include "geometry/GeoTypes.h"

class DoubleChemin;
class SView;

// Appends each node of the engine in client coordinates of the view; false when a point lies
// beyond the view's coordinate limit, where the drawing calls cannot take it.
bool AppendClientPoints(const DoubleChemin& engine, SView& view, PointList& points);
