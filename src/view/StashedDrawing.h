#pragma once
// Keeps the drawing that a paste or an import sets aside (SDoc::StashElements) from staying out
// of the element list: when the command ends early or throws before it puts the drawing back
// itself, the drawing comes back unmoved under whatever was added.

#include "document/SDoc.h"

class StashedDrawing {
public:
    explicit StashedDrawing(SDoc& doc) : doc_(doc) { doc_.StashElements(); }
    ~StashedDrawing()
    {
        if (!restored_)
            doc_.RestoreStashedElements(false, {});
    }
    StashedDrawing(const StashedDrawing&) = delete;
    StashedDrawing& operator=(const StashedDrawing&) = delete;

    // Puts the drawing back under what was added (SDoc::RestoreStashedElements).
    IRect Restore(bool reposition, const IRect& target)
    {
        restored_ = true;
        return doc_.RestoreStashedElements(reposition, target);
    }

private:
    SDoc& doc_;
    bool restored_ = false;
};
