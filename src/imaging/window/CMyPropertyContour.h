#pragma once
// The contour page of the effect sheet: the settings of the contour effect (thickness, number of
// contours, outside and inside, corner type and mitre limit, colour, gradient, text separation
// and sorting). The page builds no contour: each change asks the active view to apply the page
// as a preview, "Appliquer" asks for the final contours, and the view reads the fields below.

#include "geometry/GeoTypes.h"
#include "platform/Types.h"
#include "platform/ui/PropertySheet.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <memory>
#include <string>

class SView;

namespace plat::ui {
class Timer;
}

class CMyPropertyContour : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2951;
    static constexpr int IDC_THICKNESS = 3152;
    static constexpr int IDC_THICKNESS_SPIN = 4232;
    static constexpr int IDC_NUMBER = 3154;
    static constexpr int IDC_NUMBER_SPIN = 4233;
    static constexpr int IDC_CUBE_FRAME = 3507;
    static constexpr int IDC_CUBE_ORIGIN = 3217;
    static constexpr int IDC_APPLY = 4230;
    static constexpr int IDC_MITRE_LIMIT = 4222;
    static constexpr int IDC_GRADIENT = 4280;
    static constexpr int IDC_OUTSIDE = 3156;
    static constexpr int IDC_INSIDE = 3157;
    static constexpr int IDC_CONTOUR_ONLY = 3218;
    static constexpr int IDC_SHARP = 4225;
    static constexpr int IDC_BEVEL = 4226;
    static constexpr int IDC_ROUND = 4227;
    static constexpr int IDC_SWATCH = 4324;
    static constexpr int IDC_SPLIT_TEXT = 4339;
    static constexpr int IDC_SORT = 4672;
    // Typed changes of the thickness wait this long without a further change before a preview.
    static constexpr int PreviewDelayMs = 2000;

    CMyPropertyContour();
    ~CMyPropertyContour() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;
    // The sheet's frame closes: the preview ends and the three contour choices are kept.
    void OnClose() override;
    // The sheet's frame is gone: the view's tool is put back to the selection tool.
    void OnFrameDestroyed();

    // A colour for the contours: shown in the swatch and given to the outlines of the selected
    // text lines.
    void TakeColour(uint32_t newColour);
    // What the page paints at a client point (the swatch, the colour cube or the background).
    uint32_t ColourAt(int x, int y);
    // The swatch's client rectangle.
    plat::Rect SwatchRect() const { return swatch_; }
    bool PreviewPending() const;

    // Read by the view's contour effect.
    double thickness = 1.0;   // "Épaisseur : ", display unit
    int32_t count = 1;        // "Nombre : ", 1 to 100
    int32_t inside = 0;       // "Intérieur"
    double cornerLimit = 0.0; // mitre limit, display unit
    int32_t cornerType = 0;   // 0 sharp, 1 bevelled, 2 round
    int32_t outside = 1;      // "Extérieur"
    int32_t contour = 0;      // "Contour": a contour without inside
    int32_t gradient = 0;     // "Dégradé"
    int32_t splitText = 0;    // "Sépare texte"
    int32_t sort = 0;         // "Trie"
    uint32_t colour = 0;      // the contour colour
    uint8_t finalFlag = 0;    // 1 after "Appliquer", 0 after any other change
    ViewLink view;
    IRect lastBounds{}; // document units, of the last contour run

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    class MouseFilter;

    // Clears the final flag, shows the fields and asks the view for a preview.
    void Preview();
    // Sends the active view the apply message; nothing without an active view.
    void SendApply(uint8_t flag);
    void OnApply();
    void OnThicknessChanged();
    bool OnThicknessStep(int delta);
    bool OnNumberStep(int position, int delta);
    void OnNumberChanged();
    void OnSideChoice(int id);
    void OnCorner(int type);
    void OnTimer();
    void OnLeftButtonDown(int x, int y);
    void OnLeftButtonUp(int x, int y);
    void EndViewPreview();
    void PaintCube(plat::gdi::DC& dc);

    std::unique_ptr<plat::ui::Timer> timer_;
    int32_t ready_ = 0;
    double lastPreviewThickness_ = 0.0;
    uint8_t firstActivation_ = 0;
    uint8_t spinStep_ = 0;
    plat::Rect swatch_{};
    MouseFilter* mouse_ = nullptr;
};

// The thickness exchange of the contour page. Saving: a text with at most one decimal point
// gives its number (0 for a text that is not one); with more, the value stays, is shown again
// and a beep sounds. Loading rewrites the edit ("%2.2f") only when the number it shows differs.
void DDX_RealText(plat::ui::Dialog& dialog, plat::ui::DataExchange& dx, int id, double& value);

// The contour page while the effect sheet shows it as its active page; null otherwise.
extern CMyPropertyContour* ActiveContourPage;
// Set before the inside-to-outside sort runs for a contour, so that the sort knows who asks.
extern int32_t SortRequested;
