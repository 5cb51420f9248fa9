// Cutter port names and the device nodes they stand for.

#include "platform/comm/PortNames.h"

#include <gtest/gtest.h>

TEST(PortNames, MapThroughTheFixedTableOnly)
{
    using Nodes = std::vector<std::string>;
    struct Case {
        const char* name;
        Nodes nodes;
    };
    const Case cases[] = {
        {"COM1", {"/dev/ttyS0", "/dev/ttyUSB0"}},
        {"com7", {"/dev/ttyS6", "/dev/ttyUSB6"}},
        {"LPT1", {"/dev/usb/lp0", "/dev/lp0"}},
        {"LPT4", {"/dev/usb/lp3", "/dev/lp3"}},
        {"COM8", {}},
        {"COM0", {}},
        {"LPT5", {}},
        {"COM10", {}},
        {"USB", {}},
        {"Windows Port", {}},
        {"/dev/sda", {}},
        {"../x", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::comm::PortDeviceNodes(c.name), c.nodes) << c.name;
}
