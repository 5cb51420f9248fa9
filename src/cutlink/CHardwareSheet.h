#pragma once
// The device settings of a cutter: page size flags and material size, acceleration, axis,
// origin, buffer limit and flags, pressure, and the tangent texts (which also carry the
// XON/XOFF flag and the device name).

#include "cutlink/RecordPage.h"

class CHPage : public RecordPage {
public:
    CHPage();
};

class CAcc : public RecordPage {
public:
    CAcc();
};

class CAutre : public RecordPage {
public:
    CAutre();
};

class CPression : public RecordPage {
public:
    CPression();
};

class CTangent : public RecordPage {
public:
    CTangent();
};

class CHardwareSheet : public RecordSheet {
public:
    CHardwareSheet();

    CHPage& PagePage() { return page_; }
    CAcc& AccelerationPage() { return acceleration_; }
    CAutre& OtherPage() { return other_; }
    CPression& PressurePage() { return pressure_; }
    CTangent& TangentPage() { return tangent_; }

private:
    CHPage page_;
    CAcc acceleration_;
    CAutre other_;
    CPression pressure_;
    CTangent tangent_;
};
