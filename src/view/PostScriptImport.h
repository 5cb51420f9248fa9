#pragma once
// Print files and PostScript-family files brought into the view's document as vectors.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SDoc;
class ViewMapping;

// Reads the file into the document beside its drawing and gathers what arrived into one
// group; returns the group's bounds, empty when nothing arrived. A print file is placed where
// the view places imports; EPS, AI and PS content keeps its own coordinates. A read that
// stopped early is told. When nothing arrived the reason goes to `nothing` when given, else
// it is told.
// A file of several pages reads the pages given (none: every page as the file has them), each
// beside the one before, left to right, in one group.
IRect ImportPostScriptIntoView(ViewMapping& view, SDoc& doc, const std::string& path, bool printFile,
                               std::string* nothing = nullptr, const std::vector<int32_t>& pages = {});

// Asks which pages of a file of several pages come in: all of them side by side, or the
// first. The pages chosen (none for a file of one page), or nullopt when the user cancels.
std::optional<std::vector<int32_t>> AskPages(const std::string& path);

// The message for a PostScript-family file that gave no drawing, with the reason.
std::string NothingImportedText(const std::string& path, const std::string& reason);
