#pragma once
// A cutter behind an FTDI USB-serial chip, found by the description the user chose. A cutter
// whose description matches no connected chip is an error, never some other device.

#include "platform/comm/Port.h"

#include <memory>
#include <string>

namespace plat::comm {

struct FtdiSettings {
    int baudRate = 9600;
    int dataBits = 8;
    int parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBits = 0; // 0 one, 1 one and a half, 2 two
    unsigned char xon = 0x11;
    unsigned char xoff = 0x13;
    int timeoutMs = 0; // 0 keeps the library's own
};

// The step at which an opening stopped.
enum class FtdiStep { Opened, Open, BaudRate, DataCharacteristics, FlowControl, Timeouts };

struct FtdiOpening {
    std::unique_ptr<Port> port; // null on failure
    FtdiStep step = FtdiStep::Open;
    std::string error;
};

// `description` empty takes the first chip listed.
FtdiOpening OpenFtdi(const std::string& description, const FtdiSettings& settings);

} // namespace plat::comm
