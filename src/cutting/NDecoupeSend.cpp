// Command sending: the merging of U/D draws, the routing of every command to the open
// transport, the memory spool of a serial job, the Esc key, and the end of the connection.

#include "cutting/NDecoupe.h"

#include "cutting/NDecoupeTransport.h"
#include "platform/comm/Port.h"
#include "platform/comm/PortNames.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace comm = plat::comm;

void NDecoupe::Fail(const std::string& message)
{
    // One message per job: the first failure stops everything after it.
    if (!jobFailed)
        plat::ui::ShowMessage(message);
    jobFailed = 1;
    aborted = 1;
}

comm::WriteControl NDecoupe::MakeWriteControl(bool& escape)
{
    comm::WriteControl control;
    control.stallLimit = std::chrono::milliseconds(stallLimitMs);
    control.poll = [this, &escape] {
        // The device keeps the program waiting: the wait dialog shows how much went out and
        // lets the user stop the job.
        if (!cancelling)
            ShowProgress();
        plat::ui::PumpEvents();
        if (!cancelling && escapePressed && escapePressed()) {
            escape = true;
            return true;
        }
        if (!cancelling && progress_ && progress_->StopRequested())
            aborted = 1;
        // The panel's stop command sets the flag between two waits; the park move of a
        // cancel runs with it set and must still go out.
        return aborted != 0 && !cancelling;
    };
    return control;
}

void NDecoupe::ShowProgress()
{
    if (!progress_) {
        if (!openWait)
            return;
        progress_ = openWait();
        if (!progress_)
            return;
    }
    progress_->ShowProgress(transport_ ? transport_->bytesSent : 0, progressTotal_);
}

void NDecoupe::CloseProgress()
{
    progress_.reset();
}

// Writes are cut at command ends, at least this long, so that the wait dialog follows the
// transfer and a cancelled transfer ends on a whole command.
static constexpr std::size_t WriteSlice = 256;

bool NDecoupe::WritePort(const uint8_t* bytes, std::size_t count, bool parkOnEscape,
                         const std::vector<std::size_t>* commandEnds)
{
    if (aborted)
        return false;
    comm::Port* target = transport_ ? transport_->port.get() : nullptr;
    if (!target) {
        Fail(plat::ui::LoadString(cut_text::IDS_CANNOT_INIT));
        return false;
    }
    // The end of the command in which byte `at` lies (the whole write is one command when no
    // ends are given).
    auto commandEnd = [&](std::size_t at) {
        if (!commandEnds)
            return count;
        const auto found = std::upper_bound(commandEnds->begin(), commandEnds->end(), at);
        return found == commandEnds->end() ? count : std::min(*found, count);
    };
    bool escape = false;
    const comm::WriteControl control = MakeWriteControl(escape);
    std::size_t done = 0;
    comm::WriteOutcome outcome;
    while (done < count) {
        const std::size_t sliceEnd = commandEnds ? commandEnd(std::min(count, done + WriteSlice) - 1) : count;
        outcome = target->Write({bytes + done, sliceEnd - done}, control);
        done += outcome.written;
        transport_->bytesSent += outcome.written;
        if (outcome.result != comm::WriteResult::Done)
            break;
        if (progress_)
            ShowProgress();
    }
    switch (outcome.result) {
    case comm::WriteResult::Done:
        return true;
    case comm::WriteResult::Cancelled: {
        // The command under way goes out whole: a cutter that is left half a number cuts to
        // wherever that number points.
        if (done > 0) {
            const std::size_t end = commandEnd(done - 1);
            if (done < end) {
                cancelling = 1;
                const comm::WriteOutcome rest = target->Write({bytes + done, end - done}, control);
                transport_->bytesSent += rest.written;
                cancelling = 0;
            }
        }
        const bool park = !cancelling && (!parkOnEscape || done > 0 || transport_->bytesSent > 0);
        if (park && (escape || aborted)) {
            // The tool comes up where the job stopped.
            const int wasAborted = aborted;
            aborted = 0;
            cancelling = 1;
            ParkAt(parkX, parkY);
            cancelling = 0;
            aborted = wasAborted;
            toolLifted = 1;
        }
        if (escape)
            aborted = 1;
        return false;
    }
    case comm::WriteResult::Stalled:
        Fail(cut_text::NoAnswer);
        return false;
    case comm::WriteResult::Failed:
        Fail(std::string(cut_text::SendError) + " (" + comm::ErrorText(outcome.error) + ")");
        return false;
    }
    return false;
}

int NDecoupe::Send(const std::string& commandIn, int)
{
    if (isZelkora)
        return 1;
    if (commandIn.empty())
        return 0;
    std::string command = commandIn;
    if (repeatMode && windowIndex == -1) {
        const std::string copy = command;
        if (command.front() == 'U') {
            if (lastEndedWithComma) {
                std::string previous = lastCommand;
                if (!previous.empty() && previous.back() == ',') {
                    previous.pop_back();
                    if (!previous.empty() && previous.front() == 'D')
                        previous.erase(0, 1);
                }
                command = previous + " " + command;
            } else {
                command = " " + command;
            }
            lastEndedWithComma = 0;
        }
        lastCommand = copy;
        if (penDown) {
            lastEndedWithComma = !command.empty() && command.back() == ',';
            if (!command.empty() && command.front() == 'D')
                command.erase(0, 1);
            else if (command.rfind(" D", 0) == 0)
                command.replace(0, 2, ",");
            if (command.size() > 2 && command[0] == ' ' && command[2] == 'D')
                command.replace(0, 3, ",");
        } else if (!command.empty() && command.front() == 'D') {
            lastEndedWithComma = command.back() == ',';
            command = " " + command;
        }
    }
    if (command.empty())
        return 1;
    if (port == "USB") {
        if (isRedsail || isRefineGroup || isZrf)
            return SendFtdi(command);
        if (isSumma)
            return SendSumma(command);
        if (isGraphtecGroup)
            return SendGraphtec(command);
        if (isJaguar)
            return SendUsbApi(command);
    }
    if ((port == "USB" || useSpoolerQueue) && !fileMode) {
        if (aborted)
            return 0;
        if (!transport_ || !transport_->port) {
            Fail(cut_text::UsbError);
            return 0;
        }
        comm::WriteControl control;
        const comm::WriteOutcome outcome = transport_->port->Write(
            {reinterpret_cast<const uint8_t*>(command.data()), command.size()}, control);
        transport_->bytesSent += outcome.written;
        if (outcome.result == comm::WriteResult::Done)
            return 1;
        Fail(cut_text::UsbError);
        return 0;
    }
    const bool parallel = comm::KindOfPort(port) == comm::PortKind::Printer;
    if (!parallel && spoolJob && !fileMode) {
        spoolBuffer += command;
        spoolEnds.push_back(spoolBuffer.size());
        spoolLength += static_cast<int>(command.size());
        return 1;
    }
    return WritePort(reinterpret_cast<const uint8_t*>(command.data()), command.size(), true) ? 1 : 0;
}

int NDecoupe::SendBytes(int count, const uint8_t* bytes)
{
    if (count <= 0 || !bytes)
        return 0;
    return WritePort(bytes, static_cast<std::size_t>(count), false) ? 1 : 0;
}

int NDecoupe::FlushOutput()
{
    if (comm::KindOfPort(port) == comm::PortKind::Serial && spoolJob && !fileMode) {
        spoolLength = static_cast<int>(spoolBuffer.size());
        std::string job;
        job.swap(spoolBuffer);
        std::vector<std::size_t> ends;
        ends.swap(spoolEnds);
        if (job.empty())
            return 1;
        // From here on commands go straight to the line: the tool-up move and the end command
        // of a job cancelled during this write must not land in the spool.
        spoolJob = 0;
        progressTotal_ = (transport_ ? transport_->bytesSent : 0) + job.size();
        if (WritePort(reinterpret_cast<const uint8_t*>(job.data()), job.size(), true, &ends))
            return 1;
        if (aborted && !jobFailed) {
            aborted = 0;
            cancelling = 1;
            Send(endCommand, 1);
            cancelling = 0;
            aborted = 1;
        }
        return 0;
    }
    return 1;
}

void NDecoupe::ReleaseTransport(bool complete)
{
    CloseProgress();
    if (!transport_)
        return;
    std::unique_ptr<Transport> transport = std::move(transport_);
    bool escape = false;
    const comm::WriteControl control = MakeWriteControl(escape);
    if (transport->kind == Transport::Kind::UsbApi && transport->library) {
        if (auto close = transport->library->EntryAs<void (*)(intptr_t)>("CloseUSBDevice"))
            close(transport->usbApiDevice);
    }
    bool closed = true;
    if (transport->port) {
        // A serial line or printer port always lets the device take what was queued (the
        // tool-up and end commands of a cancelled job among them); an output file or a print
        // job that is not complete is taken back.
        const bool keep = complete || (transport->kind == Transport::Kind::Device && transport->serial);
        closed = transport->port->Close(keep, control);
    }
    if (transport->usbOut)
        transport->usbOut->Close(complete, control);
    if (transport->usbIn)
        transport->usbIn->Close(complete, control);
    if (complete && !closed) {
        if (transport->kind == Transport::Kind::Ftdi)
            Fail("Can't close the plotter");
        else
            Fail(std::string(cut_text::SendError));
    }
}

bool NDecoupe::WriteChannel(comm::Port& channel, const std::string& command)
{
    bool escape = false;
    const comm::WriteOutcome outcome = channel.Write(
        {reinterpret_cast<const uint8_t*>(command.data()), command.size()}, MakeWriteControl(escape));
    transport_->bytesSent += outcome.written;
    if (outcome.result == comm::WriteResult::Done)
        return true;
    if (escape || outcome.result == comm::WriteResult::Cancelled)
        aborted = 1;
    else
        Fail(cut_text::SendError);
    return false;
}

bool NDecoupe::SendFtdi(const std::string& command)
{
    if (aborted)
        return false;
    return WritePort(reinterpret_cast<const uint8_t*>(command.data()), command.size(), true);
}

bool NDecoupe::SendSumma(const std::string& command)
{
    if (aborted)
        return false;
    if (!transport_ || !transport_->usbOut || !transport_->usbIn) {
        Fail("SUMMA usb Error SummaUSB.dll not found");
        return false;
    }
    const std::size_t n = command.size();
    // The cutter tells its free input room as a decimal number; the wait for room has the
    // stall limit and the Esc key as its bounds.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::string answer(std::max<std::size_t>(n, 16), '\0');
        const long got = transport_->usbIn->Read({reinterpret_cast<uint8_t*>(answer.data()), answer.size()});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (got <= 0)
            break;
        answer.resize(static_cast<std::size_t>(got));
        if (std::strtol(answer.c_str(), nullptr, 10) >= static_cast<long>(n))
            break;
        plat::ui::PumpEvents();
        if (escapePressed && escapePressed()) {
            aborted = 1;
            return false;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(stallLimitMs)) {
            Fail(cut_text::NoAnswer);
            return false;
        }
    }
    return WriteChannel(*transport_->usbOut, command);
}

bool NDecoupe::SendGraphtec(const std::string& commandIn)
{
    if (aborted)
        return false;
    if (!transport_ || !transport_->usbOut) {
        Fail("Graphtec usb Error GITKUSBP.DLL not found");
        return false;
    }
    std::string command = commandIn;
    if (command.find('!') != std::string::npos)
        command += '\x03';
    return WriteChannel(*transport_->usbOut, command);
}

bool NDecoupe::SendUsbApi(const std::string& command)
{
    if (aborted)
        return false;
    auto send = transport_ && transport_->library
                    ? transport_->library->EntryAs<int (*)(intptr_t, const unsigned char*, int)>(
                          "SendDataToUSBDevice")
                    : nullptr;
    if (!send) {
        Fail("UsbApi.dll erro");
        return false;
    }
    if (send(transport_->usbApiDevice, reinterpret_cast<const unsigned char*>(command.data()),
             static_cast<int>(command.size())) != 0) {
        Fail(cut_text::SendError);
        return false;
    }
    transport_->bytesSent += command.size();
    return true;
}
