// The job: construction, the reading of the cutter record, opening a job on the device or into
// a file, the start of a pass, the end of the job and the tile window.

#include "cutting/NDecoupe.h"

#include "cutlink/CutterFolder.h"
#include "cutlink/PInformation.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupeTransport.h"
#include "platform/comm/DeviceFile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFolders.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Code 2 is the point (25.4 / 72) and code 3 the pica (25.4 / 6). Codes without a case, 4
// included, count as centimetres.
double MillimetresPerUnit(int unit)
{
    switch (unit) {
    case 0:
        return 10.0;
    case 1:
        return 25.4;
    case 2:
        return 0.35277777777777775;
    case 3:
        return 4.233333333333333;
    case 5:
        return 1.0;
    default:
        return 10.0;
    }
}

double InchesPerUnit(int unit)
{
    switch (unit) {
    case 0:
        return 1.0 / 2.54;
    case 1:
        return 1.0;
    case 2:
        return 1.0 / 72.0;
    case 3:
        return 1.0 / 6.0;
    case 5:
        return 1.0 / 25.4;
    default:
        return 10.0;
    }
}

bool IsAristo(const std::string& word)
{
    return word == "ARISTO AR20" || word == "ARISTO AG50" || word == "ARISTO AG75" ||
           word == "ARISTO AG130" || word == "ARISTOGRAPH 50";
}

} // namespace

// Reads the leading integer of a record field, so "9600 x" gives 9600. Blanks and a plus sign are
// skipped by hand because std::from_chars accepts neither. Empty, unreadable or overflowing text
// gives 0, which callers take as "not given".
int RecordInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    int value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// Same rules as RecordInt, with a decimal point whatever the locale: "19,685" stops at the comma
// and gives 19. The isfinite test is needed because std::from_chars also reads "inf" and "nan".
double RecordReal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

NDecoupe::NDecoupe()
    : programFolder(CurrentProgramFolders().ProgramFolder),
      libraryFolder(plat::comm::InstalledLibraryFolder())
{
    points.reserve(10);
}

NDecoupe::NDecoupe(CCutInfo* job, int unitsPerInch, int displayUnitCode, int plotter, int advance)
    : NDecoupe()
{
    // The panel's 10000 becomes 10. The integer division drops any remainder, and CloseJob
    // multiplies by 1000 again for the weeding margin.
    unitsPerInchThousands = unitsPerInch / 1000;
    displayUnit = displayUnitCode;
    plotterNumber = plotter;
    advanceToEnd = advance;
    if (job) {
        pressure = job->pressure;
        windowIndex = job->panelNumber;
        materialWidth = job->material;
    }
    const plat::Profile& profile = plat::Profile::Application();
    uprollSpeed = profile.GetInt("Cut", "UproolSpeed", 1);
    downrollSpeed = profile.GetInt("Cut", "DnroolSpeed", 1);
    // This raises the shared geometry setting itself, not a copy for this job.
    if (CurrentGeometrySettings().CutResolution < 1)
        EditGeometrySettings().CutResolution = 1;
    // std::function needs a copyable callable, so the key watcher is held by a shared pointer that
    // lives as long as the callback.
    auto escape = std::make_shared<plat::ui::EscapeKey>();
    escapePressed = [escape] { return escape->TakePress(); };
}

NDecoupe::~NDecoupe()
{
    // An engine destroyed without CloseJob releases its connection as an incomplete job.
    ReleaseTransport(false);
}

// Sets how coordinates are written for the languages that differ from the defaults. With the
// divisor 1016 and "%.3f", a value of 508 is written 0.500. The ARISTO words are applied only when
// asked for: LoadPlotterSetup passes false, and the two opening methods pass true once the port or
// file has been opened.
void NDecoupe::ApplyLanguageWords(bool withAristo)
{
    if (withAristo && IsAristo(language)) {
        coordinateDivisor = 39.4;
        numberFormat = "%.2f";
        separator = "Y";
    }
    if (language == "GCODE") {
        coordinateDivisor = 1016;
        numberFormat = "%.3f";
        separator = "Y";
    } else if (language == "GCODEND") {
        coordinateDivisor = 1;
        separator = "Y";
    }
}

// Fills the device description from the cutter's record. False means no templates were found; a
// template that can't be split still answers true but sets aborted. Callers set fileMode
// beforehand, since it decides the port and the spooler queue.
bool NDecoupe::LoadPlotterSetup()
{
    cancelling = 0;
    firstElement = 1;
    // A record already present is kept, so a second call works from the same one. plotterNumber
    // counts from 1, the cutter list from 0.
    if (!record) {
        record = std::make_unique<PInformation>();
        ReadListedPlotter(programFolder, plotterNumber - 1, *record);
    }
    PInformation& r = *record;
    // Several record fields carry something other than their name says: tangentCmd holds the flow
    // control word, tangentMax the printer name and vinylCmd the family.
    xonXoff = r.tangentCmd == "XONXOFF";
    language = r.type;
    printerName = r.tangentMax;
    if (r.vinylCmd == "ZRF")
        useSpoolerQueue = printerName.size() > 3 && !fileMode;
    ApplyLanguageWords(false);
    family = r.vinylCmd;
    if (!SelectTemplates(r))
        return false;
    tangentialHead = language == "CADLINK FASTBOARD";
    // The record can only raise this limit; a missing or unreadable value leaves 25000.
    longestMove = std::max(RecordInt(r.DELIMITER), 25000);
    // Resolutions are in steps per millimetre: the fallback of 40 makes 1016 steps per inch, and
    // the 19.685 of the tangential head makes 500.
    resolutionX = RecordReal(r.resolution);
    if (resolutionX < 5)
        resolutionX = 40;
    // Only narrows what OpenJob chose from the job's option, so that choice has to be made before
    // this call.
    knifeLift = knifeLift && tangentialHead;
    if (tangentialHead)
        resolutionX = 19.685;
    if (r.AANGLE == "YES")
        relativeMoves = 0;
    // Y may differ from X by at most 2. With X at 40, a Y of 39.5 is kept, while a missing one
    // reads as 0 and becomes 40.
    resolutionY = RecordReal(r.endcorner);
    if (std::fabs(resolutionY - resolutionX) > 2)
        resolutionY = resolutionX;
    hasPressureCommand = PreparePressureCommand(r.pressureCmd) ? 1 : 0;
    zUpCommand = UnescapeCommand(r.movezu);
    zDownCommand = UnescapeCommand(r.movezd);
    initCommand = UnescapeCommand(r.startcmd);
    endCommand = UnescapeCommand(r.endcmd);
    moveTemplate = UnescapeCommand(r.movecmd);
    // Runs a second time because the lines above have just overwritten the command fields from the
    // record. What the family sets in them has to be in place before the move template is split.
    SelectTemplates(r);
    swapAxes = r.freeAxis == "Y";
    if (!SplitMoveTemplate())
        aborted = 1;
    drawTemplate = UnescapeCommand(r.plotcmd);
    if (!SplitDrawTemplate())
        aborted = 1;
    port = fileMode ? "LPT1" : r.port;
    finalCommand = UnescapeCommand(r.axisresetcmd);
    const std::string* options[6] = {&r.option1, &r.option2, &r.option3, &r.option4, &r.option5, &r.option6};
    for (int i = 0; i < 6; ++i) {
        std::string text = *options[i];
        if (text.empty())
            continue;
        // Only the text after the first equals sign is the command. An empty option leaves its
        // slot as it was.
        if (const auto equal = text.find('='); equal != std::string::npos)
            text = text.substr(equal + 1);
        optionCommands[i] = UnescapeCommand(text);
    }
    for (int i = 0; i < 6; ++i)
        ExpandPressurePlaceholder(optionCommands[i]);
    baudRate = RecordInt(r.baud);
    dataBits = static_cast<uint8_t>(RecordInt(r.data_bits));
    // Parity and stop bits use the numbering of the Windows serial constants, so a stopBits of 0
    // means one stop bit, 1 means one and a half, and 2 means two.
    parity = r.parity == "ODD"     ? 1
             : r.parity == "EVEN"  ? 2
             : r.parity == "MARK"  ? 3
             : r.parity == "SPACE" ? 4
                                   : 0;
    stopBits = r.stop_bits == "1.5" ? 1 : r.stop_bits == "2" ? 2 : 0;
    hardwareWidth = RecordReal(r.hardwareWidth);
    gcodeArcs = r.arcCmd == "TRUE";
    repeatMode = r.posCmd == "REPEAT";
    // The orientation stroke turns a drag knife; a router or engraver would mill it as a slot
    // at the origin.
    if (MillsInsteadOfCutting())
        orientKnife = 0;
    penDown = 0;
    return true;
}

bool NDecoupe::MillsInsteadOfCutting() const
{
    // Names must match exactly. The answer depends on language and the two head commands, so it
    // means something only after LoadPlotterSetup has filled them.
    static constexpr const char* MillingLanguages[] = {"GCODE", "GCODEND", "ZRF ROUTER", "ROLAND PNC-2300",
                                                       "MIMAKI ME 500"};
    for (const char* word : MillingLanguages)
        if (language == word)
            return true;
    // A head that goes up and down is a spindle, not a knife.
    return !zUpCommand.empty() || !zDownCommand.empty();
}

// Prepares the scale and the tile window, then opens the port; 0 means the job did not start. The
// order matters: the record gives the resolutions, these give the scale and the width in steps,
// and the window needs that width.
int NDecoupe::OpenJob(CCutInfo* job, int unitsPerInch, uint8_t suppress)
{
    if (!job)
        return 0;
    // Keeps the divisions below away from zero and negative scales.
    const double d = unitsPerInch > 0 ? unitsPerInch : 1;
    cancelling = 0;
    suppressEnd = suppress;
    firstElement = 1;
    knifeLift = job->option != 5;
    optionIndex = job->option;
    if (!LoadPlotterSetup())
        return 0;
    if (isVoskanGroup && job->option == 1)
        bladeOffset = 0;
    if (language == "M16")
        m16Mode = 1;
    if (language == "MYCUT" && !LoadBinaryTable(CutterFolderPath(programFolder))) {
        plat::ui::ShowMessage(cut_text::NoBinaryTable);
        return 0;
    }
    // Steps per document unit. With 40 steps per millimetre and 10000 units per inch this is
    // 0.1016, so one inch gives 1016 steps.
    stepsPerUnitX = resolutionX / d * 25.4;
    stepsPerUnitY = resolutionY / d * 25.4;
    // Here zelkoraUnits is the number of steps per inch and replaces the record's resolution: 1000
    // gives 0.1 step per unit.
    if (isZelkora)
        stepsPerUnitX = stepsPerUnitY = zelkoraUnits * 40.0 / 1016.0 / d * 25.4;
    // The registration calibration is measured before the job: its ratios scale this job.
    if (scaleCorrectionY != 0)
        stepsPerUnitY *= 1 + scaleCorrectionY;
    if (scaleCorrectionX != 0)
        stepsPerUnitX *= 1 + scaleCorrectionX;
    // The record's width is in inches. A width of 24 at 40 steps per millimetre becomes 960 here,
    // and the later factor of 25.4 makes it 24384 steps. LoadPlotterSetup reads the width afresh,
    // so the product doesn't build up from one opening to the next.
    hardwareWidth = std::trunc(hardwareWidth * resolutionX);
    if (job->panelNumber >= 0)
        windowRect = ComputeWindow(job->panelNumber);
    // This changes the caller's job: -1 marks that the cutter has no pressure command.
    if (!hasPressureCommand)
        job->pressure = -1;
    // The same flag silences both ends of the job: it is the noStart of OpenPort, and CloseJob
    // reads it again before sending its final commands.
    const int opened = OpenPort(job, suppressEnd, 1);
    penDown = 0;
    if (!opened)
        return 0;
    // The binary language works with absolute points and begins with the single byte 0xFB.
    if (language == "MYCUT") {
        relativeMoves = 0;
        const uint8_t start = 0xFB;
        SendBytes(1, &start);
    }
    ApplyLanguageWords(true);
    return opened;
}

// Same preparation as OpenJob, but the output goes to a newly created file and the start commands
// are sent from here, through BeginPass.
int NDecoupe::OpenFileJob(const std::string& path, CCutInfo* job, int unitsPerInch)
{
    if (!job)
        return 0;
    const double d = unitsPerInch > 0 ? unitsPerInch : 1;
    optionIndex = job->option;
    // Set before LoadPlotterSetup, which would otherwise take the record's port and might choose
    // the spooler queue.
    fileMode = 1;
    port = "LPT1";
    cancelling = 0;
    firstElement = 1;
    LoadPlotterSetup();
    if (isVoskanGroup && job->option == 1)
        bladeOffset = 0;
    if (language == "MYCUT" && !LoadBinaryTable(CutterFolderPath(programFolder))) {
        plat::ui::ShowMessage(cut_text::NoBinaryTable);
        return 0;
    }
    stepsPerUnitX = resolutionX / d * 25.4;
    stepsPerUnitY = resolutionY / d * 25.4;
    if (scaleCorrectionY != 0)
        stepsPerUnitY *= 1 + scaleCorrectionY;
    if (scaleCorrectionX != 0)
        stepsPerUnitX *= 1 + scaleCorrectionX;
    hardwareWidth = std::trunc(hardwareWidth * resolutionX);
    windowRect = ComputeWindow(job->panelNumber);
    if (!hasPressureCommand)
        job->pressure = -1;
    plat::comm::FileOpening file = plat::comm::CreateOutputFile(path);
    ApplyLanguageWords(true);
    // knifeLift is worked out here, after the load, because this method does not set it from the
    // job's option beforehand.
    tangentialHead = language == "CADLINK FASTBOARD";
    knifeLift = job->option != 5 && tangentialHead;
    if (!file.port)
        return 0;
    transport_ = std::make_unique<Transport>(Transport::Kind::Device, std::move(file.port));
    penDown = 0;
    // Has to precede BeginPass, which sends initCommand as it stands.
    ExpandDepthPlaceholders(initCommand);
    if (language == "M16")
        m16Mode = 1;
    SendRegistrationMarks();
    BeginPass(job);
    return 1;
}

void NDecoupe::SendOption(int index)
{
    // An index outside the table or an empty slot sends nothing.
    if (index >= 0 && index < static_cast<int>(optionCommands.size()) && !optionCommands[index].empty())
        Send(optionCommands[index], 1);
}

void NDecoupe::BeginPass(CCutInfo* job)
{
    penDown = 0;
    // The binary language has no text commands, so it leaves before the init command and the
    // option. In the other languages a null job still gets the init command.
    if (language == "MYCUT") {
        relativeMoves = 0;
        const uint8_t start = 0xFB;
        SendBytes(1, &start);
        return;
    }
    Send(initCommand, 1);
    if (job)
        SendOption(job->option);
}

// Gives the tile's rectangle in device steps and sets the window offsets. hardwareWidth must
// already be multiplied by the resolution. With centimetres and 40 steps per millimetre, a
// material width of 50 gives 40 * 50 * 10 = 20000 steps.
IRect NDecoupe::ComputeWindow(int tileIndex)
{
    double f = MillimetresPerUnit(displayUnit);
    if (isZelkora)
        f = zelkoraUnits / 1016.0 * f;
    const double h = resolutionX * materialWidth * f;
    const double w = hardwareWidth * 25.4;
    IRect rect{0, 0, static_cast<int32_t>(std::floor(w)), static_cast<int32_t>(h)};
    windowOffsetX = windowOffsetY = 0.0;
    if (tileIndex > 0) {
        // A tile index is row * 100 + column, both counted from 1. Index 203 gives r0 = 1 and c =
        // 3, one row and two columns from the origin; 101 gives no offset.
        const int r0 = (tileIndex - 101) / 100;
        const int c = tileIndex % 100;
        rect.bottom = static_cast<int32_t>(std::floor(h));
        if (swapAxes) {
            windowOffsetY = (c - 1) * hardwareWidth * 25.4;
            windowOffsetX = r0 * resolutionX * materialWidth * f;
        } else {
            windowOffsetY = std::floor(r0 * resolutionX * materialWidth * f);
            windowOffsetX = (c - 1) * hardwareWidth * 25.4;
        }
    }
    // This family runs the other way along X: 0..24384 becomes -24384..0. The swap keeps left at
    // or below right.
    if (isMinicut) {
        rect.left = -rect.left;
        rect.right = -rect.right;
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
    }
    return rect;
}

// Ends the job in a fixed order: frame, separation lines, advance or parking, end command, flush,
// release. A failed job answers 0; one the user cancelled still answers 1.
int NDecoupe::CloseJob(CCutInfo* job, uint8_t withEnd)
{
    int weedMargin = 0;
    penDown = 0;
    bool finalSent = false;
    // A job the user cancelled still leaves the machine with the tool up and its end command,
    // as long as anything reached it.
    const bool cancelled = aborted && !jobFailed && transport_ && transport_->bytesSent > 0;
    // Output is refused while aborted is set, as EmitBinaryPoint shows, so the flag is cleared for
    // the parking and the end command and set again further down. Spooled commands that have not
    // gone out are dropped first.
    if (cancelled) {
        aborted = 0;
        cancelling = 1;
        spoolBuffer.clear();
        spoolEnds.clear();
        if (!toolLifted)
            ParkAt(parkX, parkY);
    }
    if (!aborted && job) {
        if (job->weed && withEnd) {
            // The spacing is in inches: 0.5 with the usual 10 gives 5000 document units. The
            // margin is used again below to advance past the frame.
            weedMargin = static_cast<int>(unitsPerInchThousands * job->weedSpacing * 1000);
            OutputRectangle(job->left - weedMargin, job->top - weedMargin, job->right + weedMargin,
                            job->bottom + weedMargin);
        }
        if (separationLineMode != 0 && withEnd && !cancelled) {
            const double p = InchesPerUnit(displayUnit);
            const int t = windowIndex;
            const int right = windowRect.right;
            // Mode 1 draws the line at the far edge of the tile's row, mode 2 at the near edge,
            // mode 3 both. Each lies two units inside: for row 2 of a material 20 inches wide, y
            // is 399998 and 200002.
            if (separationLineMode == 1 || separationLineMode == 3) {
                const int y = static_cast<int>((t / 100) * 10000 * materialWidth * p - 2);
                MoveTo(0, y);
                LineTo(static_cast<int>(((t % 100 - 1) * right + furthestExtent) * 40 / resolutionX * 10), y);
            }
            if (separationLineMode == 2 || separationLineMode == 3) {
                const int y = static_cast<int>((t / 100 - 1) * 10000 * materialWidth * p + 2);
                MoveTo(0, y);
                LineTo(static_cast<int>(((t % 100 - 1) * right + furthestExtent) * 10.0), y);
            }
        }
        double v = furthestExtent;
        const bool fromWidth = finalCommand.rfind("F%", 0) == 0;
        // A final command starting with "F%" takes the width that is left, in millimetres, instead
        // of the extent: (24384 - 4384) / 40 = 500.
        if (fromWidth)
            v = std::trunc((hardwareWidth * 10 * 2.54 - furthestExtent) / resolutionX);
        std::string finalText;
        FormatFinalCommand(finalCommand, FormatNumber(v / coordinateDivisor), finalText);
        // The final command stands in for the end command only when the head advanced past
        // the cut with it.
        if (cancelled) {
        } else if (advanceToEnd && withEnd) {
            // Set even when suppressEnd holds the final command back, so the end command is left
            // out as well.
            finalSent = true;
            // The move is relative to the last drawn point and ends at the furthest extent, on the
            // zero line.
            EmitMove(furthestExtent - lastDrawX, -lastDrawY);
            if (!suppressEnd)
                Send(finalText, 1);
        } else if (job->advance && withEnd) {
            const double base =
                language == "ROLAND PNC-1000 CAMM-1/24" ? furthestExtent : furthestExtent * 10.0;
            int a = static_cast<int>(base + weedMargin);
            // ParkAt has to start from where the head really is, which is the last drawn point.
            devicePosX = lastDrawX;
            devicePosY = lastDrawY;
            if (isMinicut)
                a = -a;
            if (!m16Mode)
                ParkAt(a, 0);
            else
                ParkAt(parkX, parkY);
            if (!suppressEnd)
                Send(finalText, 1);
            devicePosX = devicePosY = 0;
        } else {
            if (!suppressEnd) {
                devicePosX = lastDrawX;
                devicePosY = lastDrawY;
                ParkAt(parkX, parkY);
            }
        }
    }
    devicePosX = parkX;
    devicePosY = parkY;
    // Still aborted here means a job that failed or was cancelled before any byte went out; it
    // gets no end command.
    if (!aborted) {
        if (language == "MYCUT") {
            const uint8_t end[2] = {0xA0, 0x0D};
            SendBytes(2, end);
        } else if (!finalSent) {
            if (isZelkora) {
                zelkoraPoints.push_back({0, 0});
                EmitMove(0, 0);
            } else if (!suppressEnd || cancelled) {
                // A cancelled job gets its end command even when suppressEnd is set.
                Send(endCommand, 1);
            }
        }
    }
    // Restored before the release, so a cancelled job's transport is not closed as complete.
    if (cancelled) {
        aborted = 1;
        cancelling = 0;
    }
    if (!suppressEnd && !cancelled)
        FlushOutput();
    ReleaseTransport(!aborted && !jobFailed);
    return jobFailed ? 0 : 1;
}
