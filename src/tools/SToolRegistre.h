#pragma once
// The registration-mark tool: a click places one mark centred on the release point; a double
// click or the S key places five, on the corners and the centre of the selection's bounds.
// Tab steps through the five figures, the right button chooses one in a dialog; the figure
// is kept in the profile.

#include "tools/STool.h"

#include <optional>

class CRegistre;
class SDoc;

class SToolRegistre : public STool {
public:
    explicit SToolRegistre(int32_t id);
    ~SToolRegistre() override;

    std::string GetClassName() const override { return "SToolRegistre"; }
    // A value above 5 gives 1; any other is kept.
    void SetMarkType(int32_t type);
    int32_t GetMarkType() const { return m_markType; }

    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void OnRButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void Deactivate(SView* view, plat::gdi::DC* dc) override;

private:
    // The half-inch square of a mark centred on a document point, drawn NOT-XOR.
    void CentreFeedback(IPoint centre);
    void DrawFeedback(SView* view, plat::gdi::DC* dc) const;
    CRegistre* PlaceMark(SView* view, IPoint at, bool newLevel);
    // The five marks around the selection, in one undo level: a new one, or with
    // `joinOpenLevel` the level that is open.
    void PlaceAroundSelection(SView* view, bool joinOpenLevel);
    // Takes back the mark that the first click of a double click placed, when nothing has
    // happened to the page since: the double click asks for the five marks instead.
    enum class ClickMark { None, Kept, Withdrawn };
    ClickMark WithdrawClickMark(SView* view);
    void StoreMarkType() const;

    int32_t m_markType = 1;
    int32_t m_placing = 0; // the release that ends a double click places nothing
    std::optional<IRect> m_feedback;
    // The mark of the last click and the undo level it opened, until the next press.
    CRegistre* m_clickMark = nullptr;
    SDoc* m_clickDoc = nullptr;
    int32_t m_clickLevel = 0;
};
