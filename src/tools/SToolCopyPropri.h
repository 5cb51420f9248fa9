#pragma once
// Copies chosen properties of one clicked element onto every selected element, in one undo
// step; the selection tool is current again afterwards.

#include "tools/STool.h"

class SElem;

class SToolCopyPropri : public STool {
public:
    explicit SToolCopyPropri(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolCopyPropri"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Asks which properties to copy; false when the user cancels.
    bool ChooseProperties();
    // Gives the target the chosen properties of the source; text settings only pass between
    // two text lines.
    void CopyProperties(SView* view, plat::gdi::DC* dc, SElem& source, SElem& target) const;

    int32_t CopyPenColour = 0;
    int32_t CopyPen = 0;
    int32_t CopyFill = 0;
    int32_t CopyText = 0;
};
