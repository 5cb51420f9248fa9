#pragma once
// The point tools: the node insertion tools (tools 0 and 18), the rectangle join and separate
// tools (15, 16), the vertical/horizontal tool (19), the fill tool (20) and the start-point
// tool (17).

#include "tools/STool.h"

#include <memory>

class EPath;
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

class SBreakSeg : public STool {
public:
    explicit SBreakSeg(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SBreakSeg"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

// The rectangle of the join and separate tools.
class SToolSnp : public STool {
public:
    SToolSnp(int32_t id, std::string className) : STool(id), className_(std::move(className)) {}
    std::string GetClassName() const override { return className_; }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    std::string className_;
};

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
