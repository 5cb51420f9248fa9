#include "platform/comm/PortNames.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace plat::comm {

namespace {

struct PortFamily {
    const char* prefix;
    int count;
    std::array<const char*, 2> nodes;
    PortKind kind;
};

constexpr std::array<PortFamily, 2> Families = {{
    {"COM", 7, {"/dev/ttyS", "/dev/ttyUSB"}, PortKind::Serial},
    {"LPT", 4, {"/dev/usb/lp", "/dev/lp"}, PortKind::Printer},
}};

// The device nodes that stand for themselves: a fixed stem and a decimal number.
struct NodeForm {
    const char* stem; // below /dev
    PortKind kind;
};

constexpr std::array<NodeForm, 5> NodeForms = {{
    {"ttyS", PortKind::Serial},
    {"ttyUSB", PortKind::Serial},
    {"ttyACM", PortKind::Serial},
    {"usb/lp", PortKind::Printer},
    {"lp", PortKind::Printer},
}};

constexpr std::string_view DevPrefix = "/dev/";

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The form of a name below /dev ("ttyUSB0"), or nullptr: the stem exactly, then one to three
// digits without a leading zero (but "0").
const NodeForm* FormOfNode(std::string_view below)
{
    for (const NodeForm& form : NodeForms) {
        const std::string_view stem(form.stem);
        if (below.size() <= stem.size() || below.substr(0, stem.size()) != stem)
            continue;
        const std::string_view number = below.substr(stem.size());
        if (number.size() > 3 || (number.size() > 1 && number.front() == '0'))
            continue;
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return &form;
    }
    return nullptr;
}

const NodeForm* FormOfPortNode(std::string_view portName)
{
    if (portName.size() <= DevPrefix.size() || portName.substr(0, DevPrefix.size()) != DevPrefix)
        return nullptr;
    return FormOfNode(portName.substr(DevPrefix.size()));
}

const PortFamily* FamilyOf(std::string_view portName, int& number)
{
    if (portName.size() != 4)
        return nullptr;
    for (const PortFamily& family : Families) {
        const std::string_view prefix(family.prefix);
        bool same = true;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            same = same && UpperAscii(portName[i]) == prefix[i];
        number = portName[3] - '0';
        if (same && number >= 1 && number <= family.count)
            return &family;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> PortDeviceNodes(std::string_view portName)
{
    if (FormOfPortNode(portName))
        return {std::string(portName)};
    int number = 0;
    const PortFamily* family = FamilyOf(portName, number);
    if (!family)
        return {};
    std::vector<std::string> nodes;
    for (const char* node : family->nodes)
        nodes.push_back(node + std::to_string(number - 1));
    return nodes;
}

PortKind KindOfPort(std::string_view portName)
{
    if (const NodeForm* form = FormOfPortNode(portName))
        return form->kind;
    int number = 0;
    const PortFamily* family = FamilyOf(portName, number);
    return family ? family->kind : PortKind::None;
}

std::vector<std::string> PresentPortNodes(const std::string& deviceFolder)
{
    struct Found {
        std::size_t form;
        int number;
        std::string name;
    };
    std::vector<Found> found;
    for (const char* folder : {"", "usb/"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(deviceFolder) / folder, error)) {
            const std::string below = folder + entry.path().filename().string();
            const NodeForm* form = FormOfNode(below);
            // A node that is not a device (a test's plain file counts as one) or a folder is
            // no port.
            if (!form || entry.is_directory(error))
                continue;
            const std::string_view stem(form->stem);
            found.push_back({static_cast<std::size_t>(form - NodeForms.data()),
                             std::stoi(below.substr(stem.size())), std::string(DevPrefix) + below});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.form != b.form ? a.form < b.form : a.number < b.number; });
    std::vector<std::string> names;
    for (const Found& f : found)
        names.push_back(f.name);
    return names;
}

} // namespace plat::comm
