#pragma once
// The registration mark of print-and-cut work, as far as the document's output lists use it:
// its mark type (0 a free mark, 2 a square mark, 3 a corner of the print-and-cut frame) and
// the reference point where a corner mark was put. The first corner mark of a page fixes the
// origin of the cut output.
//
// The mark's outline, its drawing and cut output are not here yet. Its file record and
// clipboard stream are refused rather than written in a form the full mark could not read,
// and the class is not known to the document reader.

#include "elements/EShape.h"

#include <cstdint>

class CRegistre : public EShape {
public:
    static constexpr int32_t FreeMark = 0;
    static constexpr int32_t SquareMark = 2;
    static constexpr int32_t CornerMark = 3;

    // A free mark covers its half-inch cell from the origin; the other kinds have no outline
    // until their creator gives them one.
    explicit CRegistre(int32_t markType = FreeMark);
    ~CRegistre() override;

    plat::ClassInfo& GetClassInfo() const override;
    void Serialize(plat::Archive& archive) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    bool IsRegistre() override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;

    int32_t m_markType = FreeMark;
    IPoint m_referencePoint; // document units
};
