#include "platform/comm/FtdiPort.h"

#include "platform/comm/UsbDevices.h"

#include <algorithm>
#include <ftdi.h>
#include <thread>

namespace plat::comm {

namespace {

using Context = std::unique_ptr<ftdi_context, decltype(&ftdi_free)>;

class FtdiPort : public Port {
public:
    explicit FtdiPort(Context context) : context_(std::move(context)) {}
    ~FtdiPort() override
    {
        if (open_)
            ftdi_usb_close(context_.get());
    }

    WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) override
    {
        WriteOutcome outcome;
        auto lastProgress = std::chrono::steady_clock::now();
        while (outcome.written < bytes.size()) {
            // The chip takes at most its chunk size per transfer; a command of any length is
            // written to its end.
            const int n = ftdi_write_data(context_.get(), bytes.data() + outcome.written,
                                          static_cast<int>(bytes.size() - outcome.written));
            if (n < 0)
                return {WriteResult::Failed, outcome.written, -n};
            if (n > 0) {
                outcome.written += static_cast<std::size_t>(n);
                lastProgress = std::chrono::steady_clock::now();
                continue;
            }
            if (control.poll && control.poll())
                return {WriteResult::Cancelled, outcome.written, 0};
            if (std::chrono::steady_clock::now() - lastProgress > control.stallLimit)
                return {WriteResult::Stalled, outcome.written, 0};
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return outcome;
    }

    void DiscardPending() override { ftdi_tcoflush(context_.get()); }

    bool Close(bool, const WriteControl&) override
    {
        if (!open_)
            return false;
        open_ = false;
        return ftdi_usb_close(context_.get()) == 0;
    }

private:
    Context context_;
    bool open_ = true;
};

} // namespace

FtdiOpening OpenFtdi(const std::string& description, const FtdiSettings& settings)
{
    FtdiOpening opening;
    Context context(ftdi_new(), &ftdi_free);
    if (!context) {
        opening.error = "no FTDI library context";
        return opening;
    }
    ftdi_device_list* devices = nullptr;
    if (ftdi_usb_find_all(context.get(), &devices, 0, 0) < 0) {
        opening.error = ftdi_get_error_string(context.get());
        return opening;
    }
    libusb_device* chosen = nullptr;
    for (ftdi_device_list* device = devices; device && !chosen; device = device->next) {
        char text[FtdiDescriptionLength + 1] = {};
        if (ftdi_usb_get_strings(context.get(), device->dev, nullptr, 0, text, sizeof text, nullptr, 0) < 0)
            continue;
        const std::string found(text, std::find(text, text + FtdiDescriptionLength, '\0'));
        if (description.empty() || found == description)
            chosen = device->dev;
    }
    const int opened = chosen ? ftdi_usb_open_dev(context.get(), chosen) : -1;
    ftdi_list_free(&devices);
    if (opened < 0 || ftdi_usb_reset(context.get()) < 0) {
        opening.error = chosen ? ftdi_get_error_string(context.get()) : "no device with that description";
        return opening;
    }
    ftdi_context* ftdi = context.get();
    auto port = std::make_unique<FtdiPort>(std::move(context));
    auto fail = [&](FtdiStep step) {
        opening.step = step;
        opening.error = ftdi_get_error_string(ftdi);
        return std::move(opening);
    };
    if (ftdi_set_baudrate(ftdi, settings.baudRate) < 0)
        return fail(FtdiStep::BaudRate);
    const ftdi_bits_type bits = settings.dataBits == 7 ? BITS_7 : BITS_8;
    const ftdi_stopbits_type stop = settings.stopBits == 1   ? STOP_BIT_15
                                    : settings.stopBits == 2 ? STOP_BIT_2
                                                             : STOP_BIT_1;
    static constexpr ftdi_parity_type parities[] = {NONE, ODD, EVEN, MARK, SPACE};
    const ftdi_parity_type parity =
        settings.parity >= 0 && settings.parity <= 4 ? parities[settings.parity] : NONE;
    if (ftdi_set_line_property(ftdi, bits, stop, parity) < 0)
        return fail(FtdiStep::DataCharacteristics);
    if (ftdi_setflowctrl_xonxoff(ftdi, settings.xon, settings.xoff) < 0)
        return fail(FtdiStep::FlowControl);
    if (settings.timeoutMs > 0) {
        ftdi->usb_read_timeout = settings.timeoutMs;
        ftdi->usb_write_timeout = settings.timeoutMs;
    }
    opening.step = FtdiStep::Opened;
    opening.port = std::move(port);
    return opening;
}

} // namespace plat::comm
