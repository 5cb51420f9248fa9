// The preferences in force and their scopes for tests, and the event log's installed writer.

#include "settings/ModelSettings.h"
#include "settings/EventLog.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Code that runs without the program reads the values the profile's absent keys give.
TEST(ModelSettings, StartsWithTheProfileDefaults)
{
    const ModelSettings defaults;
    EXPECT_EQ(defaults.currentPenColour, 0u);
    EXPECT_EQ(defaults.defaultPenWidth, 30);
    EXPECT_EQ(defaults.currentPenWidth, 30);
    EXPECT_EQ(defaults.magneticGuides, 1);
    EXPECT_EQ(defaults.displayPrecision, 3);
    EXPECT_EQ(defaults.snapTolerance, 5);
    EXPECT_DOUBLE_EQ(defaults.gridStep, 1.0);
    EXPECT_EQ(defaults.snapMode, 1);
    EXPECT_EQ(defaults.pointTolerance, 3);
    EXPECT_EQ(defaults.undoLevels, 40);
    EXPECT_EQ(defaults.bitmapUndoImages, 1);
    EXPECT_EQ(defaults.bitmapUndoEnabled, 1);
    EXPECT_EQ(defaults.arcTolerance, 32);
    EXPECT_EQ(defaults.segmentTolerance, 30);
    EXPECT_EQ(defaults.showRegionOutlines, 1);
    EXPECT_EQ(defaults.compressImages, 1);
    EXPECT_EQ(defaults.compressionLevel, -1);
    EXPECT_FALSE(defaults.WireFrameMode);
    EXPECT_EQ(defaults.CurrentBrushStyle, 0u);
    EXPECT_EQ(defaults.TrueTypeHeightMode, 1);
    EXPECT_EQ(defaults.TrueTypeHeightOption, 1);
    EXPECT_TRUE(defaults.AntialiasFlag);
}

// A scope gives back every value in force when it began, also those changed through
// EditSettings() inside it, and nested scopes end in their own order.
TEST(ScopedSettings, GivesBackTheValuesInForceWhenItBegan)
{
    const ModelSettings before = CurrentSettings();
    {
        ScopedSettings outer;
        outer->displayPrecision = 1;
        EditSettings().undoLevels = 7;
        {
            ModelSettings values;
            values.gridStep = 0.25;
            ScopedSettings inner(values);
            EXPECT_DOUBLE_EQ(CurrentSettings().gridStep, 0.25);
            EXPECT_EQ(CurrentSettings().displayPrecision, 3)
                << "the inner scope puts all its values in force";
            EditSettings().snapMode = 0;
        }
        EXPECT_EQ(CurrentSettings().displayPrecision, 1);
        EXPECT_EQ(CurrentSettings().undoLevels, 7);
        EXPECT_DOUBLE_EQ(CurrentSettings().gridStep, before.gridStep);
        EXPECT_EQ(CurrentSettings().snapMode, before.snapMode);
    }
    EXPECT_EQ(CurrentSettings().displayPrecision, before.displayPrecision);
    EXPECT_EQ(CurrentSettings().undoLevels, before.undoLevels);
}

// The folders' scope gives back every folder in force when it began, nested scopes in their
// own order.
TEST(ScopedProgramFolders, GivesBackTheFoldersInForceWhenItBegan)
{
    const std::string program = CurrentProgramFolders().ProgramFolder;
    const std::string logos = CurrentProgramFolders().LogoFolder;
    {
        const ScopedProgramFolders outer("/tmp/program");
        EditProgramFolders().LogoFolder = "/tmp/program/PIC";
        {
            const ScopedProgramFolders inner;
            inner->ProgramFolder = "/tmp/other";
            inner->LogoDiscDrive = "/media/disc";
            EXPECT_EQ(CurrentProgramFolders().LogoFolder, "/tmp/program/PIC");
        }
        EXPECT_EQ(CurrentProgramFolders().ProgramFolder, "/tmp/program");
        EXPECT_EQ(CurrentProgramFolders().LogoDiscDrive, "");
    }
    EXPECT_EQ(CurrentProgramFolders().ProgramFolder, program);
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, logos);
}

std::vector<std::string> written;

void Record(std::string_view text)
{
    written.emplace_back(text);
}

// Until a writer is installed the log is silent; the installed writer gets each entry, and
// removing it silences the log again.
TEST(EventLog, EntriesGoToTheInstalledWriterOnly)
{
    written.clear();
    LogEvent("before");
    InstallEventLogWriter(Record);
    LogEvent("Fichier introuvable");
    LogEvent("");
    InstallEventLogWriter(nullptr);
    LogEvent("after");
    EXPECT_EQ(written, (std::vector<std::string>{"Fichier introuvable", ""}));
}

TEST(EventLog, LivesInTheProgramFolder)
{
    const ScopedProgramFolders folders("/home/user/.local/share/calquerix");
    EXPECT_EQ(EventLogPath(), "/home/user/.local/share/calquerix/Sysop.dat");
}

} // namespace
