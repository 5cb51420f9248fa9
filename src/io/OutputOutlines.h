#pragma once
// The outlines that the plotter-language writers put out: a flattened path copy of every
// path, ellipse and circle, and of every contour of every text line, each with its element's
// pen colour. A group gives its members (nested groups opened); a text on a path gives its
// text and its path; other elements (pictures, registration marks, dimension lines) give
// nothing. With `selectedOnly` only selected elements count, and the members of a selected
// group are marked selected.

#include <memory>
#include <vector>

class EPath;
class SDoc;
class ViewMapping;

std::vector<std::unique_ptr<EPath>> CollectOutputOutlines(ViewMapping* view, SDoc& doc, bool selectedOnly);
