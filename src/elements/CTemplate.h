#pragma once
// The template placeholder: an element that reserves a rectangle of the page for one piece of
// content of its template type (0 image, 1 text, 2 drawing, 3 choice; -1 unset). A text
// placeholder holds its text and text settings itself and builds a text line from them when
// output needs one; the other kinds own a private copy of their content element (a picture,
// a group, or the tick mark of a choice).
//
// A filled placeholder whose protection is on is locked: outside the template edit mode
// (TemplateEditMode, the Scroll Lock toggle) it cannot be selected, refilled, recoloured or
// emptied. Outside that mode the frame does not move, scale or resize either; the document's
// whole-page moves and scales go through MoveWithContent and ScaleAboutWithContent.

#include "elements/SElem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ETextLine;
class SGradient;

// The multi-line edit box of in-place text editing, over the placeholder's client rectangle.
// The window side makes a real control; without a window a box that only keeps its lines
// stands in, so that the editing works the same in a view that nobody sees.
class TemplateEditBox {
public:
    virtual ~TemplateEditBox() = default;
    // The text with CR LF between lines.
    virtual void SetText(const std::string& text) = 0;
    // The lines the box shows, without their line breaks.
    virtual std::vector<std::string> Lines() const = 0;
};

// The box that only keeps its lines: what in-place editing uses where no window shows the
// view. Its lines are what the user typed.
class TemplateLineBox : public TemplateEditBox {
public:
    void SetText(const std::string& text) override;
    std::vector<std::string> Lines() const override { return lines; }
    std::vector<std::string> lines;
};

// Makes the edit box in the view: client rectangle, alignment (0 left, 1 centre, 2 right) and
// the font of the box (its height in client pixels).
using TemplateEditBoxFactory = std::function<std::unique_ptr<TemplateEditBox>(
    ViewMapping* view, const IRect& clientRect, int32_t alignment, const plat::gdi::FontRecord& font)>;
// The maker of edit boxes, installed by the window side; empty makes the box that only keeps
// its lines.
TemplateEditBoxFactory& TemplateEditBoxMaker();

class CTemplate : public SElem {
    PLAT_DECLARE_SERIAL(CTemplate)

public:
    enum TemplateType : int32_t {
        Unset = -1,
        Image = 0,
        Text = 1,
        Drawing = 2,
        Choice = 3,
    };

    // The placeholder rectangle in inches, in the order it was given until the first
    // transform, normalised after it.
    struct PlaceRect {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
    };

    // The text settings of a text placeholder, and its edit box while it is edited in place.
    struct TextStyle {
        int32_t lineSpacing = 160; // percent of the font size
        int32_t alignment = 0;     // 0 left, 1 centre, 2 right
        int32_t fontSize = 0;      // points; the current text font's height when made
        plat::gdi::Color textColor = 0;
        std::unique_ptr<TemplateEditBox> editWindow;
        plat::gdi::FontRecord logFont;
        int32_t trueType = 1;
        std::string faceName;
    };

    // An empty placeholder of no type over an empty rectangle, in the current text font.
    CTemplate();
    // An empty placeholder over the rectangle (inches); the bounds are its corners in document
    // units, truncated toward zero and normalised.
    CTemplate(double x1, double y1, double x2, double y2);
    ~CTemplate() override;

    // Filled: a text placeholder with text, or any placeholder with a content element.
    bool HasContent() const;
    // The type of placeholder the element fills (a picture, a text line or a group), or -1.
    static int32_t TypeFilledBy(SElem& element);
    // Every LF and every CR as CR LF: the line breaks of text lines and edit boxes.
    static std::string WithCrLf(const std::string& text);
    // Empties the text and deletes the content element.
    void ClearContent();
    const std::string& GetIdCode() const { return m_idCode; }
    const std::string& GetFaceName() const { return m_textStyle.faceName; }
    // A filled drawing placeholder whose group holds a shadow needs the special output.
    bool NeedsSpecialOutput();

    // Moves and scales with the content whatever the template edit mode: the document's
    // whole-page moves and scales.
    void MoveWithContent(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    void ScaleAboutWithContent(int32_t centreX, int32_t centreY, double factor, int32_t flag);

    // The text line of a text placeholder, built from its text and settings and placed in its
    // rectangle by the alignment; null for other types and for an empty text (which also
    // drops a line built before). The placeholder keeps the line as its content until the
    // next rebuild.
    ETextLine* CreateContentElement();
    // The same line owned by the caller; the content stays as it was.
    std::unique_ptr<ETextLine> CreateContentElementCopy();

    // The widest line of the text in the device context's font (lines broken at LF and CR).
    static int32_t GetWidestLineWidth(const std::string& text, plat::gdi::DC* dc);
    // The document rectangle the text of a filled text placeholder covers on the screen;
    // otherwise the bounds.
    IRect GetTextExtentRect(ViewMapping* view);
    // The gradient tool on a drawing placeholder that may change.
    void ApplyGradient(const SGradient& gradient);

    // ---- Editors --------------------------------------------------------------------------------

    // The double-click editor of the placeholder's type.
    void EditContent(ViewMapping* view);
    // The editors of the four types: 1 when the placeholder changed.
    int32_t ChooseImage(ViewMapping* view);
    int32_t EditTextInDialog(ViewMapping* view);
    int32_t ChooseDrawing(ViewMapping* view);
    int32_t ToggleChoice(ViewMapping* view);
    // Fills every other placeholder of the document with the same type and identification
    // code the way this one is filled; filled protected ones keep their content.
    void PropagateToSameCode(ViewMapping* view);
    // In-place text editing of a text placeholder.
    void BeginTextEdit(ViewMapping* view);
    void EndTextEdit(ViewMapping* view);
    bool IsEditingText() const { return m_textStyle.editWindow != nullptr; }

    // ---- Element interface ----------------------------------------------------------------------

    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    plat::ClassInfo& SetSchema(uint32_t schema) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused) override;
    void SetPrintable(bool printable) override;
    bool IsPrintable() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsTemplate() override;
    void Select(bool selected) override;
    bool SelectIfInRect(ViewMapping* view, const IRect& rect) override;
    bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    // From another placeholder (undo brings one back this way): all of its state and a copy of
    // its content. From a group or a picture: a copy scaled to fit the rectangle and centred
    // in it. From a text line: its text. Other elements change nothing.
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void SetBrushColor(plat::gdi::Color colour, int32_t flag) override;
    void SetPenColor(plat::gdi::Color colour, int32_t flag) override;
    void SetBrushStyle(uint32_t style, int32_t flag) override;
    void SetPenStyle(uint32_t style, int32_t flag) override;
    void SetBrushHatch(int32_t hatch, int32_t flag) override;
    void SetPenWidth(int32_t width, int32_t flag) override;
    plat::gdi::Color GetPenColor() override;
    plat::gdi::Color GetBrushColor() override;
    uint32_t GetBrushStyle() override;
    uint32_t GetPenStyle() override;
    int32_t GetPenWidth() override;
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;
    void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;

    // ---- State ------------------------------------------------------------------------------------

    std::unique_ptr<SElem> m_content; // owned; none for an empty placeholder
    PlaceRect m_placeRect;
    int32_t m_type = Unset;
    TextStyle m_textStyle;
    // The protection: non-zero, a filled placeholder cannot be selected or changed outside the
    // template edit mode.
    int32_t m_lock = 0;
    std::string m_idCode;
    plat::gdi::PenRecord m_framePen{0, 1, 0, 0}; // frame of an empty or a choice placeholder
    std::string m_text; // the text of a text placeholder; a line break is one LF or one CR

private:
    // Filled, and either not protected or in the template edit mode.
    bool MayChange() const;
    // The rectangle follows the normalised bounds after every transform.
    void RefreshPlaceRect();
    // The placeholder rectangle in document units, normalised.
    IRect PlaceRectUnits() const;
    // The text settings and frame of another placeholder.
    void CopyTextSettings(const CTemplate& other);
    // The font, face name and TrueType flag of a text line read from an old record.
    void TakeFontOf(const ETextLine& line);
    // The settings every record read ends with: a TrueType face for text, a size.
    void FinishRead();
    std::unique_ptr<ETextLine> BuildTextLine();
    // The font height in client pixels of the text size (negative: a character height), with
    // `extra` pixels added before the sign is taken.
    int32_t ClientFontHeight(ViewMapping* view, int32_t extra) const;
    void DrawText(ViewMapping* view, plat::gdi::DC* dc, const IRect& client);
    void PrintText(plat::gdi::DC* dc, const IRect& printed);
    void InvalidateClientRect(ViewMapping* view);
};
