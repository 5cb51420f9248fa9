#pragma once
// The document's elements moved aside while a paste or an import adds its own, so that the
// element list holds only what is added; they come back in front of the added elements, and
// at the latest when the stash ends, whatever way the command ends.

#include "document/SDoc.h"

#include <optional>

class ElementStash {
public:
    explicit ElementStash(SDoc& doc);
    ~ElementStash() { Restore(); }
    ElementStash(const ElementStash&) = delete;
    ElementStash& operator=(const ElementStash&) = delete;

    // Puts the elements back; the added ones stay where they are.
    void Restore();
    // Moves the added elements so that the lower-left corner of their bounds lands on the
    // point, then puts the elements back, deselected when something was added.
    void RestoreAt(IPoint lowerLeft);
    // Moves the added elements to the document origin when the document had no element, else
    // with their lower-left corner on the upper-right corner of the existing drawing, then puts
    // the elements back and marks the document modified.
    void RestoreRepositioned();

private:
    SDoc& doc_;
    SDoc::ElementList stash_;
    bool restored_ = false;
};
