#pragma once
// One drill point for routers and engravers: the tool plunges there to the element's
// engraving depth, in as many passes as the element's pass count, and comes up again. Drawn
// as a small crossed square, stored in documents, never copied through the clipboard. The
// depth is held in inches.

#include "elements/EShape.h"

#include <cstdint>
#include <memory>

class CPointDrille : public EShape {
    PLAT_DECLARE_SERIAL(CPointDrille)

public:
    CPointDrille();
    ~CPointDrille() override;

    // Stores the position and the depth and recomputes the bounds.
    void Setup(int32_t x, int32_t y, double depth);

    void Serialize(plat::Archive& archive) override;
    void SetEngraveDepth(EngraveDepth record) override;
    EngraveDepth GetEngraveDepth() override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsPointDrille() override;
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;

    IPoint m_position;

private:
    // After the element base has transformed the bounds, the point follows their centre.
    void CentreOnBounds();
};
