#pragma once
// The correction brush. In the retouch mode it clones: a Ctrl+click (or the first click) picks a
// source spot on a picture, marked by a dark red circle, and each press or drag then blends a
// copy of the source spot into the picture under the brush through a soft-edged weight mask;
// the source follows the brush during a stroke (unless Insert fixed it) and goes back to where
// the stroke began at the release. In the soften mode each position of the brush smooths the
// picture inside a disc. Its sizes live in the floating panel CDlgAdoucir, which keeps them in
// the profile. A press opens one undo level for the stroke.

#include "generated/ToolIds.h"
#include "tools/CorrectionBrushTarget.h"
#include "tools/SToolBitmap.h"

#include "platform/imaging/Bitmap.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <memory>
#include <string>

class SDoc;
class CDlgAdoucir;
class EBitmap;

class SToolCorrectVisual : public SToolBitmap, public CorrectionBrushTarget {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t Id = tool::VisualCorrection;
    enum Mode : int32_t { Retouch = 0, Soften = 1 };
    // The profile keys of its sizes (RetouchSizeKey, QualityKey, DimensionKey), the sizes and the
    // source spot are those of CorrectionBrushTarget.

    explicit SToolCorrectVisual(int32_t id = Id);
    ~SToolCorrectVisual() override;

    std::string GetClassName() const override { return "SToolCorrectVisual"; }

    // Starts the tool in a mode: the sizes from the profile, the panel made (or told the new
    // mode), the retouch brush built; no source yet.
    void OpenSettings(SView* view, int32_t mode) override;
    // Frees the patch and the brush, saves and closes the panel, and goes back to the retouch
    // mode without a source.
    void ReleaseImages() override;
    // The retouch weight mask, the size of the source rectangle: 255 at the centre fading to 0
    // on the inscribed ellipse.
    void CreateBrushImage() override;
    // The source marker (a dark red circle with a cross), drawn in the context's raster mode:
    // drawing it twice erases it. Only in the tool's view, once a source is set.
    void DrawBrushOutline(SView* view, plat::gdi::DC* dc) override;
    // Erases the source marker and forgets the view, the source and the fixed source.
    void Deactivate(SView* view, plat::gdi::DC* dc) override;

    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Asks for the brush size (retouch: inside the source marker only).
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Retouch: Insert fixes the source (or lets it follow the brush again).
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    // Soften: '+' and '-' change the dimension, or with Ctrl held the quality.
    void OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat,
                uint32_t keyData) override;

    // The source rectangle around a centre, shifted inside the source picture; the centre
    // becomes its middle.
    void PlaceSourceRect(IPoint centre);

    // ---- State (the panel writes the sizes) --------------------------------------------------
    EBitmap* destination = nullptr;
    EBitmap* source = nullptr;
    int32_t painting = 0;
    int32_t sourceDrag = 0;
    int32_t fixedSource = 0;
    int32_t fixedAtPress = 0;
    IPoint strokeStart;
    ViewLink view;
    std::unique_ptr<CDlgAdoucir> dialog;
    plat::imaging::Bitmap patch;
    plat::imaging::Bitmap brushImage;
    // Soften: the picture being softened is open from the press to the release.
    int32_t imageOpen = 0;
    int32_t sourceSet = 0;

private:
    bool InDocument(SView* view, const EBitmap* bitmap) const;
    EBitmap* TopmostPictureAt(SView* view, int32_t x, int32_t y, bool anyElementStops) const;
    IRect ClientRectOf(SView* view, const EBitmap& bitmap, const IRect& pixels) const;
    void DrawCircle(plat::gdi::DC* dc, const IRect& client) const;
    bool CopyPatch();
    void Stamp(SView* view, plat::gdi::DC* dc, IPoint at);
    void SoftenAt(SView* view, plat::gdi::DC* dc, IPoint client);

    void RetouchDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y);
    bool RetouchMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y);
    void RetouchUp(SView* view, plat::gdi::DC* dc);
    void SoftenDown(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    void SoftenMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y);

    // The panel closed by ReleaseImages while it handles its own event: deleted later.
    std::unique_ptr<CDlgAdoucir> closedDialog_;
};
