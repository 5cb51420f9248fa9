/*
 * Hands each entry to the installed writer, a plain function pointer, and drops it when there is
 * none; the path is built afresh on each call.
 */
#include "settings/EventLog.h"

#include "settings/ProgramFolders.h"

namespace {

EventLogWriter installedWriter = nullptr;

} // namespace

void LogEvent(std::string_view text)
{
    if (installedWriter)
        installedWriter(text);
}

std::string EventLogPath()
{
    return CurrentProgramFolders().ProgramFolder + "/Sysop.dat";
}

void InstallEventLogWriter(EventLogWriter writer)
{
    installedWriter = writer;
}
