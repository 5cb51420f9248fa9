#pragma once
// The PostScript interpreter of the EPS, AI and print-file import. It is fed one token at a
// time by the import driver and is not a general PostScript machine: it knows the operators
// and procedure-set abbreviations that drawing programs write, keeps every operand as text,
// never runs a procedure that the file defines, and turns painted paths into path elements and
// groups of the target document. One interpreter serves one import.
//
// Operands are texts: numbers keep the text of the file or of the operator that made them,
// booleans are "true" and "false", arrays and matrices bracketed texts. Operators report their
// errors to Trace, which the user never sees. Reading an operand that is not on the stack
// throws plat::InvalidArgException, which ends the import.

#include "geometry/GeoTypes.h"
#include "io/eps/PostscriptState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class EPath;
class EPicture;
struct PictureGradient;
class SDoc;
class SElem;
class ViewMapping;

class EpsInput;

class CPile {
public:
    // A gradient definition of an Illustrator document setup.
    struct GradientBd {
        std::string name; // as written, parentheses included
        int32_t kind = 0; // 1 radial, otherwise linear
        int32_t stopCount = 0;
    };
    // One colour stop of a gradient definition.
    struct GradientBS {
        double position = 0.0; // 0 to 100 along the ramp
        double midpoint = 0.0;
        int32_t colorKind = 0; // 0 grey, 1 CMYK, 3 custom colour with tint, 4 CMYK and three more
        double cyan = 0.0;
        double magenta = 0.0;
        double yellow = 0.0;
        double black = 0.0; // the grey level for a grey stop (0 black .. 1 white)
        std::array<double, 3> further{};
        std::string customName;
        double tint = 0.0;
    };

    CPile();
    virtual ~CPile();
    CPile(const CPile&) = delete;
    CPile& operator=(const CPile&) = delete;

    // ---- Operand stack and dictionary -------------------------------------------------------

    // Trims spaces; an empty text is not pushed (false).
    bool Push(const std::string& text);
    bool Pop();
    bool Exch();
    // Pushes the value of the dictionary entry; nothing when it is missing. Always true.
    bool PushVar(const std::string& name);
    // The dictionary entry becomes the top entry, which is popped; nothing on an empty stack.
    void StoreTopAs(const std::string& name);
    // The entry `depth` places below the top (0 the top); throws plat::InvalidArgException
    // outside the stack.
    std::string& Top(int32_t depth = 0);
    int32_t StackSize() const { return static_cast<int32_t>(m_stack.size()); }
    // Where operators report their errors: nothing is shown. Always false.
    bool Trace(const std::string& text);
    // The top entry as a number or integer (C conversions: the numeric prefix, else 0).
    double TopDouble(int32_t depth = 0);
    int32_t TopInt(int32_t depth = 0);
    bool TopIs(const std::string& text, int32_t depth = 0);
    // Pushes a number formatted "%d" or "%f".
    void PushInt(int32_t value);
    void PushReal(double value);
    void PushBool(bool value);
    // Every size the file can steer is capped: past a cap the import ends as a damaged file
    // (plat::ArchiveException, Damaged).
    static constexpr int32_t MaxStackEntries = 1 << 20;
    static constexpr std::size_t MaxBuiltText = 1 << 20; // a text an operator builds
    // Coordinates held by saved graphics states, each subpath counting 16 more for itself.
    static constexpr std::size_t MaxSavedCoordinates = 1 << 22;
    static constexpr int32_t MaxGroupNesting = 1000; // the group walks recurse this deep
    [[noreturn]] static void Damaged(const char* what);
    // A file may give this many elements (fountain bands included) and this many fountain
    // bands: past either the import keeps what it has read and says so (BudgetReached).
    static constexpr int64_t MaxElementsPerFile = 250000;
    static constexpr int64_t MaxFountainBandsPerFile = 100000;
    // Thrown when a budget of the file is spent; what names the budget for the user.
    class BudgetReached : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // One more element of the file's output, against its budget.
    void CountElement();
    int64_t m_elementsOut = 0;

    // ---- Path construction ------------------------------------------------------------------

    bool MoveTo();
    bool RLineTo();
    bool LineTo();
    bool CurveTo();
    bool RCurveTo();
    bool CurveToY();
    bool CurveToV();
    bool ClosePath();
    bool NewPath();
    // The current subpath joins the pending ones, as a copy.
    void PendCurrent();
    // The point mapped through the current matrix.
    void MapPoint(double x, double y, double& outX, double& outY) const;
    void TakePoint(bool relative);
    void LineToCurrentPoint();

    // ---- Painting and element output --------------------------------------------------------

    bool BuildElementPath(int32_t index, EPath& element, ListChemin& list);
    bool ApplyPaintAttributes(SElem& element);
    bool Stroke();
    bool CloseStroke();
    bool Fill(int32_t groupKind);
    bool EoFill();
    bool FillStroke(int32_t groupKind);
    bool FlushPathsToGroup(EPicture* group);
    void CloseOutermostGroup();
    void SetGradient(SElem& element);
    void ApplyGradientToGroup(EPicture& group);
    int32_t FindGradient(const std::string& name) const;
    int32_t GradientFirstStop() const;
    uint32_t GradientStopColor(const GradientBS& stop);
    // The pen width in document units of a line width in user units under the current matrix.
    int32_t PenWidthUnits(double lineWidth) const;
    // A point in points to document units.
    static int32_t ToUnits(double points);
    // Hands a finished element to the current group, or a clone to the document.
    void AddElement(SElem& element);
    // A recalculated clone of the group goes to the document, unless the group is empty.
    void AddGroupClone(EPicture& group);

    // ---- Groups and clipped output ----------------------------------------------------------

    void OpenGroup(bool registerGroup, int32_t groupKind);
    EPicture* ParentOf(const EPicture* group);
    // The group brackets "*u" / "u" (compound true for the starred form) and "*U" / "U".
    void OpenGroupToken(bool compound);
    void CloseGroupToken(bool compound);
    void PaintDeferred();
    bool AddClippedElement(EPath& element, EPicture* group);
    bool AddClippedCopy(EPath& element, EPicture* group);
    // The current group, recalculated, goes to the document as a clone (an undoable
    // insertion) and is deleted; no open-group field refers to it afterwards.
    void HandCurrentGroupToDocument();
    // Every group still open, with what it holds, goes to the document (a read that stops
    // early keeps what it read).
    void HandOpenGroupsToDocument();
    // A new empty group of the kind becomes the current group (the clip operator's group).
    EPicture* StartClipGroup(int32_t groupKind);

    // ---- Graphics state, colour and matrix operators ----------------------------------------

    bool GSave();
    bool GRestore();
    bool EndOfInput();
    bool SetLineWidth();
    bool SetLineCap();
    bool SetLineJoin();
    bool SetMiterLimit();
    bool SetWinDingMode();
    bool SetDash();
    bool SetOverprint();
    bool CurrentOverprint();
    bool SetRgbFill();
    bool SetRgbStroke();
    bool SetCustomFill();
    bool SetCustomStroke();
    bool SetBeginLayer();
    bool Matrix();
    bool Rotate();
    bool Scale();
    bool Concat();
    bool ConcatMatrix();
    bool SetMatrix();
    bool CurrentMatrix();
    // "[ %f %f %f %f %f %f ]".
    static std::string FormatMatrix(const PsMatrix& m);

    // ---- Logic, array and conversion operators ----------------------------------------------

    bool NotEqual();
    bool Neg();
    bool Not();
    bool Or();
    bool And();
    bool Cvi();
    bool Array();
    bool AStore();
    bool Copy();
    bool CurrentScreen();

    // ---- Stack, arithmetic, comparison and array operators ----------------------------------

    bool Dup();
    bool Roll();
    bool Index();
    bool Add();
    bool Sub();
    bool Mul();
    bool Div();
    bool Sqrt();
    bool Round();
    bool Eq();
    bool Lt();
    bool Le();
    bool Gt();
    bool Ge();
    bool Type();
    bool Def();
    bool ALoad();
    bool GetInterval();
    bool PathBBox();
    static bool IsInteger(const std::string& text);
    static bool IsReal(const std::string& text);
    static bool IsNumber(const std::string& text);
    static bool IsStringLiteral(const std::string& text);
    static bool IsArrayLiteral(const std::string& text);
    std::string LireString(const std::string& Chaine, int32_t& StartAt);
    std::string LireArray(const std::string& Chaine, int32_t& StartAt);
    bool PushElemArray(const std::string& text, std::vector<std::string>* target);
    int32_t CountArrayElements(const std::string& text);
    bool ParseMatrix(const std::string& text, PsMatrix& matrix);

    // ---- Arcs, matrix records and translate -------------------------------------------------

    static constexpr int32_t MatrixUndefined = -23;
    int32_t MakeIdentity(PsMatrix& out) const;
    int32_t MakeScaling(double sx, double sy, PsMatrix& out) const;
    int32_t MakeRotation(double angle, PsMatrix& out) const;
    int32_t MultiplyMatrix(const PsMatrix& m1, const PsMatrix& m2, PsMatrix& out) const;
    int32_t InvertMatrix(const PsMatrix& m, PsMatrix& out) const;
    int32_t TransformPoint(double x, double y, const PsMatrix& m, double& outX, double& outY) const;
    int32_t ITransform(double x, double y, const PsMatrix& m, double& outX, double& outY) const;
    bool Arc();
    bool ArcN();
    bool Translate();

    // ---- Producer procedure-set emulations --------------------------------------------------

    bool CorelBoundingBox();
    bool SetOverprintVar();
    bool CorelOverprintR();
    bool CorelTm();
    bool CorelSm();
    bool CorelFillScreen();
    bool CorelStrokeScreen();
    bool CorelFountainParams();
    bool CorelTrap();
    bool CorelLineCap();
    bool CorelLineJoin();
    bool CorelDash();
    bool CorelFillColor();
    bool CorelStrokeColor();
    bool CorelPenTransform();
    bool CorelFill(bool fillFlag);
    bool CorelFillStroke();

    // Fountain fills.
    bool CorelFountainFill();
    bool CorelAutoSteps();
    bool FountainSegment();
    bool FountainIncrements();
    bool FountainStepColor();
    bool FountainNextColor();
    bool FountainLinear();
    bool FountainRadial();
    bool SquarePath();
    bool PushNff();
    bool Smaller();
    bool Larger();
    bool Clamp();

    // Colour conversions, separations and inks.
    bool GrayToColor();
    bool RgbToColor();
    bool CmykToColor();
    uint32_t CmykValuesToColor(double c, double m, double y, double k);
    bool SetCmykColor();
    bool CmykToRgb();
    bool PushSepMode();
    bool PushInkIndex();
    bool PushCurrentInkName();
    bool MakeArray5();
    bool PopN();
    bool CorelSetScreen();
    bool CorelApplyTint();
    bool CorelProcessInk();
    bool CorelSpotInk();
    bool CorelSetColor();
    bool CorelStroke(bool stroke);
    bool ClipGroup();
    // The flattening's clip (q, path W, Q): what is filled after W is cut to the path's area,
    // within the clip already set, until the Q of its q.
    bool SaveClip();
    bool ClipToPath();
    // Cuts the clip in force to the area of the shapes (the even-odd rule: what an odd number
    // of them cover); the outlines of a compound path's clip arrive one by one and are taken
    // together when the compound closes.
    void ClipToShapes(std::vector<std::unique_ptr<EPath>> shapes);
    void FinishCompoundClip();
    bool RestoreClip();
    bool CorelPaintFill();
    bool CorelSaveState();
    bool CorelApplyUniformFill();
    bool CorelRestoreMatrix();
    bool CorelFountainSetup();
    bool SetAi3Gray();

    // ---- Dispatchers -------------------------------------------------------------------------

    bool ExecCorelToken(std::string token);
    bool ExecAi3Token(std::string token);
    bool ExecAiToken(const std::string& token);
    bool ExecFlashToken(std::string token);
    bool ExecArrayToken(std::string token);

    // ---- Gradient definitions of the document setup -----------------------------------------

    std::string ReadSetupGradients(EpsInput& input);
    bool BeginGradientDef();
    bool AddGradientStop();
    std::string ReadStringLiteral(EpsInput& input);

    // ---- State --------------------------------------------------------------------------------
    // Public: the driver sets the target and the producer flags, and the operator groups share
    // the fields.

    std::vector<GradientBd> m_gradientDefs;
    std::vector<GradientBS> m_gradientStops;
    int32_t m_currentGradient = -1;
    int32_t m_scanVecProducer = 0;
    // The file is Ghostscript's flattening (ps2ai): its "1 D" and "0 D" stand around an
    // even-odd fill or clip, not for a path direction.
    bool m_ghostscriptFlattening = false;
    // The dash pattern of the strokes (points) and its offset: kept on the Ghostscript road,
    // where the strokes are cut into their dashes.
    std::vector<double> m_dash;
    double m_dashOffset = 0.0;
    // The pictures of Ghostscript's flattening, placed in the drawing's order where the
    // flattening marks them.
    std::vector<std::unique_ptr<SElem>>* m_placedPictures = nullptr;
    // Gradients filled with their mean colour (no gradient fill of the elements draws them),
    // for the import's message.
    int32_t* m_gradientsAveraged = nullptr;
    void PlacePicture();
    // The pictures placed under the clip in force, not yet looked at for a gradient, and the
    // clip they lie under (each clip set, saved or restored has a number of its own).
    void FlushPendingPictures();
    std::vector<std::unique_ptr<SElem>> m_pendingPictures;
    uint64_t m_pendingPicturesClip = 0;
    uint64_t m_clipSerial = 0;
    // The shape of the outlines filled with a gradient read from pictures, or with its mean colour.
    void AddGradientShape(const PictureGradient& gradient, const std::vector<std::unique_ptr<EPath>>& outlines,
                          const IRect& fill);
    bool m_adobeProducer = false;
    // Names the file's prolog defines as plain stroke ("/s /stroke load def", "/S {stroke} bind
    // def"): they stroke the path as it stands, whatever the producer's table makes of them, so
    // that an open path stays open.
    std::vector<std::string> m_plainStrokeNames;
    // Ghostscript's flattening (ps2ai.ps) writes a closed subpath's return to its start as a
    // line of its own and then says "s" for every subpath painted after it, open ones too:
    // from that producer "s" closes only a subpath that comes back to its start.
    bool m_closesOnlyReturnedPaths = false;
    // Fills the names from the file's prolog (the text before its first "%%EndProlog", or the
    // first 64 KB).
    void ReadPlainStrokeNames(const std::string& bytes);
    // Strokes without closing when the token is one of those names; false otherwise.
    bool StrokeByFileDefinition(const std::string& token);
    bool m_dataFollows = false;
    bool m_firstFilterKind = false;  // ASCII85 data
    bool m_secondFilterKind = false; // hexadecimal data
    double m_gradientAngle = 0.0;
    bool m_gradientFillActive = false;
    double m_pi = 3.141592653589793;

    // Open groups: the stack (oldest first), the outermost one, which the interpreter owns, and
    // the current one, inside the outermost or equal to it. Null: elements go to the document.
    std::vector<EPicture*> m_openGroups;
    std::unique_ptr<EPicture> m_outermostGroup;
    EPicture* m_currentGroup = nullptr;
    // A group that a clip operator opened outside every bracket; owned here while current.
    std::unique_ptr<EPicture> m_clipGroup;
    int32_t m_groupNesting = 0;

    // The clip area: what an odd number of the outlines cover (the area of nested clips is
    // what both cover: the pairwise common parts, counted the same way).
    std::vector<std::unique_ptr<EPath>> m_clipOutlines;
    // The outlines of a compound path's clip read so far.
    std::vector<std::unique_ptr<EPath>> m_compoundClip;
    bool m_compoundClipOpen = false;
    // A clip with no area: nothing is drawn until it is restored.
    bool m_clipHasNoArea = false;
    struct SavedClip {
        std::vector<std::unique_ptr<EPath>> outlines;
        bool noArea = false;
    };
    std::vector<SavedClip> m_savedClips;
    std::unique_ptr<EPath> m_workPath;
    SDoc* m_doc = nullptr;
    ViewMapping* m_view = nullptr;
    ListChemin m_pending;
    // The storage of the subpaths pending before the last new path, for the copies of the next
    // ones: painting path after path then allocates nothing for them.
    std::vector<PostscriptChemin> m_spareSubpaths;
    ListChemin m_clipPaths;
    PostscriptChemin m_current;
    ListeGraphicState m_stateStack;
    GraphicState m_scratchState;
    double m_currentX = 0.0;
    double m_currentY = 0.0;
    bool m_clipActive = false;
    int32_t m_windingMode = 2;
    int32_t m_horizontalOffset = 0;
    uint32_t m_fillColor = 0;
    uint32_t m_strokeColor = 0x00FFFFFF;
    uint32_t m_convertedColor = 0;
    PsMatrix m_matrix;
    int32_t m_lineCap = 1;
    int32_t m_lineJoin = 8192;
    double m_miterLimit = 10.0;
    double m_lineWidth = 1.0;
    bool m_overprintDefined = false;
    int32_t m_unrecognisedCount = 0;
    bool m_unrecognised = false;
    std::map<std::string, std::string> m_dict;
    std::vector<std::string> m_stack;
    int32_t m_top = -1;
    std::vector<std::string> m_errorLog;
    int32_t m_newGroupKind = 0;
    std::string m_scratch;
    std::string m_lastTrace;
    std::size_t m_savedCoordinates = 0; // coordinates held by the graphics-state stack

    // Illustrator-3 dispatcher.
    int32_t m_compoundCount = 0;
    int32_t m_solidFillSeen = 0;
    std::vector<std::string> m_elementScratch;

    // Illustrator dispatcher.
    bool m_streamStart = false;
    int32_t m_splitIndex = -1;
    int32_t m_dictStart = -1;
    int32_t m_compoundDepth = 0;
    int32_t m_deferralDepth = 0;
    char m_pendingPaint = ' ';
    // x origin, y origin, angle, length, a, b, c, d, tx, ty of the last gradient instance.
    std::array<double, 10> m_gradientInstance{};
    std::string m_gradientName;

    // Gradient setup reader.
    GradientBd m_scratchDef;
    GradientBS m_scratchStop;
    int32_t m_expectedDefs = 0;

    // Fountain fills: the bands one fill has painted so far, against the cap.
    int64_t m_fountainBands = 0;
};
