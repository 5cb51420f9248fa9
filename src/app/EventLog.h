#pragma once
// The writer of the program's event log "Sysop.dat" in the program folder (settings/EventLog.h
// is its interface for the model). Each entry is four lines (date and time, the save-as
// code in force, the caller's text, a rule). A line is stored as its length (int32) and one
// int32 per character, the character's Windows-1252 code as a signed byte plus the length
// minus its position, then a line feed byte. A log grown past 1 MiB is started afresh.

#include "settings/EventLog.h"

#include <string_view>

// Appends one entry to the log in the program folder; nothing is written, and nothing reported,
// when the log cannot be opened. Start-up installs it as the program's event log writer
// (settings/EventLog.h).
void WriteEventLogEntry(std::string_view text);
