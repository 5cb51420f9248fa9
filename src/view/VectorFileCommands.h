#pragma once
// The view's imports and exports of the command-file formats: plain text, HP-GL, comma HP-GL
// and point lists. Each reader's elements arrive in the document as one group on top of the
// drawing.

#include <string>

class ViewMapping;

// The folder of the last point-list file.
extern std::string PointListFolder;

void ImportTextFile(ViewMapping& view, const std::string& path);
// Asks for the plotter units first (OK and Cancel both go on).
void ImportPlotFile(ViewMapping& view, const std::string& path);
// HP-GL, or comma HP-GL with `comma`, of the document's element list as it stands.
void ExportPlotterFile(ViewMapping& view, const std::string& path, bool comma, bool selectedOnly);
// Asks for a point-list file and imports it.
void ImportPointListFile(ViewMapping& view);
