#pragma once
// The model's event log entries (settings/EventLog.h) kept in memory for the life of a test: the
// texts the model logs, without the program's writer of the log file (that one, and the file's
// format, are the window side's: support/EventLogScope.h).

#include "settings/EventLog.h"

#include <string>
#include <string_view>
#include <vector>

class RecordedEventLog {
public:
    RecordedEventLog()
    {
        Kept().clear();
        InstallEventLogWriter(&Keep);
    }
    ~RecordedEventLog() { InstallEventLogWriter(nullptr); }
    RecordedEventLog(const RecordedEventLog&) = delete;
    RecordedEventLog& operator=(const RecordedEventLog&) = delete;

    // The texts logged since the scope began, oldest first.
    const std::vector<std::string>& Entries() const { return Kept(); }

private:
    static std::vector<std::string>& Kept()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    static void Keep(std::string_view text) { Kept().emplace_back(text); }
};
