#pragma once
// The layout of a text-on-path composite is the composite's own (LayOutTextOnPath, with the
// element); the document's member that lays one out and repaints it (SDoc::LayoutTextOnPath) is
// defined beside this header, in the document's source SDocTextOnPathLayout.cpp.

#include "elements/CSuperPath.h"
