#pragma once
// Thin outlines drawn by a raster operation that undoes itself (Not, XorPen or NotXorPen with a
// solid one-pixel pen), as a drag's outline is drawn, made as one: any number of figure lists,
// each combined once where it covers a pixel as PolyDraw combines it, kept as one bit per pixel
// of the context's visible area that tells whether an odd number of the lists covers it. Those
// are the pixels that the lists drawn one after the other change, however the lists are shared
// out among threads; combined into the context they show the drawing, combined again they
// erase it, without the figures being kept.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace plat::gdi {

class DC;

class InvertedPixels {
public:
    InvertedPixels();
    ~InvertedPixels();
    InvertedPixels(InvertedPixels&&) noexcept;
    InvertedPixels& operator=(InvertedPixels&&) noexcept;

    // Starts an empty set for lists drawn on the context as it is set up now (its image,
    // visible area, mapping, raster operation and pen). False, and nothing is kept, where
    // PolyDraw on that context would not combine thin lines straight into an image's pixels
    // (a printer, a recording, a wide or dashed pen, a clip of several rectangles, an open
    // path bracket) or the raster operation does not undo itself.
    bool Begin(const DC& dc);
    // Whether Begin would start a set on the context as it is set up now.
    static bool Keeps(const DC& dc);

    // Fills the list of that number with points in logical units and their PolyDraw types
    // (pt::, pt::CloseFigure allowed); a list starts at its first point, whatever its type.
    // Called from several threads at once, each with its own vectors. False for a list that
    // cannot be made: nothing is added then.
    using FigureList = std::function<bool(std::size_t list, std::vector<Point>& points, std::vector<uint8_t>& types)>;
    // Adds the lists [0, count), walked on up to `threads` threads (the processors the process
    // may use when 0). False when a list could not be made or the set was not begun: the set
    // is then left as it was before the call.
    bool Add(std::size_t count, const FigureList& list, unsigned threads = 0);
    // The same with each list made in parts, walked as they come: the list may call flush()
    // after a figure (a part then ends; the next starts with a move), which combines what the
    // vectors hold and empties them. A list's pixels are those of its parts drawn as one list;
    // a part PolyDraw would refuse leaves the whole list undrawn.
    using Flush = std::function<void()>;
    using PartedList = std::function<bool(std::size_t list, std::vector<Point>& points, std::vector<uint8_t>& types,
                                          const Flush& flush)>;
    bool AddInParts(std::size_t count, const PartedList& list, unsigned threads = 0);

    // Whether the set combines into the context as its lists would be drawn on it now.
    bool Fits(const DC& dc) const;
    // Combines the pixels into the context's image; false (nothing changed) unless Fits.
    bool CombineInto(DC& dc) const;

    // Whether any pixel is set.
    bool Empty() const;
    // Forgets the pixels and the context, and gives the memory back.
    void Clear();
    // The memory held, in bytes.
    std::size_t Bytes() const;
    // Adding keeps, for the calling thread, what its threads worked in, so that the next
    // drawing does not make it again; this gives it back (a drag's end).
    static void GiveBackScratch();
    // What the calling thread keeps so, in bytes.
    static std::size_t ScratchBytes();

private:
    struct Setup {
        const void* image = nullptr;
        int imageWidth = 0, imageHeight = 0;
        int left = 0, top = 0, width = 0, height = 0;
        int32_t windowX = 0, windowY = 0, viewportX = 0, viewportY = 0;
        double scaleX = 1.0, scaleY = 1.0;
        uint32_t flip = 0;
        friend bool operator==(const Setup&, const Setup&) = default;
    };
    static bool SetupOf(const DC& dc, Setup& setup);

    bool begun_ = false;
    Setup setup_;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
};

} // namespace plat::gdi
