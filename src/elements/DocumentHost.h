#pragma once
// What the model asks of the window side: the mouse tool in use, the text tool's part in the
// drawing and editing of text, progress windows, and the questions of a dialog. The program's
// window host registers itself once (app/DocumentWindowHost.cpp); until one is registered a
// silent host answers: the selection tool (a tool set by the model is kept), no text tool,
// progress that shows nothing and is never cancelled, and every question cancelled.

#include "generated/ToolIds.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ETextLine;
struct PalInfo;
class QWidget;
class SDoc;
class SElem;
class ViewMapping;
namespace plat::gdi {
class DC;
}
namespace plat::fontservice {
struct EnumRecord;
}
namespace plat::imaging {
struct Bitmap;
}

// The value fields of the dialogs the document's commands ask through, as the dialogs have them.
// The "Échelle réelle" dialog: the selection's width shown, the width wanted (display unit).
struct RealScaleQuestion {
    double finalWidth = 0.0;
    double selectionWidth = 0.0;
};
// The stroke-font glyph dialog: the font, the character and its code.
struct GlyphPlaceQuestion {
    std::string character;
    std::string fontName;
    std::string characterCode;
};
// The text spacing dialog, in hundredths (the tab width in the display unit).
struct TextSpacingQuestion {
    int32_t characterSpacing = 0;
    double wordSpacing = 0.0;
    int32_t lineSpacing = 0;
    float tabWidth = 0.0f;
};
// The text move dialog: the place in the display unit, 0 for a move by it.
struct TextPlaceQuestion {
    double x = 0.0;
    double y = 0.0;
    int mode = 0;
};
// The price text dialog: the price typed and its layout.
struct PriceTextQuestion {
    std::string priceText;
    int style = 1;
};

// The dialog of a text line's measures: the height, length and line spacing in the display unit,
// the condensing and letter spacing in percent, the slant in degrees, the font's kind and name.
struct TextSpecificationQuestion {
    double height = 0.0;
    double length = 0.0;
    double condenseX = 0.0;
    double condenseY = 0.0;
    double italic = 0.0;
    double letterSpacing = 0.0;
    double lineSpacing = 0.0;
    double lineSpacingPercent = 0.0;
    std::string fontKind;
    std::string fontName;
};
// The circle text dialog: the radius in the display unit, and the placement's four values (the
// half turn, the lower side, the reversed radius, and -1, 0 or +1 text heights added to it).
struct CircleTextQuestion {
    double radius = 0.0;
    int32_t turn = 0;
    int32_t lower = 0;
    int32_t reverse = 0;
    int32_t heightStep = 0;
};
// What the window of text laid on a path shows: the placement (0 top, 1 bottom, 2 left,
// 3 right), the direction, the inside flag, and the shift and distance in inches.
struct TextOnPathSettings {
    int32_t placement = 0;
    int32_t direction = 1;
    int32_t inside = 0;
    double shift = 0.0;
    double distance = 0.0;
};

// One progress display, as the window host makes it: the members of ProgressWindow.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual bool Create(QWidget* parent) = 0;
    virtual bool CreateDelayed(int32_t delayMs, QWidget* parent) = 0;
    virtual bool DestroyWindow() = 0;
    virtual int32_t SetRange(int32_t lower, int32_t upper) = 0;
    virtual int32_t SetStep(int32_t step) = 0;
    virtual int32_t SetPos(int32_t position) = 0;
    virtual int32_t OffsetPos(int32_t delta) = 0;
    virtual int32_t StepIt() = 0;
    virtual bool CheckCancelButton() = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetStatus(uint32_t stringId) = 0;
};

// The window of a file transfer, as the window host makes it: a caption, a text line, the
// bar of all the files (shown with the details) and the bar of the file being sent, and a
// Stop button.
class TransferDisplay {
public:
    virtual ~TransferDisplay() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetLine(const std::string& text) = 0;
    // The full window, or the window without the bar of all the files; both bars back to 0,
    // the upper one ranging over 0..range.
    virtual void ShowDetails(bool full, int range) = 0;
    virtual void SetRange(int range) = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;
    virtual void SetPos(int position) = 0;
    // Whether Stop was confirmed since the last call.
    virtual bool TakeStopRequest() = 0;
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The registered host, else the silent one.
    static DocumentHost& Get();
    // Registers the host the model asks from now on; null goes back to the silent one. The host
    // must outlive its registration.
    static void Register(DocumentHost* host);

    // The number of the mouse tool in use (generated/ToolIds.h), and a change of it.
    virtual int32_t CurrentTool() const = 0;
    virtual void SetCurrentTool(int32_t toolId) = 0;

    // The text tool outlives documents: it forgets any line of `doc`.
    virtual void ForgetDocument(const SDoc* doc) = 0;
    // Draws the text tool's highlight of the chosen characters again (inverted).
    virtual void RedrawTextSelection(ViewMapping* view, plat::gdi::DC* dc) = 0;
    // When the text tool types into `line`, its chosen characters take the line's font again.
    virtual void ApplyTextFontToSelection(const ETextLine* line, ViewMapping* view, plat::gdi::DC* dc) = 0;

    // Fills the program's font list again (per face, as start-up does), after a document has
    // added fonts.
    virtual void RefreshFontList() = 0;
    // The program's font list. The faces of a family (how many); entry `index` (false past the
    // end); the installed font that matches `font` (0: none, `entry` then as it was); whether
    // the list holds any font; and the replacement of a missing font (1 when the user is to be
    // told of it).
    virtual int EnumerateFontFamily(const std::string& family,
                                    std::vector<plat::fontservice::EnumRecord>& target) = 0;
    virtual bool GetFontEntry(int index, plat::fontservice::EnumRecord& entry) = 0;
    virtual int FindMatchingFont(const plat::gdi::FontRecord& font, plat::fontservice::EnumRecord& entry) = 0;
    virtual bool HasInstalledFonts() = 0;
    virtual int ResolveFontChange(const std::string& name, plat::fontservice::EnumRecord& entry) = 0;

    // A progress display of the given caption (0: the default one), not shown yet.
    virtual std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t captionId) = 0;

    // The "Rotation" dialog with the angle in degrees and the centre in the display unit: true
    // after OK with the values read back, false after Cancel with them untouched.
    virtual bool AskRotation(double& angle, double& centreX, double& centreY) = 0;
    // The web compression dialog of a picture; its result (1 OK, 2 Cancel).
    virtual int ShowWebCompression(const plat::imaging::Bitmap& picture) = 0;
    // The dialogs of the questions above: true after OK with the fields read back, false after
    // Cancel with them untouched. AskNumber asks one number under the caption.
    virtual bool AskRealScale(RealScaleQuestion& fields) = 0;
    virtual bool AskGlyphPlace(GlyphPlaceQuestion& fields) = 0;
    virtual bool AskTextSpacing(TextSpacingQuestion& fields) = 0;
    virtual bool AskTextPlace(TextPlaceQuestion& fields) = 0;
    virtual bool AskPriceText(PriceTextQuestion& fields) = 0;
    virtual bool AskNumber(const std::string& caption, double& value) = 0;
    // The colour order dialog over the colours of the selection, first underneath: true after OK
    // with the order chosen read back, false after Cancel with it untouched.
    virtual bool AskColourOrder(std::vector<uint32_t>& order) = 0;
    // The data window showing these lines.
    virtual void ShowDataLines(std::vector<std::string> lines) = 0;
    virtual bool AskTextSpecification(TextSpecificationQuestion& fields) = 0;
    virtual bool AskCircleText(CircleTextQuestion& fields) = 0;
    // The settings of the window of text laid on a path: false when it is not open. Hiding it
    // does nothing when it is not open.
    virtual bool TextOnPathWindowSettings(TextOnPathSettings& settings) = 0;
    virtual void HideTextOnPathWindow() = 0;

    // The palette's name of a colour and the colour it prints as (the colour window's palette,
    // else one made for the question). Silent: no name, and the colour itself.
    virtual std::string ColourName(plat::gdi::Color colour) = 0;
    virtual plat::gdi::Color PrintColour(plat::gdi::Color colour) = 0;
    // The fill colour of an element just read: the open colour window adds it to its palette.
    virtual void AddColourInUse(plat::gdi::Color colour) = 0;
    // Whether the shadow window is open, and the direction (degrees) and distance (document
    // units) it is to show of a shadow being moved.
    virtual bool ShadowPlacementShown() const = 0;
    virtual void ShowShadowPlacement(double direction, double distance) = 0;

    // ---- The editors of the template placeholders, and the "En travail" window of file reads
    // The quick text dialog of a text placeholder: the text (lines separated by CR LF going in,
    // by CR coming out), the height in inches and whether the user changed it, the height in
    // points, the font (shown in the edit box too), the face name, the colour, the alignment
    // (0 left, 1 centre, 2 right) and the placeholder's rectangle in document units.
    struct PlaceholderTextQuestion {
        std::string text;
        double height = 1.0;
        int32_t heightEdited = 0;
        int32_t heightPoints = 0;
        plat::gdi::FontRecord font;
        std::string fontName;
        plat::gdi::Color colour = 0;
        int32_t alignment = 0;
        IRect textRect{0, 0, 0, 0};
    };
    // The window shown while a long step runs that has no figure to give: shown at once over
    // `parent` (null: the active window), taken down by HideProgress or with the object.
    class WorkingDisplay {
    public:
        virtual ~WorkingDisplay() = default;
        virtual void ShowProgress(QWidget* parent) = 0;
        virtual void HideProgress() = 0;
        virtual bool IsShown() const = 0;
    };
    // The insertion dialog of an image placeholder of that rectangle (document units), showing
    // its current picture (null: none): true after OK with a picture, which is moved into
    // `picture`, and the "Fixe la dimension" choice; false leaves both untouched.
    virtual bool AskPlaceholderPicture(const IRect& placeRect, const plat::imaging::Bitmap* current,
                                       plat::imaging::Bitmap& picture, bool& fixedSize) = 0;
    virtual bool AskPlaceholderText(PlaceholderTextQuestion& fields) = 0;
    // The logo library over the view: `take` is handed the logo picked while the library still
    // holds it; false, with `take` not called, when none was picked.
    virtual bool PickLibraryLogo(ViewMapping* view, const std::function<void(SElem&)>& take) = 0;
    // A new "En travail" window, not shown yet.
    virtual std::unique_ptr<WorkingDisplay> MakeWorkingWindow() = 0;
    // ---- The main window, the font list, the document's palette and the transfer window ----
    // The program's main window, the owner of the windows that the model's parts open; null
    // when there is none.
    virtual QWidget* MainWindow() = 0;
    // A copy of the program's font list, every installed face.
    virtual void CopyInstalledFonts(std::vector<plat::fontservice::EnumRecord>& target) = 0;
    // The palette of a document's frame block just read: the colour window shows it.
    virtual void ShowDocumentPalette(const std::vector<PalInfo>& palette) = 0;
    // The transfer window, shown over the main window; null when none can be made.
    virtual std::unique_ptr<TransferDisplay> MakeTransferWindow() = 0;

    // ---- The spelling library's correction dialog
    // The correction dialog of the spelling library (liblexicor) over a text, with the
    // dictionaries of the program folder; UTF-8 both ways. True with the text the dialog hands
    // back in `corrected`; false when it gives none (`corrected` untouched).
    virtual bool AskSpellingCorrection(const std::string& programFolder, const std::string& text,
                                       std::string& corrected) = 0;
};

// The work-in-progress window of long operations, made by the window host; the members are
// those of the program's progress dialog (dialogs/CProgressDlg.h), which says what each does.
class ProgressWindow {
public:
    explicit ProgressWindow(uint32_t captionId = 0);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    bool Create(QWidget* parent = nullptr) { return display_->Create(parent); }
    bool CreateDelayed(int32_t delayMs, QWidget* parent = nullptr)
    {
        return display_->CreateDelayed(delayMs, parent);
    }
    bool DestroyWindow() { return display_->DestroyWindow(); }
    int32_t SetRange(int32_t lower, int32_t upper) { return display_->SetRange(lower, upper); }
    int32_t SetStep(int32_t step) { return display_->SetStep(step); }
    int32_t SetPos(int32_t position) { return display_->SetPos(position); }
    int32_t OffsetPos(int32_t delta) { return display_->OffsetPos(delta); }
    int32_t StepIt() { return display_->StepIt(); }
    bool CheckCancelButton() { return display_->CheckCancelButton(); }
    void SetStatus(const std::string& text) { display_->SetStatus(text); }
    void SetStatus(uint32_t stringId) { display_->SetStatus(stringId); }

private:
    std::unique_ptr<ProgressDisplay> display_;
};

// The host of code that runs without the program's windows: the selection tool until the model
// sets another, progress that shows nothing and is never cancelled, every question answered
// Cancel, colours without names. A test host derives from it for what it watches.
class SilentDocumentHost : public DocumentHost {
public:
    int32_t CurrentTool() const override { return tool_; }
    void SetCurrentTool(int32_t toolId) override { tool_ = toolId; }
    void ForgetDocument(const SDoc*) override {}
    void RedrawTextSelection(ViewMapping*, plat::gdi::DC*) override {}
    void ApplyTextFontToSelection(const ETextLine*, ViewMapping*, plat::gdi::DC*) override {}
    void RefreshFontList() override {}
    int EnumerateFontFamily(const std::string&, std::vector<plat::fontservice::EnumRecord>&) override { return 0; }
    bool GetFontEntry(int, plat::fontservice::EnumRecord&) override { return false; }
    int FindMatchingFont(const plat::gdi::FontRecord&, plat::fontservice::EnumRecord&) override { return 0; }
    bool HasInstalledFonts() override { return false; }
    int ResolveFontChange(const std::string&, plat::fontservice::EnumRecord&) override { return 0; }
    std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t captionId) override;
    bool AskRotation(double&, double&, double&) override { return false; }
    int ShowWebCompression(const plat::imaging::Bitmap&) override { return 2; }
    bool AskRealScale(RealScaleQuestion&) override { return false; }
    bool AskGlyphPlace(GlyphPlaceQuestion&) override { return false; }
    bool AskTextSpacing(TextSpacingQuestion&) override { return false; }
    bool AskTextPlace(TextPlaceQuestion&) override { return false; }
    bool AskPriceText(PriceTextQuestion&) override { return false; }
    bool AskNumber(const std::string&, double&) override { return false; }
    bool AskColourOrder(std::vector<uint32_t>&) override { return false; }
    void ShowDataLines(std::vector<std::string>) override {}
    bool AskTextSpecification(TextSpecificationQuestion&) override { return false; }
    bool AskCircleText(CircleTextQuestion&) override { return false; }
    bool TextOnPathWindowSettings(TextOnPathSettings&) override { return false; }
    void HideTextOnPathWindow() override {}
    std::string ColourName(plat::gdi::Color) override { return {}; }
    plat::gdi::Color PrintColour(plat::gdi::Color colour) override { return colour; }
    void AddColourInUse(plat::gdi::Color) override {}
    bool ShadowPlacementShown() const override { return false; }
    void ShowShadowPlacement(double, double) override {}
    // No main window, no fonts, the palette shown nowhere, transfers without a window.
    QWidget* MainWindow() override { return nullptr; }
    void CopyInstalledFonts(std::vector<plat::fontservice::EnumRecord>&) override {}
    void ShowDocumentPalette(const std::vector<PalInfo>&) override {}
    std::unique_ptr<TransferDisplay> MakeTransferWindow() override { return nullptr; }
    // No correction dialog: the text stays as it is.
    bool AskSpellingCorrection(const std::string&, const std::string&, std::string&) override { return false; }

    // ---- The placeholders' editors cancelled, a working window that never shows
    bool AskPlaceholderPicture(const IRect&, const plat::imaging::Bitmap*, plat::imaging::Bitmap&,
                               bool&) override
    {
        return false;
    }
    bool AskPlaceholderText(PlaceholderTextQuestion&) override { return false; }
    bool PickLibraryLogo(ViewMapping*, const std::function<void(SElem&)>&) override { return false; }
    std::unique_ptr<WorkingDisplay> MakeWorkingWindow() override;

private:
    int32_t tool_ = tool::Selection;
};
