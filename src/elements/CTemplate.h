#pragma once
// The template placeholder: an element that reserves a rectangle of the page for one piece of
// content of its template type (0 image, 1 text, 2 drawing, 3 choice; -1 unset). A text
// placeholder holds its text itself; the other kinds own a private copy of their content
// element.
//
// This is the placeholder as far as the document's undo and erasers use it: its rectangle,
// type, text and content, copies for undo, and emptying. Its file record and clipboard stream
// are refused rather than written in a form the full placeholder could not read.

#include "elements/SElem.h"

#include <cstdint>
#include <memory>
#include <string>

class CTemplate : public SElem {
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

    // An empty placeholder of no type over an empty rectangle.
    CTemplate();
    // An empty placeholder over the rectangle (inches); the bounds are its corners in document
    // units, truncated toward zero and normalised.
    CTemplate(double x1, double y1, double x2, double y2);
    ~CTemplate() override;

    // Filled: a text placeholder with text, or any placeholder with a content element.
    bool HasContent() const;
    // Empties the text and deletes the content element.
    void ClearContent();

    // ---- Element interface ----------------------------------------------------------------------

    // The record is refused: the archive error is thrown, nothing is written or read.
    void Serialize(plat::Archive& archive) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    bool IsSameKind(const SElem* other) const override;
    bool IsTemplate() override;
    // A new placeholder over the same rectangle with the same type and text, and a copy of the
    // content unless it is a text placeholder; deselected, with this one's deleted flag and no
    // undo stamp.
    std::unique_ptr<SElem> Clone() override;
    // From another placeholder (undo brings one back this way): its rectangle, type, text,
    // lock, deleted flag and a copy of its content; the undo stamp is cleared. Other elements
    // change nothing.
    void CopyFrom(const SElem& other) override;
    // The frame moves, scales and resizes only while templates are being edited
    // (TemplateEditMode); a move takes the content with it, a scale or resize does not.
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;

    // The double-click editing of the content. The editing of each type belongs to the
    // placeholder's own commands, which this program does not have yet: nothing happens.
    void EditContent(SView* view);

    // ---- State ------------------------------------------------------------------------------------

    std::unique_ptr<SElem> m_content; // owned; none for an empty placeholder or a text one
    PlaceRect m_placeRect;
    int32_t m_type = Unset;
    // Non-zero: a filled placeholder's content cannot be selected or changed outside the
    // template edit mode.
    int32_t m_lock = 0;
    std::string m_text; // the text of a text placeholder; a line break is one LF or one CR

private:
    // The rectangle follows the normalised bounds after every transform.
    void RefreshPlaceRect();
};
