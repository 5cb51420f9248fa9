#pragma once
// The ZELKORA family's USB link. The maker's library exists only for Windows, so the panel and
// the cut talk to it through this interface; the program's own implementation finds no device,
// and tests install a fake.

#include <cstdint>
#include <memory>

class ZelkoraUsb {
public:
    // A device parameter: code 1 pressure, 4 and 5 material feed.
    struct Parameter {
        uint8_t code = 0;
        uint8_t a = 0;
        uint8_t b = 0;
        uint8_t reserved = 0;
        int32_t value = 0;
    };
    // The window the library reports to (the panel); opaque to the library.
    using Window = const void*;

    virtual ~ZelkoraUsb() = default;

    virtual bool IsConnected() = 0;
    virtual int DeviceValue() = 0;
    virtual void SetReportWindow(Window window) = 0;
    virtual void SetMode(int first, int second, float third) = 0;
    // 0 when the job has started.
    virtual int StartJob(Window window) = 0;
    virtual void FinishJob() = 0;
    // 1 once the job has ended.
    virtual int Status() = 0;
    virtual int32_t MillimetresToDevice(double millimetres, int flag) = 0;
    virtual void SetParameter(Window window, const Parameter& parameter) = 0;
    virtual void Pause(Window window) = 0;
    virtual void Resume(Window window) = 0;
    virtual void CloseLink() = 0;
};

// The link in use (the one that finds no device unless another is installed).
ZelkoraUsb& TheZelkoraUsb();
// Installs a link; null puts back the one that finds no device. Returns the one replaced.
std::unique_ptr<ZelkoraUsb> InstallZelkoraUsb(std::unique_ptr<ZelkoraUsb> link);

// The pressure parameter of the pressure field's value: held between 1 and 2000, then scaled.
int32_t ZelkoraPressureValue(double pressureField);
