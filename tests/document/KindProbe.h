#pragma once
// A stand-in element of the document tests, for the kinds that have no class of their own yet.

#include "elements/SElem.h"
#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>

// An element that only answers the kind predicates it is given, copies its bounds and
// flags, and can make a path of its bounds. It stands in for bitmaps, templates, ellipses and
// circles, and for elements that answer several predicates.
class KindProbe : public SElem {
public:
    enum Kind : uint32_t {
        Bitmap = 1 << 0,
        TextLine = 1 << 1,
        Path = 1 << 2,
        Circle = 1 << 3,
        Ellipse = 1 << 4,
        Picture = 1 << 5,
        Dimension = 1 << 6,
        Template = 1 << 7,
        SuperPath = 1 << 8,
        Shadow = 1 << 9,
        Registre = 1 << 10,
        DrillPoint = 1 << 11,
    };

    explicit KindProbe(uint32_t kinds, IRect bounds = {1000, 1000, 2000, 2000});

    bool IsBitmap() override;
    bool IsTextLine() override;
    bool IsPath() override;
    bool IsCircle() override;
    bool IsEllipse() override;
    bool IsPicture() override;
    bool IsLignesCotes() override;
    bool IsTemplate() override;
    bool IsSuperPath() override;
    bool IsShadow() override;
    bool IsRegistre() override;
    bool IsPointDrille() override;
    bool IsSameKind(const SElem* other) const override;
    EngraveDepth GetEngraveDepth() override;

    std::unique_ptr<SElem> Clone() override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<EPath> CreatePathCopy(int32_t, int32_t) override;

    double depth = 0.0;

private:
    uint32_t kinds_;
};

std::unique_ptr<KindProbe> MakeBitmap(IRect bounds = {1000, 1000, 2000, 2000});
