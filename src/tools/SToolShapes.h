#pragma once
// The shape tools: a drag from one point to another draws a circle (tool 8), an ellipse (7),
// a rectangle (9), a regular polygon (10) or a star (11); the shape follows the mouse and
// goes to the document, one undo level, on release.

#include "tools/STool.h"

#include <memory>

class ECircle;
class EEllipse;
class EPath;
class SElem;

// What the circle and ellipse tools share: the element follows the mouse drawn by inversion.
class SToolRound : public STool {
public:
    explicit SToolRound(int32_t id);
    ~SToolRound() override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawShape(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawShape(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawShape(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawShape(view, dc); }

    const SElem* Shape() const { return m_shape.get(); }

protected:
    void DrawShape(SView* view, plat::gdi::DC* dc) const;
    // Erases the shape, gives it the rectangle (document units) and draws it again.
    void Reshape(SView* view, plat::gdi::DC* dc, IRect rect);
    std::unique_ptr<SElem> m_shape;
};

class SToolCir : public SToolRound {
public:
    explicit SToolCir(int32_t id) : SToolRound(id) {}
    std::string GetClassName() const override { return "SToolCir"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

class SToolEll : public SToolRound {
public:
    explicit SToolEll(int32_t id) : SToolRound(id) {}
    std::string GetClassName() const override { return "SToolEll"; }
    void Deactivate(SView*, plat::gdi::DC*) override {}
    void OnKeyUp(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};

// What the three path shapes share: the outline is replaced at each move and drawn as a
// rubber band.
class SToolPathShape : public STool {
public:
    explicit SToolPathShape(int32_t id);
    ~SToolPathShape() override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawBand(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }

    const EPath* Shape() const { return m_shape.get(); }

protected:
    // The outline's kinds and points for the current document point.
    virtual void BuildOutline(IPoint current, uint32_t flags, std::vector<int32_t>& kinds,
                              PointList& points) = 0;
    virtual void StartShape(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y);
    // After the path joined the document.
    virtual void Finish(SView* view, plat::gdi::DC* dc);
    void DrawBand(SView* view, plat::gdi::DC* dc) const;
    std::unique_ptr<EPath> m_shape;
};

class SToolRec : public SToolPathShape {
public:
    explicit SToolRec(int32_t id) : SToolPathShape(id) {}
    std::string GetClassName() const override { return "SToolRec"; }

protected:
    void StartShape(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void BuildOutline(IPoint current, uint32_t flags, std::vector<int32_t>& kinds,
                      PointList& points) override;
    void Finish(SView* view, plat::gdi::DC* dc) override;
};

class SToolPol : public SToolPathShape {
public:
    explicit SToolPol(int32_t id) : SToolPathShape(id) {}
    std::string GetClassName() const override { return "SToolPol"; }
    // Fewer than three sides make three.
    void SetSideCount(int32_t sides) { SideCount = sides >= 3 ? sides : 3; }
    int32_t SideCount = 3;

protected:
    void BuildOutline(IPoint current, uint32_t flags, std::vector<int32_t>& kinds,
                      PointList& points) override;
};

class SToolSta : public SToolPathShape {
public:
    explicit SToolSta(int32_t id) : SToolPathShape(id) {}
    std::string GetClassName() const override { return "SToolSta"; }
    // Fewer than four tips make four.
    void SetPointCount(int32_t points) { VertexCount = points >= 4 ? 2 * points : 8; }
    // Twice the number of tips.
    int32_t VertexCount = 10;

protected:
    void BuildOutline(IPoint current, uint32_t flags, std::vector<int32_t>& kinds,
                      PointList& points) override;
    void Finish(SView* view, plat::gdi::DC* dc) override;
};

// The square of the rectangle tool with Shift: the larger of |dx| and |dy| in the cursor's
// quadrant.
IPoint SquareCorner(IPoint anchor, IPoint p);
