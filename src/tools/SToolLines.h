#pragma once
// The line tools: a straight segment per drag (tool 4), segments added to the selected open
// path (27), the cutting line (47), the three-point arc (5) and the arc added to the path (28),
// and the freehand strokes (6, 29).

#include "elements/EPath.h"
#include "tools/STool.h"

#include <memory>

class SDoc;
class SElem;

// The line tool of that number, or null.
std::unique_ptr<STool> MakeLineTool(int32_t id);

class SToolSeg : public STool {
public:
    explicit SToolSeg(int32_t id) : STool(id) {}
    ~SToolSeg() override;
    std::string GetClassName() const override { return "SToolSeg"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnKeyUp(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawLast(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }

protected:
    void DrawLast(SView* view, plat::gdi::DC* dc) const;
    // Whether moves keep the line horizontal or vertical, and snap.
    virtual bool Constrained(SView* view, uint32_t flags) const;
    virtual bool SnapWhileMoving() const { return true; }
    std::unique_ptr<EPath> m_path;
};

// The cutting line: on release the document cuts, weeds or lays bridges along it.
class SToolCiseauFerme : public SToolSeg {
public:
    explicit SToolCiseauFerme(int32_t id) : SToolSeg(id) {}
    std::string GetClassName() const override { return "SToolCiseauFerme"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Hides the bridge-width window.
    void Deactivate(SView*, plat::gdi::DC*) override;
    int32_t WeedingMode = 1;
    int32_t BridgeMode = 0;

protected:
    bool Constrained(SView* view, uint32_t flags) const override;
    bool SnapWhileMoving() const override { return WeedingMode == 0; }
};

class SToolSegFrom : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolSegFrom(int32_t id) : STool(id) {}
    ~SToolSegFrom() override;
    std::string GetClassName() const override { return "SToolSegFrom"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override;
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override;
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override;
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override;

    // Degrees; not 0: the next segment continues the last one turned by this angle.
    double FixedAngle = 0.0;

private:
    void DrawFeedback(SView* view, plat::gdi::DC* dc) const;
    IPoint AngleEnd(IPoint cursor) const;
    EPath* m_path = nullptr;
    std::unique_ptr<EPath> m_newPath;
    int32_t m_isNew = 0;
    IPoint m_start;
    IPoint m_end;
    int32_t m_scrolling = 0;
};

class SToolArc : public STool {
public:
    explicit SToolArc(int32_t id) : STool(id) {}
    ~SToolArc() override;
    std::string GetClassName() const override { return "SToolArc"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawLast(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }

    int32_t SecondClick = 0;

private:
    void DrawLast(SView* view, plat::gdi::DC* dc) const;
    IPoint m_first;
    IPoint m_secondPress;
    std::unique_ptr<EPath> m_path;
};

// An arc through three points added to the end of the selected open path, or a path of its own
// when none is selected; a double click closes the extended path with an arc.
class SToolArcFrom : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolArcFrom(int32_t id) : STool(id) {}
    ~SToolArcFrom() override;
    std::string GetClassName() const override { return "SToolArcFrom"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawLast(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawLast(view, dc); }

    int32_t SecondClick = 0;
    int32_t Standalone = 0;

private:
    void DrawLast(SView* view, plat::gdi::DC* dc) const;
    IPoint m_first;
    IPoint m_secondPress;
    IPoint m_through;
    IPoint m_end;
    // The document's path that the last second press extends; checked against the document
    // before every use, since the user may delete it in between.
    SElem* m_extended = nullptr;
    std::unique_ptr<EPath> m_path;
};

class SToolBez : public STool {
public:
    explicit SToolBez(int32_t id) : STool(id) {}
    ~SToolBez() override;
    std::string GetClassName() const override { return "SToolBez"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override
    {
        STool::OnLButtonDown(view, dc, flags, x, y);
    }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    std::unique_ptr<EPath> m_path;
};

// Continues the selected open path freehand, or starts a new one; with Shift, each press adds
// one cubic Bezier segment whose end follows the mouse.
class SToolBezFrom : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolBezFrom(int32_t id) : STool(id) {}
    ~SToolBezFrom() override;
    std::string GetClassName() const override { return "SToolBezFrom"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override
    {
        STool::OnLButtonDown(view, dc, flags, x, y);
    }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    int32_t ShiftMode = 0;
    // 0 no start point, 1 start point placed, 2 a curve's end is being dragged.
    int32_t ClickState = 0;
    int32_t NewPath = 0;

private:
    void DrawLast(SView* view, plat::gdi::DC* dc, int32_t rasterOp) const;
    // Lets go of the path; one the document does not hold yet is deleted.
    void ForgetPath();
    EPath* m_path = nullptr;
    std::unique_ptr<EPath> m_ownPath;
};
