#pragma once
// Set while the view prints and while the selection, a thumbnail or the merge tool renders:
// then a corner mark moves alone instead of dragging its set along.

extern bool RenderingInProgress;

// Sets the rendering flag for the life of the object.
class RenderingScope {
public:
    RenderingScope() : previous_(RenderingInProgress) { RenderingInProgress = true; }
    ~RenderingScope() { RenderingInProgress = previous_; }
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;

private:
    bool previous_;
};
