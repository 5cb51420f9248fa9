#include "colours/CDlgColorSetting.h"

#include "platform/text/Text.h"

#include <algorithm>

CDlgColorSetting* ColorPanel = nullptr;

CDlgColorSetting::CDlgColorSetting() = default;

CDlgColorSetting::~CDlgColorSetting()
{
    if (ColorPanel == this)
        ColorPanel = nullptr;
}

void CDlgColorSetting::AddColor(plat::gdi::Color colour, const std::string& name, const std::string& group)
{
    if (m_palette.size() >= MaxEntries)
        return;
    const bool present = std::any_of(m_palette.begin(), m_palette.end(),
                                     [colour](const PalInfo& entry) { return entry.colour == colour; });
    if (present)
        return;
    PalInfo entry;
    entry.colour = colour;
    entry.name = name;
    entry.group = group;
    m_palette.push_back(entry);
}

std::string CDlgColorSetting::GetColorName(plat::gdi::Color colour) const
{
    if (m_palette.empty())
        return {};
    for (const PalInfo& entry : m_palette)
        if (entry.colour == colour)
            return entry.name.empty() ? FormatColor(m_readoutMode, colour) : entry.name;
    return FormatColor(m_readoutMode, colour);
}

plat::gdi::Color CDlgColorSetting::GetPrintColor(plat::gdi::Color colour) const
{
    const auto found = m_printColours.find(colour);
    return found == m_printColours.end() ? colour : found->second;
}

std::string CDlgColorSetting::FormatColor(int mode, plat::gdi::Color colour)
{
    if (mode != 0)
        return {};
    return plat::text::Format("R: %d, V: %d, B: %d", plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour),
                              plat::gdi::BlueOf(colour));
}
