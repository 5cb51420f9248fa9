// The command texts themselves: escapes of the cutter record, pressure and option commands,
// template splits, U/D merging, move splitting, the tile window, the binary protocol with its
// byte table, and the calibration of the scale.

#include "CutJobFixtures.h"

#include "cutting/BinaryTable.h"

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using cut_test::CutJobTest;
using cut_test::HpglRecord;
using cut_test::ReadAll;

// Checks the engine's text and byte output piece by piece, mostly without a whole drawing. Cases
// on a bare NDecoupe set its fields by hand and, with port FILE and spoolJob 1, read the commands
// back from spoolBuffer. Cases on the fixture open a job and look at the file, the messages and
// the result of closing it. Output depends on state that one call leaves for the next, such as
// penDown, devicePosX and devicePosY, so these are reset wherever a check must start afresh.
TEST(CutCommands, RecordEscapesAreDecodedOnce)
{
    // The digits after \x and \o are read as decimal, so 27 gives the byte 0x1b. Text behind \s or
    // such a number is dropped, while text behind \n, \a and \r is kept. An unknown escape loses
    // its backslash at the start of the text but keeps it further in, and a lone backslash at the
    // end stays.
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"IN;\\nPA;", "IN;\r\nPA;"},
        {"A\\aB", "A\nB"},
        {"A\\rB", "A\rB"},
        {"PU;\\sPA;", "PU; "},
        {"\\x27ignored", std::string(1, '\x1b')},
        {"AB\\x3", "AB\x03"},
        {"\\qIN;", "qIN;"},
        {"I\\qN", "I\\qN"},
        {"IN;\\", "IN;\\"},
        {"\\o27", std::string(1, '\x1b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NDecoupe::UnescapeCommand(c.in), c.out);
    }
}

TEST(CutCommands, PressureCommandIsSplitAroundItsPlaceholder)
{
    plat::ui::ScriptedResponder messages;
    NDecoupe engine;
    ASSERT_TRUE(engine.PreparePressureCommand("FS%p;"));
    EXPECT_EQ(engine.pressurePrefix, "FS");
    EXPECT_EQ(engine.pressureSuffix, ";");
    EXPECT_FALSE(engine.PreparePressureCommand("FS;"));
    EXPECT_FALSE(engine.PreparePressureCommand("FS%"));
    // Both refusals above together leave a single message, so they are not both reported to the
    // user.
    EXPECT_EQ(messages.Texts().size(), 1u);
    ASSERT_TRUE(engine.PreparePressureCommand("BP%p\\n"));
    // The suffix has its escape decoded, and this command also gains a closing 0x03, which the FS
    // command above does not.
    EXPECT_EQ(engine.pressureSuffix, "\r\n\x03");

    engine.hasPressureCommand = 1;
    // The BP command has replaced the prefix and suffix, so the FS parts are prepared again before
    // the expansion.
    engine.PreparePressureCommand("FS%p;");
    engine.pressure = 100;
    std::string option = "SP1;%p;%pEND";
    engine.ExpandPressurePlaceholder(option);
    // Only the last placeholder is filled, with prefix, value and suffix together; the first %p
    // stays in the text.
    EXPECT_EQ(option, "SP1;%p;FS100;END");
}

TEST_F(CutJobTest, DgiPressureIsRescaledAndOptionsKeepTheirCommandPart)
{
    PInformation r = HpglRecord();
    r.type = "DGI OMEGA 2";
    r.pressureCmd = "FS%p;";
    // The part before the equals sign is a label: VS40; is what remains as the command. An option
    // without the sign, like the next one, is a command as a whole.
    r.option1 = "Fast=VS40;";
    r.option2 = "VS10;";
    job.pressure = 100;
    job.option = 0;
    const fs::path out = folder / "line.bin";
    std::ofstream(out) << "";
    auto engine = MakeEngine(r);
    engine->pressure = 100;
    // A printer port stands for the line here: the start commands go out as on a cutter.
    r.port = "LPT1";
    // The engine was made from the record while it still had its former port, so it gets a fresh
    // copy with the printer port. The null device takes the bytes.
    engine->record = std::make_unique<PInformation>(r);
    engine->deviceNode = "/dev/null";
    ASSERT_EQ(engine->OpenJob(&job, 10000, 0), 1);
    EXPECT_EQ(engine->optionCommands[0], "VS40;");
    EXPECT_EQ(engine->optionCommands[1], "VS10;");
    // Opening the job has turned the pressure of 100 into 15 for this cutter type.
    EXPECT_EQ(engine->pressure, 15);
    engine->CloseJob(&job, 1);
}

TEST(CutCommands, RepeatModeMergesDrawsIntoOneCommand)
{
    NDecoupe engine;
    engine.repeatMode = 1;
    engine.windowIndex = -1;
    engine.port = "FILE";
    std::vector<std::string> sent;
    // Spooled, so that what Send makes of each command can be read back.
    engine.spoolJob = 1;
    // penDown is set only after Send, because Send judges a command by the pen state the previous
    // one left. Clearing the spool first makes each entry of sent the text of one command.
    auto send = [&](const char* command, int pen) {
        engine.spoolBuffer.clear();
        engine.Send(command, 1);
        engine.penDown = pen;
        sent.push_back(engine.spoolBuffer);
    };
    send("D10,20 ", 1);
    send("D30,40 ", 1);
    send("U0,0 ", 0);
    // The second draw loses its letter because the pen is already down, so the cutter reads 30,40
    // as a further pair of the first D.
    EXPECT_EQ(sent, (std::vector<std::string>{" D10,20 ", "30,40 ", " U0,0 "}));

    sent.clear();
    engine.lastEndedWithComma = 0;
    engine.penDown = 0;
    send("D1,2,", 1);
    send("D3,4,", 1);
    send("U5,6 ", 0);
    // When a run of draws has ended with a comma, the lift first repeats the last pair, 3,4,
    // closed by a space, so that U does not follow an open list.
    EXPECT_EQ(sent, (std::vector<std::string>{" D1,2,", "3,4,", "3,4 U5,6 "}));

    // In a tiled job nothing is merged: the draw passes unchanged, even without the leading space
    // it would get as the first draw of a run.
    engine.windowIndex = 101;
    engine.spoolBuffer.clear();
    engine.Send("D7,8 ", 1);
    EXPECT_EQ(engine.spoolBuffer, "D7,8 ");
}

TEST(CutCommands, MovesAreSplitIntoStepsThatAddUp)
{
    NDecoupe engine;
    PointList steps;
    engine.SplitMoveInto(100, 45, 20, steps);
    // The longer axis sets the count: 100 / 20 gives five steps, each with 45 / 5 = 9 on the other
    // axis. What remains is still added as a last step, here (0, 0).
    EXPECT_EQ(steps, (PointList{{20, 9}, {20, 9}, {20, 9}, {20, 9}, {20, 9}, {0, 0}}));
    engine.SplitMoveInto(-50, 130, 5, steps);
    IPoint sum{0, 0};
    for (IPoint s : steps)
        sum.x += s.x, sum.y += s.y;
    EXPECT_EQ(sum, (IPoint{-50, 130}));
    // Even with 5 asked for, the first step is 20 on the longer axis. The other axis gets -50 * 20
    // / 130 = -7.69, cut to -7, so the steps after it have to make up the lost fractions for the
    // sum above to hold.
    EXPECT_EQ(steps.front(), (IPoint{-7, 20}));
    engine.SplitMoveInto(3, 4, 20, steps);
    // A move shorter than one step goes out whole, and the list is replaced, not added to.
    EXPECT_EQ(steps, (PointList{{3, 4}}));
}

TEST(CutCommands, TileWindowOffsets)
{
    NDecoupe engine;
    engine.displayUnit = 1;
    engine.resolutionX = 40;
    engine.materialWidth = 10;
    engine.hardwareWidth = 960; // 24 inches at 40 steps per millimetre
    IRect whole = engine.ComputeWindow(-1);
    // The width is 960 * 25.4 = 24384 and the height 40 * 10 * 25.4 = 10160.
    EXPECT_EQ(whole, (IRect{0, 0, 24384, 10160}));
    engine.ComputeWindow(101);
    EXPECT_EQ(engine.windowOffsetX, 0.0);
    EXPECT_EQ(engine.windowOffsetY, 0.0);
    engine.swapAxes = 1;
    // The index holds two tile numbers counted from 1, hundreds and units, so 101 has no offset.
    // With the axes swapped, 203 gives 3 - 1 = 2 hardware widths in y and 2 - 1 = 1 material width
    // in x.
    engine.ComputeWindow(203);
    EXPECT_DOUBLE_EQ(engine.windowOffsetY, 2 * 960 * 25.4);
    EXPECT_DOUBLE_EQ(engine.windowOffsetX, 40 * 10 * 25.4);
}

TEST(CutCommands, CoordinatesAreRoundedHalfUpAndFormattedPerLanguage)
{
    NDecoupe engine;
    engine.relativeMoves = 1;
    engine.stepsPerUnitX = engine.stepsPerUnitY = 40.0;
    engine.moveTemplate = "PU;PR%d,%d;";
    engine.drawTemplate = "PD%d,%d;";
    // The templates are split by hand, as no job is opened here.
    engine.SplitMoveTemplate();
    engine.SplitDrawTemplate();
    engine.port = "FILE";
    engine.spoolJob = 1;
    engine.MoveTo(1000, 0);
    engine.LineTo(1000, 2000);
    EXPECT_EQ(engine.spoolBuffer, "PU;PR40000,0;PD0,80000;");

    engine.spoolBuffer.clear();
    // Moves are sent as offsets from the last device position, so it goes back to zero before each
    // new scale.
    engine.devicePosX = engine.devicePosY = 0;
    engine.stepsPerUnitX = engine.stepsPerUnitY = 0.0399;
    engine.MoveTo(1000, -1000); // 39.9 and -39.9 steps
    EXPECT_EQ(engine.spoolBuffer, "PU;PR40,-40;");

    engine.spoolBuffer.clear();
    engine.devicePosX = engine.devicePosY = 0;
    engine.stepsPerUnitX = engine.stepsPerUnitY = 0.0395;
    engine.MoveTo(1000, -1000); // 39.5 and -39.5 steps: half a step goes up
    EXPECT_EQ(engine.spoolBuffer, "PU;PR40,-39;");

    engine.spoolBuffer.clear();
    engine.devicePosX = engine.devicePosY = 0;
    engine.stepsPerUnitX = engine.stepsPerUnitY = 1.0;
    // The number format replaces the plain %d of the template, padding 42 to six digits.
    engine.numberFormat = "%.6d";
    engine.MoveTo(42, 0);
    EXPECT_EQ(engine.spoolBuffer, "PU;PR000042,000000;");
}

TEST_F(CutJobTest, CalibrationSetBeforeTheJobScalesIt)
{
    auto square = MakeSquare(0, 0, 10000);
    const std::string bytes = FileJob(
        HpglRecord(), [&](NDecoupe& e) { e.OutputPath(square.get()); },
        [](NDecoupe& e) {
            e.scaleCorrectionX = 1.0;
            e.scaleCorrectionY = -0.5;
        });
    // A correction is added to 1 before scaling: 1.0 doubles x to 2032 steps and -0.5 halves y to
    // 508.
    EXPECT_EQ(bytes, "IN;PU0,0;PD2032,0;PD2032,508;PD0,508;PD0,0;PU0,0;PU;");
}

TEST_F(CutJobTest, AFileThatCannotBeWrittenFailsTheJobAndKeepsTheOldFile)
{
    const fs::path out = folder / "job.plt";
    std::ofstream(out) << "old";
    // The file system refuses the bytes (a file size limit of 8 bytes): the job fails once and
    // the old file stays.
    auto engine = MakeEngine(HpglRecord());
    // Opened before the limit is set, so that the failure falls on writing the bytes and not on
    // opening.
    ASSERT_EQ(engine->OpenFileJob(out.string(), &job, 10000), 1);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the engine can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again afterwards.
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto square = MakeSquare(0, 0, 10000);
    engine->OutputPath(square.get());
    const int result = engine->CloseJob(&job, 1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(ReadAll(out), "old");
    // A link in place of the file is never written through.
    const fs::path target = folder / "elsewhere";
    std::ofstream(target) << "keep";
    // The link needs the name free, since create_symlink fails on an existing path.
    fs::remove(out);
    fs::create_symlink(target, out);
    auto linked = MakeEngine(HpglRecord());
    EXPECT_EQ(linked->OpenFileJob(out.string(), &job, 10000), 0);
    EXPECT_EQ(ReadAll(target), "keep");
}

// Holds a byte table in memory that reaches the engine's configuration folder only through
// WriteTable, so a case can also run without it. The table maps i to 255 - i, a permutation in
// which no byte stands for itself.
class BinaryCutter : public CutJobTest {
protected:
    void SetUp() override
    {
        CutJobTest::SetUp();
        for (int i = 0; i < 256; ++i)
            table[static_cast<std::size_t>(i)] = static_cast<uint8_t>(255 - i);
    }
    void WriteTable()
    {
        fs::create_directories(folder / "cfg");
        std::ofstream(folder / "cfg" / NDecoupe::BinaryTableFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(table.data()), 256);
    }
    // The expected byte for v: its two hex digits are swapped before the lookup. For 0xE8 the
    // index is 0x8E = 142, which gives 255 - 142 = 113.
    uint8_t S(int v) const { return table[static_cast<std::size_t>((v % 16) * 16 + v / 16)]; }
    PInformation Record()
    {
        PInformation r = HpglRecord();
        r.type = "MYCUT";
        return r;
    }
    BinaryByteTable table{};
};

TEST_F(BinaryCutter, APointGoesOutAsSubstitutedRecords)
{
    WriteTable();
    const std::string bytes = FileJob(Record(), [](NDecoupe& e) { e.EmitBinaryPoint(0, 1000, 2000); });
    // Built from character lists because S(0xFF) is a zero byte, at which a plain C string would
    // end. The last four bytes match 2000 / 2 = 1000 = 0x03E8 and 1000 / 2 = 500 = 0x01F4.
    const std::string expected =
        std::string{'\xFB', '\xA0', '\x0D', '\xFB'} +
        std::string{char(S(0)), char(S(0xFF)), char(S(0xFF)), char(S(0xFF)), char(S(0xFF))} +
        std::string{char(S(0)), char(S(0x03)), char(S(0xE8)), char(S(0x01)), char(S(0xF4))};
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xA0\x0D");
    EXPECT_EQ(closeResult, 1);
}

TEST_F(BinaryCutter, ACoordinateOutOfReachFailsTheJobInsteadOfRunningToTheOrigin)
{
    WriteTable();
    // Half of 131072 is 65536, one more than a 16-bit word holds, and -4 is negative. SplitHexWord
    // turns such values into 0000, which would send the knife to the origin.
    for (const IPoint point : {IPoint{131072, 0}, IPoint{0, -4}}) {
        messages.Clear();
        fs::remove(folder / "job.plt");
        FileJob(Record(), [&](NDecoupe& e) { e.EmitBinaryPoint(1, point.x, point.y); });
        EXPECT_EQ(closeResult, 0);
        EXPECT_EQ(messages.Texts().size(), 1u);
        EXPECT_FALSE(fs::exists(folder / "job.plt"));
    }
}

TEST_F(BinaryCutter, WithoutItsTableTheLanguageRefusesToStart)
{
    auto engine = MakeEngine(Record());
    EXPECT_EQ(engine->OpenFileJob((folder / "job.plt").string(), &job, 10000), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("MYCUT.TBL"), std::string::npos);
    // A table that is no permutation is refused as well.
    table[1] = table[0];
    WriteTable();
    BinaryByteTable read{};
    EXPECT_FALSE(ReadBinaryTableFile((folder / "cfg" / NDecoupe::BinaryTableFile).string(), read));
    EXPECT_EQ(engine->OpenFileJob((folder / "job2.plt").string(), &job, 10000), 0);
}

TEST(CutCommands, HexWordsOfTheBinaryRecords)
{
    EXPECT_EQ(NDecoupe::ToHexText(0), "0");
    EXPECT_EQ(NDecoupe::ToHexText(1000), "3E8");
    EXPECT_EQ(NDecoupe::ToHexText(-26), "-1A");
    std::string high, low;
    NDecoupe::SplitHexWord(1000, high, low);
    // The word is padded to four digits, two in each half, while ToHexText gives 3E8 without
    // padding.
    EXPECT_EQ(high + low, "03E8");
    NDecoupe::SplitHexWord(65536, high, low);
    EXPECT_EQ(high + low, "0000");
    NDecoupe::SplitHexWord(-1, high, low);
    EXPECT_EQ(high + low, "0000");
    EXPECT_EQ(NDecoupe::HexDigitValue('f'), 15);
}

} // namespace

namespace {

// An engine whose commands gather in its spool, read back by the test.
struct SpoolEngine : NDecoupe {
    SpoolEngine()
    {
        port = "FILE";
        spoolJob = 1;
        moveTemplate = "PU%d,%d;";
        drawTemplate = "PD%d,%d;";
        // Must follow the assignment of the templates, whose text it takes apart.
        SplitMoveTemplate();
        SplitDrawTemplate();
    }
    std::string Take()
    {
        std::string text;
        // The swap leaves the spool empty, so each call returns only what was sent since the last
        // one.
        text.swap(spoolBuffer);
        return text;
    }
};

TEST(CutCommands, TangentialKnifeTurnsTheShortWayRound)
{
    SpoolEngine engine;
    engine.tangentialHead = 1;
    engine.knifeLift = 1;
    engine.numberFormat = "%.1f";
    const double a = 20 * 3.141592653589793 / 180;
    engine.EmitDraw(static_cast<int>(10000 * std::cos(a)), static_cast<int>(10000 * std::sin(a)));
    // The angle is sent in 400ths of a turn: 20 degrees are 22.2.
    EXPECT_EQ(engine.Take().substr(0, 7), "PD22.2,");
    const double b = 220 * 3.141592653589793 / 180;
    engine.penDown = 0;
    engine.EmitDraw(static_cast<int>(10000 * std::cos(b)), static_cast<int>(10000 * std::sin(b)));
    // From 20 to 220 degrees is a turn of 200, so the knife goes 160 the other way, which is
    // -177.8.
    EXPECT_EQ(engine.Take().substr(0, 9), "PD-177.8,");
    engine.knifeLift = 0;
    engine.penDown = 0;
    engine.EmitDraw(100, 0);
    // Without the lift the draw sends its own direction, 0 degrees, and not the turn from 220
    // degrees, which would be 155.6.
    EXPECT_EQ(engine.Take().substr(0, 4), "PD0,");
}

TEST(CutCommands, ATiledJobCutsOnlyWhatCrossesItsTile)
{
    SpoolEngine engine;
    engine.windowIndex = 101;
    engine.windowRect = {0, 0, 1000, 1000};
    engine.devicePosX = -500;
    engine.devicePosY = 500;
    engine.OutputClippedSegment({-500, 500}, {1500, 500});
    // Both commands are offsets from the last point sent, beginning at the tile's origin: up to
    // the entry at (0, 500), then 1000 along to the right edge.
    EXPECT_EQ(engine.Take(), "PU0,500;PD1000,0;");
    engine.OutputClippedSegment({1500, 500}, {1500, 2000});
    EXPECT_EQ(engine.Take(), "");
    // The device position follows the drawing even where nothing is sent.
    EXPECT_EQ(engine.devicePosX, 1500);
    EXPECT_EQ(engine.devicePosY, 2000);
    // From inside to outside: a move to the start and a draw to the edge.
    engine.OutputClippedSegment({500, 500}, {500, 1500});
    // The offset of -500 counts from (1000, 500), where the last cut left the tile, and not from
    // the device position (1500, 2000).
    EXPECT_EQ(engine.Take(), "PU-500,0;PD0,500;");
}

} // namespace
