#pragma once
// Cutter ports by name. A cutter record names its port as the setup dialog lists it ("COM1" to
// "COM7", "LPT1" to "LPT4", "Windows Port", "USB"); the name comes from a file, so it is only
// ever looked up in this fixed table and never used as a path.

#include <string>
#include <string_view>
#include <vector>

namespace plat::comm {

// The device nodes a serial or parallel port name stands for, in the order to try them: COMn is
// the n-th serial port (/dev/ttyS<n-1>) or the n-th USB serial adapter (/dev/ttyUSB<n-1>); LPTn
// the n-th USB printer port (/dev/usb/lp<n-1>) or parallel port (/dev/lp<n-1>). Names are
// matched without regard to case. Empty for any other name.
std::vector<std::string> PortDeviceNodes(std::string_view portName);

} // namespace plat::comm
