#pragma once
// Metafiles brought in as elements: an enhanced metafile offered by the clipboard, or an
// .EMF or placeable .WMF file. Their records are read one at a time in file order, never
// played on a device, and their drawing records become paths, ellipses, groups and text lines
// gathered into one group element added to the document.

#include "document/MetafileImportState.h"
#include "elements/SElem.h"

#include <cstdint>
#include <string>

namespace plat::metafile {
struct Record;
}

class ViewMapping;

// The elements the converter has made, in record order. The callers take them out and empty
// the list.
extern SElem::ElemList MetafileElementList;
// The converter's drawing state, kept for the whole program.
extern MetafileImportState MetafileImport;

// Converts one record into MetafileElementList, with elements that need a view made for
// `view` (may be null). Returns 1: the enumeration always runs to the end.
int32_t EnhMetaRecordToElements(const plat::metafile::Record& record, ViewMapping* view);

// The paste of a metafile from the clipboard (an enhanced one, or the enhanced form of an
// old-style one). Returns 1 when one was converted, 0 without a view, without a metafile on
// the clipboard, or for a damaged one (told to the user).
int32_t PasteEnhMetafile(ViewMapping* view);

// The import of an .EMF or .WMF file, at its own size, placed by the picture's frame. Returns 1 when the file
// was converted, 0 for any other file, and 0 when it cannot be read or is damaged (told to the
// user and written to the event log).
int32_t ImportMetafileFile(ViewMapping* view, const std::string& path);
