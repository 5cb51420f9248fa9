#pragma once
// The program-wide settings that records depend on, restored after each test.

#include "elements/RecordCodes.h"
#include "support/ClassSchemaScope.h"

#include <gtest/gtest.h>

class RecordSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditRecordCodes().OldRecordsLatch = false;
        EditRecordCodes().ReadRetryPass = false;
    }

private:
    ScopedRecordCodes codes_;
    ClassSchemaScope schemas_;
};
