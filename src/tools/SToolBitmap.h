#pragma once
// What the tools that change the pixels of a picture share: the picture under the mouse, the
// pixel under a client point, the steps around every change (one undo level, the modified
// flag, the repaint, the row order kept), and the reduced copy that the picture adjustment
// dialogs preview.

#include "elements/SElemFwd.h"
#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"
#include "tools/STool.h"

#include <cstdint>
#include <memory>
#include <vector>

class EBitmap;
class EPath;
class EPicture;
class SView;

class SToolBitmap : public STool {
public:
    using STool::STool;

    // The picture the user works on; what each value means is the tool's own.
    int32_t mode = 0;

    // The topmost live picture under the client point. A live group under the point, even
    // beneath that picture, cancels the operation: the user is told to ungroup, and the answer
    // is null. Deleted elements and every other kind are passed over.
    static EBitmap* PickBitmap(SView& view, int32_t x, int32_t y);
    // The pixel (column, row from the top) under a client point; not clamped to the picture.
    static IPoint PixelAt(SView& view, const EBitmap& bitmap, int32_t x, int32_t y);
    // Opens the undo level of a change of the picture (when pictures take part in undo) and
    // marks the document modified.
    static void BeginChange(SView& view, EBitmap& bitmap);
    // Asks the view to repaint the element's bounds, erasing first.
    static void RepaintElement(SView& view, SElem& element);

    // Keeps the row order of a picture over an operation: when the operation left the rows
    // stored the other way round, they are turned back and the recorded order restored, so that
    // the picture looks as the operation made it.
    class RowOrderKeeper {
    public:
        explicit RowOrderKeeper(EBitmap& bitmap);
        ~RowOrderKeeper();
        RowOrderKeeper(const RowOrderKeeper&) = delete;
        RowOrderKeeper& operator=(const RowOrderKeeper&) = delete;

    private:
        EBitmap& bitmap_;
        int32_t recorded_;
    };

    // The picture a settings dialog previews: the picture itself when neither side exceeds the
    // limit, else a resampled copy whose larger side fits the limit; and, when the picture has
    // a crop region, closed copies of its outlines with their points in pixels of the preview
    // (x from the left, y up from the bottom).
    class ReducedPreview {
    public:
        static constexpr int32_t DefaultLimit = 500;
        explicit ReducedPreview(EBitmap& bitmap, int32_t limit = DefaultLimit);
        ~ReducedPreview();
        ReducedPreview(const ReducedPreview&) = delete;
        ReducedPreview& operator=(const ReducedPreview&) = delete;

        const plat::imaging::Bitmap& Picture() const { return reduced_ ? *reduced_ : source_; }
        bool IsReduced() const { return reduced_ != nullptr; }
        double Scale() const { return scale_; }
        bool HasRegions() const { return regions_ != nullptr; }
        // The outline copies, owned here; empty without a crop region.
        std::vector<EPath*> RegionPaths() const;
        // The same copies as one group, or null without a crop region.
        EPicture* RegionGroup() const { return regions_.get(); }
        // Frees the resampled copy (the dialog keeps its own).
        void FreePicture() { reduced_.reset(); }

    private:
        const plat::imaging::Bitmap& source_;
        std::unique_ptr<plat::imaging::Bitmap> reduced_;
        std::unique_ptr<EPicture> regions_;
        double scale_ = 1.0;
    };
};
