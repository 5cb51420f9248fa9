// The cutter library's files and exported functions: the list file, the cutter files, and how
// a listed cutter is found.

#include "CutlinkTestFolder.h"

#include "cutlink/CConfigPlotter.h"
#include "cutlink/Cutlink.h"
#include "cutlink/CutterFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

PInformation FilledRecord(const std::string& tag)
{
    PInformation record;
    for (const PlotterKey& key : PlotterFileKeys)
        record.*key.field = std::string(key.key) + "-" + tag;
    return record;
}

namespace {

class CutlinkFiles : public ::testing::Test {
protected:
    CutlinkTestFolder folder;
};

TEST_F(CutlinkFiles, DeletedCutterFileIsNotCountedAndReadsAsAbsent)
{
    folder.WriteCutter("a.cfg", "ALPHA", "[Communication]\r\nport=LPT1\r\nbaud=19200\r\n");
    folder.WriteCutter("b.cfg", "BETA", "[Communication]\r\nport=LPT2\r\n");
    folder.WriteCutter("c.cfg", "GAMMA");
    folder.WriteList({{"ALPHA", "a.cfg"}, {"BETA", "b.cfg"}, {"GAMMA", "c.cfg"}});
    fs::remove(folder.CutterPath("b.cfg"));

    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 2);
    PInformation record = FilledRecord();
    GetPlotterInfo(folder.Folder().c_str(), 1, &record);
    EXPECT_EQ(record.type, "ABSENT");
    EXPECT_EQ(record.port, "COM2");
    EXPECT_EQ(record.baud, "9600");
    EXPECT_EQ(record.vinylCmd, "");

    // The positions are not renumbered.
    GetPlotterInfo(folder.Folder().c_str(), 2, &record);
    EXPECT_EQ(record.type, "GAMMA");
    GetPlotterInfo(folder.Folder().c_str(), 0, &record);
    EXPECT_EQ(record.type, "ALPHA");
    EXPECT_EQ(record.port, "LPT1");
    EXPECT_EQ(record.baud, "19200");
}

TEST_F(CutlinkFiles, AbsentPositionsChangeOnlyTheType)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteList({{"ALPHA", "absent"}, {"ALPHA", "a.cfg"}});
    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 1);
    for (int position : {-1, 0, 2, 7}) {
        SCOPED_TRACE(position);
        PInformation record = FilledRecord();
        GetPlotterInfo(folder.Folder().c_str(), position, &record);
        PInformation expected = FilledRecord();
        expected.type = "ABSENT";
        EXPECT_EQ(record, expected);
    }
}

TEST_F(CutlinkFiles, MissingListCountsNothing)
{
    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 0);
    PInformation record;
    GetPlotterInfo(folder.Folder().c_str(), 0, &record);
    EXPECT_EQ(record.type, "ABSENT");
}

TEST_F(CutlinkFiles, NoProgramFolderMeansNoList)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteList({{"ALPHA", "a.cfg"}});
    // Not the list of whatever folder the program runs in.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    const int count = GetNbPlotter("");
    PInformation record;
    GetPlotterInfo(nullptr, 0, &record);
    fs::current_path(before);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(record.type, "ABSENT");
    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 1);
}

TEST_F(CutlinkFiles, CountIsReadAsTheListAlwaysWroteIt)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteCutter("b.cfg", "BETA");
    struct Case {
        const char* count;
        int expected;
    };
    const Case cases[] = {{"2", 2},
                          {"1", 1},
                          {"1x", 1},
                          {"x2", 0},
                          {"-3", 0},
                          {" 2", 2},
                          // A count far beyond the listed positions costs nothing.
                          {"999999999", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        AppTestFolder::Write(folder.ConfigPath(), std::string("[Info]\r\nCount=") + c.count +
                                                      "\r\n[File]\r\nFile0=a.cfg\r\nFile1=b.cfg\r\n");
        EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), c.expected);
    }
}

// Lists written by the Windows edition name full paths; only the base name counts, found
// inside the cutter folder in any spelling, and nothing leads outside it.
TEST_F(CutlinkFiles, ListedFilesAreFoundByBaseNameInsideTheCutterFolder)
{
    folder.WriteCutter("Summa.CFG", "SUMMA D60");
    AppTestFolder::Write(folder.Path() / "outside.cfg", "[Plotter]\r\ntype=OUTSIDE\r\n");
    fs::create_symlink(folder.Path() / "outside.cfg", folder.Path() / "cfg" / "link.cfg");
    struct Case {
        const char* listed;
        const char* type;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Calquerix\\cfg\\summa.cfg", "SUMMA D60"},
        {"/old/place/cfg/SUMMA.cfg", "SUMMA D60"},
        {"summa.cfg", "SUMMA D60"},
        {"..\\outside.cfg", "ABSENT"},
        {"../outside.cfg", "ABSENT"},
        {"link.cfg", "ABSENT"},
        {"..", "ABSENT"},
        {"", "ABSENT"},
        {"C:\\cfg\\", "ABSENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        folder.WriteList({{"X", c.listed}});
        PInformation record;
        GetPlotterInfo(folder.Folder().c_str(), 0, &record);
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), std::string(c.type) == "ABSENT" ? 0 : 1);
    }
}

// A list of thousands of cutters is read in one pass and the cutter folder scanned once; of
// two spellings of a name the listed one wins, else the first in byte order.
TEST_F(CutlinkFiles, ALongListCountsItsCuttersAndPrefersTheListedSpelling)
{
    folder.WriteCutter("Summa.cfg", "SUMMA MIXED");
    folder.WriteCutter("SUMMA.cfg", "SUMMA UPPER");
    std::vector<std::pair<std::string, std::string>> cutters;
    for (int i = 0; i < 11000; ++i)
        cutters.emplace_back("X", "missing" + std::to_string(i) + ".cfg");
    cutters[0] = {"A", "Summa.cfg"};
    cutters[1] = {"B", "SUMMA.cfg"};
    cutters[10999] = {"C", "summa.CFG"};
    folder.WriteList(cutters);
    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 3);
    const char* const types[] = {"SUMMA MIXED", "SUMMA UPPER"};
    for (int position : {0, 1}) {
        PInformation record;
        GetPlotterInfo(folder.Folder().c_str(), position, &record);
        EXPECT_EQ(record.type, types[position]);
    }
    PInformation last;
    GetPlotterInfo(folder.Folder().c_str(), 10999, &last);
    EXPECT_EQ(last.type, "SUMMA UPPER");
}

TEST_F(CutlinkFiles, EmptyRecordWritesElevenSectionsAndSixtySixEmptyKeysInOrder)
{
    const std::string path = folder.CutterPath("new.cfg");
    fs::create_directories(fs::path(path).parent_path());
    PInformation empty;
    WritePlotter(path.c_str(), &empty);
    const std::string expected =
        "[Plotter]\r\ntype=\r\nunits=\r\n"
        "[Communication]\r\nport=\r\nbaud=\r\ndata_bits=\r\nIRQ=\r\nstop_bits=\r\nparity=\r\ndtr=\r\nrts=\r\n"
        "dcd=\r\ndsr=\r\ncts=\r\n"
        "[Acceleration]\r\naccelerationCmd=\r\nacceleration=\r\naccelerationMin=\r\naccelerationMax=\r\n"
        "[Other]\r\nfreeAxis=\r\norigin=\r\nDELIMITER=\r\nAANGLE=\r\nANGLE=\r\nAOFFSET=\r\nOFFSET=\r\n"
        "[Other commands]\r\npageGap=\r\nresolution=\r\nendcorner=\r\nstrendcorner=\r\n"
        "[Cmd]\r\narcCmd=\r\nvinylCmd=\r\ncutCmd=\r\ndrawCmd=\r\nposCmd=\r\n"
        "[Special commands]\r\naxisresetcmd=\r\nclipcmd=\r\nstartcmd=\r\nendcmd=\r\nmovecmd=\r\nplotcmd=\r\n"
        "resetcmd=\r\nmovezd=\r\nmovezu=\r\n"
        "[Page size]\r\nhorizAxis=\r\nleftToRight=\r\nbottomToTop=\r\nhardwareWidth=\r\nhardwareHeight=\r\n"
        "width=\r\nheight=\r\n"
        "[Pressure]\r\npressureCmd=\r\npressure=\r\npressureMin=\r\npressureMax=\r\n"
        "[Tangent]\r\ntangentCmd=\r\ntangent=\r\ntangentMin=\r\ntangentMax=\r\n"
        "[Speed commands]\r\nspeedCmd=\r\nspeedMin=\r\nspeedMax=\r\noption1=\r\noption2=\r\noption3=\r\n"
        "option4=\r\noption5=\r\noption6=\r\n";
    EXPECT_EQ(AppTestFolder::Read(path), expected);

    PInformation read = FilledRecord();
    CConfigPlotter::ReadPlotterFile(path, read);
    EXPECT_EQ(read, PInformation());
}

TEST_F(CutlinkFiles, RecordsRoundTripThroughCutterFiles)
{
    const std::string path = folder.CutterPath("full.cfg");
    fs::create_directories(fs::path(path).parent_path());
    PInformation record = FilledRecord();
    record.units = "CENTIMÈTRE";
    record.startcmd = "IN;PA;\\nSP1; %p;";
    record.movecmd = "PU%x,%y;";
    record.tangentMax = "Cutter on USB";
    WritePlotter(path.c_str(), &record);
    PInformation read;
    CConfigPlotter::ReadPlotterFile(path, read);
    EXPECT_EQ(read, record);
    // 8-bit text on disk, as every cutter file.
    EXPECT_NE(AppTestFolder::Read(path).find("units=CENTIM\xC8TRE\r\n"), std::string::npos);

    // A value is one line: a line end cannot break the file open.
    record.endcmd = "PU;\r\n[Plotter]\r\ntype=HIJACKED";
    WritePlotter(path.c_str(), &record);
    CConfigPlotter::ReadPlotterFile(path, read);
    EXPECT_EQ(read.endcmd, "PU;");
    EXPECT_EQ(read.type, record.type);
}

TEST_F(CutlinkFiles, MissingKeysReadTheirDefaultsAndLongValuesAreCut)
{
    folder.WriteCutter("a.cfg", "ALPHA", "[Cmd]\r\nvinylCmd=" + std::string(400, 'v') + "\r\n");
    PInformation record = FilledRecord();
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), record);
    EXPECT_EQ(record.type, "ALPHA");
    EXPECT_EQ(record.port, "COM2");
    EXPECT_EQ(record.baud, "9600");
    EXPECT_EQ(record.parity, "");
    EXPECT_EQ(record.vinylCmd, std::string(254, 'v'));

    AppTestFolder::Write(folder.CutterPath("b.cfg"), "[Communication]\r\nport=USB\r\n");
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("b.cfg"), record);
    EXPECT_EQ(record.type, "ABSENT");
    EXPECT_EQ(record.port, "USB");
}

TEST_F(CutlinkFiles, WritePlotterWithoutAPathWritesNothing)
{
    PInformation record = FilledRecord();
    WritePlotter("", &record);
    WritePlotter(nullptr, &record);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The program folder filled from the installed data lists every starter cutter, each with
// the commands of its family.
TEST(StarterCutters, AreListedAndReadable)
{
    const std::string data = CALQUERIX_DATA_DIR;
    const int count = GetNbPlotter(data.c_str());
    EXPECT_GE(count, 6);
    std::vector<std::string> types;
    for (int position = 0; position < count; ++position) {
        PInformation record;
        GetPlotterInfo(data.c_str(), position, &record);
        SCOPED_TRACE(record.type);
        EXPECT_NE(record.type, "ABSENT");
        EXPECT_NE(record.movecmd.find('%'), std::string::npos);
        EXPECT_NE(record.plotcmd.find('%'), std::string::npos);
        EXPECT_FALSE(record.startcmd.empty());
        EXPECT_FALSE(record.resolution.empty());
        EXPECT_EQ(record.port, "COM1");
        types.push_back(record.type);
    }
    EXPECT_NE(std::find(types.begin(), types.end(), "GCODE"), types.end());
}

} // namespace
