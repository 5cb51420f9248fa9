#pragma once
// Print files and PostScript-family files brought into the view's document as vectors.

#include "geometry/GeoTypes.h"

#include <string>

class SDoc;
class SView;

// Reads the file into the document beside its drawing and gathers what arrived into one
// group; returns the group's bounds, empty when nothing arrived. A print file is placed where
// the view places imports; EPS, AI and PS content keeps its own coordinates.
IRect ImportPostScriptIntoView(SView& view, SDoc& doc, const std::string& path, bool printFile);
