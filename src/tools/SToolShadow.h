#pragma once
// The interactive shadow tool: a silhouette of the selection shown offset and filled with the
// shadow colour, moved with the mouse, the arrow keys or the effect sheet's shadow page, and
// turned into ordinary paths of the document on Enter (one undo step) or dropped on Escape.

#include "generated/ToolIds.h"
#include "tools/STool.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <memory>
#include <vector>

class SDoc;
class CMyPropertyOmbrage;
class EPath;
class SElem;

// What the shadow page shows of the tool: lengths in the user's display unit, the angle in
// whole degrees.
struct ShadowPageValues {
    plat::gdi::Color colour = 0;
    int32_t shadowType = 1;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double distance = 0.0;
    double angle = 0.0;
    int32_t orientation = 0;
};

class SToolShadow : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t Id = tool::Shadow;
    // Shadow types, as the page's list names them.
    static constexpr int32_t TypeNone = 0;       // "AUCUN"
    static constexpr int32_t TypeDrop = 1;       // "DROP"
    static constexpr int32_t TypeBackground = 2; // "DROP + FOND"

    using PathList = std::vector<std::unique_ptr<EPath>>;

    explicit SToolShadow(int32_t id);
    ~SToolShadow() override;

    std::string GetClassName() const override { return "SToolShadow"; }
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    // ---- Used by the view and the shadow page ---------------------------------------------
    // The preview built on a context of the view's client area.
    void Start(SView* view) override;
    void BuildPreview(SView* view, plat::gdi::DC* dc, int32_t flag);
    void DrawPreview(SView* view, plat::gdi::DC* dc);
    void SetKind(int32_t type);
    void SetColor(plat::gdi::Color colour);
    void SetOrientationFlag(int32_t value);
    // x, y and the distance in the user's display unit; the angle in degrees.
    void SetOffsets(double x, double y);
    void SetDistance(double distance);
    void SetDepth(double angle);
    // The values the page shows, computed from the tool's state.
    ShadowPageValues PageValues() const;
    void ShowValuesInPage();
    void Commit(SView* view, plat::gdi::DC* dc);
    void Clear();

    // ---- Read by the page and the tests ------------------------------------------------------
    plat::gdi::Color GetColor() const { return m_colour; }
    int32_t GetKind() const { return m_shadowType; }
    int32_t GetOrientationFlag() const { return m_orientation; }
    int32_t GetOffsetX() const { return m_dx; }
    int32_t GetOffsetY() const { return m_dy; }
    SView* GetBoundView() const { return m_view; }
    const IRect& GetPreviewBounds() const { return m_previewBounds; }
    const IRect& GetHomeBounds() const { return m_homeBounds; }
    const PathList& OuterShapes() const { return m_outerShapes; }
    const PathList& InnerShapes() const { return m_innerShapes; }
    const PathList& OuterOutlines() const { return m_outerOutlines; }
    const PathList& InnerOutlines() const { return m_innerOutlines; }
    CMyPropertyOmbrage* GetPage() const { return m_page; }

private:
    void MoveShapes(IPoint from, IPoint to);
    // Moves the shapes so that the preview's centre lies on the home centre moved by the
    // offset, repainting around the old and the new place.
    void MoveToOffset(SView* view);
    void MoveWithRepaint(SView* view, IPoint from, IPoint to);
    void OffsetFromMove();
    void DrawFrame(SView* view, plat::gdi::DC* dc);
    void RepaintAround(SView* view, const IRect& bounds);
    void Cancel(SView* view, plat::gdi::DC* dc);
    void StartFromActiveView();

    plat::gdi::Color m_colour = 0;
    int32_t m_dragging = 0;
    int32_t m_orientation = 0;
    IRect m_previewBounds;
    IRect m_dragStartBounds;
    IRect m_homeBounds;
    int32_t m_dx = 5000;
    int32_t m_dy = 5000;
    CMyPropertyOmbrage* m_page = nullptr;
    PathList m_outerShapes;
    PathList m_innerShapes;
    PathList m_outerOutlines;
    PathList m_innerOutlines;
    // Where the weld of the outlines taken starts in m_outerOutlines and m_innerOutlines (after
    // the outlines it welded); m_welded 0 when there is none.
    std::size_t m_weldOuterFrom = 0;
    std::size_t m_weldInnerFrom = 0;
    int32_t m_welded = 0;
    ViewLink m_view;
    SElem* m_anchor = nullptr;
    int32_t m_shadowType = TypeDrop;
};
