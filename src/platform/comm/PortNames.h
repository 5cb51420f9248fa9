#pragma once
// Cutter ports by name. A cutter record names its port as the setup dialog lists it ("COM1" to
// "COM7", "LPT1" to "LPT4", "Windows Port", "USB", or the device node of a serial line or
// printer port present on this machine, "/dev/ttyUSB0"); the name comes from a file, so it is
// only ever matched against these fixed forms and never used as a path otherwise.

#include <string>
#include <string_view>
#include <vector>

namespace plat::comm {

// The device nodes a serial or parallel port name stands for, in the order to try them: COMn is
// the n-th serial port (/dev/ttyS<n-1>) or the n-th USB serial adapter (/dev/ttyUSB<n-1>); LPTn
// the n-th USB printer port (/dev/usb/lp<n-1>) or parallel port (/dev/lp<n-1>). Names are
// matched without regard to case. A device node of one of the forms /dev/ttyS<n>,
// /dev/ttyUSB<n>, /dev/ttyACM<n>, /dev/usb/lp<n> or /dev/lp<n> stands for itself. Empty for any
// other name.
std::vector<std::string> PortDeviceNodes(std::string_view portName);

// How a port is driven: as a serial line (COMn and the tty nodes), as a printer port (LPTn and
// the lp nodes), or neither.
enum class PortKind { None, Serial, Printer };
PortKind KindOfPort(std::string_view portName);

// The serial lines and printer ports of the forms above that exist in `deviceFolder` (the
// system's /dev unless a test gives its own), named as under /dev and sorted by kind and number.
std::vector<std::string> PresentPortNodes(const std::string& deviceFolder = "/dev");

} // namespace plat::comm
