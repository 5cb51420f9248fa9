#pragma once
// "Édition du texte": the whole text of a text line as plain text, with its font, colour,
// height and line alignment. The dialog only edits; its callers read the fields after IDOK.

#include "dialoghelpers/ShadedDialog.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDlgFindText;
class QPlainTextEdit;

class SDlgFastTexte : public ShadedDialog {
public:
    static constexpr int IDD = 2133;
    static constexpr int IDC_TEXT = 4205;
    static constexpr int IDC_COPY = 3629;
    static constexpr int IDC_CUT = 3632;
    static constexpr int IDC_PASTE = 3631;
    static constexpr int IDC_UPPER = 4053;
    static constexpr int IDC_LOWER = 4054;
    static constexpr int IDC_LEFT = 3833;
    static constexpr int IDC_CENTRE = 3834;
    static constexpr int IDC_RIGHT = 3835;
    static constexpr int IDC_FIND = 3819;
    static constexpr int IDC_OPEN = 3829;
    static constexpr int IDC_SAVE = 3204;
    static constexpr int IDC_HEIGHT = 3321;
    static constexpr int IDC_UNIT = 3800;
    static constexpr int IDC_FONT = 3757;

    // Display units of the unit list, in its order.
    enum Unit { Centimetre = 0, Inch = 1, Point = 2, Pica = 3, Pixel = 4, Millimetre = 5 };

    explicit SDlgFastTexte(QWidget* parent = nullptr);
    ~SDlgFastTexte() override;

    bool OnInitDialog() override;
    // Besides the fields: the alignment code and the text (lines joined by CR, blanks at their
    // ends dropped) are appended to their lists, and the height is given back in the display
    // unit when it was edited, else as received.
    bool OnOK() override;
    void OnCancel() override;

    // The value from one display unit to another; a unit outside 0..5 leaves its side in
    // inches. Rounded to the program's decimals (none for point, pica and pixel); a result of
    // exactly 0 becomes 1.
    double ConvertHeight(double value, int from, int to) const;
    // The selected text of the edit box; empty when the box is empty.
    std::string GetSelectedText() const;

    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnUpperCase();
    void OnLowerCase();
    void OnFind();
    void OnOpenText();
    void OnSaveText();
    void OnUnitCloseUp();
    void OnHeightChange();
    void OnHeightKillFocus() {}
    void OnFont();

    // The text lines of the edit box as the text line takes them: lines joined by CR, and
    // after each non-empty line the blanks at the end of the whole text dropped.
    static std::string JoinEditLines(const std::vector<std::string>& lines);
    // A text file (Windows-1252, lines ending in CR LF, LF or CR) as the lines the edit box
    // inserts: each line, and one empty line more, followed by a line break ("\n"). NUL
    // bytes are dropped.
    static std::string TextFromFile(std::string_view bytes);
    // The text of the edit box ("\n" between lines) as a text file: Windows-1252, each line
    // break as CR LF; a character the code page lacks becomes '?'.
    static std::string TextToFile(std::string_view text);

    // The alignment codes the callers apply.
    static constexpr uint16_t AlignLeft = 1;
    static constexpr uint16_t AlignRight = 2;
    static constexpr uint16_t AlignCentre = 3;

    std::string m_text; // in: lines separated by CR LF; out: lines separated by CR
    std::string m_fontName;
    // The font of the edit box: set by the caller, replaced by the font chosen, and taken into
    // m_logFont (then cleared) on OK; cleared on Cancel.
    std::optional<plat::gdi::FontRecord> m_editFont;
    int32_t m_fontChanged = 0;
    plat::gdi::FontRecord m_logFont;
    plat::gdi::Color m_color = 0;
    int32_t m_heightPoints = 0;
    IRect m_textRect{0, 0, 0, 0}; // document units; empty keeps the edit box as it is
    std::vector<std::string> m_texts;
    std::vector<uint16_t> m_alignments;
    double m_height = 1.0; // inches on entry
    double m_originalHeight = 0.0;
    int32_t m_heightEdited = 0;
    int32_t m_unit = 1;
    int32_t m_unitIndex = -1;
    int32_t m_alignment = 0; // 0 left, 1 centre, 2 right

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    QPlainTextEdit* Edit() const;
    // Shows the fields without counting the height as edited.
    void ShowFields();
    void UseEditFont();
    void FitEditBox();
    // Puts the edit box's selection through a case change, with undo.
    void ChangeSelectionCase(bool upper);
    // The six button pictures, drawn by the dialog and freed on OK and Cancel.
    void LoadPictures();
    void FreePictures();
    void CloseFindWindow();

    std::unique_ptr<CDlgFindText> m_findDialog;
    bool m_showing = false;
    bool m_picturesLoaded = false;
};
