// The page and its element list: creation, elements coming in and going out, the modified
// flag and repaint requests.

#include "document/SDoc.h"

#include "document/DocumentStrings.h"
#include "elements/CUndo.h"
#include "elements/DocumentHost.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "platform/system/DefaultPrinter.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>

// The first test that answers decides the bit, so the order matters for an element that answers to
// several: moving a test can change the kinds the commands see.
int32_t SelectionKindOf(SElem& element)
{
    if (element.IsPointDrille())
        return KindDrillPoint;
    if (element.IsRegistre())
        return KindRegistre;
    if (element.IsShadow())
        return KindShadow;
    if (element.IsSuperPath())
        return KindSuperPath;
    if (element.IsPath())
        return KindPath;
    if (element.IsTemplate())
        return KindTemplate;
    if (element.IsEllipse())
        return KindEllipse;
    if (element.IsCircle())
        return KindCircle;
    if (element.IsLignesCotes())
        return KindDimensionLine;
    if (element.IsPicture())
        return KindPicture;
    if (element.IsTextLine())
        return KindTextLine;
    if (element.IsBitmap())
        return KindBitmap;
    return 0;
}

SDoc::SDoc()
{
    const plat::Profile& profile = plat::Profile::Application();
    // The fallbacks give a white page 20 inches wide and 16 high, at 10000 document units to the
    // inch.
    pageColour = profile.GetUInt("Preference", "PageC", 0xFFFFFF);
    pageHeight = profile.GetInt("Preference", "PageH", 16 * 10000);
    pageWidth = profile.GetInt("Preference", "PageW", 20 * 10000);
    pageFormat = profile.GetInt("Preference", "PageF", 0);

    if (CurrentSettings().usePrinterPage) {
        if (const auto sheet = DefaultPrinterSheet()) {
            pageWidth = sheet->x;
            pageHeight = sheet->y;
            pageFormat = 0;
            pageRefresh = 0;
        } else {
            // Without a printer the sizes read from the profile stay in force, and the flag
            // remembers that the page has yet to follow one.
            pageRefresh = 1;
        }
    }
}

std::optional<IPoint> SDoc::DefaultPrinterSheet()
{
    const auto page = plat::system::DefaultPrinterPage();
    if (!page)
        return std::nullopt;
    // Each side through the resolution along it, truncated.
    const int64_t across = page->dotsPerInchX > 0 ? page->dotsPerInchX : 100;
    // A resolution of zero or below counts as 100, which also keeps the divisions from failing.
    // The products are taken in 64 bits because they pass the 32-bit range from 214749 dots on. A
    // sheet 4960 dots wide at 600 dots per inch gives 49600000 / 600 = 82666 units.
    const int64_t down = page->DotsPerInchDown() > 0 ? page->DotsPerInchDown() : 100;
    return IPoint{static_cast<int32_t>(int64_t{page->widthDots} * 10000 / across),
                  static_cast<int32_t>(int64_t{page->heightDots} * 10000 / down)};
}

SDoc::~SDoc()
{
    // Elements that outlive the page (moved elsewhere) must not tell this one.
    ForgetAllStamped();
    // The text tool lives on; it must not keep a line of this page.
    DocumentHost::Get().ForgetDocument(this);
    // The histories of the whole list are emptied before the first element is freed, so no undo
    // record is destroyed after some of its neighbours have already gone.
    for (auto& element : elements) {
        element->m_undoList.clear();
        element->m_redoList.clear();
    }
    FreeList(elements);
    FreeList(stashList);
}

// The insert methods below all come through here and turn null away first, because the walks of
// the list dereference its entries without a test. An element that arrives with redo states raises
// redoStatesHeld_, or dropping them later could pass it over; one with a stamp or a history enters
// the index that trimming visits.
SDoc::Position SDoc::Link(Position before, std::unique_ptr<SElem> element, bool clearDeleted)
{
    element->m_doc = this;
    if (!element->m_redoList.empty())
        redoStatesHeld_ = true;
    if (element->m_undoLevel != 0 || !element->m_undoList.empty() || !element->m_redoList.empty())
        NoteStamped(*element);
    if (clearDeleted)
        element->m_deleted = 0;
    return elements.insert(before, std::move(element));
}

void SDoc::RecordArrival(SElem& element, bool newLevel)
{
    AddSelectionKind(&element);
    // The selection's kinds are already updated at this point, whether or not an undo record
    // follows. Leaving before the level is opened keeps an arrival without a record from making an
    // empty level.
    if (readerOutput_ || (element.IsBitmap() && !CurrentSettings().bitmapUndoEnabled))
        return;

    if (newLevel)
        OpenUndoLevel(IDS_UNDO_INSERT);
    // The state before the arrival is "not there": undoing the level deletes the element. The
    // record holds no copy of the element, whatever it holds (a group of an import may hold a
    // hundred thousand paths).
    RecordUndoEntry(element, UndoEntry::Presence(1), newLevel ? IDS_UNDO_INSERT : element.m_undoAction);
    // A new change makes the redo states obsolete. Trimming comes last, so that the level just
    // opened counts towards the limit; an arrival that joins a level adds none and needs no
    // trimming.
    DropRedoStates();
    if (newLevel)
        TrimUndoLevels();
}

void SDoc::RecordInsertion(SElem& element)
{
    RecordArrival(element, true);
}

void SDoc::AddElement(std::unique_ptr<SElem> element, bool newLevel)
{
    if (!element)
        return;
    // Link returns a list position: the first star gives the owning pointer, the second the
    // element. The reference stays good after the move because the list now owns the same object.
    SElem& added = **Link(elements.end(), std::move(element), true);
    RecordArrival(added, newLevel);
    SetModified(true);
}

void SDoc::AddElementAtHead(std::unique_ptr<SElem> element, bool newLevel)
{
    if (!element)
        return;
    SElem& added = **Link(elements.begin(), std::move(element), true);
    RecordArrival(added, newLevel);
    SetModified(true);
}

void SDoc::InsertElementBefore(Position position, std::unique_ptr<SElem> element, bool newLevel)
{
    if (!element)
        return;
    SElem& added = **Link(position, std::move(element), false);
    SetModified(true);
    RecordArrival(added, newLevel);
}

void SDoc::InsertElementAfter(Position position, std::unique_ptr<SElem> element, bool newLevel)
{
    if (!element)
        return;
    // The end position has no successor, so it is kept as it is and the element lands at the top.
    const Position before = position == elements.end() ? position : std::next(position);
    SElem& added = **Link(before, std::move(element), false);
    RecordArrival(added, newLevel);
    SetModified(true);
}

// In a list of three, index 0 inserts just above the bottom element, 2 inserts at the top, and so
// does 5, because the walk stops at the end. A negative index inserts at the bottom.
void SDoc::InsertElementAfter(int index, std::unique_ptr<SElem> element, bool newLevel)
{
    if (index < 0) {
        InsertElementBefore(elements.begin(), std::move(element), newLevel);
        return;
    }
    Position position = elements.begin();
    for (int i = 0; i < index && position != elements.end(); ++i)
        ++position;
    InsertElementAfter(position, std::move(element), newLevel);
}

void SDoc::AddElements(ElemList list, bool newLevel)
{
    bool first = true;
    for (auto& element : list) {
        if (!element)
            continue;
        AddElement(std::move(element), first && newLevel);
        // Cleared only after a real element, so null entries at the front do not use up the new
        // level: with null, A, B, it is A that opens it and B joins.
        first = false;
    }
}

void SDoc::AddElementsAtHead(ElemList list, bool newLevel)
{
    bool first = true;
    for (auto& element : list) {
        if (!element)
            continue;
        AddElementAtHead(std::move(element), first && newLevel);
        first = false;
    }
}

void SDoc::AddElementNoUndo(std::unique_ptr<SElem> element)
{
    if (!element)
        return;
    SElem& added = **Link(elements.end(), std::move(element), false);
    // RecordArrival is bypassed here, so the selection's kinds have to be updated separately.
    AddSelectionKind(&added);
    SetModified(true);
}

SDoc::Position SDoc::FindPosition(const SElem* element)
{
    return std::find_if(elements.begin(), elements.end(),
                        [element](const std::unique_ptr<SElem>& e) { return e.get() == element; });
}

int SDoc::FindElement(const SElem* element) const
{
    int index = 0;
    for (const auto& e : elements) {
        if (e.get() == element)
            return index;
        ++index;
    }
    return -1;
}

// Erasing destroys the element, so the caller's pointer is dead afterwards and no undo level can
// bring it back. The selection's kinds are left as they were.
SDoc::Position SDoc::DeleteElement(SElem* element)
{
    const Position position = FindPosition(element);
    if (position == elements.end() || !element)
        return elements.end();
    element->m_undoList.clear();
    element->m_redoList.clear();
    const Position next = elements.erase(position);
    SetModified(true);
    return next;
}

SDoc::ElemList& SDoc::FreeList(ElemList& list)
{
    list.clear();
    return list;
}

SDoc::ElementList& SDoc::FreeList(ElementList& list)
{
    list.clear();
    return list;
}

void SDoc::CollectSelectedElements(ElementRefs& destination)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            destination.push_back(element.get());
}

void SDoc::CollectLiveElements(ElementRefs& destination)
{
    for (auto& element : elements)
        if (!element->m_deleted)
            destination.push_back(element.get());
}

void SDoc::InvalidateArea(ViewMapping* view, const IRect& documentRect)
{
    // The rectangle must come normalised: a width or height of zero or below asks for no repaint.
    if (!view || documentRect.Width() <= 0 || documentRect.Height() <= 0)
        return;
    const IRect converted = view->DocRectToClient(documentRect);
    // Document y runs upward and client y downward, so the converted edges can come out swapped;
    // the clipping below needs them in order.
    IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);

    const IRect visible = view->GetClientRect();
    IRect clipped{std::max(client.left, visible.left), std::max(client.top, visible.top),
                  std::min(client.right, visible.right), std::min(client.bottom, visible.bottom)};
    if (clipped.Width() <= 0 || clipped.Height() <= 0)
        clipped = visible;

    client = NormalizedRect(clipped.left, clipped.top, clipped.right, clipped.bottom);
    // The handles stand out beyond the bounds. With the default size of 6 the margin is 7: an area
    // from x 90 to 130 in a view 100 wide is clipped to 90..100 and repainted from 83 to 107.
    const int32_t margin = trackerHandleSize + 1;
    view->InvalidateArea(
        {client.left - margin, client.top - margin, client.right + margin, client.bottom + margin}, true);
}

void SDoc::SetModified(bool modified)
{
    // Counted before the early return, so that changes to an already modified document still show:
    // three edits after a save raise the count by 3 but set the title again only once. Clearing
    // the flag does not count.
    if (modified)
        ++changeCount_;
    if (modified == m_modified)
        return;
    m_modified = modified;
    SetTitle(m_title);
}

void SDoc::SetTitle(const std::string& title)
{
    m_title = title;
}

void SDoc::SetElementSchemas()
{
    // Still versionable: the classes must go on reading every older record.
    const uint32_t schema = static_cast<uint32_t>(CurrentRecordCodes().SaveAsCode) | plat::VersionableSchema;
    for (auto& element : elements)
        element->SetSchema(schema);
}

// The originals are stamped first, and the copies then join that same level, so one undo takes
// back the whole command. With label 0 no level is opened and the copies join whichever one is
// current.
void SDoc::DuplicateSelection(uint32_t label)
{
    if (label > 0)
        SaveUndoSelection(false, label, true);

    for (Position it = elements.begin(); it != elements.end(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsSelected())
            continue;
        // Template placeholders are copied only while templates are being edited.
        if (element.IsTemplate() && !CurrentSettings().TemplateEditMode)
            continue;
        // The copy stays behind unselected: a move that follows takes the selection away from
        // it, and a copy that moved with it would be lost under it.
        if (std::unique_ptr<SElem> copy = element.Clone()) {
            // Deselected before it is inserted, so that its arrival adds nothing to the
            // selection's kinds. Inserting before the current position puts the copy in the part
            // already walked: the loop never meets it, and the list iterator stays valid.
            copy->Select(false);
            InsertElementBefore(it, std::move(copy), false);
        }
    }
}
