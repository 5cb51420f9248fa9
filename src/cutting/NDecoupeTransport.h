#pragma once
// What the cut engine holds open while a job runs: the connection to the cutter, a vendor's
// library with the channels or device it opened, and the texts of the engine's messages. The
// engine names the connection NDecoupe::Transport.

#include "platform/comm/Port.h"
#include "platform/comm/VendorLibrary.h"

#include <cstdint>
#include <memory>
#include <string>

struct NDecoupeTransport {
    enum class Kind { None, Device, Printer, Ftdi, UsbApi, Graphtec, Summa, PointRuns };

    explicit NDecoupeTransport(Kind k, std::unique_ptr<plat::comm::Port> connection = nullptr,
                               std::unique_ptr<plat::comm::VendorLibrary> vendor = nullptr,
                               std::unique_ptr<plat::comm::Port> out = nullptr,
                               std::unique_ptr<plat::comm::Port> in = nullptr)
        : kind(k), port(std::move(connection)), library(std::move(vendor)), usbOut(std::move(out)),
          usbIn(std::move(in))
    {
    }

    Kind kind = Kind::None;
    // Serial line, printer port, output file, print job or FTDI chip.
    std::unique_ptr<plat::comm::Port> port;
    bool serial = false;
    std::unique_ptr<plat::comm::VendorLibrary> library;
    // Vendor channels: the GRAPHTEC output and status channels, the SUMMA pipes.
    std::unique_ptr<plat::comm::Port> usbOut;
    std::unique_ptr<plat::comm::Port> usbIn;
    intptr_t usbApiDevice = 0;
    // Bytes that reached the device (a cancelled job that sent nothing needs no clean-up).
    std::size_t bytesSent = 0;
};

namespace cut_text {
inline constexpr int IDS_USB_ERROR = 2;       // "USB  erreur"
inline constexpr int IDS_CANNOT_INIT = 2483;  // "Impossible d'initialiser votre découpeur. ..."
inline constexpr int IDS_BAD_TEMPLATE = 2484; // " de découpe (Port, Vitesse etc ... )"
inline constexpr int IDS_BAD_PRESSURE = 2485; // "Mauvais fichier de découpe. ..."
inline constexpr const char* UsbError = "USB Error";
inline constexpr const char* SendError = "Error sending data";
inline constexpr const char* NoAnswer = "Le découpeur ne répond plus. Vérifiez le câble et le découpeur.";
inline constexpr const char* OutOfRange =
    "Le dessin dépasse la zone que ce découpeur peut atteindre. La découpe est annulée.";
inline constexpr const char* NoBinaryTable =
    "Le fichier MYCUT.TBL du dossier des découpeurs manque ou est endommagé : ce découpeur ne peut pas être "
    "utilisé.";
} // namespace cut_text

// Numbers of a cutter record: a decimal integer read up to the first non-digit (0 when none),
// and a real number read the same way, both whatever the user's locale.
int RecordInt(const std::string& text);
double RecordReal(const std::string& text);
// Device steps rounded half up to a whole step.
int32_t StepsHalfUp(double steps);
