#pragma once
// The cutting panel: the modeless window through which a drawing goes to a cutter. While it is
// open the document's element list holds the cut preview (copies of what is to be cut) and the
// drawing waits in the document's stash. The panel lists the installed cutters, the job values
// (material, pressure, speed word, weeding contour, advance), the colour strip, the panels
// (tiles) of an oversized job and the router values, and starts the cut.
//
// The members are split by concern over CColorCut*.cpp: set-up and closing (CColorCut.cpp),
// colour strip and preview (CColorCutPreview.cpp), cutter choice, speed presets and panels
// (CColorCutPanels.cpp), job geometry options (CColorCutGeometry.cpp), the cut itself, the
// device commands and the registration-mark offsets (their own files).

#include "cutlink/PInformation.h"
#include "geometry/GeoTypes.h"
#include "platform/ui/Dialog.h"
#include "view/ViewLink.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CCutInfo;
class NDecoupe;
class QObject;
class SDoc;
class SElem;
class SView;

namespace plat::gdi {
class DC;
}
namespace plat::ui {
class Timer;
}

class CColorCut : public plat::ui::Dialog {
public:
    using ElementList = std::list<std::unique_ptr<SElem>>;

    static constexpr int IDD = 2183;
    enum : int {
        IDC_CUTTERS = 3524,
        IDC_SPEEDS = 3537,
        IDC_PANELS = 3542,
        IDC_MATERIAL_LABEL = 3540,
        IDC_PRESSURE_LABEL = 3541,
        IDC_MATERIAL = 3539,
        IDC_PRESSURE = 3538,
        IDC_MIRROR = 3526,
        IDC_ROTATE = 3527,
        IDC_CONTOUR = 3528,
        IDC_SELECTION_ONLY = 3531,
        IDC_ADVANCE = 3530,
        IDC_MULTIPLE_CONTOUR = 4248,
        IDC_WRITE_TO_FILE = 3529,
        IDC_ZOOM_IN = 4253,
        IDC_ZOOM_OUT = 4264,
        IDC_ZOOM_ALL = 4266,
        IDC_TRACE = 4211,
        IDC_STOP = 3523,
        IDC_SIZE = 3525,
        IDC_SURFACE_LABEL = 3511,
        IDC_COLOURS_RIGHT = 3532,
        IDC_COLOURS_LEFT = 3534,
        IDC_SWATCH_AREA = 3533,
        IDC_ALL_COLOURS = 3535,
        IDC_OPTIONS = 3536,
        IDC_STRIP_ORIGIN = 3543,
        IDC_COLOUR_NAME = 4346,
        IDC_ZSPEED_LABEL = 4279,
        IDC_ZSPEED = 4281,
        IDC_XYSPEED_LABEL = 4283,
        IDC_XYSPEED = 4285,
        IDC_ZU_LABEL = 4287,
        IDC_ZU = 4289,
        IDC_ZD_LABEL = 4291,
        IDC_ZD = 4293,
        IDC_USE_OBJECT_DEPTH = 4587,
        IDC_DEPTHS = 4670,
        IDC_BIT_SIZE = 3544,
        IDC_BIT_SIZE_LABEL = 4712,
        IDC_ADD_TEMPLATE = 4098,
        IDC_UPDATE_PATTERNS = 4732,
        IDC_ROTATE_BUTTON = 4736,
        IDC_PAUSE = 3545,
        IDC_AAS = 4770,
        IDC_JOG_HORIZONTAL = 4800,
        IDC_JOG_VERTICAL = 4801,
        // What the panel says of the page's print-and-cut marks.
        IDC_MARK_NOTE = 4790,
    };
    // The bit-size timer.
    static constexpr int BitSizeTimerId = 2;
    // Messages the ZELKORA family's library posts to the panel.
    static constexpr int DeviceStatusMessage = 0x2B17;

    CColorCut(SView* view, QWidget* parent = nullptr);
    ~CColorCut() override;

    // ---- Set-up and closing (CColorCut.cpp) ------------------------------------------------
    // False when no cutter is installed (the user has been told); the panel may then not be
    // created.
    bool PrepareJob(CCutInfo* job, const std::vector<uint32_t>& colours);
    // Makes the window at the top-left corner of the screen, stashes the drawing and shows the
    // first preview.
    void CreatePanel();
    bool OnInitDialog() override;
    void UpdateSizeText();
    // The tool tip of a control; empty for controls without one.
    static std::string OnToolTipText(int controlId);
    void OnMaterialChange();
    // "Retour": puts the drawing back unless a job still runs.
    void OnCancel() override;
    // The end of the panel's work on the document, whichever way the panel goes: the preview
    // freed, the drawing and the document's colours put back, the main window's menus and
    // toolbars given back. Does nothing once done.
    void PutDrawingBack();
    // "Options": the cutting options dialog, applied to the panel and the preview.
    void OnOptions();
    // Field and control of the two real-number edits that handlers read and set directly.
    double GetMaterial() const;
    void SetMaterial(double value);
    double GetPressure() const;
    void SetPressure(double value);

    // ---- The cut --------------------------------------------------------------------------
    bool OnOK() override;
    void FillCutInfo(CCutInfo& record);

    // ---- Colour strip and preview (CColorCutPreview.cpp) ----------------------------------
    int HitTestSwatch(plat::Point point);
    uint32_t GetSwatchColorAt(plat::Point point) const;
    bool IsColorSelected(uint32_t colour) const;
    void AddSelectedColor(uint32_t colour);
    static constexpr uint32_t ShiftKey = 0x0004;
    void OnLButtonDown(uint32_t keyFlags, plat::Point point);
    void OnAllColors();
    void RebuildCutList(bool clearFirst, bool selectedOnly);
    void ReapplyTransforms();
    void ApplyTransformChecks();
    void SortByPosition();
    static int32_t CompareLeftEdges(const SElem& first, const SElem& second);
    int GetPanelNeighbours(int panelNumber) const;
    void RedrawView();
    // Swatch k of the visible ones, in panel client pixels.
    plat::Rect SwatchRect(int k) const;
    // The strip's repaint rectangle.
    plat::Rect StripRect() const;

    // ---- Cutter choice, speed presets and panels (CColorCutPanels.cpp) ---------------------
    void OnCutterSelChange();
    // Fills the speed list from the presets of the record and strips their names off it.
    void FillSpeedList(PInformation& record);
    // Folds the speed list's names back into the record's presets.
    void StoreSpeedNames(PInformation& record);
    // The preset (0 for option1) shown on a line of the speed list: after an empty preset the
    // line number is smaller. -1 for a line that does not exist.
    int32_t SpeedPresetOfLine(int line) const;
    // The line showing a preset; -1 when the preset is empty or out of range.
    int LineOfSpeedPreset(int32_t preset) const;
    int32_t ComputePanels(int32_t& rows, int32_t& columns);
    void DrawPanels(int32_t rows, int32_t columns, plat::gdi::DC* dc = nullptr);
    // Called by the view at every paint on screen while the panel exists; `dc` is the view's.
    void DrawOverlay(plat::gdi::DC* dc = nullptr);
    void DrawContourFrame(plat::gdi::DC* dc = nullptr);
    void SetRouterControls(bool router);
    void OnColoursLeft();
    void OnColoursRight();
    void OnMouseMove(plat::Point point);
    void OnZoomAll();
    void OnZoomOut();
    void OnZoomIn();
    // Material height of one panel, document units, from the material edit and the display unit.
    int32_t PanelHeight() const;
    // The numbers of the panels that hold part of the job.
    std::set<int32_t> PanelsHoldingJob();
    // Chooses, in the panel list, every panel that holds part of the job.
    void ChooseHeldPanels();
    // Before a tiled cut: true when the chosen panels hold the whole job, or when the user,
    // told which panels hold parts left out and the sizes of the job and of a panel, cuts the
    // chosen ones all the same.
    bool ConfirmPanelsLeftOut(const std::vector<int32_t>& chosen);

    // ---- Job geometry options (CColorCutGeometry.cpp) -------------------------------------
    void RotateJob90();
    void MirrorJob();
    void ApplyMirrorRotation();
    void OnContour();
    void OnSelectionOnly();
    void OnMultipleContour();
    void OnUseObjectDepth();
    void OnDepthSelected();
    void OnToolUpChange();
    void OnToolDownChange();
    void OnBitSizeChange();
    void OnTimer(int id);

    // ---- Registration-mark offsets --------------------------------------------------------
    void OnAasOffsets();

    // ---- Direct device commands -----------------------------------------------------------
    void SendDeviceCommand(const std::string& command);
    void OnTraceJob();
    void OnStopTransfer();
    // The partner's pattern folder brought in step with the maker's server, then its index rebuilt.
    void OnUpdatePatterns();
    void OnPanelChar();
    void OnPressureChange();
    void OnPause();
    // 0x2B17; always 1.
    int OnDeviceStatus(intptr_t wParam, intptr_t lParam);
    // 0x2B10, 0x2B15 and 0x2B16; always 1.
    int OnDeviceNotice(intptr_t wParam, intptr_t lParam);
    void OnJogVertical(int code);
    void OnJogHorizontal(int code);

    // ---- State ----------------------------------------------------------------------------
    ViewLink view;
    CCutInfo* jobSettings = nullptr;
    int32_t cutterCount = 0;
    std::vector<PInformation> cutterRecords;
    int32_t cutterIndex = 0;
    int32_t resolution = 40;
    double deviceResolution = 40.0;
    double deviceResolutionMm = 40.0 * 25.4;
    double cutLengthLimit = 62000.0; // inches
    int32_t knifeOffset = 0;
    int32_t speedIndex = 0;
    // The preset field (0 for option1) each line of the speed list came from.
    std::vector<int> speedLinePresets;
    float weedMargin = 0.0f; // inches
    uint8_t startOrientation = 1;
    int32_t cutDefault = -1;
    int32_t sortOption = 0;
    int32_t cutLineOnPanel = 0;
    int32_t moveToOrigin = 1;

    // Check boxes.
    int allColours = 1;
    int contour = 0;
    int advance = 0;
    int mirrorCheck = 0;
    int rotateCheck = 0;
    int writeToFile = 0;
    int selectionOnly = 0;
    int multipleContour = 0;
    int useObjectDepth = 0;

    int rotated = 0;
    int mirrored = 0;
    std::string sizeText;
    std::string colourNameText;
    double sizeWidth = 0.0; // display unit
    double sizeHeight = 0.0;
    double materialValue = 0.0; // edit 3539, display unit
    double pressureValue = 0.0; // edit 3538

    // Router values; heights in inches.
    double toolUp = 0.0;
    int32_t zSpeed = 0;
    double toolDown = 0.0;
    int32_t xySpeed = 0;
    float bitSize = 0.0f;
    double lastBitSize = 0.0;
    int bitSizeTimer = 0; // 0 when none runs
    bool routerMode = false;

    std::vector<uint32_t> documentColours;
    std::vector<uint32_t> originalColours;
    std::vector<uint32_t> selectedColours;
    int selectedColourIndex = -1;
    int firstSwatch = 0;
    int visibleSwatches = 6;
    int swatchEnd = 6;
    int swatchOriginX = 0;
    int swatchOriginY = 0;
    int swatchSize = 0;
    plat::Rect swatchArea;
    int32_t hoveredColour = 0; // -1 for none

    IRect jobBox;
    IRect panelsRect;
    int32_t panelRows = 0;
    int32_t panelColumns = 0;
    IRect drawingBoundsAtSetup;

    ElementList cutList;
    ElementList previewCopy;
    ElementList selectionSource;
    // The document's colour list and colour-state values as the panel found them.
    std::vector<uint32_t> savedColourList;
    std::array<int32_t, 2> savedColourStates{};

    std::unique_ptr<NDecoupe> currentJob;
    int spoolerInUse = 0;
    int busy = 0;
    int zelkora = 0;
    int jaguar = 0;
    int zelkoraLinkOpen = 0;
    int zelkoraDeviceValue = 1500;
    bool paused = false;
    int aasMode = 0;
    // The page's print-and-cut marks, found as the panel opens: the four squares of "Crop
    // Marks", or the three corner marks of "Repères d'angle". The job is placed from them: its
    // origin is the lower-left mark.
    enum class PageMarks { None, Squares, Corners };
    PageMarks pageMarks = PageMarks::None;
    double markSetWidth = 0.0; // document units
    double markSetHeight = 0.0;
    std::string markNote;
    int aasBusy = 0;
    int32_t microX = 0;
    int32_t microY = 0;
    float redsailMarkHeight = 0.0f;
    float redsailMarkWidth = 0.0f;
    std::string loadedCaption;
    std::string captionCopy;
    int panelOpen = 1;
    // The drawing is in the document's stash and the element list shows the preview: from
    // `CreatePanel` until `PutDrawingBack`.
    bool drawingTaken = false;
    std::unique_ptr<plat::ui::Dialog> flatGlassWindow;
    int paletteWindowCreated = 0;

protected:
    friend bool DestroyPanelWindow(CColorCut* panel);
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    // The caption with the cutter's name and port.
    void ShowCutterCaption(const PInformation& record);
    void ShowOrHide(int id, bool shown);
    // The colour strip's place, from the swatch area as laid out now.
    void PlaceSwatches();
    // Moves the job back to the origin by the anchor's rule.
    void AnchorJob(int32_t anchorX, int32_t anchorY);
    // The ticked quarter turn and mirror on a job that carries neither.
    void ApplyCheckedTurnAndMirror();
    // Repaint of the panel and the view after a change of the job.
    void RefreshJob();
    void FillDepthList();
    // JAGUARIII: offers the page's registration marks for the cut.
    void AskForRegistrationMarks();
    // Finds the page's mark set and says how the job is placed from it.
    void FindPageMarks();
    // A cutter that reads corner marks, on a page without them: offers to frame the drawing
    // with them ("Repères d'angle"); true when they were added.
    bool OfferCornerMarks();
    // ZELKORA: the cutting tips, modal.
    void ShowZelkoraTips();
    // The colour palette the panel loaded for its colour names.
    std::string ColourName(uint32_t colour);
    void ClosePaletteWindow();
    int32_t WeedingStep() const;
    // Offsets the paths by half the router bit.
    void ApplyBitSize(SDoc& doc, int32_t offset);
    // The controls into the fields without the refusal message: a field whose text is not a
    // number keeps its value. Used where a repaint reads the controls.
    void ReadControlsQuietly();
    // Document units to the display unit.
    static double DisplayUnitFactor(int unit);

    std::unique_ptr<plat::ui::Timer> timer_;
    std::unique_ptr<QObject> mouseFilter_;
};

// The one cutting panel of the program, null when none is open.
extern CColorCut* CutPanel;

// Destroys the panel's window (before File > New and File > Open); false when it had none.
bool DestroyPanelWindow(CColorCut* panel);
