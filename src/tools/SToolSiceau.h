#pragma once
// The scissors: a release on the outline of a path, circle or ellipse adds a node there and
// detaches the path at it, so a closed outline opens at that point and an open one falls in two.

#include "tools/STool.h"

class SDoc;
class SElem;

class SToolSiceau : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolSiceau(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolSiceau"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    SElem* m_found = nullptr;
};
