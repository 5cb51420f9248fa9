#pragma once
// The program-wide state records are read and written with (elements/RecordCodes.h: the save-as
// code and the document reader's two flags) and the measuring unit (geometry/Units.h), kept for a
// scope and given back at its end, whatever was set in between.

#include "elements/RecordCodes.h"
#include "geometry/Units.h"

#include <cstdint>

class ScopedRecordCodes {
public:
    ScopedRecordCodes() = default;
    // Keeps them and writes with the save-as code `code`.
    explicit ScopedRecordCodes(int32_t code) { SaveAsCode = code; }
    ~ScopedRecordCodes()
    {
        SaveAsCode = code_;
        OldRecordsLatch = oldRecords_;
        ReadRetryPass = retry_;
    }
    ScopedRecordCodes(const ScopedRecordCodes&) = delete;
    ScopedRecordCodes& operator=(const ScopedRecordCodes&) = delete;

private:
    int32_t code_ = SaveAsCode;
    bool oldRecords_ = OldRecordsLatch;
    bool retry_ = ReadRetryPass;
};

class ScopedMeasureUnit {
public:
    ScopedMeasureUnit() = default;
    // Keeps the unit and measures in `unit`.
    explicit ScopedMeasureUnit(int unit) { SetMeasureUnit(unit); }
    ~ScopedMeasureUnit() { SetMeasureUnit(unit_); }
    ScopedMeasureUnit(const ScopedMeasureUnit&) = delete;
    ScopedMeasureUnit& operator=(const ScopedMeasureUnit&) = delete;

private:
    int unit_ = MeasureUnit;
};
