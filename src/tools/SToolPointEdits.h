#pragma once
// The point tools: the node insertion tools (tools 0 and 18, and the tangent tool 51), the
// rectangle join and separate tools (15, 16), the vertical/horizontal tool (19), the fill tool (20)
// and the start-point tool (17).

#include "tools/STool.h"

#include <memory>

class EPath;
class SDoc;
class SElem;

// The point tool of that number, or null.
std::unique_ptr<STool> MakePointEditTool(int32_t id);

// Inserts a node into the outline under the client point (a circle or an ellipse first becomes
// a path, in the same undo level); the path that took it, or null.
EPath* InsertNodeAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y, bool middle, bool skipSuperPath);

// At the end of a release: the node commands come back to the point-editing tool.
void ReturnToPointToolIfAsked();

class SToolBrise : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolBrise(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolBrise"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    int32_t MiddleMode = 0;

private:
    SElem* m_node = nullptr;
    SElem* m_segment = nullptr;
};

// Inserts a node at the click and, on a closed path, turns the outline into an engraving run
// that arrives on and leaves by a circle tangent to the contour at that node.
class SToolTangente : public STool {
public:
    static constexpr int32_t LeadInRadius = 2000;
    explicit SToolTangente(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolTangente"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
};

class SBreakSeg : public STool {
public:
    explicit SBreakSeg(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SBreakSeg"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

// Joins the path ends inside the dragged rectangle.
class SToolSnp : public STool {
public:
    explicit SToolSnp(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolSnp"; }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

protected:
    // The document's work on the client rectangle; it sounds the beep itself when it succeeds.
    virtual int32_t ApplyInRect(SDoc& doc, SView* view, const IRect& clientRect);
};

// Separates the path at the node or end inside the dragged rectangle.
class SToolUns : public SToolSnp {
public:
    explicit SToolUns(int32_t id) : SToolSnp(id) {}
    std::string GetClassName() const override { return "SToolUns"; }

protected:
    int32_t ApplyInRect(SDoc& doc, SView* view, const IRect& clientRect) override;
};

// Makes the straight segment under the click vertical or horizontal.
class SToolVtH : public STool {
public:
    explicit SToolVtH(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolVtH"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

// After a node of `element` was moved to the client point: with "Snap mode" on, the moved end
// joins another path end (or its own other end) near the point.
void JoinEndNearRelease(SView* view, SElem* element, IPoint client);

class SToolCol : public STool {
public:
    explicit SToolCol(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolCol"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

class SMoveStart : public STool {
public:
    explicit SMoveStart(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SMoveStart"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};
