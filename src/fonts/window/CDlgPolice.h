#pragma once
// "Police": the font of text, chosen among the installed TrueType fonts (family and style) or
// the program's stroke fonts, with the height and the underline and strike-out flags, shown
// live in two sample areas. Stroke fonts come from the stroke-font folder, from another folder
// the user picks ("&Recherche") or from the font catalogue of a mounted font disc
// ("&Catalogue"); a catalogue font is copied into the stroke-font folder when accepted.
//
// The caller writes logFont, underline and strikeOut, calls SetInitialFont, runs the dialog
// and, on OK, reads the choice with GetSelectedFont.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/fontservice/FontService.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QListWidget;

class CDlgPolice : public ShadedDialog {
public:
    static constexpr int IDD = 2257;
    static constexpr int IDC_FONT_GROUP = 3900;
    static constexpr int IDC_TRUETYPE = 4143;
    static constexpr int IDC_STROKE = 3902;
    static constexpr int IDC_FONT_LIST = 4139;
    static constexpr int IDC_STYLE_LIST = 3904;
    static constexpr int IDC_STRIKEOUT = 4167;
    static constexpr int IDC_UNDERLINE = 3950;
    static constexpr int IDC_FAST_DISPLAY = 4386;
    static constexpr int IDC_HEIGHT_GROUP = 3511;
    static constexpr int IDC_HEIGHT = 3358;
    static constexpr int IDC_UNIT = 3512;
    static constexpr int IDC_SEARCH = 3356;
    static constexpr int IDC_CATALOGUE = 3357;
    static constexpr int IDC_SAMPLE_GROUP = 3215;
    static constexpr int IDC_SAMPLE1 = 4525;
    static constexpr int IDC_SAMPLE2 = 4529;
    static constexpr int IDC_UPPER = 4053;
    static constexpr int IDC_LOWER = 4054;
    static constexpr int IDC_DIGITS = 3303;

    static constexpr int IDS_NO_TRUETYPE = 2446;
    static constexpr int IDS_NO_STROKE_FOLDER = 2445;
    static constexpr int IDS_SEARCH_TITLE = 2845;
    static constexpr int IDS_INSERT_DISC = 2662;

    using FontEntry = plat::fontservice::EnumRecord;

    explicit CDlgPolice(QWidget* parent = nullptr);
    ~CDlgPolice() override;

    // `height` in inches; `trueType` non-zero for a TrueType font; `fontName` the style's full
    // name, or the full path of a stroke-font file; `folder` the stroke-font folder; `unit` the
    // display unit the height is shown in.
    void SetInitialFont(double height, int32_t trueType, const std::string& sampleText,
                        const std::string& fontName, const std::string& folder, int unit);
    // After OK: the height in inches, the kind and the name (full name of the style, or the
    // full path of the stroke font); the record is the style's, or for a stroke font the
    // caller's with only its decoration bytes set.
    void GetSelectedFont(double& height, int32_t& trueType, std::string& name,
                         plat::gdi::FontRecord& font) const;
    // A length from one display unit into another (an unknown unit counts as inch).
    static double ConvertLength(double value, int fromUnit, int toUnit);
    // The stroke-font folder, ending with a separator.
    std::string GetFontFolder() const { return m_folder; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- What the controls do (the window's handlers call these) -------------------------------
    void OnTrueTypeKind();
    void OnStrokeKind();
    // A row of the font list (its text) or of the style list becomes the selection.
    void OnFontSelected(int row);
    void OnStyleSelected(int row);
    void OnUnderline();
    void OnStrikeOut();
    void OnHeightEdited() { m_heightEdited = true; }
    void OnSearchFolder();
    void OnCatalogue();
    void OnCharacterSet(int button);
    void OnFastDisplay();
    // A key pressed with Ctrl held: true when it was taken (a letter becomes the sample).
    bool OnCtrlKey(int virtualKey);
    // A character typed into the dialog itself becomes the sample character.
    void OnCharTyped(int code);

    bool FillTrueTypeList();
    bool FillStrokeFontList();
    bool CopyFontFromCatalogue();

    // ---- Sample areas ----------------------------------------------------------------------------
    // Paints both sample areas (the shaded frame first) for the current kind.
    void PaintSamples(plat::gdi::DC& dc);
    void InvalidateSamples(bool area1, bool area2);
    std::string GetSampleText() const;
    // 0 when the header of the font file was read, 1 when its code range is out of bounds, 2
    // when the font file or its index cannot be read.
    int LoadStrokeFontHeader(const std::string& path);
    void FreeStrokeFontHeader();
    // The glyph code a stroke font whose last code is below 155 keeps a character at.
    static int32_t OemCode(int32_t code, int32_t first, int32_t last);
    int16_t GlyphWidth(int32_t code) const;
    int32_t AdvanceBefore(int index) const;
    // Mode 0: the character alone fitted into area 1; mode 1: character `index` of the
    // sample text on the line of area 2.
    void DrawStrokeGlyph(plat::gdi::DC& dc, int32_t code, const std::string& path, int mode, int index);
    void RenderStrokeSample(plat::gdi::DC& dc, const std::string& text, const plat::Rect& area, bool wrap);
    // Fitted height and width of the TrueType sample in area 1.
    void FitTrueTypeSample(plat::gdi::DC& dc, int32_t& height, int32_t& width) const;
    void ToggleCharacterSetView();

    // ---- State -----------------------------------------------------------------------------------
    int fontKind = 0; // 0 TrueType, 1 stroke font
    std::string selectedName;
    plat::gdi::FontRecord logFont{};
    int underline = 0;
    int strikeOut = 0;
    double height = 0.0; // display unit while open
    double openingHeight = 0.0;
    bool m_heightEdited = false;
    int unit = 1;
    std::string unitName;
    std::string sampleText;
    std::string sampleCharacter;
    bool catalogueMode = false;
    std::string savedStrokeFolder;
    // The files the rows of the stroke list stand for, by display name (a later file of the same
    // name wins), and the display name of each upper-case full path.
    std::map<std::string, std::string> nameToFile;
    std::map<std::string, std::string> pathToName;
    std::vector<FontEntry> installedFonts;
    std::vector<FontEntry> styles;

    // Preview state.
    plat::Rect sampleArea1{};
    plat::Rect sampleArea2{};
    bool setView = false;
    int setFirst = 'A';
    int setLast = 'Z';
    int setRows = 1;
    bool singleLine = false;
    int32_t headerFirst = 0;
    int32_t headerLast = 0;
    std::vector<int16_t> widths;
    std::vector<int16_t> kerning;
    std::vector<int32_t> offsets;
    int64_t fontFileWords = 0;

    // The pixel width the set view adds to the dialog.
    static constexpr int SetViewWidening = 200;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    QListWidget* FontList() const;
    QListWidget* StyleList() const;
    void ShowStyleList(bool shown);
    void TakeStyle(const FontEntry& entry);
    // The font file a row of the stroke list names (empty when there is none).
    std::string FileOfRow(int row) const;
    void SelectStrokeRow(const std::string& fontPath);
    void ReadSampleAreas();
    void PaintTrueTypeSample(plat::gdi::DC& dc);
    void PaintFullStrokeSample(plat::gdi::DC& dc);
    void PaintFastStrokeSample(plat::gdi::DC& dc);
    void UpdateDecorationImages();
    void SetVisibleFastDisplay(bool shown);
    // Lists the stroke fonts of another folder, which becomes the stroke-font folder.
    void OpenStrokeFolder(const std::string& folder);
    void ReleaseAll();
    // The full path of the previewed stroke font.
    std::string PreviewFontPath() const;

    bool m_fullDrawingAtOpening = true;
    std::string m_folder;
};
