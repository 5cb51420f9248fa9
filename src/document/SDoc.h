#pragma once
// The document of one page: the page format, the ordered list of drawing elements, the undo
// and redo levels, the selection and the commands that work on it, and the program-wide state
// that element records depend on (the save-as code and the reading state of the document
// reader).
//
// The element list is the z-order: its head is drawn first (bottom), its tail last (top).
// Deletion is soft: a deleted element stays in the list with its deleted flag set, so that
// undo can bring it back, and every walk of the list skips it unless it says otherwise.

#include "document/SCursor.h"
#include "document/SelectionRectTracker.h"
#include "document/StampedElements.h"
#include "elements/RecordCodes.h"
#include "elements/SElemFwd.h"
#include "elements/UndoEntry.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace plat {
class Archive;
} // namespace plat
namespace plat::gdi {
class DC;
} // namespace plat::gdi

class CCutInfo;
class CPointDrille;
class CSuperPath;
struct Gravure;
class DoubleChemin;
class EPath;
class EPicture;
class ETextLine;
class SElem;
class PictureDouble;
class Matrice;
class NDecoupe;
class PathArray;
class ViewMapping;
struct CSegment;
enum class EngraveSide : int32_t;
enum class EngraveStyle : int32_t;
struct NumberRun;
struct ThumbnailList;
namespace plat::imaging {
struct Bitmap;
struct ThumbnailItem;
}
namespace pathops {
class KnownContours;
}

// Bits of SDoc::selectionKinds, one per element kind.
enum SelectionKind : int32_t {
    KindBitmap = 1,
    KindTextLine = 2,
    KindPath = 4,
    KindCircle = 8,
    KindEllipse = 16,
    KindPicture = 32,
    KindDimensionLine = 64,
    KindTemplate = 128,
    KindSuperPath = 256,
    KindShadow = 512,
    KindRegistre = 1024,
    KindDrillPoint = 4096,
};

// The bit an element adds to the selection kinds: the first kind it answers to, in the
// order drill point, registration mark, shadow, super-path, path, template, ellipse, circle,
// dimension line, group, text line, bitmap; 0 when it answers none.
int32_t SelectionKindOf(SElem& element);

// Integers ascending, for the standard quick sort.
int CompareInts(const void* a, const void* b);

// The scale at which the contours of an offset distance are computed: offsets below 2000
// units at three times the size, so that the engine's whole-unit distances stay fine enough.
double ContourWorkingScale(double distance);

class SDoc {
public:
    // The page's elements, owned by the document. Positions stay valid while other elements
    // are inserted or removed.
    using ElementList = std::list<std::unique_ptr<SElem>>;
    using Position = ElementList::iterator;
    // Lists of elements the caller owns: clones, copies and elements on their way in.
    using ElemList = ::ElemList;
    // Elements that stay owned by the document.
    using ElementRefs = std::vector<SElem*>;

    // The colour management of the page. The view's colour-management command edits it and
    // the view's painting applies it.
    struct ColorMatchSetup {
        uint32_t size = 76;
        uint32_t version = 0x200;
        uint32_t flags = 1; // colour management off
        std::string sourceName;
        // The choices kept in the profile (names of at most 259 characters).
        uint32_t renderIntent = 0;
        uint32_t proofingIntent = 0;
        std::string monitorProfile;
        std::string printerProfile;
        std::string targetProfile;
        bool loaded = false; // read from the profile once
    };

    // ---- Page and element list ----------------------------------------------------------------

    // An empty page sized from the preferences, or from the default printer's paper when
    // the page is to follow the printer.
    SDoc();
    virtual ~SDoc();
    SDoc(const SDoc&) = delete;
    SDoc& operator=(const SDoc&) = delete;

    // Appends the element at the top of the page, clears its deleted flag and records its
    // arrival for undo (in a new level with the text "Insertion d'un élément" when asked).
    void AddElement(std::unique_ptr<SElem> element, bool newLevel);
    // The same at the bottom of the page.
    void AddElementAtHead(std::unique_ptr<SElem> element, bool newLevel);
    // Inserts the element before or after the one at the position (the end position: at the
    // top), recorded for undo as AddElement does; the deleted flag is left as it is.
    void InsertElementBefore(Position position, std::unique_ptr<SElem> element, bool newLevel);
    void InsertElementAfter(Position position, std::unique_ptr<SElem> element, bool newLevel);
    // The same by index in the list; -1 inserts at the bottom.
    void InsertElementAfter(int index, std::unique_ptr<SElem> element, bool newLevel);
    // Adds every element of the list in order, all of them in one undo level.
    void AddElements(ElemList elements, bool newLevel);
    // The same at the bottom: the elements end up in reverse order under the others.
    void AddElementsAtHead(ElemList elements, bool newLevel);
    // Appends the element without any undo record; its deleted flag is left as it is.
    void AddElementNoUndo(std::unique_ptr<SElem> element);
    // While a reader fills the element list (set aside, so otherwise empty) in an import, the
    // elements it adds arrive without undo records: the import then adds what it read as one
    // undo level.
    class ReaderOutput {
    public:
        explicit ReaderOutput(SDoc& doc) : doc_(doc), saved_(doc.readerOutput_) { doc.readerOutput_ = true; }
        ~ReaderOutput() { doc_.readerOutput_ = saved_; }
        ReaderOutput(const ReaderOutput&) = delete;
        ReaderOutput& operator=(const ReaderOutput&) = delete;

    private:
        SDoc& doc_;
        bool saved_;
    };
    // An element already in the list (added without undo) gets the undo level of its arrival,
    // "Insertion d'un élément": undoing it removes the element.
    void RecordInsertion(SElem& element);
    // Removes the element for good with its undo and redo states. Returns the position of
    // the element that followed it; the end position when it was the last one or is not in
    // the list (then nothing changes).
    Position DeleteElement(SElem* element);
    // Position of the element in the list, the end position when it is not there.
    Position FindPosition(const SElem* element);
    // Index of the element in the list (0 at the bottom), -1 when it is not there.
    int FindElement(const SElem* element) const;

    // Deletes every element of the list and empties it.
    static ElemList& FreeList(ElemList& list);
    static ElementList& FreeList(ElementList& list);

    // Append the selected, or all, live elements in list order; the destination is not
    // emptied first.
    void CollectSelectedElements(ElementRefs& destination);
    void CollectLiveElements(ElementRefs& destination);

    // Asks the view to repaint a document area: clipped to what the view shows (the whole
    // view when nothing of it is visible) and widened by the tracker handles.
    void InvalidateArea(ViewMapping* view, const IRect& documentRect);

    // Stores the flag; when it changes, the title is set again so that the frames show it.
    void SetModified(bool modified);
    bool IsModified() const { return m_modified; }
    // Stores the flag, nothing else.
    void SetModifiedFlag(bool modified) { m_modified = modified; }
    // Grows with every change of the content (a change marked modified, an undo record, an
    // undo or a redo): equal counts mean an unchanged document.
    uint64_t ChangeCount() const { return changeCount_; }

    // The document file written in steps, as the rescue copy does between events: the head
    // (up to the element count) returns the elements to write one by one with WriteObject,
    // the tail ends the file. Together they write what Serialize writes.
    ElementRefs StoreFileHead(plat::Archive& archive);
    void StoreFileTail(plat::Archive& archive);
    // The head in two steps, so that a long page is gone through a part at a time: the
    // elements from `next` on, at most `count` of them, that the save-as layout stores are
    // appended to `stored` in their stored form, their schemas set (`next` moves past them);
    // once the whole list has been gone through with nothing changed, the head is written
    // for them.
    void CollectStoredElements(ElementList::iterator& next, std::size_t count, ElementRefs& stored);
    void StoreFileHead(plat::Archive& archive, const ElementRefs& stored);
    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }

    // Gives the class of every element the current save-as code as its archive schema.
    void SetElementSchemas();
    // Puts a copy under each selected element, both left selected; with a label above 0 the
    // selection is first stamped in a new undo level with that text.
    void DuplicateSelection(uint32_t label);

    // ---- Undo and redo ----------------------------------------------------------------------
    // Every snapshot takes the string number of its undo text; with `newLevel` it opens a new
    // level, otherwise it joins the current one. `deleteIt` marks the stamped elements deleted
    // and deselects them.

    void SaveUndoState(SElem* element, bool deleteIt, uint32_t label, bool newLevel);
    // The state of a live element before the level as a record of its presence alone, for an
    // element the level takes off the page and changes in no other way (it stays in the list
    // unchanged while it is away): undo brings it back without a copy of it. Without `deleteIt`
    // the caller deletes it. Not for bitmaps and image placeholders, which follow bitmap undo
    // (SaveUndoState).
    void SaveUndoPresence(SElem& element, bool deleteIt, uint32_t label, bool newLevel);
    // The state of a live path before the level, for a path the level only turns: a record of
    // the turn when a second turn brings it back exactly (EPath::ReversesExactly), by which undo
    // and redo turn it again; a copy otherwise (SaveUndoState).
    void SaveUndoReversal(EPath& path, uint32_t label, bool newLevel);
    // Every selected live element; no level remains when nothing was recorded.
    void SaveUndoSelection(bool deleteIt, uint32_t label, bool newLevel);
    // The same, for a command that knows every selected live element of the page: those of
    // `picked`, in page order. It walks them alone, and then counts the selection's kinds over
    // them.
    void SaveUndoSelectionOf(const std::vector<SElem*>& picked, bool deleteIt, uint32_t label, bool newLevel);
    // SaveUndoSelection(false, label, true) but for the selected live elements `later` picks:
    // the command records each of those itself (RecordUndoEntry) in the level this opens, once it
    // knows how it changes them; the level stays for them though nothing else was recorded.
    void SaveUndoSelectionBut(uint32_t label, bool (*later)(SElem& element));
    // SaveUndoSelection(false, label, true) for a command that changes nothing of the selected
    // live elements `unchanged` picks but their selection (it adds others, or deselects these):
    // each of them is recorded by its presence, which brings its selection back, not by a copy.
    void SaveUndoSelectionKept(uint32_t label, bool (*unchanged)(SElem& element));
    // Every live element, selected or not.
    void SaveUndoAll(bool deleteIt, uint32_t label, bool newLevel);
    // The selection, each element with a record of the scale factors and its present bounds
    // instead of a full copy.
    void SaveUndoScale(double factorX, double factorY, bool deleteIt, uint32_t label, bool newLevel);
    // The selection, each element with a move record from (fromX, fromY) to (toX, toY).
    void SaveUndoOperation(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool deleteIt,
                           uint32_t label, bool newLevel);
    // Takes back the current level, keeping what it replaces for redo; then selects what it
    // brought back and repaints the area it touched.
    void Undo(ViewMapping* view, plat::gdi::DC* dc);
    void Redo(ViewMapping* view, plat::gdi::DC* dc);
    // Takes back the current level without keeping redo states and forgets the level.
    void RevertLastLevel(ViewMapping* view);
    // Takes back every level above `level`, the newest first, as RevertLastLevel does (the
    // trades with groups included), leaving the selection and the level texts to the caller.
    void RevertLevelsAbove(int32_t level);
    // Forgets every level, the reference points and the deleted elements.
    void ClearUndoHistory();
    // Drops the oldest levels beyond the preference's limit.
    void TrimUndoLevels();
    // Drops every redo state; a deleted element that only its redo states could bring back
    // leaves the list with them.
    void DropRedoStates();
    // Frees the deleted elements of the list and of the stash, among those named, that no undo
    // or redo state can bring back any more (the names are only compared: one may be gone).
    void DropDeletedBeyondRecall(const std::vector<const SElem*>& among);
    // Redo states put back on elements from outside (those a cancelled command set aside): the
    // next change drops them with the others.
    void RedoStatesGivenBack() { redoStatesHeld_ = true; }

    // The trades of elements between entries of the list and children of groups (CUndo records
    // of kind Exchange) that a level taken back or done again holds: each entry with the record
    // taken from its history, and the groups of the level by serial. They are made once the
    // whole list has been walked, when every group of the level is known.
    struct Trades {
        std::vector<std::pair<std::unique_ptr<SElem>*, std::unique_ptr<SElem>>> entries;
        std::vector<std::pair<int32_t, EPicture*>> groups;
    };
    // Makes the trades: the element of each entry goes to its place in its group and the child
    // there comes into the entry, which keeps its history; with `keepReverse` the record goes to
    // the entry's other list. Returns the area the traded elements cover.
    IRect MakeTrades(Trades& trades, bool undo, bool keepReverse);
    // The history (undo and redo states and stamps) of one element handed to another; the first
    // is left with none.
    void PassHistory(SElem& from, SElem& to);

    // The undo text of the current level; empty when there is none.
    std::string GetUndoMenuText() const;
    // "&Rétablir" followed by the words of the next level's undo text, then "\tCtrl+R".
    std::string GetRedoMenuText() const;

    // ---- Selection state ----------------------------------------------------------------------

    // ORs the kind of a selected live element into selectionKinds; returns this document, or
    // null when the element is deleted or not selected.
    SDoc* AddSelectionKind(SElem* element);
    int32_t RecomputeSelectionKinds(ElementList& list);
    bool HasSelection() const { return selectionKinds != 0; }
    // While one lives, the undo records that delete an element leave the selection's kinds to
    // be worked out once, when the last one ends (a command replacing every selected element
    // would otherwise walk the page once an element).
    class SelectionKindsDeferred {
    public:
        explicit SelectionKindsDeferred(SDoc& doc) : doc_(doc) { ++doc_.selectionKindsDeferred_; }
        ~SelectionKindsDeferred();
        SelectionKindsDeferred(const SelectionKindsDeferred&) = delete;
        SelectionKindsDeferred& operator=(const SelectionKindsDeferred&) = delete;

    private:
        SDoc& doc_;
    };

    void SelectAll();
    void DeselectAllElements();
    void DeselectAllOfList(ElementList& list);
    // Every element of the list, deleted ones too; the kinds are left alone.
    static void DeselectList(ElemList& list);
    void ClearSelection(ViewMapping* view);
    void InvertSelection();
    // Keeps selected the elements of the same class as the bottom-most selected one; false
    // when nothing is selected.
    bool SelectSameKind();
    // The top-most element under the client point, selected; null when none. Shift (4) in
    // `mouseFlags` leaves the selection as it was and adds to it.
    SElem* SelectAt(ViewMapping* view, int32_t x, int32_t y, uint32_t mouseFlags);
    // Selects the elements that lie inside the client rectangle (adding to the selection with
    // Shift); returns the answer for the last element tried.
    bool SelectInRect(ViewMapping* view, const IRect& clientRect, uint32_t mouseFlags);
    // Selects what lies under the point and every other element of the same pen (or fill)
    // colour and style as the first non-bitmap element there.
    void SelectSameStrokeAt(ViewMapping* view, int32_t x, int32_t y, bool byPen);
    // Whether a button press at the client point lands on an unselected element.
    bool IsClickOnUnselected(ViewMapping* view, int32_t x, int32_t y, bool shift);

    // ---- Work tags ----------------------------------------------------------------------------

    void SetAllElementsTag(int32_t value);
    void SetAllTags();
    void TagSelection();
    void RestoreSelectionFromTags();
    void UndeleteTagged(int32_t value);
    void NumberSelection(int32_t value);
    void MarkSelection(int32_t value);

    // ---- Queries ------------------------------------------------------------------------------

    // The top-most live, unlocked element with a node under the client point; marks the
    // document modified when there is one.
    SElem* FindNodeAt(ViewMapping* view, int32_t x, int32_t y, int32_t flag);
    // The top-most live element with a segment under the client point (locked ones count);
    // with `makeArc` a path's segment there is bent into an arc through the point. Marks the
    // document modified when there is one.
    SElem* FindSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, bool makeArc);
    // The live, unlocked path with the point nearest to the client point, the upper one on a
    // tie; null when none is near.
    SElem* FindNearestPoint(ViewMapping* view, int32_t x, int32_t y);

    SElem* GetTopSelectedElement();
    SElem* FindTopSelected() { return GetTopSelectedElement(); }
    SElem* FirstSelected();
    SElem* GetTopSelectedCircle();
    SElem* GetTopSelectedPath();
    SElem* FindSelectedOpenPath();
    SElem* GetSelectedBitmap();
    // "Compression d'un image" for that picture: shows it as it is and compressed for the web,
    // and writes the compressed file where the user chooses; the picture is left as it is
    // (SDocWebCompression.cpp). The dialog's answer.
    int DlgWebCompression(ViewMapping* view, const plat::imaging::Bitmap& picture);
    // Fills the list with the thumbnails of the first pictures of the folder (at most the
    // list's capacity; 250 pixels when `large`) under a progress window that can cancel the
    // loading. 1 when at least one picture was loaded; else 0, with the message "There are
    // file(s) cannot be loaded" unless the user cancelled (SDocThumbnails.cpp).
    static int32_t LoadFolderThumbnails(const std::string& folder, ThumbnailList& list, bool large);
    // Takes one picture the folder browse delivered into the next entry of the list: 1 to go
    // on, -100 to stop once the list is full.
    static int32_t OnThumbnailLoaded(const plat::imaging::ThumbnailItem& item, ThumbnailList& list);
    // From the bottom: the first live path with at least one selected segment, or null.
    EPath* FirstPathWithSelectedSegment();
    // Appends every live drill point, in list order.
    void CollectDrillPoints(std::vector<CPointDrille*>& points);
    // The widest pen of the selected paths (bitmaps left out); at least 1.
    int32_t GetMaxSelectedPenWidth();
    // From the bottom: the text line of the first selected element that has one (a text line,
    // or the text of a text on a path); the element itself for a text on a path.
    ETextLine* GetSelectedTextLine();
    SElem* GetActiveTextElement();
    // From the bottom: the first text line the text tool is typing into.
    ETextLine* AnyTextLineActive();
    // From the top: the first text line with a character under the client point.
    ETextLine* HitTextCharactersAt(ViewMapping* view, int32_t x, int32_t y);

    bool HasSelectedBitmap() const { return (selectionKinds & KindBitmap) != 0; }
    bool HasSelectedTextLine() const { return (selectionKinds & KindTextLine) != 0; }
    bool HasSelectedPath() const { return (selectionKinds & KindPath) != 0; }
    bool HasSelectedCircle() const { return (selectionKinds & KindCircle) != 0; }
    bool HasSelectedEllipse() const { return (selectionKinds & KindEllipse) != 0; }
    bool HasSelectedPicture() const { return (selectionKinds & KindPicture) != 0; }
    bool HasSelectedDimensionLine() const { return (selectionKinds & KindDimensionLine) != 0; }
    bool HasSelectedTemplate() const { return (selectionKinds & KindTemplate) != 0; }
    bool HasSelectedSuperPath() const { return (selectionKinds & KindSuperPath) != 0; }
    bool HasSelectedShadow() const { return (selectionKinds & KindShadow) != 0; }
    bool HasSelectedRegistre() const { return (selectionKinds & KindRegistre) != 0; }

    // Union of the extents of the selected elements (document units, normalised) and the
    // deepest engraving among them in selectionDepth. Template placeholders count only with
    // `includeTemplates` or while templates are being edited.
    IRect GetSelectionBounds(bool includeTemplates, int32_t extentFlag, bool withPen);
    // Union of the bounds of the live printable elements of the list. With `countBitmaps`
    // bitmaps count and text lines holding only their end marker do not; without it the
    // other way round.
    IRect GetBoundsOfList(ElementList& list, bool countBitmaps, bool withPen);
    IRect GetDocumentBounds(bool countBitmaps, bool withPen)
    {
        return GetBoundsOfList(elements, countBitmaps, withPen);
    }
    // What the ink of the live elements (only the selected ones, or every printable one)
    // covers: outlines widened by half their pens, mitred corners by their mitres, square caps
    // by their corners, text by its letters' pens and contours. Empty when nothing is there.
    IRect GetInkBounds(bool selectedOnly);

    // ---- Clones -------------------------------------------------------------------------------

    // Empties the destination, then fills it with clones of the selected elements.
    void CloneSelection(ElemList& destination);
    // The same, the clones without undo stamp.
    void CloneSelectionResetUndo(ElemList& destination);
    // Clones of every element of the source, deleted ones too; with `keepUndo` each clone
    // carries copies of the element's undo and redo states and its undo stamp.
    static void CloneListDeep(const ElementList& source, ElemList& destination, bool keepUndo);
    static void CloneListDeep(const ElemList& source, ElemList& destination, bool keepUndo);
    // The same, and the clones of selected elements are selected.
    static void CloneListSelected(const ElementList& source, ElemList& destination, bool keepUndo);
    static void CloneListSelected(const ElemList& source, ElemList& destination, bool keepUndo);
    // Clones without undo stamp of the elements whose mark equals the value.
    static void CloneMarked(const ElementList& source, ElemList& destination, int32_t mark);

    // ---- Stacking order and navigation ---------------------------------------------------------

    void SendToBack(ViewMapping* view);
    void BringToFront(ViewMapping* view);
    // One live element down or up for each selected element.
    void SendBackward(ViewMapping* view);
    void BringForward(ViewMapping* view);
    // Selects the live element just above the top-most selected one (or below the
    // bottom-most one), going round at the ends.
    void SelectNext(ViewMapping* view);
    void SelectPrevious(ViewMapping* view);

    // ---- Transforms of the selection -------------------------------------------------------------
    // Points are document units, angles radians. `undo` opens one undo level for the
    // selection with the command's text.

    void MoveSelection(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool undo);
    // Moves the selection so that the lower-left corner of its bounds lands on (x, y).
    void ChangeSelectionPosition(ViewMapping* view, int32_t x, int32_t y, bool undo);
    // Scales about the lower-left corner of the selection bounds.
    void RescaleSelection(double factor, bool undo);
    void RescaleSelectionAlways(double factor);
    // Mirrors in place: 2 and 6 top to bottom, 4 and 8 left to right; other values do nothing.
    void MirrorSelection(int32_t direction, bool undo);
    // Ellipses become paths first.
    void RotateSelection(int32_t centreX, int32_t centreY, double angle, bool undo);
    // Circles and ellipses become paths first.
    void SlantSelection(int32_t referenceX, int32_t referenceY, double angle, bool undo);
    // `count` copies of the selection in a row or column: direction 1 up, -1 down, 0 right,
    // 4 left, 2 up in columns that wrap at the top of the page. Gaps are document units.
    void MakeGridCopies(ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect, int32_t count,
                        int32_t verticalGap, int32_t horizontalGap, int32_t direction);
    // `count` copies of the selection around the centre, one angle step apart; turned with
    // `rotateCopies`, otherwise moved as the reference point turns.
    void MakeRotatedCopies(ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect, int32_t count,
                           int32_t centreX, int32_t centreY, int32_t referenceX, int32_t referenceY,
                           double angleStep, bool rotateCopies);
    // Every element, deleted ones too, without undo.
    void ScaleAllElements(double factor, int32_t centreX, int32_t centreY, bool includeTemplates);
    void MoveAllElements(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool includeTemplates);

    // Moves every element of the list, deleted ones too, and marks the document modified.
    void OffsetElements(ElemList& list, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // Turns the live elements of the list about the centre without undo; ellipses are
    // replaced in the list by paths first.
    void RotateList(ElemList& list, int32_t centreX, int32_t centreY, double angle);
    // Joins the open paths of the list whose ends lie within `tolerance` (document units, each
    // way) of each other, and closes those whose own two ends do; a piece joined into another
    // is deleted. With `closeRest` the paths left open are closed too and deleted elements
    // are dropped. Afterwards the list holds, first, the elements finished along the way in
    // that order, then the rest in their order. No undo: the caller records the result. The
    // view, when given, shows the wait cursor.
    void ChainOpenPaths(ViewMapping* view, int32_t tolerance, ElemList& list, int32_t closeRest);

    // ---- Path reshaping commands (each change of one command is one undo level) -----------------

    // Every selected path becomes a polyline of 1/75-inch edges.
    void ConvertSelectionToSmallSegments(ViewMapping* view);
    // Simplifies every selected path, with a progress window whose cancel stops between paths.
    void SimplifySelectedPaths(ViewMapping* view);
    // Every selected path becomes fitted Bezier curves and long straight steps, in place.
    void ConvertSelectionToBeziers(ViewMapping* view);
    // Every selected shape is replaced by a path of straight segments.
    void ConvertSelectionToSegments(ViewMapping* view);
    // Every selected path is replaced by a fitted copy; selected text lines become outlines.
    void ConvertSelectionToBeziersAndSegments(ViewMapping* view);
    // Reverses the selected paths, circles and ellipses.
    void ReverseSelectedPaths(ViewMapping* view);
    // Replaces every closed element the line cuts by its pieces.
    void CutElementsAlongLine(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // For a horizontal line, adds a group of the line's parts outside the cut shapes and a
    // border around them; 1 when a group was added.
    int32_t AddWeedLines(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Replaces a circle (an ellipse) of the element list by an equivalent flat path, for good,
    // and returns what now stands in its place: the element itself when it is of another kind
    // or no path could be made.
    SElem* CircleToPath(SElem* element);
    SElem* EllipseToPath(SElem* element);

    // ---- Path ends and nodes (pick rectangles and points in client pixels) --------------------
    // Each join or split that changes something opens its own undo level, sounds the
    // confirmation beep and marks the document modified.

    // Joins the first two path ends found in the rectangle, top-most first (one path whose two
    // ends lie there is closed; a move and one arc becomes a circle element). 1 when joined.
    int32_t JoinEndsInRect(ViewMapping* view, const IRect& pickRect);
    // The dragged end of `path` joins the top-most other path end in the rectangle (the
    // partner disappears into `path`), or closes `path` when both its ends lie there. Two
    // different paths of which one is closed are left alone (0, nothing changes).
    int32_t JoinPointsAt(ViewMapping* view, const IRect& pickRect, EPath* path);
    // Joins, greedily and in list order, every open path end that lies within `tolerance`
    // (document units, each way) of another's, and closes the paths whose ends meet. A joined
    // partner is marked deleted, never freed, so that an undo record the caller took brings it
    // back; no undo record of its own. While a reader adds its elements (ReaderOutput), which
    // have no undo records, a joined partner is freed.
    void JoinAllPoints(ViewMapping* view, int32_t tolerance);
    // A picked end of a path only opens it; a picked node of a closed path makes it open there,
    // and of an open path cuts it in two. 1 when something was picked.
    int32_t SplitPathInRect(ViewMapping* view, const IRect& pickRect);
    int32_t SplitPathAtPoint(ViewMapping* view, IPoint clientPoint);
    // The top-most path with a line under the point makes it vertical or horizontal; 1 when
    // one did. Without a drawing context, 0.
    int32_t StraightenSegmentAt(ViewMapping* view, plat::gdi::DC* dc, IPoint clientPoint);
    // The end marks of the selected open paths.
    void DrawOpenPathEnds(ViewMapping* view, plat::gdi::DC* dc);
    // Steps through the start points of the open paths of the output list; the view keeps the
    // last point shown, the restart flag and the index between calls. 0 when no path is open.
    int32_t FindNextOpenPath(ViewMapping* view, IPoint& answer, IPoint& lastShown, int32_t& restart,
                             int32_t& index);

    // "Tangente sur la sélection": every selected path gets the router's tangent lead-in at the
    // end of its first segment, with the profile's bit size as radius, in one undo level.
    void EngraveTangent(ViewMapping* view);

    // ---- Element list services ---------------------------------------------------------------

    // Every live element of the list adds itself to the cut job, in list order.
    void CutElements(int32_t context1, int32_t context2, NDecoupe* engine, CCutInfo* settings,
                     ElementList& list);
    // Every live element draws its node marks (paths their direction while the view shows it).
    void DrawPathDirections(ViewMapping* view, plat::gdi::DC* dc);
    // The distinct colours of the drawing (of the selection with `selectedOnly`), in the order
    // found: a shape's pen colour, its brush colour when it has no pen; group members and the
    // characters of text lines each count.
    void CollectColors(std::vector<uint32_t>& colours, int32_t ignored, bool selectedOnly);
    // Sets the whole drawing aside in the stash list (nothing happens to an empty page).
    void StashElements();
    // Puts the drawing back under what was added since, which ends up selected and, with
    // `reposition`, moved beside the drawing (or onto the centre of a non-empty `target`).
    // Returns the bounds, with pens, of what was added; empty when nothing was.
    IRect RestoreStashedElements(bool reposition, const IRect& target);
    // Copies of the elements of a document file at the top of the page, each in an undo level
    // of its own; their bounds with pens, or an empty rectangle (the user told) when the file
    // cannot be read.
    IRect InsertFromFile(const std::string& path);
    // Prints the live, printable elements that meet the area, numbering templates left out.
    void DrawElementsInRect(plat::gdi::DC* dc, const IRect& area);
    // The bounds of the selected element smaller both ways than every one above it; empty
    // when nothing is selected.
    IRect FindSmallestSelected();

    // The stencil bridge of the closed scissors along the line (document units): a bar of the
    // profile's bridge width merged with the one or two paths the line crosses exactly once
    // (text lines whose characters it crosses, circles and ellipses under it become paths
    // first), all in one undo level. With `join`, two crossed paths whose bounds meet are
    // joined along the line instead. Crossed paths stay untouched when nothing comes out.
    void AddBridges(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    bool join);

    // ---- Colour overlap ------------------------------------------------------------------------

    // "Superposition de couleurs": the user orders the selection's colours from the lowest layer
    // up and gives an overlap width; lower shapes are cut back under higher ones to their inner
    // contour at the width (or higher ones cut away under lower ones, which grow by the width),
    // and the selected shapes are replaced by the pieces, as polylines on top of the drawing, in
    // one undo level. 0 when the user refused or cancelled (the drawing as it was), else 1.
    int32_t OverlapColors(ViewMapping* view);
    // The last step of the overlap on its result pieces (paths, with the drawing position of the
    // element each comes from): pieces hidden under a piece drawn above them are dropped, and a
    // piece wholly inside another gets its knock-out outline, the pieces becoming groups.
    // Containment is judged in document units.
    void SettleOverlapPieces(std::vector<int32_t>& positions, ElemList& pieces, ViewMapping* view, double width);
    // Chains each open path of the list to the nearest end of a later one while that lies
    // nearer than its own start, then closes it. No undo.
    void ChainNearestOpenPaths(ViewMapping* view, int32_t tolerance, ElemList& list);

    // ---- Offset contours (document units) -------------------------------------------------------
    // Outer (`outside`) and inner (`inside`) offsets of one element at `distance`: paths give
    // their loops to the view's contour list (outer ones clockwise, carrying the tag also as
    // remembered-selection mark; inner ones counter-clockwise), open paths their double line,
    // circles and ellipses concentric copies placed beside them in the document (in `preview`
    // their flat copies go to the contour list instead). `bounds` grows by what was made.
    void ContourElement(int32_t loopMode, IRect& bounds, bool preview, ViewMapping* view, double distance,
                        double limit, bool outside, bool inside, bool chamfer, int32_t cornerType,
                        SElem* element, int32_t tag, int32_t colour);
    // The contours of one path into `results`, outer ones first, settled as ContourElement
    // gives them. `previewScale` above 0 divides curves at that scale instead of the working
    // scale. With `known`, a closed path of a shape whose contours it holds takes those, and one
    // it does not hold leaves its own there.
    static void ContourPath(const EPath& source, int32_t loopMode, double distance, double limit,
                            bool outside, bool inside, bool chamfer, int32_t cornerType, double previewScale,
                            int32_t tag, int32_t colour, std::vector<std::unique_ptr<EPath>>& results,
                            pathops::KnownContours* known = nullptr);
    // The contours of one character outline for the text contour. The outline itself is
    // scaled about `origin` by `scale` (both out) for precision; the results stay at that
    // scale for the caller to scale back. An inner contour wider than half the outline gives
    // nothing. When the outer offset gives no loop, the offset itself is kept (raw-offset mark
    // 1); outer loops that do not enclose the outline are dropped.
    void OffsetTextPath(int32_t loopMode, bool preview, ViewMapping* view, double distance, double limit,
                        bool outside, bool inside, bool chamfer, int32_t cornerType, EPath& path,
                        std::vector<std::unique_ptr<EPath>>& results, double& scale, IPoint& origin,
                        bool keepAll);
    // The circle of radius r + distance (before the element) and of r - distance (after it,
    // only while distance < r). Without an element the user is told.
    void AddConcentricCircles(IRect& bounds, ViewMapping* view, bool preview, double distance, bool outside,
                              bool inside, SElem* element, int32_t colour, int32_t tag);
    // The contours of every selected element at contourNumber x thickness: outer boundaries
    // grow and holes shrink (the other way round with `invert`; both sides with `invert` and
    // `bothSides`); a group gives contours of its outer outlines only.
    void ContourSelection(bool preview, ViewMapping* view, double thickness, double limit, IRect& bounds,
                          bool bothSides, bool invert, bool chamfer, int32_t cornerType, int32_t colour,
                          int32_t contourNumber);
    // The self-crossings of an offset list turned into loops, appended to `results`.
    static void ExtractOffsetLoops(int32_t loopMode, std::vector<std::unique_ptr<EPath>>& results,
                                   double distance, DoubleChemin& offset, const DoubleChemin& source,
                                   int32_t side, bool filter);
    // The contours of one element at unit scale into the caller's array (tag 1); an ellipse
    // gives its enlarged and shrunk copies as flat outlines.
    void BuildOffsetContour(int32_t loopMode, double distance, bool outside, bool inside, bool chamfer,
                            SElem* element, std::vector<std::unique_ptr<EPath>>& results);
    // The contour less every clip path, piece by piece, into `results`; a clip path the contour
    // crosses is used up, one it does not touch stays for later contours.
    static void ClipContourAgainstPaths(std::vector<std::unique_ptr<EPath>>& clipPaths,
                                        std::unique_ptr<EPath> contour,
                                        std::vector<std::unique_ptr<EPath>>& results, std::size_t first);
    // Successive inner contours `step` apart until nothing remains, each less the clip paths
    // and added to the document; the progress window's cancel stops between contours.
    void FillWithInsideContours(ViewMapping* parent, std::vector<std::unique_ptr<EPath>>& paths,
                                std::vector<std::unique_ptr<EPath>>& clipPaths, double step, double depth,
                                int32_t passes, int32_t colour);
    static void RemoveEmptyPaths(std::vector<std::unique_ptr<EPath>>& paths);

    // ---- Selection display ----------------------------------------------------------------------

    // The selection tracker lives only while something is selected: every change of the
    // selection hides it first and rebuilds it afterwards. Every tracker operation takes a
    // missing tracker (or view) in its stride and answers 0, -1 or an empty rectangle.

    // Erases the tracker's handles and deletes it.
    void HideTracker(ViewMapping* view);
    void HideTrackerFor(ViewMapping* view) { HideTracker(view); }
    // Builds a new tracker around the selection (none when nothing is selected).
    void RefreshSelection(ViewMapping* view);
    // What a walk of the selection tells the tracker and the size line: the bounds without pen
    // of the live selected elements with templates and without them (as GetSelectionBounds
    // gives them), each with its deepest engraving, and their kinds. A command that has met
    // every element of the selection as it leaves it measures them as it goes, and the tracker
    // is built from that, with no walk of its own.
    struct SelectionMeasure {
        // With the template mode in force; the kinds only with `countKinds`.
        explicit SelectionMeasure(bool countKinds = true);
        // A live selected element.
        void Add(SElem& element);
        bool templatesCount;
        bool countKinds;
        IRect withTemplates, withoutTemplates; // the unions as they come, not normalised
        double depthWithTemplates = 0.0, depthWithoutTemplates = 0.0;
        int32_t kinds = 0;
    };
    void RefreshSelection(ViewMapping* view, const SelectionMeasure& measured);
    void UpdateSelectionDisplay(ViewMapping* view) { RefreshSelection(view); }
    // Repaints the eight handle squares of the tracker, and only them, and deletes the
    // tracker; 1 when there was one.
    int32_t EraseTrackerHandles(ViewMapping* view);
    // Repaints the area of the view's preview paths when it has some; otherwise erases the
    // tracker's handles.
    void InvalidateTrackedRects(ViewMapping* view);
    // The tracker with R2_NOTXORPEN: drawing it twice leaves the picture as it was.
    void DrawTrackerXor(plat::gdi::DC* dc);
    // The tracker's drag from the client point, with the view's mouse events; 1 when the
    // rectangle changed, 0 otherwise or without tracker or events.
    int32_t TrackSelection(ViewMapping* view, IPoint point);
    // The tracker's hit code at the client point; -1 without tracker.
    int32_t HitTestTracker(IPoint point);
    // The cursor over the part of the tracker (or of the cutting panel's tracker); 1 when
    // one was set.
    int32_t SetTrackerCursor(ViewMapping* view, int32_t hit);
    int32_t SetCutTrackerCursor(ViewMapping* view, int32_t hit);
    // The tracker's selection rectangle in client pixels; 1, or an empty rectangle and 0.
    int32_t SelectionTrackerRect(ViewMapping* view, IRect& clientRect);
    // The text caret, when there is one.
    void DrawCursor(ViewMapping* view, plat::gdi::DC* dc, bool black);
    // Repaints the area of the selection; the whole view while the cutting panel is open.
    void RedrawSelection(ViewMapping* view);
    // Draws the elements of the list from `first` up to the one before `end` that meet the
    // client rectangle, with the raster operation. A null (or foreign) `first` starts at the
    // head, a null (or foreign) `end` runs to the tail. Returns the number of anchor points
    // collected for the object order.
    int32_t DrawCopiesPreview(SElem* first, SElem* end, ViewMapping* view, plat::gdi::DC* dc,
                              const IRect& updateRect, ElemList& list, int32_t rasterOp);

    // ---- Placement, layout and segment commands of the selection ----------------------------------

    // The transform panel's resize: the left and bottom of the selection bounds land on the
    // left and bottom of the rectangle, every element keeping its offsets from them scaled.
    void FitSelectionToRect(const IRect& rect, double factorX, double factorY, bool withUndo);
    // Moves the selected paths (only paths) so that the selection starts at x = 0 unless
    // `keepX`, at y = 0 unless `keepY`.
    void NudgeSelection(ViewMapping* view, bool keepX, bool keepY);
    // Fills the page with staggered rows of selected diamond paths, in one undo level; what
    // was selected before is deselected first.
    void LayOutDiamonds(int32_t columns, int32_t rows, double halfWidth, double halfHeight, int32_t gap);
    // An ellipse on the circle's bounds with its attributes in place of the circle, both in
    // the current undo level; any other element is returned unchanged.
    SElem* CircleToEllipse(SElem* element);
    // One red polyline path per group of points (group j takes the next sizes[j] points), each
    // in its own undo level. A size beyond the points left throws plat::InvalidArgException.
    bool AddPathsFromPointGroups(const PointList& points, const std::vector<int32_t>& sizes, bool simplify);
    // The node tools' conversions of the segment under the client point, on the top-most path
    // that accepts it.
    void ConvertSegmentToArcIn(ViewMapping* view, SElem* element, int32_t x, int32_t y);
    void StraightenArcAtPoint(ViewMapping* view, int32_t x, int32_t y);
    void StraightenCurveAtPoint(ViewMapping* view, int32_t x, int32_t y);
    // The line or arc under the point on the topmost path that has one becomes a cubic Bezier
    // curve; 1 when one was converted.
    int32_t ConvertArcToCurveAt(ViewMapping* view, int32_t x, int32_t y);
    void ToggleArcAtPoint(ViewMapping* view, int32_t x, int32_t y);

    // ---- Pen, corners, orientation, order and scale of the selection ---------------------------

    void SetScalePenWidth(bool on) { SetSelectionScalePenWidth(on ? 1 : 0); }
    int32_t GetScalePenWidth(int32_t& count) { return GetSelectionScalePenWidth(count); }
    // Rounds the corners of the selected paths (and of paths with selected nodes) with the
    // profile's radius and angle, in one undo level.
    void RoundCorners(ViewMapping* view);
    // Starts every selected path on its segment nearest to 180 degrees, in one undo level.
    void OrientPaths();
    // Sorts the element list for filling (containers before what they enclose, deleted
    // elements last) and gives same-coloured islands the colour around them; the colours it
    // changes are recorded in one undo level, or, with `joinOpenLevel`, in the level a command
    // opened just before (so that the command and its sort undo at once). Repaints the whole view.
    void SortElements(ViewMapping* view, bool joinOpenLevel = false);
    // Asks the final width of the selection and rescales the whole drawing by the ratio.
    void ApplyRealScale(ViewMapping* view);
    // Adds the segment as a new selected path in its own undo level.
    void AddSegment(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Removes for good the text lines holding only blanks, line breaks and end marks, unless
    // they hold redo states.
    void DeleteEmptyTextLines();

    // ---- Resizing and moving the selection with the tracker -------------------------------------

    // Maps the selection into the tracker's new rectangle (client pixels) for the handle of
    // the last drag (trackerHandle): corners scale uniformly, edges stretch one axis, the
    // middle moves. A drag that would flatten the selection to nothing changes nothing.
    void ResizeSelectionToTracker(ViewMapping* view, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The hit code the last tracker drag started on (plat::ui::RectTracker numbering).
    int32_t trackerHandle = -1;

    // ---- Drawing the selection under the tracker ------------------------------------------------

    // Lets every selected live element prepare its tracker figure, bottom to top, until more
    // than 240 ms have passed; then sets the budget flag to 1 and asks no further element.
    // A plain path of moves, lines and cubics prepares nothing (its outline is drawn from its
    // own points).
    void DrawSelectionOutlines(ViewMapping* view, plat::gdi::DC* dc, int32_t* budgetFlag);
    // Gives back the outlines the selected plain paths prepared (the drag's end).
    void ForgetSelectionOutlines();
    // Lets every selected live element draw its tracker figure under the transform.
    void DrawSelectionPreview(plat::gdi::DC* dc, const Matrice& transform, int32_t dx, int32_t dy,
                              int32_t* budgetFlag, int32_t reference);
    // Draws the selection under the transform twice, which leaves the screen as it was and the
    // context's position where the drawing leaves it; draws nothing where the drawing would be
    // kept as inverted pixels, which the second drawing combines back exactly.
    void DrawSelectionPreviewTwice(plat::gdi::DC* dc, const Matrice& transform, int32_t* budgetFlag);
    // What the drawings of a drag keep to draw their outline again (the figure lists or the
    // pixels of its last two steps): given back when the drag ends; and its size in bytes.
    static void ForgetSelectionPreview();
    static std::size_t SelectionPreviewBytes();

    // ---- Measurement report and element properties -------------------------------------------

    // Numbers the selected paths and circles on the view while the measurement dialog shows
    // their length, surface and angle; "Ajouter" puts the report on the clipboard as text and
    // into the drawing.
    void ShowMeasurements(ViewMapping* view, plat::gdi::DC* dc);
    // The property lines of the selected elements between the two ends of the stacking order,
    // then the counts of the drawing.
    std::vector<std::string> DescribeElements(ViewMapping* view);
    // Shows those lines and leaves them on the clipboard as text, one a line.
    void ShowElementProperties(ViewMapping* view);
    // Where the measurement numbers stand while they are on screen (document units).
    PointList measureLabels;
    bool measureNumbersShown = false;

    // ---- Text style of the selection and questions about it --------------------------------------

    // Underline or italic on every character of the selected text lines, one undo level.
    void UnderlineSelectedText(ViewMapping* view, bool on);
    void ItalicizeSelectedText(ViewMapping* view, bool on);
    // Union of the bounds of the selected live text lines; empty when none.
    IRect GetSelectedTextBounds();
    // Whether a selected live text line carries outlines that the text contour previews.
    bool HasSelectedPreviewText();
    // Soft-deletes every live path that carries the preview mark; other paths stay.
    void RemovePreviewPaths();
    // The character outlines of the selected text lines, placed as drawn, appended.
    void CollectSelectedTextOutlines(PathArray& paths);
    // Exactly one live element is selected and it is a group.
    bool IsSinglePathSelected();
    SElem* GetFirstSelected() { return FirstSelected(); }
    // A copy of the first selected live path; false when there is none.
    bool CopyFirstSelectedPath(EPath& path);
    // The ranges (pairs start, end) less [lo, hi]; the ends of the pairs that reach past it
    // are kept, and no empty pair is made.
    static void SubtractRangeFromRanges(const std::vector<int32_t>& ranges, int32_t lo, int32_t hi,
                                        std::vector<int32_t>& result);
    // Whether a live group's bounds without pen are exactly the rectangle.
    bool HasGroupWithBounds(const IRect& rect);

private:
    void StyleSelectedText(ViewMapping* view, uint32_t label, const std::function<IRect(ETextLine&)>& apply);
    // The selection's kinds after an element was deleted, now or when the last
    // SelectionKindsDeferred ends.
    void SelectionKindsChanged();
    int selectionKindsDeferred_ = 0;
    bool selectionKindsStale_ = false;
    SelectionMeasure MeasureSelection();
    // The size of the selection without templates, set while RefreshSelection has the view
    // show the selection it has just measured: GetSelectionBounds(false, 0, false) answers
    // from it.
    struct MeasuredSize {
        IRect bounds;
        double depth;
    };
    const MeasuredSize* measuredSize_ = nullptr;

public:
    // ---- Outlines for the 3-D tools, text replacing the selection, text on a path ---------------

    // Appends one record of settled outlines per selected path, circle, ellipse and group and
    // per drawable character of the selected text (outer outlines marked 1 and running
    // counter-clockwise, holes marked 0 and clockwise); the document is left unchanged.
    // Returns the first selected element, null when nothing is selected.
    SElem* CollectOutlines3d(ViewMapping* view, std::vector<PictureDouble>& pictures);
    // Double-precision copies of the selected paths, circles, ellipses and text characters for
    // the 3-D rotation tool; the sources are hidden (tag 500, deleted) in one undo level.
    // `area` receives the union of their bounds, `colour` the brush colour of the last one (0
    // for a null brush).
    void PrepareRotation3d(ViewMapping* view, std::vector<PictureDouble>& copies, IRect& area, uint32_t& colour);
    // A new text line of the text in the current font, stretched into the selection's bounds
    // and added in its own undo level. Nothing happens for an empty text or a selection
    // without width or height.
    void ReplaceSelectionByText(const std::string& text, ViewMapping* view);
    // Lays the composite's text along its path again and repaints what changed; with the
    // caret flag the laid-out text's caret follows the typed text's. Characters that do not
    // fit on the path are left out.
    void LayoutTextOnPath(CSuperPath* composite, plat::gdi::DC* dc, ViewMapping* view, int32_t caretFlag);
    // Each selected text-on-path composite gives way to a copy of its laid-out text and a copy
    // of its path, in one undo level that brings the composite back.
    void SeparateTextFromPath();
    // The first selected live text on a path, from the bottom; null when none.
    CSuperPath* GetSelectedPathForText();

    // Drop shadows, on the shadow tool's lists: the source solids and holes, and the same moved
    // by the shadow's offset. The shadow solids are cut so that none of them lies under a
    // source solid, the shadow's own holes are punched out of them, and the parts of the shadow
    // seen through the source holes come back at the front of the shadow holes; the source
    // holes are used up. 0 when the user cancelled the progress window (the lists then hold
    // what was reached).
    using ShadowList = std::vector<std::unique_ptr<EPath>>;
    int32_t BuildDropShadow(ViewMapping* view, ShadowList& solids, ShadowList& holes, ShadowList& shadowSolids,
                            ShadowList& shadowHoles);
    // The shadow and the source shapes welded into one silhouette, left in the shadow lists;
    // the source lists are left as they came. 0 when the weld had nothing to do or was
    // cancelled.
    int32_t BuildDropShadowWithBackground(ViewMapping* view, ShadowList& solids, ShadowList& holes,
                                          ShadowList& shadowSolids, ShadowList& shadowHoles);
    // Marks every path of the list live and selected when asked, then tells whether the
    // element's start point lies inside an even number (none included) of the other live,
    // selected paths of the list.
    static bool IsEvenlyEnclosed(ShadowList& list, SElem* element, bool mark);

    // ---- State ---------------------------------------------------------------------------------
    // Public: the view, the commands and the file format read and write these directly.

    int32_t selectionKinds = 0;  // SelectionKind bits of the selection
    double selectionDepth = 0.0; // deepest engraving of the selection, from the last bounds query
    ColorMatchSetup colorMatchSetup;
    std::string monitorProfile;
    std::string printerProfile;
    std::string targetProfile;
    PointList referencePoints;          // stored in the document file
    PointList orderPoints;              // anchor points of the last drawing pass
    int32_t currentReferencePoint = -1; // stored in the document file
    int32_t docUndoLevel = 0;           // current undo level, 0 when nothing can be undone
    int32_t redoCount = 0;              // levels that can be redone
    std::vector<uint32_t> undoLabels;   // undo text number of level n at index n - 1
    ElementList elements;
    ElementList stashList; // the user's elements while the cutting panel works on clones
    // Set while the element list holds the cutting panel's preview and the drawing waits in the
    // stash: the file and the rescue copy are then written from the stash.
    bool previewShown = false;
    // The elements the document file holds: the drawing, wherever it is at the moment.
    ElementList& StoredElements() { return previewShown ? stashList : elements; }
    // The drawing's colour list (RGB values, each once) and its two colour-state values; the
    // cutting panel takes copies when it opens and gives them back when it closes, whatever it
    // changed meanwhile.
    std::vector<uint32_t> colourList;
    std::array<int32_t, 2> colourStates{};
    int32_t trackerHandleSize = 6;
    int32_t docVersion = 10;
    int32_t pageWidth = 200000;
    int32_t pageHeight = 160000;
    uint32_t pageColour = 0xFFFFFF;
    int32_t pageFormat = 0;
    int32_t pageRefresh = 0; // the page should follow the printer, which was not available
    // The default printer's whole sheet in document units, or nothing without a printer.
    static std::optional<IPoint> DefaultPrinterSheet();

private:
    Position Link(Position before, std::unique_ptr<SElem> element, bool clearDeleted);
    // Selection kind and undo record of an element that has just arrived.
    void RecordArrival(SElem& element, bool newLevel);
    // Set while a reader adds its elements (ReaderOutput).
    bool readerOutput_ = false;
    // Whether an element may hold a redo state: only an undo makes them, and dropping them
    // clears every one, so that a change after that costs nothing whatever the page holds.
    bool redoStatesHeld_ = false;

    void OpenUndoLevel(uint32_t label);
    // Stamps the entry and the element with the current level and the label, and appends
    // the entry to the element's undo states.
    void RecordUndoEntry(SElem& element, UndoEntry entry, uint32_t label);
    // The snapshot of SaveUndoSelection over the elements `walk` visits; `countKinds` works the
    // selection's kinds out again where the snapshot changed them.
    template <typename Walk, typename CountKinds>
    void SnapshotSelection(Walk walk, CountKinds countKinds, bool deleteIt, uint32_t label, bool newLevel);
    // The snapshot of SaveUndoSelectionBut and SaveUndoSelectionKept: the elements `later` picks
    // left to the command, those `unchanged` picks recorded by their presence (either may be
    // null).
    void SnapshotSelectionWith(uint32_t label, bool (*later)(SElem& element), bool (*unchanged)(SElem& element));
    // Whether a bitmap may be cloned for undo now.
    static bool CanCloneBitmaps();
    // Placeholder snapshots of the selection; `makeEntry` builds the entry of one element.
    template <typename MakeEntry>
    void SaveUndoPlaceholders(bool deleteIt, uint32_t label, bool newLevel, MakeEntry makeEntry);
    // Drops level 1 of the elements that carry undo states and renumbers the rest.
    void DropOldestLevel();
    // The elements of the page and of the stash that carry an undo stamp or undo or redo
    // states: trimming the levels visits them alone, whatever the page holds.
    struct StampIndex final : SElemWatcher {
        StampedElements members;
        void ElementGone(SElem* element) override { members.Erase(element); }
    };
    StampIndex stamped_;
    // False once elements may have come in with stamps of their own (a file read): the
    // index is then built again from the lists before it is used.
    bool stampedComplete_ = true;
    void NoteStamped(SElem& element);
    void ForgetStamped(SElem& element);
    void ForgetAllStamped();
    void RebuildStampIndex();


    // Takes the selected elements out of the list, top-most first.
    ElementList TakeSelectedTopFirst();
    void ReplaceSelectionBy(ViewMapping* view, SElem* element);

    // The selection bounds without pens and templates: the frame of the transforms.
    IRect SelectionFrame();
    // Puts a flat path in place of the circle or ellipse at the position and returns the
    // position of the path. With `keepForUndo` the element stays in the list, deleted, and the
    // path is recorded as arriving in the current undo level; otherwise the element is freed.
    Position ReplaceByFlatPath(Position position, bool keepForUndo);
    // Repaints the area a join touched, beeps and marks the document modified.
    void JoinConfirmed(ViewMapping* view, const IRect& documentArea);
    // The two split tools: the rectangle's tests when it is given, else the point's.
    int32_t SplitPathAt(ViewMapping* view, const IRect* pickRect, IPoint clientPoint);

    bool m_modified = false;
    std::string m_title;
    std::string m_pathName;

    // ==== Document file, embedded fonts, opening and saving ======================================
public:
    // Writes the document file when the archive stores, reads it when it loads (into a new,
    // empty document). SaveAsCode chooses the file version (71: 6, 72: 7, 80: 8, 90: 9,
    // 100 to 107: docVersion) and the layout of every element record; the element classes
    // are stamped with it first. Reading a version this program does not know tells the user
    // and throws plat::ArchiveException. An error inside the element list or after it keeps
    // what was read, tells the user, logs the error and marks the document partly read; an
    // error before it, or any error while writing, is thrown.
    void Serialize(plat::Archive& archive);
    // Reads the element count and the elements after it; a null element ends the list (the
    // user is told).
    void ReadElementList(plat::Archive& archive);

    // The frame block the file reads and writes: the attached frame's, or the document's own
    // while no frame shows it.
    class FrameBlock& GetFileFrame();
    // The frame that shows the document, or null. An attached frame takes over the record the
    // document kept on its own; the caller keeps the frame alive while it is attached.
    void AttachFrame(FrameBlock* frame);

    // Whether the last read lost part of the file: a later save over that file asks first.
    bool IsPartlyRead() const { return m_partlyRead; }

    // A font that a character of the page's text uses.
    struct FontUse {
        bool trueType = false;
        plat::gdi::FontRecord logFont;
        // A stroke-font file for stroke fonts, the font's full name for TrueType ones; only
        // what follows the last separator counts.
        std::string fontFile;
    };
    // The fonts of the text of the elements, character by character in list order.
    static std::vector<FontUse> CollectFontUses(const ElementRefs& elements);
    // The two font sections of the file, for the text of the given live elements.
    void WriteStrokeFonts(const ElementRefs& elements, plat::Archive& archive);
    void WriteTrueTypeFonts(const ElementRefs& elements, plat::Archive& archive);
    static void WriteStrokeFontSection(const std::vector<FontUse>& uses, plat::Archive& archive);
    static void WriteTrueTypeFontSection(const std::vector<FontUse>& uses, plat::Archive& archive);
    // Read the sections in full, then offer the stroke fonts this machine lacks (installed
    // in the stroke-font folder only when the user agrees) and make the TrueType fonts it
    // lacks usable by this process.
    void ReadStrokeFonts(plat::Archive& archive);
    void ReadTrueTypeFonts(plat::Archive& archive);

    virtual bool OnNewDocument();
    // Opens a "cqx" or "ozu" file into this new document; false (the user told) otherwise.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the file; the old file is replaced only once the new one is complete.
    virtual bool OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    // The error's text, a line break and the prompt of the failure, in a message box.
    virtual void ReportSaveLoadException(const std::string& path, const std::string& errorText, bool saving,
                                         int32_t defaultPromptId);
    // File Save (asks for a name when the document has none) and File Save As; both then
    // remember the document's folder in DocumentFolder and the profile.
    bool Save();
    bool SaveAs();

private:
    // The file version of the save-as layout; raises plat::ArchiveException when there is none.
    std::optional<int32_t> StoredFileVersion() const;
    struct FrameBlockDeleter {
        void operator()(FrameBlock* frame) const;
    };
    void StoreFile(plat::Archive& archive);
    void LoadFile(plat::Archive& archive);
    uint64_t changeCount_ = 0;
    void NoteReadLoss(const std::string& errorText);
    bool SaveWithDialog(bool askName);

    FrameBlock* m_attachedFrame = nullptr;
    std::unique_ptr<FrameBlock, FrameBlockDeleter> m_ownFrame;
    bool m_fileRefused = false; // the last read met a file this program does not know
    bool m_partlyRead = false;
    std::string m_partlyReadPath; // the file the partly read content came from

    // ==== Grouping, deletion, attributes, cut and output lists, tracker, node editing ==========
public:
    // Groups the selected elements (kind 0 plain, 1 transparent); with `mask` the bottom member
    // only shapes the group. Refuses, unchanged, with a message when it cannot.
    void GroupSelection(bool mask, ViewMapping* view, int32_t kind);
    // Breaks every selected group into its members (with `all`, into clones of its leaves),
    // one undo level per group.
    void BreakGroup(ViewMapping* view, bool all);
    void DeleteSelection(ViewMapping* view);
    // The erasers; each returns 1 when something was erased, 0 when nothing changed.
    int32_t EraseAtPoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, int32_t mode);
    int32_t EraseInRect(ViewMapping* view, const IRect& clientRect);
    int32_t EraseSameStroke(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    // Deletes, without undo, every element whose mark is the value.
    void DeleteMarked(ViewMapping* view, int32_t mark);

    // Fill on and off, lock: no undo, the document is not marked modified.
    void FillSelection();
    void UnfillSelection();
    void LockSelection();
    void UnlockAll();
    bool HasLockedElements();
    void MarkSelectionAsNumberTemplate();
    bool HasNumberTemplate();
    // The current pen or brush of the palette on the selection, one undo level per call;
    // without `newLevel` the change joins the level the caller opened just before.
    void ApplyPenColour(ViewMapping* view, bool newLevel = true);
    void ApplyBrushColour(ViewMapping* view, bool newLevel = true);
    void BrushColourToPen(ViewMapping* view);
    void PenColourToBrush(ViewMapping* view);
    // Return the area the caller repaints.
    IRect ApplyBrushStyle(uint32_t style, bool newLevel = true);
    IRect ApplyPenWidth();
    // The style of the current pen on the selection.
    IRect SetPenAppearance(bool newLevel = true);
    // The scale-pen-width flag of the selection: 1 when every selected element has it, 0 when
    // one has not (the walk stops there), the default for new elements when nothing is
    // selected. `count` is the number of elements looked at.
    int32_t GetSelectionScalePenWidth(int32_t& count);
    void SetSelectionScalePenWidth(int32_t flag);
    // The fill tool: the innermost element under the client point takes the current brush.
    void FillElementAt(ViewMapping* view, int32_t x, int32_t y);
    void CloseSelectedPaths(ViewMapping* view);
    // Joins open paths whose ends lie less than 500 units apart.
    void JoinOpenPaths();
    // Colours the characters of the selected text lines and the view's preview paths, without
    // undo; repaints the last text line changed.
    void ColourSelectedText(ViewMapping* view, plat::gdi::Color colour);
    // No text line is being typed into any more, deleted ones included.
    void ResetTextEditFlags();

    // Output lists: clones owned by the caller, without undo stamp.
    void BuildOutputList(ElementList& source, ElementList& destination, bool selectedOnly);
    // The print-and-cut frame (inches) of the first live corner mark; both outputs stay as
    // they are when the page has none.
    void GetCornerMarkFrame(float& height, float& width);
    // Moves the element list aside and puts in its place clones of the live elements (only
    // the selected ones with `selectedOnly`), for a writer of another format or version.
    // Below the save-as code 100 no record holds a text on a path or a registration mark: the
    // one goes as its parts, the other as the paths that draw it.
    void BuildExportList(int32_t code, bool selectedOnly);
    // Frees the export list and puts the moved-aside elements back.
    void RestoreOutputList();
    ElementList exportAside; // the user's elements while an export list stands in for them
    void BuildCutList(ElementList& list, int32_t contourMargin);
    void BuildOutputListForColor(ElementList& source, ElementList& destination, uint32_t colour);
    void BuildOutputListForDepth(ElementList& source, ElementList& destination, double depth);
    void PrepareProductionSheet();
    // The path-splitting step of the cut preparation: it has nothing to do.
    void SplitPathsForCut(int32_t flag);
    // Paths of the list that another live path of the page duplicates: equal bounds, and the
    // other's last point within 12 units of this one's first. Counting only, nothing changes;
    // otherwise the duplicates are marked deleted (the first of equal paths stays) and the
    // count is shown. Returns the count.
    int32_t DeleteIdenticalPaths(ElementList& list, bool countOnly);
    // Appends to the list clones of the character outlines of a copy of the text line that
    // are cut in that colour (all of them with `all`).
    void CollectTextLinePartsForColor(ETextLine& line, ViewMapping* view, ElementList& list, uint32_t colour,
                                      bool all);
    // Moves a dot along every selected path, text line, ellipse and circle as the cutter
    // would, with a progress dialog whose "Annuler" stops between elements.
    void SimulateCutting(ViewMapping* view, plat::gdi::DC* dc);

    // Drawing passes: pass 1 draws what lies below the bottom-most selected element, pass 2
    // that element and everything above it. Return the number of anchor points collected.
    int32_t DrawListPass(int32_t pass, ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect);
    bool DrawSelectionXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    bool DrawAllXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    void DrawReferencePoints(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    void InvalidateSelection(ViewMapping* view);

    // Node editing of the point tool.
    void NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend);
    void RefreshElementNodes(ViewMapping* view, plat::gdi::DC* dc, bool recompute, const IRect& rect);
    IRect NodeSelectionBounds();
    int32_t NodeHitTest(ViewMapping* view, int32_t x, int32_t y);
    void ApplyNodeEditToElements(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc);
    void EndNodeEditOnElements();
    void DeleteSelectedNodes(ViewMapping* view);
    // From the list index `position` (-1: the top) downwards: the next live path with selected
    // nodes, `position` left on the element below it (-2 past the bottom); null at the end.
    EPath* NextPathWithSelectedNodes(int32_t& position);

    // ---- Selection tracker, cutting panel's tracker and text caret ----------------------------
    std::unique_ptr<SelectionRectTracker> selTracker;
    plat::ui::RectTracker* cutTracker = nullptr; // owned by the cutting panel
    // Created and removed by the text tool.
    std::unique_ptr<SCursor> textCaret;

    // ---- Text commands -------------------------------------------------------------------------
    // The text menu's "Rotation": asks the angle and the centre with the rotation dialog,
    // proposing those of the first line, and turns the text line being typed (text tool) or
    // the selected text lines (selection tool) in one undo level.
    void RotateSelectedText(ViewMapping* view, plat::gdi::DC* dc);
    // Erases the text caret and deletes it.
    void HideTextCaret(ViewMapping* view, plat::gdi::DC* dc);
    // Creates the caret at the caret segment of the line being typed: the segment recomputed
    // from the typing transform with `refresh`, else from the caret character. With `draw` it
    // is drawn solid; otherwise the caller draws it (DrawCursor). Nothing while a caret exists
    // or no line is being typed.
    void ShowTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t refresh, int32_t draw);
    // Moves the caret mark to the segment and draws it inverted, when there is a mark and a
    // device context: drawn twice at one place it is gone.
    void MoveTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Forgets the caret without drawing: the view is about to repaint anyway.
    void DeleteTextCaret(ViewMapping* view);
    // The text menu's "Dictionnaire": each selected live text line, in list order, goes through
    // the spelling library's correction dialog on the program folder's dictionary and takes
    // back the text it returns when that differs. No undo level is opened.
    void CheckSpelling(ViewMapping* view);
    // The text lines a text command changes, in list order: the live line being typed while
    // the text tool is current, the live selected text lines while the selection tool is;
    // none with any other tool.
    std::vector<ETextLine*> GetTextCommandTargets();
    // The chosen font (name, kind 0 stroke / 1 TrueType, em height in inches, font record)
    // on the target lines and the selected dimension lines, in one undo level. While typing,
    // only the typing style and the caret size change.
    void ChangeTextFont(const std::string& name, int32_t kind, double height,
                        const plat::gdi::FontRecord& font, ViewMapping* view, plat::gdi::DC* dc);
    // Asks the letter, word and line spacing and the tab step once per target line; Cancel
    // stops at that line. Changed lines join one undo level.
    void ChangeTextSpacing(ViewMapping* view, plat::gdi::DC* dc);
    // The target lines lose their transformations, in one undo level.
    void ResetTextTransformations(ViewMapping* view, plat::gdi::DC* dc);
    // Shows the measures of the target lines (the last one's stay in the dialog) and sets what
    // the user typed on every one, in one undo level: a new height wins over a new length.
    void EditTextSpecification(ViewMapping* view, plat::gdi::DC* dc);
    // Moves every target line by the offset that takes the first one's lower-left corner to the
    // typed point (or by the typed offset), in one undo level.
    void MoveTextLines(ViewMapping* view, plat::gdi::DC* dc);
    // Mirrors the characters of every target line left-right, in one undo level.
    void MirrorTextLines(ViewMapping* view, plat::gdi::DC* dc);
    // Asks a number and a price layout and adds it as a new selected text line in the current
    // text font and height, in its own undo level.
    void InsertPriceText(ViewMapping* view, plat::gdi::DC* dc);
    // The character at the caret of the line being typed goes to exponent (subscript) style or
    // back; nothing without a line being typed.
    void ToggleExponent(ViewMapping* view, plat::gdi::DC* dc);
    void ToggleSubscript(ViewMapping* view, plat::gdi::DC* dc);

    // ---- Alignment of the selection --------------------------------------------------------------
    // The selected live elements move so that an edge or centre lies on the same line of the
    // selection's bounds or, with `page`, of the page (of the printable area while
    // "Preference"/"Justification" is set); a lone selected text line sets each of its lines
    // instead. One undo level; the caret of the text being typed is hidden and shown again for
    // the horizontal moves and the vertical centring.
    void AlignTextLeft(ViewMapping* view, plat::gdi::DC* dc, int32_t page);
    void AlignTextRight(ViewMapping* view, plat::gdi::DC* dc, int32_t page);
    void CenterTextHorizontally(ViewMapping* view, int32_t page, plat::gdi::DC* dc);
    void CenterTextVertically(ViewMapping* view, int32_t page, plat::gdi::DC* dc);
    // Always on the selection's bounds.
    void AlignTextBottom(ViewMapping* view, plat::gdi::DC* dc, int32_t unused);
    void AlignTextTop(ViewMapping* view, plat::gdi::DC* dc, int32_t unused);
    int32_t CountSelectedElements();
    // Every selected live multi-line text line sets its lines on its left edge, then widens
    // the spaces of each line so that every line reaches the width of the text; one undo level.
    void JustifyTextSpaces(ViewMapping* view);

    // ---- Text made into paths, and broken apart ------------------------------------------------
    // The text lines a text command works on become paths: each one in its own undo level,
    // replaced by its glyph outlines (`outline` 0) or keeping its place and giving up only the
    // outlines the contour effect attached to its characters (`outline` 1).
    void ConvertTextToPaths(ViewMapping* view, plat::gdi::DC* dc, int32_t outline);
    // One text line's paths, sorted so that enclosing outlines come before what they enclose,
    // added selected under every other element in one undo level of their own.
    void ConvertTextLineToPaths(ViewMapping* view, ETextLine* line, plat::gdi::DC* dc, int32_t outline);
    // Every selected live text line gives way to one text line per drawn character, standing
    // where the character stood; one undo level per text line.
    void BreakTextIntoCharacters(ViewMapping* view);
    // The same per word (`words` 1: any character that is not lettering ends one) or per line
    // (0: spaces stay inside a line; line breaks and the end of the text end one).
    void BreakTextIntoWordsOrLines(ViewMapping* view, int32_t words);
    // Contours of every drawn character at `distance` (document units), kept with the character
    // in glyph units at outline level `level`: `outside` grows the letters, `inside` shrinks
    // them (both: both sides); `holesOnly` gives the outer outlines alone an inner contour.
    // `limit`, `cornerType` and `chamfer` shape the corners as for other contours; `preview`
    // marks the contours as a preview. Each contour takes `colour` as pen and solid brush and
    // `tag`; the line's tag becomes 100 x `tag` unless `holesOnly`. Below 0.001 nothing.
    void BuildTextContours(ETextLine* line, int32_t level, plat::gdi::DC* dc, ViewMapping* view, double distance,
                           double limit, int32_t cornerType, bool inside, bool outside, bool chamfer,
                           bool preview, bool holesOnly, int32_t tag, int32_t colour);

    // ---- Text on a circle and on a path ---------------------------------------------------------
    // The first selected text line goes round the first selected circle, in the placement and
    // at the radius the user picks in the circle dialog, in one undo level. With an ellipse or
    // a path selected instead of a circle, the view's command of writing on a path runs; with
    // neither, a message says what to select.
    void FitTextToCircle(ViewMapping* view, plat::gdi::DC* dc, int32_t relayout);
    // The selected text on a path, or a new one made of the first selected text line and path
    // (a selected circle or ellipse becomes a path first); null when there is nothing to make
    // it from.
    CSuperPath* BuildTextOnPath();
    // Lays the text of the composite (or of the one BuildTextOnPath gives) along its path with
    // the settings of the text-on-path window when it is open, else with those the text keeps.
    void FitTextToPath(ViewMapping* view, plat::gdi::DC* dc, int32_t repaint, int32_t undo, CSuperPath* composite);

private:
    void AlignSelection(ViewMapping* view, plat::gdi::DC* dc, int32_t edge, bool page);

public:
    // ---- Weld and outer contours ------------------------------------------------------------
    // The weld command: the closed paths, ellipses, circles and text characters of the
    // selection become their welded outlines, selected, in one undo level ("Soudure"). Elements
    // that give no outline (open paths, bitmaps, dimension lines) stay as they are. True when
    // the page changed, its undo level open.
    bool WeldSelection(ViewMapping* view, plat::gdi::DC* dc);
    // The view's contours, level by level from the lowest: the outer contours of a level
    // welded and added at the bottom, its holes added at the top, in the current undo level.
    // With `penWidthOne` every added outline gets pen width 1.
    void WeldPaths(ViewMapping* view, int32_t penWidthOne);
    // The outline of the view's contours, level by level: the outer contours of a level are
    // united and the holes they cover go, so that shapes whose contours overlap become one
    // outline. The results stay in the view's list at their level. A level the weld cannot
    // finish keeps its contours as they were.
    void BuildOutline(ViewMapping* view);
    // The attached outlines of the selected text lines, level by level from the top: the
    // outlines of all characters at a level are welded, and every level's outlines end up in
    // the line's first character. No undo level is opened. A level the weld cannot finish keeps
    // its outlines as they were.
    void WeldTextOutlines(ViewMapping* view, plat::gdi::DC* dc);
    // Welds one level's outlines (document units; `matrix` maps the first character's units to
    // document units) and appends the results, in the first character's units, to `results`.
    // The level's list is emptied.
    void WeldTextOutlineLevel(Matrice matrix, PathArray& results, int32_t level, ETextLine& line, ViewMapping* view,
                              plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& levelPaths);
    // Helpers of WeldPaths over the view's contour list: the smallest level (but not above the
    // list's size less one; -1 for an empty list), the level that follows L (-1 after the last)
    // and copies of the contours of level L, clockwise ones as solids, the others as holes.
    int32_t LowestContourLevel(ViewMapping* view);
    int32_t NextContourLevel(ViewMapping* view, int32_t level);
    void CollectContoursOfLevel(ViewMapping* view, int32_t level, std::vector<std::unique_ptr<EPath>>& solids,
                                std::vector<std::unique_ptr<EPath>>& holes);
    // 1 when the element's first point lies inside an even number of the other selected live
    // elements of the list, 0 when odd. With `reselect` every element of the list is first
    // brought back and selected as the walk reaches it.
    int32_t IsOuterContourInList(ElementList& list, SElem* element, int32_t reselect);
    int32_t IsOuterContour(ViewMapping* view, SElem* element);
    // Cutting preparation of the selection (SDocCutPrep.cpp).
    // Every selected live path is replaced by drill points every `distance` units along it
    // (with the passes and depth) and one at its start, in one undo level.
    void ConvertToEqualDistancePoints(double distance, int32_t passes, double depth);
    // Two or more selected live elements go to the front as one clipping-mask group; with
    // fewer, message 2578 and nothing changes.
    void CreateClippingMask(ViewMapping* view);
    // Whether some group of the list, deleted or not, holds a clipping child.
    bool HasClippingMask();
    // Every path smaller in area than the first selected path is deleted (open paths have no
    // area), each stamped in one undo level.
    void DeleteSmallerPaths();
    // The loops that the selected paths cut out of themselves are erased, in one undo level.
    void DeleteInnerLoops(ViewMapping* view);
    // Selected live paths with a pen wider than 40 units become the outline of the band their
    // pen covers, drawn with a 1-unit pen; one undo level.
    void ConvertPenToDoubleLine(ViewMapping* view);
    // The two lines `distance` away on both sides of the path, into the view's contour list;
    // join 0 miter, 1 bevel, 2 round.
    void BuildDoubleLine(EPath& path, ViewMapping* view, double distance, double miterLimit, int32_t join);
    // Each selected live path held by another selected path of the same fill takes that fill
    // as a solid pen.
    void ColorNestedPaths();
    void TakeContainerColor(int32_t position, EPath& path);
    // Sort mode: the selection (every live element with `selectAll`) is put first, innermost
    // paths first, each path running clockwise at an even nesting depth and counter-clockwise
    // at an odd one. Offset mode: each selected path is replaced by its contour `offset` units
    // outside (clockwise paths) or inside (counter-clockwise ones). Groups and text lines of
    // the selection become paths first; one undo step.
    void SortOrOffsetPaths(ViewMapping* view, bool selectAll, int32_t offset, bool sort);
    // The live selected elements of the list move to its front, sorted by nesting count
    // (deepest first) and left edge, and are reoriented by their nesting.
    void SortByNesting(ViewMapping* view, ElementList& list);
    // The contours of the paths at `distance`, outside the clockwise ones and inside the
    // others, appended selected to `output`; at no distance, copies of the paths.
    void OffsetPathsByDirection(std::vector<EPath*>& paths, double distance, ElementList& output);
    // Hides every live path of the list and appends the contours of copies of them to the
    // element list, selected, as OffsetPathsByDirection makes them.
    void OffsetPathsForCutting(ElementList& list, double distance);
    // Adds the first contour of the source at |distance| (outside when positive, inside when
    // negative, none at 0) as a new selected element.
    void PreviewContour(ViewMapping* view, double distance, SElem* source);
    // The last element of the list is marked deleted and deselected.
    void HideLastElement();

    // ---- Engraving fill -------------------------------------------------------------------------
    // What the linked tool paths of a hatch carry: depth, passes and pen colour.
    struct HatchPathStyle {
        double depth = 0.0;
        int32_t passes = 1;
        uint32_t colour = 0;
    };
    // Contours at `spacing` from the selected shapes on the side asked (and clean-up contours
    // nearer to them when `cleanUp` is above 0) with the depth, passes and colour, and the area
    // between the contours filled in the style. The shapes stay as they were, unselected; text
    // lines become their outlines. 0 when a hatch style found nothing to fill, else 1.
    int32_t EngraveSelection(ViewMapping* view, EngraveSide side, int32_t spacing, int32_t cleanUp, EngraveStyle style,
                             double depth, int32_t passes, uint32_t colour);
    // Hatch lines `spacing` apart inside the selected shapes themselves, linked into tool
    // paths. 0 when the selection gave no shape or the spacing is below 1.
    int32_t EngraveInsideHatch(ViewMapping* view, int32_t spacing);
    // Flattened copies of the selected shapes (group members, text outlines) for the fill.
    void CollectEngraveShapes(ViewMapping* view, std::vector<std::unique_ptr<EPath>>& shapes);
    // The boundary contours of the selection, half the width from it, into the view's contour
    // list: clockwise ones around areas, counter-clockwise ones around holes.
    void BuildEngraveContours(ViewMapping* view, double width, EngraveSide side, uint32_t colour);
    // The hatch segments of the shapes: scan lines `spacing` apart across the selection bounds,
    // gapped at every crossing; inside or outside pieces, left end first, selected.
    // `sharedPolygons` builds each shape's crossing polygon once for every scan line.
    void BuildHatchSegments(const std::vector<std::unique_ptr<EPath>>& shapes, int32_t spacing, EngraveSide side,
                            bool sharedPolygons, std::vector<std::unique_ptr<EPath>>& segments);
    // The S-Sweep: hatch segments (in scan-line order, left to right) linked back and forth
    // into tool paths, one segment per scan line, a link taken only when it keeps clear of
    // the shapes; the paths are added to the document. With a style they carry it.
    int32_t LinkHatchSegments(std::vector<std::unique_ptr<EPath>>& shapes,
                              const std::vector<std::unique_ptr<EPath>>& segments, double spacing,
                              const HatchPathStyle* style);
    // Whether the link keeps at least 5 units from every edge of the shapes.
    static bool IsLinkClear(const std::vector<std::unique_ptr<EPath>>& shapes, const CSegment& link,
                            double spacing);

    // ---- Stroke-font creation -----------------------------------------------------------------
    // The selected live paths, brought to glyph units about the document origin, become one
    // character of the stroke font named in the "Modification de la police" dialog; a font of
    // that name that does not exist yet is made from the template first.
    void StorePathsAsFontCharacter(ViewMapping* view);
    // While a text line is being typed, every live text line writes the kerning of its first
    // two letters into their stroke font.
    void StoreKerningPairs();
    // The selected live text lines: their stroke font's kerning table is cleared and their
    // layout reset, in one undo level.
    void ResetFontKerning(ViewMapping* view);

    // ---- Uploads to the maker's servers -------------------------------------------------------
    // Sends the files to that folder of the maker's FTP server; `nameList` gets each remote name
    // followed by "|". False only when the connection failed (reported); refused files are
    // reported and the others still go.
    bool UploadFiles(const std::string& remoteFolder, const std::vector<std::string>& paths,
                     std::string& nameList);
    // ---- Cut job services ------------------------------------------------------------------------
    // Walks of the live elements (list order) for the cutting panel and the cut command; none
    // of them opens an undo level.
    bool HasBitmapElement();
    // The deepest engraving of the live elements (of the selected ones), 0.0 when there is none;
    // `passes` is raised to their largest pass count and never lowered.
    double GetLargestEngraveDepth(int32_t& passes);
    double MeasureSelectedElements(int32_t& passes);
    void SetSelectionEngraveDepth(double depth, int32_t passes);
    // The distinct (depth, passes) pairs of the live elements, in order of first appearance;
    // depths compare exactly.
    void CollectEngraveDepths(std::vector<Gravure>& depths);
    // Marks deleted every element the cutting panel put into the page, deleted or not.
    void DeletePanelInsertedElements();
    // The first live text-on-path composite whose text line is `line`, or null.
    CSuperPath* FindElementLinkedTo(const ETextLine* line);
    // Marks every element deleted.
    void HideAllElements();
    // The order counter of every element: `value` for the live selected ones, 0 for the others.
    void SetOrderCounters(int32_t value);

    // ---- Print-and-cut crop marks --------------------------------------------------------------
    // Four square marks on a frame around the selection, then the whole drawing moved so that
    // its lower-left corner is that of the sheet's printable area (the page origin when no
    // printer has said where it prints). Nothing happens without a selection.
    void AddCropMarks(ViewMapping* view);
    // Where the view's sheet prints, document units (normalised: top the lower edge); the page
    // when no printer has said so.
    IRect PrintableArea(const ViewMapping* view) const;
    // A warning, with both sizes, when a mark set does not fit on the sheet's printable area.
    void TellWhenMarksOverflowTheSheet(const IRect& marks, const IRect& sheet) const;
    // The print-and-cut frame of a cutter that reads corner marks: three corner marks (lower
    // left with its diagonal cross, upper left, lower right) of arms `armLength` long on a
    // frame around the selection (the whole drawing when nothing is selected), each knowing
    // its corner, the frame's size in inches and the corner it stands at. Nothing happens on
    // an empty page.
    void ChoosePrintAndCutDevice(ViewMapping* view, double armLength = 500.0);
    // "Repères d'angle": the drawing placed so that the corner-mark frame around the selection
    // (the whole drawing without one) starts at the lower-left corner of the sheet's printable
    // area, then the three corner marks. Says why when the page is empty or already carries
    // corner marks, and warns when the frame does not fit the sheet.
    void AddCornerMarks(ViewMapping* view, double armLength = 500.0);
    // The outer height and width of the page's mark set: from exactly four live marks that
    // agree, or, on a page without marks, from squares found at the drawing's edges.
    bool GetCropMarkSpan(double& height, double& width);
    // Three or four mark-sized squares at the left or right edge of the drawing: the outer
    // width and height of their union.
    bool DetectCropMarkSquares(double& width, double& height);
    // ---- Number production ------------------------------------------------------------------
    // Numbered text lines laid out in columns, or dropped one by one into the numbering frames
    // in list order, each set of filled frames printed and emptied when asked; one undo level.
    void ProduceNumbers(const NumberRun& run);
    // Soft-deletes every live element that is not a numbering frame and lies inside the
    // rectangle (left <= x < right, top <= y < bottom for both corners of its bounds).
    void HideElementsInRect(const IRect& rect);

    // ---- Output lists and images ----------------------------------------------------------
    // Puts aside the element list and puts in its place copies of the live selected elements,
    // for printing the selection; RestoreOutputList gives the page back.
    void PreparePrintList();
    // Whether the page holds a shadow: a live shadow, or a group or template placeholder whose
    // content holds one (those two deleted or not).
    bool HasSpecialElements();
    // Draws the selection (every live element while RenderingForOutput is set) into the
    // bitmap, the rectangle in document units mapped with the margins; with a view, under a
    // progress dialog whose "Annuler" stops it. False when the bitmap holds no image, when
    // nothing was drawn, or when the user stopped it.
    bool RenderSelectionToImage(ViewMapping* view, plat::imaging::Bitmap& bitmap, const IRect& rect, int32_t marginX,
                                int32_t marginY);
    // The colour-matching choices in the profile section "Preference".
    void SaveColorMatching();
    void LoadColorMatching();
    // Weeding rectangles that BuildCutList adds carry this mark.
    static constexpr int32_t WeedFrameMark = 1;
    // Appends copies of the live elements of `source` whose tag equals `tag`.
    void CollectTaggedElements(ElementList& source, ElementList& destination, int32_t tag);
    // Marks deleted the live weeding rectangles of the element list.
    void RemoveWeedFrames();

private:
    // The one walk behind the drawing passes and the copies' preview, over a list of either
    // kind (instantiated for both).
    template <typename Iterator>
    int32_t DrawRange(Iterator from, Iterator to, bool stopAtSelected, ViewMapping* view, plat::gdi::DC* dc,
                      const IRect& updateRect, int32_t rasterOp);
    // The colour and pen commands' targets.
    void CollectStyleTargets(ElementRefs& targets);
};
