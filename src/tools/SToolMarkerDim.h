#pragma once
// The dimension-line tool: a horizontal, vertical or aligned dimension from three presses (the
// two measured points, then where the dimension line runs), or an angle from four (vertex,
// first arm, second arm, then where the arc runs). Presses near a node of a path snap to it.
// The tool keeps the number format and font that new dimension lines get, in the profile
// section "LineCote".

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <optional>
#include <string>

class SView;

// The number format of dimension lines, as the format dialog edits it.
struct DimensionFormat {
    int32_t precision = 3;
    int32_t unit = 1;
    int32_t addUnit = 1;
    int32_t dynamic = 1;
};

// The font of dimension lines, as the font dialog edits it.
struct DimensionFont {
    double height = 0.3; // inches
    int32_t trueType = 1;
    std::string name = "Arial";
    plat::gdi::FontRecord record;
};

// The dialogs of the two settings commands: the values chosen, or nothing when cancelled.
// Unset, the commands change nothing.
extern std::function<std::optional<DimensionFormat>(const DimensionFormat&)> AskDimensionFormat;
extern std::function<std::optional<DimensionFont>(const DimensionFont&)> AskDimensionFont;

class SToolMarkerDim : public STool {
public:
    static constexpr int32_t Id = tool::Dimension;
    enum class Gesture { Idle, First, Second, Third };

    explicit SToolMarkerDim(int32_t id = Id);

    std::string GetClassName() const override { return "SToolMarkerDim"; }
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Back to idle with the settings of the profile.
    void LoadSettings();
    void DrawFeedback(SView* view, plat::gdi::DC* dc, int rasterOp) const;
    // The first path node of the document within 0.1 inch of the point, or the point.
    static IPoint SnapToNode(SView* view, IPoint p);
    void ChooseFont(SView* view);
    void SetupFormat(SView* view);

    int32_t m_mode = 0; // 0 horizontal, 1 vertical, 2 diagonal, 3 angular
    Gesture m_gesture = Gesture::Idle;
    IPoint m_p1, m_p2, m_p3{0, 1}, m_p4{0, 1}, m_p5;
    int32_t m_arcDirection = 0;
    DimensionFormat m_format;
    DimensionFont m_font;

private:
    IPoint Constrained(SView* view, uint32_t flags, int32_t x, int32_t y) const;
    // The dimension-line ends for the cursor c in the second step of a linear gesture.
    void PlaceLinearEnds(IPoint c, int32_t mode);
    void PlaceArcEnds(double radius);
    void AddToDocument(SView* view, std::unique_ptr<class CLignesCotes> line);
};
