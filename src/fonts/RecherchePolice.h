#pragma once
// The font finder window, as the drawing tools see it while it is open: a display that they
// repaint after every press of the selection tool. The window itself comes with the font
// finder; until then none is ever open.

class RecherchePolice {
public:
    virtual ~RecherchePolice();
    // Repaints the window's display area.
    virtual void InvalidateDisplay() = 0;
};

// The open font finder, or null.
extern RecherchePolice* FontFinderWindow;
