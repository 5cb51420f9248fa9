#pragma once
// The bitmap region tool (tool 37). The region of a picture is the group of closed paths that
// clips it when it is drawn. In five modes a drag on a picture:
//   0, 1, 2  cuts a rectangle, an ellipse or a circle out of the picture into a new picture
//            (the ellipse and the circle as the new picture's region);
//   3        makes the selected closed shapes the region of the picture, or cuts the picture
//            out along them, as the user answers;
//   4        releases the picture's region: its paths become ordinary elements again.
// After a drag on a picture the selection tool is current.

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include <cstdint>
#include <memory>
#include <string>

class EBitmap;
class EPicture;
class SDoc;

class SToolBmpRegion : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t Id = tool::BitmapRegion;
    enum Mode : int32_t { Rectangle = 0, Ellipse = 1, Circle = 2, Custom = 3, Release = 4 };

    explicit SToolBmpRegion(int32_t id);
    ~SToolBmpRegion() override;

    std::string GetClassName() const override { return "SToolBmpRegion"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Drops what a drag had begun and takes the mode (anything but 1 to 4 is the rectangle).
    void SetMode(int32_t mode);
    int32_t GetMode() const { return mode_; }

    // The client point of the drag squared about the anchor: both sides as long as the longer.
    static IPoint Squared(IPoint anchor, IPoint point);

private:
    // Whether the drag of this mode, with these mouse flags, keeps a square.
    bool KeepsSquare(uint32_t flags) const;
    // The picture under the client point; a group there stops the search with a message.
    EBitmap* PickPicture(SView& view, int32_t x, int32_t y);
    // Copies of the selected closed shapes, as paths, into a new gathered group.
    void GatherShapes(SView& view, plat::gdi::DC* dc);
    void ReleaseRegion(SView& view, EBitmap& picture);
    void DrawFigure(SView& view, plat::gdi::DC& dc, IPoint to) const;
    // A new picture of the pixels of `picture` under the document rectangle, placed there; null
    // when the rectangle misses the picture or the kit cannot copy.
    std::unique_ptr<EBitmap> CutOut(EBitmap& picture, const IRect& documentRect) const;
    std::unique_ptr<EBitmap> CutOutShape(SView& view, uint32_t flags, int32_t x, int32_t y);
    // Mode 3 after the release: the gathered paths become the picture's region (true), or a
    // cut-out along them (the new picture); a message when they miss the picture.
    std::unique_ptr<EBitmap> ApplyGathered(SView& view, bool& regionChanged);

    EBitmap* picked_ = nullptr;          // from the press to the release
    std::unique_ptr<EPicture> gathered_; // mode 3
    int32_t mode_ = Rectangle;
};
