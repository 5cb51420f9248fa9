#pragma once
// The document fixtures (document/DocumentFixtures.h) on the drawing view itself, for the tests
// of the window side that drive the view's own members and commands: the same document, view
// size and scale, every repaint request kept and then handled as the view handles it.

#include "document/DocumentFixtures.h"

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

using ViewDocumentTest = DocumentFixture<RecordingDrawingView>;
