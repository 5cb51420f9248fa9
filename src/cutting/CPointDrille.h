#pragma once
// The drill point element as far as the path conversions need it: a position with the
// element's engraving depth and number of passes, bounds of the position +-500 units, and
// copies. Its cut output and its file record belong to the cutting output; the record is
// refused rather than written in a form the full element could not read.

#include "elements/EShape.h"

#include <cstdint>
#include <memory>

class CPointDrille : public EShape {
public:
    CPointDrille();
    ~CPointDrille() override;

    // Stores the position and the depth and recomputes the bounds.
    void Setup(int32_t x, int32_t y, double depth);

    void Serialize(plat::Archive& archive) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    bool IsSameKind(const SElem* other) const override;
    std::unique_ptr<SElem> Clone() override;
    void CopyFrom(const SElem& other) override;

    IPoint m_position;
};
