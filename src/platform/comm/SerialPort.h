#pragma once
// A cutter on a serial line, set up through termios: speed, data bits, parity (mark and space
// included), stop bits, hardware (RTS/CTS) and software (XON/XOFF) flow control. The line is
// opened for this program alone.

#include "platform/comm/Port.h"

#include <memory>
#include <string>

namespace plat::comm {

struct SerialSettings {
    int baudRate = 9600;
    int dataBits = 8;
    int parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBits = 0; // 0 one, 1 one and a half (sent as two), 2 two
    bool rtsCts = true;
    bool xonXoff = false;
};

struct SerialOpening {
    std::unique_ptr<Port> port; // null when the device could not be opened
    // The device is open but refused the settings; `port` is still given.
    bool settingsFailed = false;
    std::string error;
};

// Opens the device node (a serial port from the port table, or a pseudo-terminal) and
// applies the settings. Anything but a character device is refused.
SerialOpening OpenSerialPort(const std::string& deviceNode, const SerialSettings& settings);

} // namespace plat::comm
