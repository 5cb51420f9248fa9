#pragma once
// The document fixtures (document/DocumentFixtures.h) on the drawing view itself, for the tests
// of the window side that drive the view's own members and commands: the same document, view
// size and scale, every repaint request kept and then handled as the view handles it.

#include "document/DocumentFixtures.h"

#include "fonts/elements/CurrentTextFont.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <vector>

// A drawing view that keeps every repaint request as it was asked for.
class RecordingDrawingView : public SView {
public:
    explicit RecordingDrawingView(SDoc* doc) : SView(doc)
    {
        SetClientSize(1000, 1000);
        scaleX = scaleY = 10.0;
    }
    void InvalidateArea(const IRect& rect, bool erase) override
    {
        requests.push_back(rect);
        SView::InvalidateArea(rect, erase);
    }
    std::vector<IRect> requests;
};

// What the view's commands change for the program and keep on purpose: the folders an import or
// an export remembers, the current text a font or style command puts in force, and the
// preferences a view reads in when it is first made. Kept from before the document and its
// view are made until after they are gone.
struct ViewProgramState {
    ScopedSettings keptSettings_;
    ScopedProgramFolders keptFolders_;
    ScopedTextSettings keptText_;
};

class ViewDocumentTest : private ViewProgramState, public DocumentFixture<RecordingDrawingView> {};
