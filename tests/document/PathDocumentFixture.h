#pragma once
// The path fixtures' view and settings with a document that the paths of a test are added to.

#include "elements/PathViewFixtures.h"

#include "document/SDoc.h"
#include "elements/EPath.h"

#include <memory>

class PathInDocument : public PathViewSettings {
protected:
    // Adds the path to the document and keeps a pointer to it.
    EPath* Add(std::unique_ptr<EPath> path)
    {
        path->Recalc(1);
        EPath* raw = path.get();
        document.AddElement(std::move(path), true);
        return raw;
    }
    SDoc document;
};
