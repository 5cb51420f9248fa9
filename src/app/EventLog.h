#pragma once
// The program's event log "Sysop.dat" in the program folder: failure paths append what went
// wrong after they have told the user. Each entry is four lines (date and time, the save-as
// code in force, the caller's text, a rule). A line is stored as its length (int32) and one
// int32 per character, the character's Windows-1252 code as a signed byte plus the length
// minus its position, then a line feed byte. A log grown past 1 MiB is started afresh.

#include <string>
#include <string_view>

// Appends one entry; nothing is written, and nothing reported, when the log cannot be opened.
void LogEvent(std::string_view text);

// The path of the event log.
std::string EventLogPath();
