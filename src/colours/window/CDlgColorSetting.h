#pragma once
// The colour palette panel: the user's palette (named colours shown twelve at a time,
// restored at start from the palette file named in the settings), the names of colours and
// the screen-to-print colour map for the rest of the program, and the floating window where
// the user picks pen and fill colours on an RGB cube, two lightness ramps, value fields and
// the palette swatches. Picked colours go into the current pen and brush at once and reach
// the selection through the active view 200 ms after the mouse action (1000 ms after a typed
// value), so that a drag becomes one change.
//
// The object is useful without its window: elements construct it to name colours and to find
// print colours; CreatePanel() makes the window.

#include "colours/elements/PalInfo.h"
#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ToolWindow.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FrameBlock;
class SView;
class QObject;

namespace plat::gdi {
class DC;
}
namespace plat::ui {
class Timer;
}

class CDlgColorSetting : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2223,
        // Regions painted by the panel.
        IDC_CUBE = 3895,
        IDC_BRUSH_SWATCH = 4132,
        IDC_BRUSH_RAMP = 3899,
        IDC_BRUSH_BOX = 4134,
        IDC_PEN_SWATCH = 3897,
        IDC_PEN_RAMP = 4138,
        IDC_PEN_BOX = 3903,
        IDC_TOOL_COLUMN = 3905,
        IDC_SWATCH_AREA = 4144,
        // Buttons and fields.
        IDC_GRADIENT = 4146,
        IDC_APPLY = 3816,
        IDC_MENU = 3918,
        IDC_TOGGLE_SWATCHES = 4231,
        IDC_TOGGLE_TOOLS = 4265,
        IDC_SAVE = 3204,
        IDC_LOAD = 3205,
        IDC_ERASE = 4121,
        IDC_RESET = 3207,
        IDC_DEFAULT = 3208,
        IDC_SCREEN_PICK = 3907,
        IDC_VALUE1 = 3913,
        IDC_VALUE2 = 3912,
        IDC_VALUE3 = 3911,
        IDC_VALUE4 = 3910,
        IDC_LABEL1 = 3914,
        IDC_LABEL2 = 3915,
        IDC_LABEL3 = 3916,
        IDC_LABEL4 = 3917,
        IDC_PAGE_UP = 3789,
        IDC_PAGE_DOWN = 3790,
    };
    // Commands of the panel's menu.
    enum {
        ID_SWATCH_AREA = 33272,
        ID_TOOL_COLUMN = 33267,
        ID_GRADIENT_SETUP = 33271,
        ID_ADD_DOCUMENT_COLOURS = 33278,
        ID_REPLACE_BY_DOCUMENT_COLOURS = 33279,
        ID_SCALE_PEN_WIDTH = 33273,
        ID_BRUSH_TO_PEN = 33018,
        ID_PEN_TO_BRUSH = 33024,
        ID_READOUT_RGB = 33268,
        ID_READOUT_CMY = 33269,
        ID_READOUT_CMYK = 33270,
    };
    // Which colour: 0 the pen, 1 the brush.
    enum Target { Pen = 0, Brush = 1 };
    // Swatches on one page.
    static constexpr int PageSize = 12;
    // The largest palette AddColor() grows.
    static constexpr std::size_t MaxEntries = 255;
    static constexpr int ApplyTimerId = 1;
    // Delays before picked colours reach the selection.
    static constexpr int MouseApplyDelayMs = 200;
    static constexpr int TypedApplyDelayMs = 1000;

    // Builds the palette from the settings; no window is made.
    CDlgColorSetting();
    ~CDlgColorSetting() override;

    // ---- palette model -----------------------------------------------------------------
    void LoadDefaultPalette();
    static void GetDefaultPalette(std::vector<PalInfo>& destination);
    // Palette := the file's entries, and the file's colour pairs join the print-colour map.
    // A file that cannot be opened gives the built-in palette silently; a damaged one gives
    // it too, and the user is told which file could not be read.
    void LoadPalette(const std::filesystem::path& path);
    // Reloads the palette from the settings and appends a copy of it to `destination`.
    void GetSavedPalette(std::vector<PalInfo>& destination);
    void SetPalette(const std::vector<PalInfo>& source);
    // The active document frame's palette := the panel's.
    void CopyPaletteToActiveFrame();
    bool IsNewColor(plat::gdi::Color colour) const;
    // Appends when the palette holds fewer than 255 entries and not this colour yet.
    void AddColor(const PalInfo& entry);
    std::string GetColorName(plat::gdi::Color colour) const;
    // By read-out mode: 0 "R: %d, V: %d, B: %d", 1 CMY, 2 CMYK, other modes empty.
    static std::string FormatColor(int mode, plat::gdi::Color colour);
    std::string GetSwatchTip(int index) const;
    // The active document frame's print colour, else the panel's map, else the colour.
    plat::gdi::Color GetPrintColor(plat::gdi::Color colour) const;

    // Palette commands of the tool column.
    void OnSavePalette();
    void OnLoadPalette();
    void OnResetPalette();
    void OnDefaultPalette();
    void SaveAsDefaultPalette();

    const std::vector<PalInfo>& Palette() const { return m_palette; }
    const std::map<uint32_t, uint32_t>& PrintColours() const { return m_printColours; }
    int GetPage() const { return m_page; }
    int GetReadoutMode() const { return m_readoutMode; }

    // ---- window ---------------------------------------------------------------------------
    // Makes the window (no owner); false when it is up already or cannot be made.
    bool CreatePanel(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    void OnPageUp();
    void OnPageDown();
    void ToggleToolColumn();
    void ToggleSwatchArea();
    void SetReadoutMode(int mode);
    void UpdateReadout(int mode, int which);
    // Runs a command of the panel's menu; false for a number it does not know.
    bool OnMenuCommand(int command);
    // Prepares the menu's check marks: the scale-pen-width state of the selection.
    void PrepareMenu();
    // Text of the tooltip of a control (or swatch k as -1 - k).
    std::string ToolTipText(int control) const;
    // The tooltip of the painted region or swatch under a client point; empty elsewhere.
    std::string RegionToolTip(plat::Point point) const;
    // Esc: ends the first mode that is on and returns true; false when none was on, and the
    // panel closes.
    bool OnEscape();
    // Space: the cube is seen from its other corner.
    void FlipCube();

    // Region rectangles in client pixels.
    plat::Rect Region(int control) const;
    plat::Rect SwatchRect(int k) const;
    bool IsToolColumnShown() const { return m_showToolColumn != 0; }
    bool IsSwatchAreaShown() const { return m_showSwatchArea != 0; }

    // ---- interaction ------------------------------------------------------------------------
    // Mouse key flags (the MK_ bits the handlers test).
    static constexpr uint32_t MK_LBUTTON = 0x0001;
    static constexpr uint32_t MK_RBUTTON = 0x0002;
    static constexpr uint32_t MK_CONTROL = 0x0008;
    void OnLButtonDown(uint32_t flags, plat::Point point);
    // `screen` is where the press is on the screen, for the screen colour picker.
    void OnLButtonUp(uint32_t flags, plat::Point point, plat::Point screen = {});
    void OnLButtonDblClk(uint32_t flags, plat::Point point);
    void OnRButtonDown(uint32_t flags, plat::Point point);
    void OnRButtonUp(uint32_t flags, plat::Point point);
    void OnMouseMove(uint32_t flags, plat::Point point, plat::Point screen = {});
    void OnTimer();
    void OnChangeValue();
    void OnApply();
    void OnGradientCheck();
    void OnEraseCheck();
    void OnScreenPickCheck();

    // Hands the pending changes to the active view and clears them.
    void ApplyPendingChanges();
    // Shows the pen and fill of the one selected element.
    void SyncWithSelection(SView* view);
    void SetPenVisible(bool visible);
    void SetBrushVisible(bool visible);
    void RememberPenStyle();
    void RememberBrushStyle();
    bool EraseSwatchAt(plat::Point point);
    void AddDocumentColors(bool replace);
    void SetPageColor(plat::gdi::Color colour);

    // The colour of the cube image at a client point of the cube region.
    plat::gdi::Color CubeColourAt(plat::Point point);
    // The colour of a pixel of the screen, for the screen colour picker; false when the
    // display gives no pixels (outside the program's windows on Wayland).
    static bool ReadScreenPixel(plat::Point screen, plat::gdi::Color& colour);

    bool IsApplyTimerRunning() const;
    int ApplyTimerPeriod() const;
    bool IsPenPending() const { return m_penPending; }
    bool IsBrushPending() const { return m_brushPending; }
    int GetActiveTarget() const { return m_activeTarget; }
    bool IsPenTransparent() const { return m_penTransparent; }
    bool IsBrushTransparent() const { return m_brushTransparent; }
    double GetLightness(int which) const { return which == Pen ? m_penLightness : m_brushLightness; }
    bool IsEraseMode() const { return m_erase != 0; }
    bool IsScreenPick() const { return m_screenPick != 0; }
    bool IsGradientMode() const { return m_gradient != 0; }
    void SetEraseMode(bool on) { m_erase = on ? 1 : 0; }
    // The value fields as they stand (fields 3913, 3912, 3911, 3910).
    std::array<uint8_t, 4> Values() const { return m_values; }

protected:
    void BuildControls() override;
    // The pictures of the buttons, in place of their words.
    void AttachButtonPictures();
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    class EventFilter;
    friend class EventFilter;

    // The fields into the controls, without taking the change notices for the user's typing.
    void PutData();
    // The frame block of the active document, or null.
    static FrameBlock* ActiveFrame();
    void ReadPaletteSetting();
    void AfterPaletteGrew();
    void UpdatePageButtons();
    void RepaintSwatchArea();
    void Repaint();
    void SaveSettings();
    void WritePaletteFile(const std::filesystem::path& path);
    std::filesystem::path PaletteFolder() const;
    void ArmTimer(int periodMs = MouseApplyDelayMs);
    void StopTimer();
    void RestoreVisiblePen();
    void RestoreVisibleBrush();
    void RefreshTarget(int which);
    void PickRampColour(int which, plat::Point point);
    void SetTargetColour(int which, plat::gdi::Color colour);
    plat::gdi::Color TargetColour(int which) const;
    void FillValues(plat::gdi::Color colour);
    bool HitTestSwatch(plat::Point point, plat::gdi::Color& colour, plat::Rect& rect) const;
    void RunNameDialog(plat::gdi::Color colour);
    void ShowToolColumn(bool show);
    void ShowSwatchArea(bool show);
    bool ColourToolCurrent() const;
    void SetTool(int toolId);

    // Images, built when painted or picked from.
    void BuildCubeImage();
    void BuildRampImage(int which);
    plat::gdi::DC* RampImage(int which);
    void FreeImages();
    void PaintImages(plat::gdi::DC& dc);
    void PaintPenBrushSwatches(plat::gdi::DC& dc);
    void DrawTransparentMark(plat::gdi::DC& dc, int which);
    void DrawLightnessMarker(plat::gdi::DC& dc, int which);
    void PaintPaletteSwatches(plat::gdi::DC& dc);
    static void DrawButtonFrame(plat::gdi::DC& dc, plat::Rect rect, int state);

    // Palette model.
    std::vector<PalInfo> m_palette;
    std::map<uint32_t, uint32_t> m_printColours;
    int m_page = 0;
    int m_readoutMode = 0;
    int m_paletteFileFlag = 2;

    // Window.
    int m_showSwatchArea = 1;
    int m_showToolColumn = 0;
    bool m_cubeBlackCorner = false;
    int m_activeTarget = Brush;
    bool m_penTransparent = false;
    bool m_brushTransparent = false;
    double m_brushLightness = 0.5;
    double m_penLightness = 0.5;
    std::array<uint8_t, 4> m_values{};
    int m_gradient = 0;
    int m_erase = 0;
    int m_screenPick = 0;
    std::unique_ptr<plat::gdi::DC> m_cubeImage;
    std::unique_ptr<plat::gdi::DC> m_penRamp;
    std::unique_ptr<plat::gdi::DC> m_brushRamp;
    std::unique_ptr<QObject> m_eventFilter;
    bool m_puttingData = false;

    // Interaction.
    uint32_t m_savedPenStyle = 0;
    uint32_t m_savedBrushStyle = 0;
    bool m_penPending = false;
    bool m_brushPending = false;
    bool m_penAppearancePending = false;
    bool m_brushStylePending = false;
    std::unique_ptr<plat::ui::Timer> m_timer;
    bool m_dragFromPen = false;
    bool m_dragFromBrush = false;
    plat::Rect m_dragRect;
    bool m_brushRampDrag = false;
    bool m_penRampDrag = false;
    int32_t m_savedScaleDefault = 1;
    int32_t m_selectionExamined = 0;
};

// The one palette panel while it exists (null otherwise); its owner deletes it.
extern CDlgColorSetting* ColorPanel;
