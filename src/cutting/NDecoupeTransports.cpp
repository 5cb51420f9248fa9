// Cutter transports: the choice of the transport from the cutter's family and port, the opening
// of each with its settings, and the start commands sent when it opens.

#include "cutting/NDecoupe.h"

#include "cutlink/PInformation.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/NDecoupeTransport.h"
#include "platform/comm/DeviceFile.h"
#include "platform/comm/FtdiPort.h"
#include "platform/comm/PortNames.h"
#include "platform/comm/PrinterJob.h"
#include "platform/comm/SerialPort.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <chrono>
#include <thread>

namespace comm = plat::comm;

namespace {

// The cutter makers' libraries, as installed in the program's library folder.
constexpr const char* UsbApiLibrary = "UsbApi.so";
constexpr const char* GraphtecLibrary = "GITKUSBP.so";
constexpr const char* SummaLibrary = "SummaUSB.so";
constexpr const char* PointRunLibrary = "usbcutter.so";

void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string WithReason(const char* message, const std::string& reason)
{
    return reason.empty() ? std::string(message) : std::string(message) + "\n" + reason;
}

// Loads a maker's library with its entry points; a missing library or entry point is told
// with the maker's message and the reason.
std::unique_ptr<comm::VendorLibrary> LoadVendorLibrary(const std::string& folder, const char* file,
                                                       const std::vector<std::string>& entries,
                                                       const char* missingMessage, const char* entryMessage)
{
    auto loading = comm::VendorLibrary::Load(folder, file, entries);
    // The failure is told to the user here, so callers only test for null and return false without
    // a second message.
    if (!loading.library)
        plat::ui::ShowMessage(WithReason(
            loading.step == comm::LibraryStep::EntryMissing ? entryMessage : missingMessage, loading.error));
    return std::move(loading.library);
}

} // namespace

// Sends what the cutter needs before the first move, in the order init command, pressure, option.
// noStart holds back the init command and the option but not the pressure command, and a null job
// only drops the option.
void NDecoupe::StartSequence(CCutInfo* job, uint8_t noStart)
{
    // The placeholders are replaced in the member itself, so later users of initCommand see the
    // expanded text.
    ExpandDepthPlaceholders(initCommand);
    if (!initCommand.empty() && !noStart)
        Send(initCommand, 1);
    if (hasPressureCommand)
        SendPressureCommand();
    if (!noStart && job)
        SendOption(job->option);
}

// Picks one route to the cutter and returns 1 once it is open, 0 on failure. The maker's own
// routes are tried first, then the spooler, then a device node. noStart acts only where
// StartSequence is given it; the serial and printer port routes below do not look at it.
int NDecoupe::OpenPort(CCutInfo* job, uint8_t noStart, uint8_t)
{
    if (!job)
        return 0;
    jobHeight = job->bottom - job->top;
    const bool usbPort = port == "USB";
    bool viaLibraryOrQueue = false;
    // With useSpoolerQueue set, even these families go through the spooler. Without it, a family
    // on a port other than USB drops through to the device node, except isZelkora, which uses its
    // library whatever the port.
    if (!useSpoolerQueue &&
        (isSumma || isGraphtecGroup || isZelkora || isJaguar || isZrf || isRedsail || isRefineGroup)) {
        if (isJaguar && usbPort)
            return OpenUsbApi(job);
        if ((isRedsail || isRefineGroup) && usbPort)
            return OpenFtdi(job);
        if (isZrf && usbPort)
            return OpenFtdiZrf(job);
        if (isZelkora)
            return OpenPointRunLibrary();
        // Only isSumma and isGraphtecGroup cutters get this far on USB. This branch opens no
        // transport itself; OpenSummaUsb and OpenGraphtecUsb are the methods that do.
        if (usbPort) {
            StartSequence(job, noStart);
            viaLibraryOrQueue = true;
        }
    } else if (usbPort || useSpoolerQueue) {
        if (!OpenSpooler())
            return 0;
        StartSequence(job, noStart);
        viaLibraryOrQueue = true;
    }
    // These routes return here, so the bladeCompensation, isVoskanGroup and isJsiKgm rules for
    // repeatMode at the end of the method do not apply to them.
    if (viaLibraryOrQueue) {
        if (windowIndex != -1)
            repeatMode = 0;
        return aborted && jobFailed ? 0 : 1;
    }

    // The tracked position starts at the park point with the pen up, before any move is sent.
    devicePosX = parkX;
    devicePosY = parkY;
    penDown = 0;
    // A deviceNode that is set replaces the search by port name; otherwise the candidates are
    // tried in order and the first that opens is kept.
    const std::vector<std::string> nodes =
        deviceNode.empty() ? comm::PortDeviceNodes(port) : std::vector<std::string>{deviceNode};
    // Created before its port exists, so both failure paths below must reset it, or a transport
    // without a connection would stay behind.
    transport_ = std::make_unique<Transport>(Transport::Kind::Device);
    if (comm::KindOfPort(port) == comm::PortKind::Serial) {
        comm::SerialSettings settings;
        settings.baudRate = baudRate;
        settings.dataBits = dataBits;
        settings.parity = parity;
        settings.stopBits = stopBits;
        settings.rtsCts = true;
        settings.xonXoff = xonXoff != 0;
        comm::SerialOpening opening;
        for (const std::string& node : nodes) {
            opening = comm::OpenSerialPort(node, settings);
            if (opening.port)
                break;
        }
        // A line that opened but refused its settings is an error, except for isRedsail, which
        // goes on with the open port.
        if (!opening.port || (opening.settingsFailed && !isRedsail)) {
            transport_.reset();
            plat::ui::ShowMessage(
                WithReason(plat::ui::LoadString(cut_text::IDS_CANNOT_INIT).c_str(), opening.error));
            portError = 1;
            return 0;
        }
        transport_->port = std::move(opening.port);
        transport_->serial = true;
        ExpandDepthPlaceholders(initCommand);
        // On a serial line this language gets no start commands at all; on a printer port it gets
        // a single start byte.
        if (language == "MYCUT") {
            spoolJob = 0;
        } else {
            if (job->speed)
                SetSpeed(job->xySpeed, job->zSpeed);
            // Two init strings with pauses between them, the second carrying the pressure through
            // %p. The waits add up to 4 seconds and block the calling thread; a non-zero SkipMini
            // setting leaves the whole exchange out.
            if (isMinicut && plat::Profile::Application().GetInt("Cut", "SkipMini", 0) == 0) {
                Send("IN;FX40150,FY40150;SP0;", 1);
                Wait(1000);
                std::string second = "IN;%pSP0;";
                ExpandPressurePlaceholder(second);
                Send(second, 1);
                Wait(2000);
                // The default is written into the caller's job, so it still holds after this
                // method returns.
                if (job->option == -1)
                    job->option = 1;
                SendOption(job->option);
                Wait(1000);
            }
            if (!initCommand.empty())
                Send(initCommand, 1);
            // isMinicut is left out because the exchange above carries its pressure and option;
            // when SkipMini is set, neither is sent.
            if (!isMinicut) {
                if (hasPressureCommand)
                    SendPressureCommand();
                SendOption(job->option);
            }
        }
    } else {
        // A printer port that cannot be opened fails the job here, rather than letting it run
        // and send nothing.
        comm::FileOpening opening;
        // Kept as the reason only when nodes is empty, since each attempt in the loop replaces the
        // whole opening.
        opening.error = "no such port";
        for (const std::string& node : nodes) {
            opening = comm::OpenPrinterPort(node);
            if (opening.port)
                break;
        }
        if (!opening.port) {
            transport_.reset();
            plat::ui::ShowMessage(
                WithReason(plat::ui::LoadString(cut_text::IDS_CANNOT_INIT).c_str(), opening.error));
            portError = 1;
            return 0;
        }
        transport_->port = std::move(opening.port);
        if (language == "MYCUT") {
            relativeMoves = 0;
            const uint8_t start = 0xFB;
            SendBytes(1, &start);
        } else {
            // The mark sizes go out before the init command, as they do in OpenUsbApi.
            SendRegistrationMarks();
            ExpandDepthPlaceholders(initCommand);
            Send(initCommand, 1);
            if (hasPressureCommand)
                SendPressureCommand();
            SendOption(job->option);
        }
    }
    // Later rules win: a windowIndex of 2 sets 0, and bladeCompensation then turns it into 1. With
    // windowIndex at -1 and neither of the last two families, repeatMode keeps its earlier value.
    if (windowIndex != -1)
        repeatMode = 0;
    if (bladeCompensation && windowIndex != -1)
        repeatMode = 1;
    if (isVoskanGroup || isJsiKgm)
        repeatMode = 1;
    return jobFailed ? 0 : 1;
}

// transport_ is replaced only on success. A missing queue is the one failure told to the user; the
// others just return false.
bool NDecoupe::OpenSpooler()
{
    comm::PrinterJobOpening opening = comm::StartRawPrinterJob(printerName, "My Document");
    if (!opening.port) {
        if (opening.step == comm::PrinterJobStep::NoQueue)
            plat::ui::ShowMessage(WithReason(cut_text::UsbError, opening.error));
        return false;
    }
    transport_ = std::make_unique<Transport>(Transport::Kind::Printer, std::move(opening.port));
    return true;
}

// Returns true only for a spooler job that was neither aborted nor failed; another kind of
// transport is left open and gives false.
bool NDecoupe::CloseSpooler()
{
    if (!transport_ || transport_->kind != Transport::Kind::Printer)
        return false;
    const bool complete = !aborted && !jobFailed;
    ReleaseTransport(complete);
    // jobFailed is read again because the release comes after complete was worked out: a failure
    // recorded while closing must also give false.
    return complete && !jobFailed;
}

// Takes only the baud rate from the cutter's settings; data bits, stop bits and parity are fixed
// here, unlike in OpenFtdiZrf. 0x11 and 0x13 are the usual XON and XOFF characters.
bool NDecoupe::OpenFtdi(CCutInfo*)
{
    comm::FtdiSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = 8;
    settings.stopBits = 0;
    settings.parity = 0;
    settings.xon = 0x11;
    settings.xoff = 0x13;
    // Only the device the user chose: a cutter whose description is not connected is an error.
    comm::FtdiOpening opening;
    // With an empty name nothing is opened, and the empty opening ends in the error report below.
    if (!printerName.empty())
        opening = comm::OpenFtdi(printerName, settings);
    if (!opening.port) {
        switch (opening.step) {
        case comm::FtdiStep::DataCharacteristics:
            plat::ui::ShowMessage(
                "Error can't set Byte Stop Bit and parity , Please chcek your configuratio");
            break;
        case comm::FtdiStep::FlowControl:
            plat::ui::ShowMessage("Error can't set the flow control , Please chcek your configuratio");
            break;
        default:
            plat::ui::ShowMessage(
                WithReason(plat::ui::LoadString(cut_text::IDS_USB_ERROR).c_str(), opening.error));
            break;
        }
        return false;
    }
    transport_ = std::make_unique<Transport>(Transport::Kind::Ftdi, std::move(opening.port));
    static const uint8_t start[] = {'I', 'N', ';', 'P', 'A', ';'};
    // The array holds six characters and no terminating zero, so sizeof gives exactly the bytes to
    // send. If the write fails the method returns false, but transport_ stays set.
    return WritePort(start, sizeof start, false);
}

// Uses the cutter's own baud rate, data bits, stop bits and parity, with both flow control
// characters zero and a timeout of 5000 ms.
bool NDecoupe::OpenFtdiZrf(CCutInfo*)
{
    comm::FtdiSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = dataBits;
    settings.stopBits = stopBits;
    settings.parity = parity;
    settings.xon = 0;
    settings.xoff = 0;
    settings.timeoutMs = 5000;
    // At most 63 characters of the name are used: a 70-character name is looked up by its first
    // 63.
    comm::FtdiOpening opening = comm::OpenFtdi(printerName.substr(0, 63), settings);
    if (!opening.port) {
        switch (opening.step) {
        case comm::FtdiStep::BaudRate:
            plat::ui::ShowMessage("ZRF USB error. Can't set this baud rate");
            break;
        case comm::FtdiStep::DataCharacteristics:
            plat::ui::ShowMessage(
                "Error can't set Byte Stop Bit and parity , Please chcek your configuratio");
            break;
        case comm::FtdiStep::FlowControl:
            plat::ui::ShowMessage("Error can't set the flow control , Please chcek your configuratio");
            break;
        case comm::FtdiStep::Timeouts:
            plat::ui::ShowMessage("Error can't set the time outs ");
            break;
        default:
            plat::ui::ShowMessage(WithReason("ZRF USB error. Plese check the data cable!", opening.error));
            break;
        }
        return false;
    }
    transport_ = std::make_unique<Transport>(Transport::Kind::Ftdi, std::move(opening.port));
    static const uint8_t start[] = {'I', 'N', ';'};
    return WritePort(start, sizeof start, false);
}

bool NDecoupe::OpenUsbApi(CCutInfo* job)
{
    auto library = LoadVendorLibrary(libraryFolder, UsbApiLibrary,
                                     {"OpenUSBDevice", "SendDataToUSBDevice", "CloseUSBDevice"},
                                     "UsbApi.dll erro", "UsbApi.dll erro");
    if (!library)
        return false;
    // The transport takes the library before the device is opened, so the library stays loaded as
    // long as the transport that uses it.
    transport_ = std::make_unique<Transport>(Transport::Kind::UsbApi, nullptr, std::move(library));
    transport_->usbApiDevice = transport_->library->EntryAs<intptr_t (*)()>("OpenUSBDevice")();
    // The marks come first, then the start sequence with noStart as 0, so the init command and
    // option are sent here whatever OpenPort was given.
    SendRegistrationMarks();
    StartSequence(job, 0);
    return !jobFailed;
}

bool NDecoupe::OpenGraphtecUsb(PInformation& r)
{
    // True here means there is nothing to open: another port, output to a file, or an opening
    // already attempted.
    if (r.port != "USB" || fileMode || vendorOpened_)
        return true;
    // Set before the attempt rather than after it, so a failed opening is not tried again, with
    // its message, while the flag stays set.
    vendorOpened_ = true;
    auto library = LoadVendorLibrary(libraryFolder, GraphtecLibrary, {"GITK_OpenUsb"},
                                     "Graphtec usb Error GITKUSBP.DLL not found",
                                     "Graphtec usb Error can't find Address");
    if (!library)
        return false;
    auto openUsb = library->EntryAs<int (*)(int, int, int)>("GITK_OpenUsb");
    // The second argument picks the channel: 0 for output, 1 for status. Both are needed; if one
    // is missing, the other is destroyed on return, before the library, because locals go in
    // reverse order.
    auto out = comm::AdoptDescriptor(openUsb(0, 0, 0));
    auto status = comm::AdoptDescriptor(openUsb(0, 1, 0));
    if (!out || !status) {
        plat::ui::ShowMessage("Error: GITK_OpenUsb()");
        return false;
    }
    transport_ = std::make_unique<Transport>(Transport::Kind::Graphtec, nullptr, std::move(library),
                                             std::move(out), std::move(status));
    return true;
}

bool NDecoupe::OpenSummaUsb()
{
    // A missing library fails the job: a job that runs and sends nothing would look cut.
    auto library =
        LoadVendorLibrary(libraryFolder, SummaLibrary, {"open_file"},
                          "SUMMA usb Error SummaUSB.dll not found", "SUMMA usb Error SummaUSB.dll not found");
    if (!library)
        return false;
    auto openFile = library->EntryAs<int (*)(const char*, int)>("open_file");
    char name[32] = "PIPE01";
    auto out = comm::AdoptDescriptor(openFile(name, 0));
    char inName[32] = "PIPE02";
    // The second pipe is only tried once the first has opened, so a cutter that is not there costs
    // one call.
    auto in = out ? comm::AdoptDescriptor(openFile(inName, 0)) : nullptr;
    if (!out || !in) {
        plat::ui::ShowMessage("SUMMA usb Error please check your cable or open your cutter");
        return false;
    }
    transport_ = std::make_unique<Transport>(Transport::Kind::Summa, nullptr, std::move(library),
                                             std::move(out), std::move(in));
    return true;
}

bool NDecoupe::OpenPointRunLibrary()
{
    // This cutter takes whole runs of points through its maker's library; without the library
    // the job would run and cut nothing.
    auto library = LoadVendorLibrary(libraryFolder, PointRunLibrary, {"SendPoints"}, "usbcutter error",
                                     "usbcutter error");
    if (!library)
        return false;
    // Holds just the library: port and both channels stay null, so code that uses this transport
    // must check its kind first.
    transport_ = std::make_unique<Transport>(Transport::Kind::PointRuns, nullptr, std::move(library));
    return true;
}

void NDecoupe::SendRegistrationMarks()
{
    // The JAGUARIII family reads the printed marks itself once it knows the mark set's size,
    // in 1/40 mm: on every connection, and in a job written to a file for it.
    if (!isJaguar)
        return;
    // Dividing by 10000 gives inches, then come millimetres and 1/40 mm: 100000 is 10 inches, 254
    // mm, and so 10160. The cast drops any fraction.
    const int dy = static_cast<int>(markDistanceY / 10000 * 25.4 * 40);
    const int dx = static_cast<int>(markDistanceX / 10000 * 25.4 * 40);
    // A distance that comes to zero steps in either direction means there is no mark set to
    // announce.
    if (dx == 0 || dy == 0)
        return;
    char text[64];
    // The Y distance goes first: 100000 in Y and 50000 in X give 10160 and then 5080.
    std::snprintf(text, sizeof text, "\x1b.D1;%d;%d:", dy, dx);
    Send(text, 1);
}
