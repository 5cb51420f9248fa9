#pragma once
// The colour palette: the colours and their names that elements use to describe themselves,
// the map from screen colours to print colours, and the fill colours that shapes offer when
// they are read. The palette panel's window is built on top of this object.

#include "colours/PalInfo.h"
#include "platform/gdi/GdiTypes.h"

#include <map>
#include <string>
#include <vector>

class CDlgColorSetting {
public:
    // The largest number of entries a palette holds.
    static constexpr std::size_t MaxEntries = 255;

    CDlgColorSetting();
    virtual ~CDlgColorSetting();

    // Appends an entry when the palette holds fewer than 255 entries and not this colour yet.
    void AddColor(plat::gdi::Color colour, const std::string& name, const std::string& group);
    // The palette's name of the colour: empty for an empty palette; the entry's name, or the
    // colour's components when the name is empty or the colour is not in the palette.
    std::string GetColorName(plat::gdi::Color colour) const;
    // The print colour of a screen colour through the colour map (unchanged when it has none).
    plat::gdi::Color GetPrintColor(plat::gdi::Color colour) const;
    // The colour's components as text by read-out mode: 0 "R: %d, V: %d, B: %d" (other modes
    // belong to the panel's CMY read-outs and give an empty text here).
    static std::string FormatColor(int mode, plat::gdi::Color colour);

    std::vector<PalInfo> m_palette;
    std::map<plat::gdi::Color, plat::gdi::Color> m_printColours;
    int m_readoutMode = 0;
};

// The one palette object while it exists (null otherwise); not owned here.
extern CDlgColorSetting* ColorPanel;
