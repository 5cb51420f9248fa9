#pragma once
// The colour calibration tool: a click on a picture opens the ink curve editor on it (through
// a reduced copy when the picture is large, with the picture's region mapped onto that copy)
// and, after "Accepter", applies the edited tables to the whole picture in one undo level. A
// click beside every picture opens the editor on its sample picture, where nothing is applied.

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include <cstdint>
#include <string>

class SToolLut : public STool {
public:
    static constexpr int32_t Id = tool::LookupTable;
    // The editor never works on more pixels than this in either direction.
    static constexpr int32_t PreviewLimit = 500;

    explicit SToolLut(int32_t id = Id);

    std::string GetClassName() const override { return "SToolLut"; }
    // The release ends the capture, then opens the editor.
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
};
