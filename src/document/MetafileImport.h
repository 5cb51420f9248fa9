#pragma once
// Metafiles brought in as elements: an enhanced metafile offered by the clipboard, or an
// .EMF or placeable .WMF file. Their records are read one at a time in file order, never
// played on a device, and their drawing records become paths, ellipses, groups and text lines
// gathered into one group element added to the document.

#include "document/MetafileImportState.h"
#include "elements/SElemFwd.h"

#include <cstdint>
#include <string>

namespace plat::metafile {
struct Record;
}

class ViewMapping;

// The converter's state in force.
struct MetafileConversion {
    // The converter's drawing state, kept for the whole program.
    MetafileImportState MetafileImport;
    // The elements the converter has made, in record order. The callers take them out and
    // empty the list.
    ElemList MetafileElementList;
};

// The state in force.
const MetafileConversion& CurrentMetafileConversion();
// The state in force, for the conversion that changes it.
MetafileConversion& EditMetafileConversion();

// Puts a converter state as the program starts with in force for its own lifetime, and the
// earlier one back at its end: a test converts through it and leaves nothing to the next.
class ScopedMetafileConversion {
public:
    ScopedMetafileConversion();
    ~ScopedMetafileConversion();
    ScopedMetafileConversion(const ScopedMetafileConversion&) = delete;
    ScopedMetafileConversion& operator=(const ScopedMetafileConversion&) = delete;

    // The state in force.
    MetafileConversion* operator->() const { return &EditMetafileConversion(); }

private:
    MetafileConversion saved_;
};

// Converts one record into the elements made in force (MetafileConversion), with elements that
// need a view made for `view` (may be null). Returns 1: the enumeration always runs to the end.
int32_t EnhMetaRecordToElements(const plat::metafile::Record& record, ViewMapping* view);

// The paste of a metafile from the clipboard (an enhanced one, or the enhanced form of an
// old-style one). Returns 1 when one was converted, 0 without a view, without a metafile on
// the clipboard, or for a damaged one (told to the user).
int32_t PasteEnhMetafile(ViewMapping* view);

// The import of an .EMF or .WMF file, at its own size, placed by the picture's frame. Returns 1 when the file
// was converted, 0 for any other file, and 0 when it cannot be read or is damaged (told to the
// user and written to the event log).
int32_t ImportMetafileFile(ViewMapping* view, const std::string& path);
