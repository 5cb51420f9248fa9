// Cutter port names and the device nodes they stand for.

#include "platform/comm/PortNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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
        {"/dev/ttyUSB0", {"/dev/ttyUSB0"}},
        {"/dev/ttyACM12", {"/dev/ttyACM12"}},
        {"/dev/ttyS3", {"/dev/ttyS3"}},
        {"/dev/usb/lp0", {"/dev/usb/lp0"}},
        {"/dev/lp1", {"/dev/lp1"}},
        {"/dev/ttyUSB", {}},
        {"/dev/ttyUSB01", {}},
        {"/dev/ttyUSB1000", {}},
        {"/dev/ttyUSB0/../sda", {}},
        {"/dev/ttyUSBx", {}},
        {"/dev/tty0", {}},
        {"/tmp/ttyUSB0", {}},
        {"/dev/TTYUSB0", {}},
        {"/dev/sda", {}},
        {"../x", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::comm::PortDeviceNodes(c.name), c.nodes) << c.name;
}

TEST(PortNames, KindsOfPorts)
{
    using plat::comm::KindOfPort;
    using plat::comm::PortKind;
    for (const char* serial : {"COM1", "com3", "/dev/ttyS0", "/dev/ttyUSB2", "/dev/ttyACM0"})
        EXPECT_EQ(KindOfPort(serial), PortKind::Serial) << serial;
    for (const char* printer : {"LPT1", "/dev/lp0", "/dev/usb/lp3"})
        EXPECT_EQ(KindOfPort(printer), PortKind::Printer) << printer;
    for (const char* none : {"USB", "Windows Port", "COM8", "/dev/sda", "C:", ""})
        EXPECT_EQ(KindOfPort(none), PortKind::None) << none;
}

TEST(PortNames, PresentNodesAreThoseOfThePortFormsInTheDeviceFolder)
{
    const std::filesystem::path dev =
        std::filesystem::temp_directory_path() / ("calquerix-dev-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dev);
    std::filesystem::create_directories(dev / "usb");
    std::filesystem::create_directories(dev / "ttyS5"); // a folder is no port
    for (const char* node : {"ttyS10", "ttyS2", "ttyS0", "ttyUSB1", "ttyACM0", "lp0", "usb/lp1", "usb/hiddev0",
                             "sda", "tty", "ttyUSB0.bak", "ttyACM", "ttyS01"})
        std::ofstream(dev / node) << "";
    EXPECT_EQ(plat::comm::PresentPortNodes(dev.string()),
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB1", "/dev/ttyACM0",
                                        "/dev/usb/lp1", "/dev/lp0"}));
    EXPECT_EQ(plat::comm::PresentPortNodes((dev / "missing").string()), std::vector<std::string>{});
    std::filesystem::remove_all(dev);
}
