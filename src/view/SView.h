#pragma once
// The drawing view of one document: the one mapping between client pixels (y down) and
// document units (y up), zooming and its history, the paint of the page and its elements,
// printing, and the view's own commands. The view works without a window (tests drive it
// directly); a window (CViewWindow) shows it, hands it its size and input, and repaints
// what it asks for.

#include "elements/ViewMapping.h"
#include "generated/ToolIds.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/Region.h"
#include "platform/ui/CommandRouter.h"
#include "view/ViewHost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CChildFrame;
class EBitmap;
class EPath;
class SDoc;
class SElem;

namespace plat::gdi {
class DC;
class PrinterDC;
} // namespace plat::gdi
namespace plat::imaging {
struct Bitmap;
}
namespace plat::ui {
class TrackEventSource;
}

// One earlier state of the view's mapping, kept by the zoom history.
struct SZoomRecord {
    double scaleX = 1.0;
    double scaleY = 1.0;
    int32_t originX = 0;
    int32_t originY = 0;
    IPoint scrollTotal;
    IPoint scrollLine;
    IPoint scrollPos;
    friend bool operator==(const SZoomRecord&, const SZoomRecord&) = default;
};

class SView : public plat::ui::CommandTarget, public ViewMapping {
public:
    // Reads the view's display preferences, estimates the client size from the screen and
    // makes the selection tool current.
    explicit SView(SDoc* doc = nullptr);
    // Waits for a cut still being sent, writes the display preferences, frees the history.
    ~SView() override;
    SView(const SView&) = delete;
    SView& operator=(const SView&) = delete;

    SDoc* GetDocument() const override { return m_doc; }
    void SetDocument(SDoc* doc) { m_doc = doc; }
    // The child frame that shows the view (rulers, guide lines), or null.
    CChildFrame* GetParentFrame() const { return m_frame; }
    void SetParentFrame(CChildFrame* frame) { m_frame = frame; }
    // What the view's weak links (view/ViewLink.h) read: this view until it is destroyed, then
    // null.
    std::shared_ptr<SView* const> LifeCell() const { return m_lifeCell; }

    // ---- Mapping --------------------------------------------------------------------------
    // The conversions, the client size and the display switches the drawing reads are those of
    // ViewMapping.

    // ---- Zoom ------------------------------------------------------------------------------
    // The client size estimated from the screen, before the window has one; a screen whose
    // size cannot be had ends the program after telling the user.
    void InitScreenMetrics();
    // Takes the window's client size when it is positive.
    void UpdateClientSize();
    // The page in document units, or the default printer's sheet with U_P_P.
    IRect GetPageRect() const;
    void ComputeFitScale(const IRect& rect, int32_t width, int32_t height);
    void CenterOn(const IRect& rect, int32_t width, int32_t height, double scaleX, double scaleY);
    void ResetScrollRange();
    // Moves the scroll position to `position` (pixels, 0 … the scroll total) and the origin by
    // as many pixels; false, and nothing moved, for a position outside the range.
    bool OnScroll(bool vertical, int32_t position);
    // Moves by whole scroll lines (negative: up or left).
    bool OnScrollLines(bool vertical, int32_t lines);
    // Fits the rectangle (the page when empty) into 90 % of the client area; no repaint.
    void ZoomToRect(const IRect& rect, bool recordHistory);
    // Rubber-band zoom: the band's lower-left corner goes to the client's lower-left corner
    // and its larger side fills the client area. A band no larger than a click does nothing.
    void ZoomToClientRect(const IRect& clientRect);
    void ZoomToInchSquare(int32_t x, int32_t y);
    void TrimZoomHistory(int32_t count);
    void FreeZoomHistory() { zoomHistory.clear(); }
    SZoomRecord CurrentZoomRecord() const;
    void RestoreZoomRecord(const SZoomRecord& record);
    // Status read-out of the cursor position; the text goes to the main frame's pane.
    void ShowCursorCoordinates(int32_t px, int32_t py);
    static std::string FormatCursorCoordinates(double x, double y, int32_t precision);

    // The zoom commands and messages.
    void OnZoomSelection();
    void OnZoomToDrawingMessage(); // 0x41C, "Zoom tout"
    void OnZoomOutMessage();       // 0x41D, "Zoom petit"
    void OnZoomInMessage();        // 0x41E
    void OnZoomPrevious();
    void OnZoomAllWithPage();

    // ---- Undo and redo commands -------------------------------------------------------------
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(plat::ui::CommandUI& ui);
    void OnUpdateEditRedo(plat::ui::CommandUI& ui);

    // ---- Painting --------------------------------------------------------------------------
    // Paints the client area (clipped to the context's clip box) or, while printing, the
    // elements that meet the print rectangle.
    virtual void OnDraw(plat::gdi::DC& dc);
    // Prepares a screen context (pixels, NOT-XOR feedback).
    void OnPrepareDC(plat::gdi::DC& dc) override;
    void DrawPage(plat::gdi::DC& dc);
    // Paints the elements that meet the clip box in horizontal bands, one thread each, when the
    // context is a raster one and every element draws by itself alone; false (nothing painted)
    // when the page is to be painted by this thread.
    bool DrawElementsInBands(plat::gdi::DC& dc, const IRect& clip);
    struct BandElement {
        SElem* element;
        IRect bounds; // in document units, with a little slack
    };
    std::vector<int32_t> BandEdges(const std::vector<BandElement>& visible, const IRect& clip, int bandCount);
    void DrawGridDots(plat::gdi::DC& dc);
    void DrawPrintPageOutlines(plat::gdi::DC& dc);
    // The grid step in document units (the grid preference in the display unit).
    double GridStepInDocUnits() const;

    // ---- Printing --------------------------------------------------------------------------
    // Prints the document on the printer, one sheet per tile of the printable area starting at
    // the document origin ("Rééchelle et imprime": the whole drawing on one sheet);
    // `selectionOnly` prints the selected elements only; `toPage` (0: all) limits the sheets.
    // Returns the number of sheets printed; 0 when the printer could not be opened.
    int PrintDocument(plat::gdi::PrinterDC& printer, bool selectionOnly, int toPage = 0);
    // The printable area of one sheet of the default printer, in document units; empty
    // without a printer.
    IRect ComputePrintableRect() const;
    // Waits, behind the wait dialog, for a cut transfer that still writes to a port, then
    // closes it.
    void WaitForCutOutput();

    // ---- Lifecycle -------------------------------------------------------------------------
    // First update: offers the work rescued after a crash, then zooms on all elements.
    void OnInitialUpdate();
    void OnSize(int32_t width, int32_t height);
    // Applies the style changes the panels left for the selection (the pending flags below),
    // fill colour first, clearing each flag it serves; what one call changes is one undo level,
    // which the first change opens. Nothing happens while the cutting panel is open or drawing
    // is suspended.
    void ApplyPendingStyles();

    // ---- Repaint requests --------------------------------------------------------------------
    // Asks for the rectangle (client pixels) to be repainted, clipped to the client area; an
    // empty rectangle does nothing. The requests gather in one pending rectangle until the
    // next paint takes them. Past PendingRegionPartLimit requests since the last paint, the
    // pending region and the window's request become the pending rectangle as a whole: a
    // command that repaints each of thousands of elements does not build a region of thousands
    // of rectangles.
    void InvalidateArea(const IRect& rect, bool erase) override;
    static constexpr int PendingRegionPartLimit = 64;
    // The pending repaint area (empty when none) and whether any request asked for erasing.
    const IRect& GetPendingRepaint() const { return m_pendingRepaint; }
    bool PendingRepaintErases() const { return m_pendingErase; }
    void ClearPendingRepaint();
    // Asks for the pixels of the region to be repainted, and only those; clipped to the client
    // area. The pending repaint rectangle grows by the region's box.
    void InvalidateRegion(const plat::gdi::Region& region, bool erase) override;
    // Every pixel asked for since the last paint took the requests (past the limit of parts, the
    // pending rectangle).
    const plat::gdi::Region& GetPendingRegion() const { return m_pendingRegion; }
    // A device context on the view's client area (the window's back buffer), prepared for
    // feedback; a raster of the client size when the view has no window.
    std::unique_ptr<plat::gdi::DC> CreateClientDC() override;

    // The window showing the view, told of repaint requests and asked for its size.
    class Window {
    public:
        virtual ~Window() = default;
        virtual void RequestRepaint(const IRect& rect) = 0;
        virtual IPoint ClientSize() const = 0;
        virtual std::unique_ptr<plat::gdi::DC> CreateDC() = 0;
        virtual void ScrollTo(IPoint position) = 0;
        // Takes the keyboard focus.
        virtual void TakeFocus() {}
    };
    void SetWindow(Window* window) { m_window = window; }
    Window* GetWindow() const { return m_window; }

    // Gives the keyboard focus to the window showing the view (keys then come to it).
    void TakeFocus() override;

    // Shows the mouse cursor shape (plat::ui::TrackerCursor) over the view.
    void SetCursorShape(int shape) override { m_cursorShape = shape; }
    int GetCursorShape() const { return m_cursorShape; }

    // Where the selection tracker's drag takes its mouse events: the window of the view while
    // a button is down, null when there is no window.
    plat::ui::TrackEventSource* GetTrackSource() const override { return m_trackSource; }
    void SetTrackSource(plat::ui::TrackEventSource* source) { m_trackSource = source; }

    // ---- Mouse and key input (SViewInput.cpp) ----------------------------------------------
    // Points are client pixels, flags the MouseFlag bits. Each handler hands the event to the
    // current tool with a context prepared for feedback, after the work the view does itself
    // (guide lines, the page corner, the Space key, scrolling at the window edge).
    void OnLButtonDown(uint32_t flags, IPoint point);
    void OnLButtonUp(uint32_t flags, IPoint point);
    void OnLButtonDblClk(uint32_t flags, IPoint point);
    // The selection tool's double click on a template placeholder edits its content; true when
    // a placeholder took the click.
    bool EditTemplateAt(IPoint point);
    void OnMouseMove(uint32_t flags, IPoint point);
    void OnRButtonDown(uint32_t flags, IPoint point);
    void OnRButtonUp(uint32_t flags, IPoint point);
    // Whether it scrolled.
    bool OnMouseWheel(uint32_t flags, int32_t delta, IPoint point);
    void OnChar(uint32_t character, uint32_t repeat, uint32_t keyData);
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t keyData);
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t keyData);
    // The cursor over the client point: the tracker's while it offers one, else the tool's
    // (a ToolCursor value).
    int32_t CursorAt(IPoint point);
    // Scroll-bar codes of the bookkeeping below.
    enum ScrollCode {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        EndScroll = 8
    };
    void OnHScroll(int code, int32_t thumb);
    void OnVScroll(int code, int32_t thumb);
    // The scroll bookkeeping; false for a code it does not know.
    bool HandleHScroll(int code, int32_t thumb);
    bool HandleVScroll(int code, int32_t thumb);
    // Scrolling while the mouse drags past the window edge; the tool's feedback is hidden
    // before and shown after, and with `tracker` the selection tracker is rebuilt.
    void ScrollHorizontalDuringDrag(int32_t dx, bool tracker) override;
    void ScrollVerticalDuringDrag(int32_t dy, bool tracker) override;
    // The selection's size line of the status bar.
    void UpdateSelectionStatus() override;
    // Opens the page format settings (the double click on the page corner).
    virtual void EditPageFormat();
    // Shows the context menu of the current tool at the client point.
    virtual void OnContextMenu(IPoint clientPoint);
    // Runs a command of the view's table, else of its document window.
    bool RunCommand(int id) override;

    // Guide lines being dragged (-1: none).
    int32_t guideDragV = -1;
    int32_t guideDragH = -1;
    // The tool Space goes back to from the point-editing tool.
    int32_t spaceToolId = tool::SegmentFrom;
    // The context menu of the current tool.
    int32_t contextMenuId = 2179;
    // "Mode orthogonal": the segment tools keep lines horizontal or vertical.
    int32_t orthogonalMode = 0;
    // The cursor the view shows (a ToolCursor value) and whether a guide cursor replaced it.
    int32_t viewCursor = 0;
    bool guideCursorShown = false;
    // Where the view scrolled the window during the last drag, for tests.
    int32_t dragScrollCount = 0;

    // ---- Mapping (document units per pixel, origin at client column 0 and row clientBottom)
    double minScale = 0.6;
    IRect startRect;
    IPoint scrollTotal;
    IPoint scrollLine{50, 50};
    std::vector<SZoomRecord> zoomHistory; // oldest first
    int32_t firstShowPending = 1;
    IPoint markerPoint{-99999, 0};
    // "Voir le prochain point ouvert": the open path to show next, whether the walk starts
    // afresh, and the start point shown last.
    int32_t nextOpenPath = 0;
    int32_t openPointRestart = 1;
    IPoint lastOpenPoint;
    std::string lastCoordinatesText; // the last cursor read-out

    // ---- Display switches (profile "Preference")
    bool showCoords = true;
    bool showPage = true;
    bool showGrid = false;
    bool showPrintPage = false;
    bool showReferencePoints = false;
    bool paintSuspended = false;
    bool showPromotionalPicture = false; // Settings "ShowCom"
    uint32_t paperColour = 0xFFFFFF;
    bool printDirect = false;
    int32_t rescalePrint = 0;

    // ---- Settings of the tool windows applied to the selection (SViewPanels.cpp)
    // Changes of the palette panel waiting to be applied: fill colour, pen colour, pen style,
    // fill style.
    bool pendingBrushColour = false;
    bool pendingPenColour = false;
    bool pendingPenAppearance = false;
    bool pendingBrushStyle = false;
    // While set the view applies no pending change and the panel applies no gradient.
    bool drawingSuspended = false;
    // The current line cap, line join, miter limit or hatch on the selected elements (not
    // dimension lines, not bitmaps; the hatch also on the text line being typed), in one undo
    // level (without `newLevel`, in the level the caller opened just before); the document is
    // marked modified. Repaints their area grown by 100 pixels.
    void ApplyLineCapToSelection(bool newLevel = true);
    void ApplyLineJoinToSelection(bool newLevel = true);
    void ApplyMiterLimitToSelection(bool newLevel = true);
    void ApplyHatchToSelection(bool newLevel = true);
    // The page colour of the view and of its document; the whole page is repainted.
    void SetPageColor(uint32_t colour);
    // The fill colours (`fills`) and pen colours (`pens`) of the selected elements, group
    // members included; the list may hold duplicates.
    void CollectSelectionColors(std::vector<uint32_t>& colours, bool fills, bool pens);

    // Paths that a preview shows on the page before they are applied, owned by the view.
    std::vector<PreviewPath> previewPaths;
    std::vector<PreviewPath>* PreviewPaths() override { return &previewPaths; }
    // The outlines the contour builder leaves for the features that weld them level by level
    // (each carries its level number); those features' callers empty it afterwards.
    std::vector<std::unique_ptr<EPath>> contourList;
    std::vector<std::unique_ptr<EPath>>* ContourList() override { return &contourList; }

    // The print rectangle of the sheet being printed, in document units.
    IRect printRect;

    // ---- The view's command table (SViewCommands*.cpp) ---------------------------------------
    // Registers a handler and an update handler for every command of ViewCommandInfos() that
    // the view does not handle elsewhere; a command whose work belongs to a part of the
    // program not present yet is disabled.
    void RegisterViewCommands();
    // Makes the tool current for this view, with notification.
    void SelectTool(int32_t toolId) override;

    // The contour effect (SViewContour.cpp): the contours of the contour page around or inside
    // the selection, previewed in the contour list, or made part of the drawing in one undo
    // level when `apply` is set. Does nothing unless the contour page is the active page.
    int32_t ApplyContour(bool apply);
    // Drops what the contour page's previews remembered of the text lines of this view.
    void ForgetContourPreview();
    void ApplyPropertySheet(uint8_t apply) { ApplyContour(apply != 0); }
    // Commits a pending contour preview and repaints what it covered (with `repaint`).
    void RefreshTrackers(bool repaint);
    // The bounds of the selected text lines, empty when there are none.
    IRect GetSelectedTextBounds();

    // Clipboard (SViewClipboard.cpp).
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(plat::ui::CommandUI& ui);
    void OnUpdateEditCut(plat::ui::CommandUI& ui) { OnUpdateEditCopy(ui); }
    void OnUpdateEditPaste(plat::ui::CommandUI& ui);
    void ClearClipboard();
    // Writes the exchange file of the selection (or puts a lone selected picture on the
    // clipboard); the file to offer, or nothing.
    std::optional<std::string> CopyToExchangeFile();
    std::optional<std::string> CutToExchangeFile();
    // The clipboard's rich text, else its plain text, as a text line; false when it has none.
    bool PasteRichText();
    // Adds the clipboard's plain text as text lines in Times New Roman, one a line of the text,
    // each with an undo level of its own; false when the clipboard holds no text.
    bool PasteTextAsTextLines() override;
    // Paste while the text tool types into a line: the characters of a copied text go into it.
    // False when the clipboard holds no exchange file or no line is typed into.
    bool PasteIntoTypedLine();
    // Mode 1: clones of the held elements; mode 0: the clipboard's plain text.
    bool PasteHolderOrText(int32_t mode);

    // Import and export (SViewImportExport.cpp).
    bool ImportFiles(const std::string& kind);
    // Any failure of the import (memory included) is caught here: the document stays as it
    // was and the user is told.
    void ImportFile(const std::string& path, std::string extension, bool& vectorChosen, bool& askVector);
    // The logo library opened on a logo group file; a chosen logo lands beside the drawing.
    void ImportLogoGroupFile(const std::string& path);
    void ExportDocument();
    // Writes the selection (the whole drawing when nothing is selected) as an enhanced metafile.
    void ExportEnhancedMetafile(const std::string& path);
    void RunExportCommand() { ExportDocument(); }
    void OnUpdateExport(plat::ui::CommandUI& ui);

    // Toggles (SViewToggles.cpp).
    bool showSizeReadout = true;
    // The end marks of the selected open paths (command 33150), shown from the start.
    bool showOpenPaths = true;
    void OnToggleGrid();
    void OnTogglePrintPage();

    // Repaint helpers and entry points for panels.
    void DrawPathDirectionMarks(plat::gdi::DC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ApplyColorProfile(plat::gdi::DC& dc);
    void PaintColorSample(plat::gdi::DC& dc);
    // What a context given the screen profile by one of the two above painted since then is
    // turned into the screen's colours: the part inside its clip, once (SViewColourMatching.cpp).
    // The view calls it when the drawing is painted, before its XOR feedback; a dialog when its
    // swatches are.
    void MatchPaintedColours(plat::gdi::DC& dc);
    // "Gestion des couleurs" (33369).
    void OnColourManagement();
    // "Rotation 3D": the 3-D rotation tool made current, the rotation page shown beside the
    // effect sheet and the tool started on the selection.
    void OnRotation3dPageMessage();
    // What the rotation page's "Activer" asks of the view: nothing, the selection already turns
    // while the page is up.
    void Rotation3dNoop() {}
    void RedrawAfterShadowPage();
    // The shadow tool made current on this view, its page shown and its preview built.
    void OnToolsShadow();
    // The transparent-shadow window's apply: a shadow of every selected element of a kind that
    // can have one (angle in degrees, distance in the display unit), one undo level.
    void ApplyShadow(double angle, double distance, uint32_t colour);
    // Every selected shadow replaced by a copy of its source, one undo level.
    void SeparateShadows();
    void RegisterShadowCommands();
    // The contour command: the selection tool current, the effect sheet shown at its contour tab.
    void OnToolsContour();
    // The main window forgets the effect sheet's frame; the current tool lets go of the view.
    void ForgetPropertyFrame();
    void PrintDirect(bool flag) override;
    void DropLastElement();
    // Zooms onto the start of the next open path and marks it.
    void ShowNextOpenPoint();
    // The diamond pattern of the precision sheet: counts, and the half-diagonals and the gap in
    // the display unit.
    void AddDiamonds(double columns, double rows, double width, double height, double gap);
    // A left-button press at a client point, as if the user had clicked there.
    void ClickAt(int32_t x, int32_t y);
    // Entry points of panels and dialogs that reach the document with this view as context
    // (SViewEntryPoints.cpp).
    // The contour page's colour for the selected text lines and the preview paths; no undo.
    void RecolourSelection(uint32_t value);
    // The font finder's search with the selected letter; nothing while its window is closed.
    void IdentifyFont();
    // The contour of the element at the offset (document units, outward when positive) added
    // selected as a new element.
    void AddContourOfElement(int32_t offset, SElem* element);
    // A text line with the text, in the current font, stretched over the selection's bounds.
    void ReplaceByText(const std::string& text);
    // Path and cutting preparation commands and the round-corner window (SViewCutPrep.cpp).
    void RegisterCutPrepCommands();
    // Cutter set-up and the scanner commands (SViewDevices.cpp).
    void OnCutterSetup();
    // "Découpe ...": the warnings, then the cutting panel.
    void OnCutDrawing();
    // Shows the panel's state; closes the panel when a tool other than selection or envelope
    // became current.
    void OnUpdateCutDrawing(plat::ui::CommandUI& ui);
    // The cut mode of the main window: on, the menus the cutting panel stands in for are greyed
    // and the toolbars disabled; off, all of them are given back and the view leaves its cut
    // flag. Every way the panel closes turns it off.
    void SetCutMode(bool on);
    void OnSelectScanner();
    void OnScanImage();
    // "Convertir en point d'équale distance": asks the spacing, passes and depth.
    void OnEqualDistancePoints();
    // The text-on-path window's "Sépare texte": text and path of the selected composites apart,
    // then the selection tool.
    void OnSeparateTextFromPath();
    // The preference sheet on one of its pages; after OK the document takes its page size,
    // colour and format (the printer's paper when the printer page is chosen).
    void OnPreferences(int startPage);
    // Empties the zoom history and every undo and redo level.
    void OnRecoverMemory();
    void OnShowReferencePoints();
    // Inverts whether each selected element prints; the document is marked modified.
    void OnTogglePrintable();

    // The round-corner window's "Appliquer": the selection's corners are rounded with the
    // profile's radius and angle.
    void OnRoundCornersAccepted();
    // The effect frame closes: the current tool ends its work in this view.
    void OnEffectFrameClosed();
    // The last size line written to the status bar.
    std::string lastSizeText;

    // Reference points of the document (SViewAlignment.cpp): the selection's lower-left
    // corner is added; the selection is sent to the points in turn; the current one is removed.
    void AddReferencePoint();
    void GoToReferencePoint();
    void RemoveReferencePoint();
    // The text-on-path window's "Appliquer" and its other changes: the selected text on a path
    // (or one made from the selection) is laid out with the window's settings.
    void OnApplyTextOnPath();
    // The text-on-path window's "Sépare texte": texts leave their paths; the selection tool
    // becomes current.
    void OnSplitTextFromPath();

    // Template layout files (SViewTemplateLayout.cpp). Create writes the selected pictures,
    // groups and text lines as the placeholders of a layout file: false when the user
    // cancelled (no file is left) or the file could not be written. Open reads a layout file
    // and puts its placeholders and page size in place of the page's: false, with a message
    // and the page unchanged, for a damaged file; false after removing the placeholders for a
    // version it does not know.
    bool CreateTemplateLayout(const std::string& path);
    bool OpenTemplateLayout(const std::string& path);
    void OnTemplateCreate();
    void OnTemplateOpen();
    // Template placeholder commands (SViewTemplates.cpp): the topmost selected picture, text
    // line or group fills the selected placeholders of its type; the content of the selected
    // placeholders becomes ordinary elements again.
    void OnTemplateAssociate();
    void OnTemplateDissociate();
    void OnUpdateTemplateDissociate(plat::ui::CommandUI& ui);
    // Text styles of the toolbar and the font button's tip (SViewTextStyles.cpp). Italic and
    // underline toggle the view's state and apply it to the text tool's character range or,
    // with the selection tool, to the selected text lines.
    void OnTextSubscript();
    void OnTextSuperscript();
    void OnTextItalic();
    void OnTextUnderline();
    // The tip of the font button (33008): which font it stands for; false for any other tool
    // id, or when there is nothing to tell. The text stays in the view's buffer.
    bool OnToolTipNeedText(int toolId, const char*& text);
    int32_t italicState = 0;
    int32_t underlineState = 0;
    std::string tipText;
    // The text menu (SViewTextMenu.cpp): "Police" opens the font dialog on the font of the text
    // being typed or selected and gives the chosen font to that text and to new text.
    void RegisterTextMenuCommands();
    // Gives the current text transform the size of that em height in the current text font,
    // so that the next text line typed is that high.
    void SizeTextTransform(double emHeight);
    // Reduced copies of the selected pictures, by the factor (at least 1), added to the
    // document; with `replace` each source picture whose copy was made is deleted and the copy
    // selected (SViewBitmaps.cpp).
    void ReduceSelectedBitmaps(double factor, bool replace);
    // The selection drawn into a new picture of that resolution (pixels per inch), borders
    // (pixels) and depth, placed a tenth of an inch right of it; added to the document, or
    // handed back as a copy when not (SViewBitmapMenu.cpp). Nothing when no picture was made.
    std::unique_ptr<EBitmap> SelectionToBitmap(bool addToDocument, int32_t resolutionX, int32_t resolutionY,
                                               int32_t borderX, int32_t borderY, int32_t bitsPerPixel,
                                               bool clearSelection);
    // A 1-bit picture of the selection at 300 pixels per inch added to the document, which
    // then stands for the top selected element: that one is deleted, but only once the
    // picture exists. True when it was made.
    bool SelectionToMonochromeBitmap();
    // "Réduction": reduced copies of the selected pictures by the factor asked for.
    void OnReduceBitmaps();
    // "Convertir en image": the selection made into a new picture with the export settings
    // the user gives.
    void OnConvertSelectionToBitmap();
    // "Standard": the selected pictures resampled in place by the factor asked for, their
    // placement growing with them; one undo level.
    void OnInterpolateBitmaps();
    // "Moyenne": copies of the selected pictures enlarged by the factor asked for.
    void OnEnlargeBitmaps();
    // "Ajuste Histogramme": the contrast of the selected pictures changed around their mean
    // level by the percentage asked for; one undo level.
    void OnHistogramCalibration();
    // "Voir à l'écran": the selected pictures full screen, the last of the list first.
    void OnPictureSeeOnScreen();
    // Pictures of the selection (SViewPictureExport.cpp). The selection rendered into a new
    // 24-bit bitmap of that size on the page colour; a size beyond the kit's cap is refused
    // with a message. False when no picture was made.
    bool RenderSelectionPicture(const IRect& bounds, int64_t width, int64_t height, int32_t resolutionX,
                                int32_t resolutionY, int32_t borderX, int32_t borderY,
                                plat::imaging::Bitmap& bitmap);
    // The selection's bounds; everything is selected when nothing was. Empty when the page is.
    IRect ExportedSelectionBounds();
    // The export command's picture formats, by the file name's extension.
    void ExportPicture(const std::string& path);
    bool ExportSelectionPicture(const std::string& fileName, int32_t resolutionX, int32_t resolutionY,
                                int32_t borderX, int32_t borderY, int32_t bitsPerPixel, int32_t quality);
    // Saves in the format the name's extension says (JPG for other names); failures are logged
    // and told.
    bool SavePictureFile(const std::string& fileName, plat::imaging::Bitmap& bitmap, int32_t bitsPerPixel,
                         int32_t quality);
    void ExportSelection(const std::string& fileName, int32_t quality, bool useStoredSettings);
    void OnWebPictures();
    void OnWebImage();
    void OnScreenCapture();
    void RegisterPictureExportCommands();
    // "Double ligne": the selection drawn in black and white at the resolution asked for and
    // traced back, so that every stroke comes back as outlines on both of its sides, to the
    // right of the selection (SViewTracing.cpp).
    void OnDoubleLine();
    // The picture the double lines are traced from: the selection at `dpi`, with a margin of
    // the largest pen width plus 12 pixels, placed 0.1 inch right of the selection; null when
    // nothing is selected or no picture could be made.
    std::unique_ptr<EBitmap> DoubleLinePicture(int32_t dpi);
    // "(WYSiWYG)Conversion découpe": the selection enlarged, drawn, traced and brought back to
    // its size as plain outlines one inch to the right of it; the sources keep their size and
    // the selection.
    void OnCutConversion();
    // The partner's window-film patterns (SViewPartnerPatterns.cpp).
    // The pattern index rebuilt from the group files of the pattern folder.
    void ImportPartnerLogoDatabase();
    // The partner's "TSpic" group files of a chosen folder copied in under new numbers, then
    // the index rebuilt.
    void ImportPartnerLogos();
    // The pattern folder's new and changed group files sent to the maker's server, then its list.
    void SendPartnerLogos();
    static std::string PartnerPatternFolder();
    // The import of one file by its extension (ImportFile runs it guarded).
    void ImportFileContent(const std::string& path, std::string extension, bool& vectorChosen,
                           bool& askVector);
    // The File menu's logo library, production sheet and rescaled print (SViewLogoLibrary.cpp).
    // The logo library opens on the last collection folder and places the logo chosen there
    // beside the drawing.
    void OnLogoLibrary();
    // The sponsors' page: the logo file "lunaCom.pic" of the program's PIC folder shown in the logo
    // library; nothing when the file is not there.
    void OnShowSponsors();
    void ShowLogoFile(const std::string& name);
    void OnProductionSheet();
    void OnRescaleAndPrint();
    void RegisterLogoLibraryCommands();
    // Logo sharing and the toolbars' logo search buttons.
    void RegisterLogoSharingCommands();

private:
    // Adds a repaint request of `box` (client pixels, within the client area), of `region` when
    // given (else of the box), to the pending ones and tells the window.
    void GatherRepaint(const IRect& box, const plat::gdi::Region* region, bool erase);
    void RegisterCommands();
    void RegisterClipboardCommands();
    void RegisterFileCommands();
    void RegisterToggleCommands();
    void RegisterToolChoiceCommands();
    void RegisterAlignmentCommands();
    void RegisterPathOperationCommands();
    void RegisterTemplateLayoutCommands();
    void RegisterTemplateCommands();
    void RegisterTextStyleCommands();
    void RegisterFontCreationCommands();
    void RegisterTextLayoutCommands();
    // A command that runs a document operation with a client context of the view, under the
    // wait cursor when asked.
    void OnDocumentCommand(int id, bool wait, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                           plat::ui::CommandTarget::UpdateHandler update);
    void RegisterPreferenceCommands();
    void RegisterDeviceCommands();
    // The commands that leave the drawing (SViewWebCommands.cpp): the document as a mail's
    // attachment, and the software update that ends the program.
    void RegisterWebCommands();
    void RegisterCutCommand();
    // Registers the handler and the update handler (when given) unless the command has one.
    void AddCommandOnce(int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update);
    void OnSendMail();
    void OnUpdateProgram();
    void RegisterBitmapMenuCommands();
    // "Photo cut": the take-colour tool current, a click covering the picture with the bands.
    void OnPhotoCutTool();
    void RegisterTracingCommands();
    void RegisterEffectSheetCommands();
    void RegisterPartnerPatternCommands();
    void AttachRulers();
    void HideMappingFeedback();
    void ShowMappingFeedback();
    IRect VisibleDocArea() const;
    void ApplyScrollState();

    // The screen transform of the document's colour-matching setup, made again when the
    // setup's profiles change, and the context it was last given to.
    struct ScreenMatching;
    std::shared_ptr<ScreenMatching> m_screenMatching;

    std::shared_ptr<SView*> m_lifeCell = std::make_shared<SView*>(this);
    SDoc* m_doc = nullptr;
    CChildFrame* m_frame = nullptr;
    Window* m_window = nullptr;
    IRect m_pendingRepaint;
    bool m_pendingErase = false;
    plat::gdi::Region m_pendingRegion;
    int m_pendingRegionParts = 0; // requests gathered in m_pendingRegion since the last paint
    int m_cursorShape = 0;
    plat::ui::TrackEventSource* m_trackSource = nullptr;
};

// The drawing modes the elements read (wire frame, print scale, TrueType heights) are declared
// with the view mapping (elements/ViewMapping.h).
// The mapping of printed sheets: each tile at the document origin (off) or the whole
// drawing moved under each tile ("Affichage maximal").
extern bool FullDisplayMode;

// Read by every new view from the profile: the colour profiles apply when "UseColorProfile" is 1.
extern int32_t UseColorProfile;

// The main frame's active view (null when there is none); also the model's ActiveViewMapping().
SView* GetActiveView();
void SetActiveView(SView* view);
