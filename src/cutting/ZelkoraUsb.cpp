/*
 * Holds the one link to the device for the whole program, reached through TheZelkoraUsb and
 * swapped by InstallZelkoraUsb, and turns the panel's pressure into the device's number.
 */
#include "cutting/ZelkoraUsb.h"

#include <algorithm>
#include <cmath>

namespace {

class NoZelkoraDevice final : public ZelkoraUsb {
public:
    bool IsConnected() override { return false; }
    int DeviceValue() override { return 0; }
    void SetReportWindow(Window) override {}
    void SetMode(int, int, float) override {}
    // Not 0, so the job counts as not started, while Status answers 1, so code waiting for the end
    // of a job does not wait on a missing device.
    int StartJob(Window) override { return -1; }
    void FinishJob() override {}
    int Status() override { return 1; }
    int32_t MillimetresToDevice(double, int) override { return 0; }
    void SetParameter(Window, const Parameter&) override {}
    void Pause(Window) override {}
    void Resume(Window) override {}
    void CloseLink() override {}
};

std::unique_ptr<ZelkoraUsb>& Installed()
{
    static std::unique_ptr<ZelkoraUsb> link = std::make_unique<NoZelkoraDevice>();
    return link;
}

} // namespace

ZelkoraUsb& TheZelkoraUsb()
{
    return *Installed();
}

std::unique_ptr<ZelkoraUsb> InstallZelkoraUsb(std::unique_ptr<ZelkoraUsb> link)
{
    std::unique_ptr<ZelkoraUsb> previous = std::move(Installed());
    // The old link is moved out first, so it outlives the swap and belongs to the caller. The slot
    // is filled again at once because TheZelkoraUsb dereferences it without a test.
    Installed() = link ? std::move(link) : std::make_unique<NoZelkoraDevice>();
    return previous;
}

int32_t ZelkoraPressureValue(double pressureField)
{
    const double truncated = std::trunc(pressureField);
    const int32_t pressure = truncated <= 1.0      ? 1
                             : truncated >= 2000.0 ? 2000
                                                   : static_cast<int32_t>(truncated);
    // Whole-number division: a field of 450.7 is cut to 450 and gives (450 + 300) / 9 = 83. The
    // limits 1 and 2000 give 33 and 255.
    return (pressure + 300) / 9;
}
