/*
 * Attaches and clears the sound comments of pictures, clears their ruler calibration and takes the
 * measuring mode from one of them. The handlers walk the document's elements and let PictureOf
 * decide which count. Those that change an existing picture snapshot its element first, then alter
 * m_imageData and mark the document modified, so undo holds the earlier state. Attach and remove
 * join the touched bounds and repaint once after the loop; ruler removal repaints marker by
 * marker. The measuring mode touches no element: it goes into RulerModeScale and RulerModeUnit,
 * and the menu check reads that scale.
 */
#include "view/PictureCommentCommands.h"

#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "elements/EBitmap.h"
#include "elements/RulerMode.h"
#include "geometry/FileUtil.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <strings.h>

#include <memory>
#include <optional>

namespace {

constexpr int IDS_IMPORT_TITLE = 2489;          // "Importer un fichier"
constexpr uint32_t IDS_UNDO_ATTACH = 2722;      // "&Annule   Joindre commentaire\tCtrl+Z"
constexpr uint32_t IDS_UNDO_REMOVE = 2721;      // "&Annule   Suppression des commentaires\tCtrl+Z"
constexpr uint32_t IDS_UNDO_CALIBRATION = 2727; // "&Annule   Désactivation du Gaugelet\tCtrl+Z"

// The ruler marker in a picture's corner, in document units.
constexpr int32_t MarkerSide = 3200;
// The picture that stands for a comment when nothing is selected.
constexpr int32_t CommentPictureSide = 150;
constexpr plat::gdi::Color CommentPictureGrey = plat::gdi::MakeColor(210, 210, 210);

// The picture an element stands for in these commands: a selected live picture, or the picture
// content of a selected live placeholder; null for anything else.
EBitmap* PictureOf(SElem& element, bool& isPlaceholder)
{
    isPlaceholder = false;
    // Deleted elements can still be in the list, so they are turned away here. Both flags are
    // those of the outer element; a placeholder's content is not asked for its own.
    if (element.m_deleted || !element.m_selected)
        return nullptr;
    if (element.IsBitmap())
        return dynamic_cast<EBitmap*>(&element);
    if (element.IsTemplate()) {
        auto* placeholder = dynamic_cast<CTemplate*>(&element);
        if (placeholder && placeholder->HasContent() && placeholder->m_content &&
            placeholder->m_content->IsBitmap()) {
            isPlaceholder = true;
            return dynamic_cast<EBitmap*>(placeholder->m_content.get());
        }
    }
    return nullptr;
}

// The snapshots of one command: the first opens the undo level, the others join it. None is
// taken while picture undo is off.
class UndoLevel {
public:
    UndoLevel(SDoc& doc, uint32_t label) : doc_(doc), label_(label) {}
    void Snapshot(SElem& element)
    {
        if (!CurrentSettings().bitmapUndoEnabled)
            return;
        // The last argument is true for the first snapshot only: three changed pictures pass true,
        // false, false and so share one level.
        doc_.SaveUndoState(&element, false, label_, !opened_);
        opened_ = true;
    }

private:
    SDoc& doc_;
    uint32_t label_;
    bool opened_ = false;
};

bool HasWaveExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // The dot must come after the last separator: "son.d/bip" has its dot at 3 and its slash at 5,
    // so it has no extension. Case is ignored, so "bip.WAV" passes.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           ::strcasecmp(path.c_str() + dot + 1, "wav") == 0;
}

// Gives the picture its own copy of the sound file in the media folder; an empty comment when
// the copy fails.
void AttachComment(EBitmap& picture, const std::string& soundFile)
{
    const std::string path = MakeMediaCommentPath(&picture, soundFile);
    // Only a result of 1 counts as copied. The old path is replaced either way, so a failed copy
    // also drops the comment the picture had.
    picture.m_imageData->commentPath = CopyFileIfDifferent(soundFile, path) == 1 ? path : std::string();
}

// The grey picture with a black "C" that carries a comment of its own.
std::unique_ptr<EBitmap> MakeCommentPicture(SView& view)
{
    auto picture = std::make_unique<EBitmap>();
    plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
    if (plat::imaging::CreateBitmap(image, CommentPictureSide, CommentPictureSide, 24) !=
        plat::imaging::status::Success)
        return nullptr;
    plat::imaging::FillBitmap(image, CommentPictureGrey);
    // Without a drawing context the picture is still used, as a plain grey square.
    if (std::unique_ptr<plat::imaging::BitmapDC> dc = plat::imaging::BitmapDC::Open(image)) {
        dc->SetBkMode(plat::gdi::bkmode::Transparent);
        dc->SetTextColor(plat::gdi::MakeColor(0, 0, 0));
        plat::Rect whole{0, 0, CommentPictureSide, CommentPictureSide};
        dc->DrawText("C", whole, plat::gdi::dt::Center | plat::gdi::dt::VCenter | plat::gdi::dt::SingleLine);
        dc->Close();
    }
    if (picture->SetupFromImage(&view) != 1)
        return nullptr;
    return picture;
}

} // namespace

void OnCommentAttach(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const std::string media = MediaFolder();
    EnsureDirectoryExists(media);
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_IMPORT_TITLE);
    request.folder = media;
    request.filter = "Wave (*.wav)";
    request.defaultExtension = "wav";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen || !HasWaveExtension(*chosen))
        return;

    UndoLevel undo(*doc, IDS_UNDO_ATTACH);
    IRect area;
    bool attached = false;
    for (auto& element : doc->elements) {
        bool isPlaceholder = false;
        EBitmap* picture = PictureOf(*element, isPlaceholder);
        if (!picture)
            continue;
        // The list element is saved, which for a placeholder is the placeholder itself and not the
        // picture inside it.
        undo.Snapshot(*element);
        AttachComment(*picture, *chosen);
        area = UnionRects(area, element->GetBoundRect(false));
        doc->SetModified(true);
        // Set once a picture was found, whatever the copy gave: a failed copy does not lead to a
        // new comment picture below.
        attached = true;
    }
    if (!attached) {
        if (std::unique_ptr<EBitmap> picture = MakeCommentPicture(view)) {
            picture->m_printable = 0;
            AttachComment(*picture, *chosen);
            // The bounds are read before the move, which leaves the pointer null.
            area = UnionRects(area, picture->GetBoundRect(false));
            doc->AddElement(std::move(picture), true);
            doc->SetModified(true);
        }
    }
    // The edges are put in order so that the width can be tested; an area nothing was added to has
    // width 0 and asks for no repaint.
    area = NormalizedRect(area.left, area.top, area.right, area.bottom);
    if (area.right - area.left > 0)
        doc->InvalidateArea(&view, area);
}

void OnCommentRemove(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    UndoLevel undo(*doc, IDS_UNDO_REMOVE);
    IRect area;
    for (auto& element : doc->elements) {
        bool isPlaceholder = false;
        EBitmap* picture = PictureOf(*element, isPlaceholder);
        // A picture without a comment is passed over before the snapshot, so running the command
        // on such pictures neither opens an undo level nor marks the document modified.
        if (!picture || picture->m_imageData->commentPath.empty())
            continue;
        undo.Snapshot(*element);
        // The sound file stays in the media folder.
        picture->m_imageData->commentPath.clear();
        area = UnionRects(area, element->GetBoundRect(false));
        doc->SetModified(true);
    }
    area = NormalizedRect(area.left, area.top, area.right, area.bottom);
    if (area.right - area.left > 0)
        doc->InvalidateArea(&view, area);
}

void OnUpdateCommentRemove(SView& view, plat::ui::CommandUI& ui)
{
    SDoc* doc = view.GetDocument();
    // The state follows the selection, not the comments: with a picture selected the command is
    // enabled even if that picture has no sound. The list is walked only when no picture is
    // selected directly, to find a placeholder that holds one.
    bool enabled = doc && doc->HasSelectedBitmap();
    if (!enabled && doc && doc->HasSelectedTemplate()) {
        for (auto& element : doc->elements) {
            bool isPlaceholder = false;
            if (element->IsTemplate() && PictureOf(*element, isPlaceholder)) {
                enabled = true;
                break;
            }
        }
    }
    ui.Enable(enabled);
}

void OnRulerRemove(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    UndoLevel undo(*doc, IDS_UNDO_CALIBRATION);
    for (auto& element : doc->elements) {
        bool isPlaceholder = false;
        EBitmap* picture = PictureOf(*element, isPlaceholder);
        // The negated comparison also skips a scale that is not a number, besides zero and
        // negative ones.
        if (!picture || !(picture->m_imageData->measureScale > 0.0))
            continue;
        undo.Snapshot(*element);
        picture->m_imageData->measureScale = 0.0;
        doc->SetModified(true);
        // The ruler marker in the picture's corner goes.
        const IRect bounds = picture->GetBoundRect(false);
        const IRect corner = view.DocRectToClient(
            {bounds.left, bounds.top, bounds.left + MarkerSide, bounds.top + MarkerSide});
        const IRect marker = NormalizedRect(corner.left, corner.top, corner.right, corner.bottom);
        // Moved 3 pixels right and 3 up without changing its size: {10, 20, 74, 84} becomes {13,
        // 17, 77, 81}.
        view.InvalidateArea({marker.left + 3, marker.top - 3, marker.right + 3, marker.bottom - 3}, true);
    }
}

void OnRulerDimensionMode(SView& view)
{
    SDoc* doc = view.GetDocument();
    // Both are reset before the document is looked at, so the mode is off when there is no
    // document or no picture in the selection.
    RulerModeScale = 0.0;
    RulerModeUnit = 0;
    if (!doc)
        return;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        bool isPlaceholder = false;
        EBitmap* picture = PictureOf(**it, isPlaceholder);
        if (!picture)
            continue;
        RulerModeScale = picture->m_imageData->measureScale;
        RulerModeUnit = picture->m_imageData->measureUnit;
        // A picture standing on the page itself ends the walk; one inside a placeholder is kept
        // only until another is found further down. With a placeholder at scale 2.0 above a
        // picture at 0.5, the result is 0.5.
        if (!isPlaceholder)
            break;
    }
}

void RegisterPictureCommentCommands(SView& view)
{
    using plat::ui::CommandUI;
    view.On(cmd::CommentAttach, [&view] { OnCommentAttach(view); });
    // Enabled without a selection too, since attaching then makes a comment picture.
    view.OnUpdate(cmd::CommentAttach, [](CommandUI& ui) { ui.Enable(true); });
    view.On(cmd::CommentRemove, [&view] { OnCommentRemove(view); });
    view.OnUpdate(cmd::CommentRemove, [&view](CommandUI& ui) { OnUpdateCommentRemove(view, ui); });
    view.On(cmd::GaugeletOff, [&view] { OnRulerRemove(view); });
    view.OnUpdate(cmd::GaugeletOff, [](CommandUI& ui) { ui.Enable(true); });
    view.On(cmd::GaugeletDimensionMode, [&view] { OnRulerDimensionMode(view); });
    view.OnUpdate(cmd::GaugeletDimensionMode, [](CommandUI& ui) {
        ui.Enable(true);
        ui.SetCheck(RulerModeScale > 0.0 ? 1 : 0);
    });
}

namespace {

// Every view adds these commands to its table, after its own.
const bool pictureCommentCommandsRegistered = AddViewCommands(RegisterPictureCommentCommands);

} // namespace
