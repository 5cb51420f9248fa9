#pragma once
// The program's event log "Sysop.dat" in the program folder: failure paths append what went
// wrong after they have told the user. The program installs the writer of the log at start-up
// (app/EventLog.h); until one is installed, as in code that runs without the program, entries
// go nowhere.

#include <string>
#include <string_view>

// Appends one entry through the installed writer; nothing is written, and nothing reported,
// when none is installed or the log cannot be opened.
void LogEvent(std::string_view text);

// The path of the event log.
std::string EventLogPath();

// Writes one entry of the log; it never fails its caller.
using EventLogWriter = void (*)(std::string_view text);

// Makes `writer` the writer of every later entry; nullptr stops the log.
void InstallEventLogWriter(EventLogWriter writer);
