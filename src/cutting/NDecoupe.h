#pragma once
// The output engine of one cut or plot job. The cutting panel builds one per job with the job
// settings and the chosen cutter; the engine reads the cutter's record, describes the cutter's
// command language by templates, opens the transport and sends the start commands. Elements
// then hand themselves to it as moves and draws in document units; the engine turns them into
// device steps, formats them in the cutter's language and writes them while the interface
// stays alive. Closing the job draws the weeding frame and separation lines, advances the
// material, sends the end commands and closes the transport.
//
// Every write is carried to its end or fails the job: a failure is shown once, the job is
// cancelled, and CloseJob then answers 0.

#include "cutting/CutWait.h"
#include "elements/CutOutput.h"
#include "geometry/GeoTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCutInfo;
class ECircle;
class EEllipse;
class EPath;
struct NDecoupeTransport;
struct PInformation;

namespace plat::comm {
class Port;
class VendorLibrary;
struct WriteControl;
} // namespace plat::comm

class NDecoupe : public CutOutput {
public:
    // An engine with the defaults only (no job settings, no cutter).
    NDecoupe();
    // The job constructor: the panel passes 10000, the display unit, the cutter's list index
    // + 1 and its advance flag.
    NDecoupe(CCutInfo* job, int unitsPerInch, int displayUnit, int plotterNumber, int advance);
    ~NDecoupe() override;
    NDecoupe(const NDecoupe&) = delete;
    NDecoupe& operator=(const NDecoupe&) = delete;

    // ---- Job ------------------------------------------------------------------------------
    bool LoadPlotterSetup();
    // The cutter mills or engraves (G-code, router and engraver languages, or a head with
    // up and down commands) rather than dragging a knife.
    bool MillsInsteadOfCutting() const;
    // The mark set's size to a cutter that reads printed marks (the JAGUARIII family).
    void SendRegistrationMarks();
    int OpenJob(CCutInfo* job, int unitsPerInch, uint8_t suppress);
    int OpenFileJob(const std::string& path, CCutInfo* job, int unitsPerInch);
    void BeginPass(CCutInfo* job);
    int CloseJob(CCutInfo* job, uint8_t withEnd);
    IRect ComputeWindow(int tileIndex);

    // ---- Languages ------------------------------------------------------------------------
    bool SelectTemplates(PInformation& record);
    static std::string UnescapeCommand(const std::string& command);
    bool PreparePressureCommand(const std::string& pressureCommand);
    void ExpandPressurePlaceholder(std::string& command);
    void FormatFinalCommand(std::string& finalText, const std::string& value, std::string& output);
    int SendPressureCommand();
    bool SplitMoveTemplate();
    bool SplitDrawTemplate();
    static int FindLastPair(const std::string& text, const char* pattern);
    static int FindLastTriple(const std::string& text, const char* pattern);

    // ---- Transports -----------------------------------------------------------------------
    int OpenPort(CCutInfo* job, uint8_t noStart, uint8_t overlapped);
    bool OpenSpooler();
    bool CloseSpooler();
    bool OpenFtdi(CCutInfo* job);
    bool OpenFtdiZrf(CCutInfo* job);
    bool OpenUsbApi(CCutInfo* job);
    bool OpenGraphtecUsb(PInformation& record);

    // ---- Sending --------------------------------------------------------------------------
    int Send(const std::string& command, int flag = 1);
    int SendBytes(int count, const uint8_t* bytes);
    int FlushOutput();
    bool SendFtdi(const std::string& command);
    bool SendSumma(const std::string& command);
    bool SendGraphtec(const std::string& command);
    bool SendUsbApi(const std::string& command);

    // ---- Moves and draws (document units) -------------------------------------------------
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void EmitMove(int x, int y);
    void EmitDraw(int x, int y);
    void SplitMove(int dx, int dy, int stepLimit);
    void SplitMoveInto(int dx, int dy, int stepLimit, PointList& steps);
    int OutputClippedSegment(IPoint from, IPoint to);
    int ClipSegmentToWindow(const IRect& window, IPoint from, IPoint to, IPoint& clippedFrom,
                            IPoint& clippedTo, PointList& crossings);
    void ParkAt(int x, int y);
    void FeedOut(int length);
    void OutputRectangle(int x1, int y1, int x2, int y2);
    void DrawLikeMoves();
    double TenthsPerInch() const;
    bool ExpandZUp(std::string& command);
    bool ExpandZDown(std::string& command);
    void ExpandDepthPlaceholders(std::string& text);

    // ---- Paths ----------------------------------------------------------------------------
    void OutputPath(EPath* path) override;
    void OrientKnife();
    void OutputDashedPath(EPath* path);
    int CurveStepCount(const IPoint* control, int count, int runIndex[3], int runLevel[3]);
    static void EvaluateBezier(const IPoint* control, int count, IPoint* output, int samples);
    void OutputArc(IPoint start, IPoint end, int direction, IPoint centre);
    bool FlattenForKnife(EPath* path);

    // ---- Ellipses, circles, drill points, router commands ---------------------------------
    void OutputEllipse(EEllipse* element, int32_t startX, int32_t startY, int32_t endX,
                       int32_t endY) override;
    void OutputCircle(ECircle* element, int32_t startX, int32_t startY, int32_t endX, int32_t endY) override;
    void OutputDrillPoint(int x, int y, double depth, int zUp) override;
    void SetSpeed(int xySpeed, int zSpeed);
    void SetDepth(double depth, double zUp);

    // ---- Stroke text ----------------------------------------------------------------------
    void OutputClosedPolyline(const IPoint* points, int n);
    void OutputPolyline(const IPoint* points, int n);
    int OutputPolylineRuns(const IPoint* points, const int* runLengths, int runCount);
    int OutputFittedPolyline(const IPoint* control, int count);

    // ---- Binary protocol ------------------------------------------------------------------
    void EmitBinaryPoint(int kind, int x, int y);
    static std::string ToHexText(int value);
    static void SplitHexWord(int value, std::string& high, std::string& low);
    static int HexDigitValue(char digit);
    uint8_t ScrambleByte(char high, char low) const;
    // The machine's byte table, read from the cutter folder when a binary job opens.
    static constexpr const char* BinaryTableFile = "MYCUT.TBL";
    bool LoadBinaryTable(const std::string& folder);

    // ---- Job parameters -------------------------------------------------------------------
    int unitsPerInchThousands = 10;
    int displayUnit = 0;
    int plotterNumber = 0;
    int advanceToEnd = 0;
    int pressure = 0;
    int windowIndex = -1;
    double materialWidth = 0.0;
    int bladeOffset = 0;
    int zelkoraUnits = 1000;
    int hasRegistrationMarks = 0;
    double markDistanceX = 0.0;
    double markDistanceY = 0.0;
    int separationLineMode = 0;
    uint8_t orientKnife = 0;
    int spoolJob = 1;
    uint8_t prefeed = 0;
    int prefeedReach = -999999;
    int uprollSpeed = 1;
    int downrollSpeed = 1;
    int suppressEnd = 0;
    int optionIndex = 0;
    int parkX = 0;
    int parkY = 0;
    // Registration calibration ratios; they count only when set before the job opens.
    double scaleCorrectionX = 0.0;
    double scaleCorrectionY = 0.0;

    // ---- Device description ---------------------------------------------------------------
    std::string language;
    std::string family;
    std::string printerName;
    std::string port = "COM2";
    double resolutionX = 10.0;
    double resolutionY = 1.0;
    int longestMove = 25000;
    double hardwareWidth = 62000.0;
    int baudRate = 9600;
    uint8_t dataBits = 8;
    uint8_t parity = 0;
    uint8_t stopBits = 1;
    uint8_t xonXoff = 0;
    int gcodeArcs = 0;
    int swapAxes = 0;
    uint8_t repeatMode = 0;
    uint8_t bladeCompensation = 0;
    int relativeMoves = 1;
    int tangentialHead = 0;
    int knifeLift = 0;
    double coordinateDivisor = 1.0;
    std::string numberFormat = "%.0f";
    std::string separator = ",";
    int m16Mode = 0;
    int hasPressureCommand = 0;
    std::string pressurePrefix;
    std::string pressureSuffix;
    std::array<std::string, 7> optionCommands;
    std::string zUpCommand;
    std::string zDownCommand;

    // Family flags.
    uint8_t isDika = 0, isSumma = 0, isZrf = 0, isVoskanGroup = 0, isGraphtecGroup = 0, isRoland = 0,
            isDgi = 0, isZelkora = 0, isPreart = 0, isJsiKgm = 0, isIoline = 0, isMinicut = 0, isRedsail = 0,
            isRefineGroup = 0, isJaguar = 0;
    uint8_t prefeedInDraws = 0;

    // ---- Templates ------------------------------------------------------------------------
    std::string initCommand = "IN;PU;";
    std::string endCommand = ";\nPU;!PG 0;";
    std::string moveTemplate = "PU;PR%d,%d;";
    std::string drawTemplate = "PD%ld,%ld;";
    std::string finalCommand;
    std::string auxCommand;
    std::string movePrefix, moveSuffix, drawPrefix, drawSuffix;
    std::string edgePrefixA = "P";
    std::string edgePrefixB = "F";

    // ---- Scaling and geometry -------------------------------------------------------------
    double stepsPerUnitX = 40.0;
    double stepsPerUnitY = 40.0;
    IRect windowRect{0, 0, 0, 0};
    double windowOffsetY = 0.0;
    double windowOffsetX = 0.0;
    int furthestExtent = 0;
    int lastDrawX = 0, lastDrawY = 0;
    int devicePosX = 0, devicePosY = 0;
    int jobHeight = 0;

    // ---- Run state ------------------------------------------------------------------------
    int fileMode = 0;
    int useSpoolerQueue = 0;
    int portError = 0;
    int aborted = 0;
    int cancelling = 0;
    int firstElement = 1;
    int penDown = 0;
    std::string spoolBuffer;
    // Where each spooled command ends in spoolBuffer.
    std::vector<std::size_t> spoolEnds;
    int spoolLength = 0;
    // The tool was lifted when the job was cancelled.
    uint8_t toolLifted = 0;
    std::string lastCommand;
    uint8_t lastEndedWithComma = 0;
    int inCurve = 0;
    int curveEnd = 0;
    uint8_t runStarted = 0;
    uint8_t runEnd = 0;
    uint8_t bladeCorner = 1;
    double knifeAngle = 0.0;
    PointList splitPoints;
    PointList points;
    PointList zelkoraPoints;
    int zelkoraPointsSent = 0;
    int binaryBlockBytes = 1;
    std::array<uint8_t, 4> binaryLastPoint{};
    // The job failed (a write failed, the device stopped answering, a value the machine cannot
    // take); shown once, and CloseJob answers 0.
    int jobFailed = 0;

    // Folders: the program folder (cutter records) and the folder vendor libraries are loaded
    // from (the installed program's; tests give their own).
    std::string programFolder;
    std::string libraryFolder;
    // The device node of the port; empty: the port table's nodes for the port name.
    std::string deviceNode;
    // The Esc key: asked after each wait of a write, after the interface was pumped; true once
    // for each press. The job constructor watches the application's Esc key presses.
    std::function<bool()> escapePressed;
    // Opens the wait window of a write that keeps the job waiting; the cutting panel sets it on
    // the jobs it makes. Without it, or when it answers null, the job waits silently.
    std::function<std::unique_ptr<CutWait>()> openWait;
    // A device that takes no byte for this long fails the job (milliseconds).
    int stallLimitMs = 60000;
    // The record read by LoadPlotterSetup (tests may give one instead of a cutter list).
    std::unique_ptr<PInformation> record;

private:
    // The connection of the job under way (cutting/NDecoupeTransport.h).
    using Transport = NDecoupeTransport;
    void ClearFamilyFlags();
    void ApplyLanguageWords(bool withAristo);
    void StartSequence(CCutInfo* job, uint8_t noStart);
    void SendOption(int index);
    std::string FormatNumber(double value) const;
    std::string FormatCoordinates(int x, int y) const;
    // Writes bytes to the port, in slices that end at the given command ends; on a cancel the
    // command under way is finished and the tool lifted.
    bool WritePort(const uint8_t* bytes, std::size_t count, bool parkOnEscape,
                   const std::vector<std::size_t>* commandEnds = nullptr);
    // The wait of a transfer that keeps the program waiting (opened by openWait): how much went
    // out, and the user's request to stop the job.
    void ShowProgress();
    void CloseProgress();
    void Fail(const std::string& message);
    plat::comm::WriteControl MakeWriteControl(bool& escape);
    void ReleaseTransport(bool complete);
    void OutputRing(PointList& ring, bool circle);
    // Inches in one display unit of the job (pixels count as inches).
    double InchesPerDisplayUnit() const;
    // The router's depth command, both values in inches.
    void SendDepthInches(double depth, double zUp);
    bool OpenSummaUsb();
    bool OpenPointRunLibrary();
    // A document point in device steps, the tile offset applied; follows the furthest extent.
    IPoint ToDevice(int x, int y);
    bool WriteChannel(plat::comm::Port& channel, const std::string& command);
    void SendPointRun();

    std::unique_ptr<Transport> transport_;
    std::unique_ptr<CutWait> progress_;
    // Bytes of the whole transfer when known (a spooled job), 0 otherwise.
    std::size_t progressTotal_ = 0;
    std::array<uint8_t, 256> binaryTable_{};
    bool binaryTableLoaded_ = false;
    bool vendorOpened_ = false;
};
