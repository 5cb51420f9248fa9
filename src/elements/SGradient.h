#pragma once
// The gradient fill that a shape owns: its colour stops, model, angle and banding level, the
// picture of the picture model, and the gradient's record inside the shape's own record and
// the shape's raw clipboard block.

#include "geometry/GeoTypes.h"
#include "platform/archive/Serializable.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

class ViewMapping;
namespace plat::gdi {
class DC;
}

namespace plat {
class File;
}

class SGradient : public plat::Serializable {
    PLAT_DECLARE_SERIAL(SGradient)

public:
    SGradient();
    ~SGradient() override;
    // Stops, model, angle, level and mosaic; the picture and its tile size with model 5.
    SGradient(const SGradient& other);
    SGradient& operator=(const SGradient& other);

    // A new gradient with the same content, owned by the caller.
    std::unique_ptr<SGradient> Clone() const;

    // The gradient's own record: by loadVersion when reading, by the save-as code when writing.
    void Serialize(plat::Archive& archive) override;
    // The gradient's own "DEB" ... "FIN" block of the raw clipboard stream.
    void ReadRawStream(plat::File& file, int32_t& byteCount);
    void WriteRawStream(plat::File& file, int32_t option);

    // A non-zero flag asks for a mirror in that direction: the angle of the linear and
    // rectangular models follows it, the picture of the picture model is flipped.
    void Mirror(int32_t leftRight, int32_t topBottom);
    // Turns the direction by that many degrees; the angle stays from 0 to 359.
    void Rotate(double degrees);

    // Version of the record to read; the owning shape sets it to the version of its own record.
    int32_t loadVersion = 105;

    // Raised while the printing of a TrueType text line fills the gradient rectangle stored
    // with it, whose vertical coordinates are then given negated.
    static inline int32_t FlagWord = 0;

    // ---- The colours and the painting ---------------------------------------------------------
    // One colour stop: percent of the way along the gradient (0 to 100), its colour, and a word
    // the gradient editor keeps with it.
    struct ColorDisplay {
        double position = 0.0;
        uint32_t color = 0; // 0x00BBGGRR
        int32_t tag = 0;
    };
    // The colours from (r1, g1, b1) to (r2, g2, b2), about one unit of colour distance apart,
    // at most 101; appended to `ramp`, or replacing it without `append`.
    static void BuildColorRamp(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                               std::vector<uint32_t>& ramp, bool append);
    // Fills the rectangle (logical units of the context) with the gradient; the caller has
    // clipped the context to the shape. The linear, circular and rectangular models paint
    // bands of their colours (on paper through one picture), the picture model its picture.
    // `view` is the view on the screen and null on paper or in an image; `resolution`, when
    // given, is the horizontal and vertical dots per inch of an image being rendered.
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& rect, const int32_t* resolution);

    // Green to red between black and white stops that share the ends: the middle pair shows.
    std::vector<ColorDisplay> stops{
        {0.0, 0x000000, 0}, {0.0, 0x00FF00, 0}, {100.0, 0x0000FF, 0}, {100.0, 0xFFFFFF, 0}};
    int32_t model = 0;     // 0 linear, 1 circular, 4 rectangular, 5 picture (2: old rectangular)
    int32_t mosaic = 1;    // picture model: 1 tiles of tileWidth x tileHeight, 0 stretched
    int32_t tileWidth = 0; // document units
    int32_t tileHeight = 0;
    plat::imaging::Bitmap image; // picture model only
    int32_t angle = 0;           // degrees
    int32_t level = 0;           // 0 finest banding .. levelLimit coarsest
    int32_t levelLimit = 50;

private:
    // The bands straight on the context; `widening` pixels are added to each band's pen.
    void DrawLinear(plat::gdi::DC* dc, const IRect& rect, int32_t widening);
    void DrawRectangular(plat::gdi::DC* dc, const IRect& rect, int32_t widening);
    // On the context the rings fill the square around the rectangle; a `picture` is that
    // square itself.
    void DrawCircular(plat::gdi::DC* dc, const IRect& rect, bool picture);
    static IRect CircumscribedSquare(const IRect& rect);
    // The bands drawn into one picture, painted onto the page; false when the picture could
    // not be had or painted.
    bool DrawBandPicture(plat::gdi::DC& dc, const IRect& rect);
    // The picture model.
    void DrawPicture(ViewMapping* view, plat::gdi::DC& dc, const IRect& rect, const int32_t* resolution);
    double LevelShare() const;
    bool SkippedPair(std::size_t i) const;
    std::vector<uint32_t> PairRamp(std::size_t i) const;
    static uint32_t RampColour(const std::vector<uint32_t>& ramp, double index);
};
