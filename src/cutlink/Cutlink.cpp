// The cutter library's exported functions. Each builds a fresh setup object on the program
// folder, uses it and drops it: the library keeps nothing between calls but its files.

#include "cutlink/Cutlink.h"

#include "cutlink/CConfigPlotter.h"
#include "cutlink/CutterFolder.h"

#include <QApplication>

#include <exception>

#define CUTLINK_EXPORT __attribute__((visibility("default")))

namespace {

std::string FolderText(const char* programFolder)
{
    return programFolder ? std::string(programFolder) : std::string();
}

} // namespace

extern "C" {

CUTLINK_EXPORT int GetNbPlotter(const char* programFolder)
{
    const std::string folder = FolderText(programFolder);
    const CutterFiles files(folder);
    int count = 0;
    for (const ListedCutter& listed : ReadCutterList(folder))
        if (!files.Resolve(listed.file).empty())
            ++count;
    return count;
}

CUTLINK_EXPORT void GetPlotterInfo(const char* programFolder, int position, PInformation* record)
{
    if (!record)
        return;
    CConfigPlotter setup;
    setup.SetFolder(FolderText(programFolder));
    setup.ReadPlotterByIndex(position, *record);
}

CUTLINK_EXPORT int SetupPlotter(const char* programFolder)
{
    // The dialog needs the program's widget application.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    try {
        CConfigPlotter setup;
        setup.SetFolder(FolderText(programFolder));
        return setup.DoModal();
    } catch (const std::exception&) {
        return -1;
    }
}

CUTLINK_EXPORT void WritePlotter(const char* path, PInformation* record)
{
    if (!path || !*path || !record)
        return;
    CConfigPlotter::WritePlotterFile(path, *record);
}
}
