#pragma once
// The pixels a filled outline covers on a raster device, and how much of each, as the
// painter's rasterizer works them out, kept with the outline for the transform and device
// they were made for. A page painted again at the same zoom then lays each letter's kept
// coverage into the image with its brush colour instead of rasterizing its outline again;
// the pixels are those the painter gives (the same coverage, blended by the same rounding).
//
// Only opaque solid brushes over 32-bit images, painted over what is there, and outlines of a
// few thousand device pixels at most (letters; the painter's own spans serve larger shapes as
// fast) take this road; the caller fills through the painter whenever the road says no.

#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QBrush;
class QImage;
class QPainter;
class QPen;

namespace plat::gdi {

class FillCoverage {
public:
    // One row's run of pixels of equal coverage (1..255).
    struct Run {
        int16_t x;
        int16_t y;
        uint16_t length;
        uint8_t cover;
    };

    // What the coverage was made for.
    struct Key {
        double m[9] = {};
        int width = 0;
        int height = 0;
        bool antialias = false;
        // 0 for a fill in the alternate mode, 3 in the winding mode; for a one-pixel outline 1,
        // or 2 with its ends capped.
        int variant = 0;
        bool operator==(const Key& other) const;
    };

    FillCoverage(const Key& key, std::vector<Run> runs);
    ~FillCoverage();
    FillCoverage(const FillCoverage&) = delete;
    FillCoverage& operator=(const FillCoverage&) = delete;

    const Key& GetKey() const { return key_; }
    // In row order, and along each row.
    const std::vector<Run>& Runs() const { return runs_; }
    // The columns the runs span.
    int Left() const { return left_; }
    int Right() const { return right_; }
    // The bytes every kept coverage holds together; past a limit no more are made.
    static std::size_t HeldBytes();

private:
    Key key_;
    std::vector<Run> runs_;
    int left_ = 32767;
    int right_ = -32768;
};

// The pixels kept with one outline, and the transform it was last painted at without them.
// Painting threads share it. A paint only notes the transform (no allocation); the pixels
// are made afterwards on a thread of their own, at idle priority, once no paint has noted a
// new transform for a while, and only for the paths the last frame painted; a change of the
// path or a newer transform drops what is being made for the older one.
class FillCoverageSlot {
public:
    FillCoverageSlot() = default;
    ~FillCoverageSlot();
    FillCoverageSlot(const FillCoverageSlot& other);
    FillCoverageSlot& operator=(const FillCoverageSlot& other);

    // The pixels kept for key; otherwise null, and key is noted for the pixels to be made
    // from path, the slot's own path (which changes only after Drop); it is shared, not copied.
    std::shared_ptr<const FillCoverage> Find(const FillCoverage::Key& key, const QPainterPath& path);
    void Drop();

private:
    friend struct KeptPixelsMaker;
    // Read by the paints without a lock, side by side: the keys' digests (0 for none) of what
    // is kept and of what is noted, and the frame it was noted in.
    std::atomic<uint64_t> heldDigest_{0};
    std::atomic<uint64_t> notedDigest_{0};
    std::atomic<uint32_t> notedFrame_{0};
    std::atomic<bool> hasPath_{false};
    // queued_ as last set, read by the paints without the maker's lock.
    std::atomic<bool> queuedHint_{false};
    std::atomic<bool> everQueued_{false};
    // The rest under mutex_.
    mutable std::mutex mutex_;
    std::shared_ptr<const FillCoverage> held_;
    QPainterPath notedPath_;
    uint64_t generation_ = 0;
    // The making queue's links, under the maker's lock.
    FillCoverageSlot* previous_ = nullptr;
    FillCoverageSlot* next_ = nullptr;
    bool queued_ = false;
};

// A frame of the view is painted: what was noted before it and not painted in it again is not
// made (a zoom that went on, a part scrolled out).
void KeptPixelsFrameDone();

// Makes everything noted so far now, without waiting for the paints to stop, and returns once
// it is made (tests and benchmarks: the state after the user has stopped zooming).
void MakeNotedPixels();

// Called on the making thread between the making of a path's pixels and their keeping (tests:
// a path changed while its pixels are made). Null for none.
void SetKeptPixelsMadeHook(std::function<void()> hook);

// Fills path with brush through painter's set-up (its transform, antialiasing and clip,
// which must be clip or none) from the coverage kept in slot, or notes it there.
// False, with nothing drawn, where this road does not give the painter's pixels: the caller
// then fills through the painter.
bool LayFillCoverage(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QRegion* clip,
                     FillCoverageSlot& slot);

// Strokes path with a one-pixel antialiased pen the same way, from the pixels kept in slot.
bool LayHairline(QPainter& painter, const QPainterPath& path, const QPen& pen, const QRegion* clip,
                 FillCoverageSlot& slot);

} // namespace plat::gdi
