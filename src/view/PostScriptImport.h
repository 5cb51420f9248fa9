#pragma once
// Print files and PostScript-family files brought into the view's document as vectors.

#include "geometry/GeoTypes.h"

#include <string>

class SDoc;
class ViewMapping;

// Reads the file into the document beside its drawing and gathers what arrived into one
// group; returns the group's bounds, empty when nothing arrived. A print file is placed where
// the view places imports; EPS, AI and PS content keeps its own coordinates. A read that
// stopped early is told. When nothing arrived the reason goes to `nothing` when given, else
// it is told.
IRect ImportPostScriptIntoView(ViewMapping& view, SDoc& doc, const std::string& path, bool printFile,
                               std::string* nothing = nullptr);

// The message for a PostScript-family file that gave no drawing, with the reason.
std::string NothingImportedText(const std::string& path, const std::string& reason);
