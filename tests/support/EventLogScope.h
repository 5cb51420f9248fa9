#pragma once
// The program's event log writer, installed for the life of a test that reads the log; code
// that runs without the program logs nowhere.

#include "app/EventLog.h"

class EventLogScope {
public:
    EventLogScope() { InstallEventLogWriter(WriteEventLogEntry); }
    ~EventLogScope() { InstallEventLogWriter(nullptr); }
    EventLogScope(const EventLogScope&) = delete;
    EventLogScope& operator=(const EventLogScope&) = delete;
};
