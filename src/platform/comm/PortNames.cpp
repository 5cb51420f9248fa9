#include "platform/comm/PortNames.h"

#include <array>

namespace plat::comm {

namespace {

struct PortFamily {
    const char* prefix;
    int count;
    std::array<const char*, 2> nodes;
};

constexpr std::array<PortFamily, 2> Families = {{
    {"COM", 7, {"/dev/ttyS", "/dev/ttyUSB"}},
    {"LPT", 4, {"/dev/usb/lp", "/dev/lp"}},
}};

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::vector<std::string> PortDeviceNodes(std::string_view portName)
{
    if (portName.size() != 4)
        return {};
    for (const PortFamily& family : Families) {
        const std::string_view prefix(family.prefix);
        bool same = true;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            same = same && UpperAscii(portName[i]) == prefix[i];
        const int number = portName[3] - '0';
        if (!same || number < 1 || number > family.count)
            continue;
        std::vector<std::string> nodes;
        for (const char* node : family.nodes)
            nodes.push_back(node + std::to_string(number - 1));
        return nodes;
    }
    return {};
}

} // namespace plat::comm
