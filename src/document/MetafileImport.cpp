// Metafiles from the clipboard and from files, gathered into one group element.

#include "document/MetafileImport.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileClipboard.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "elements/ViewMapping.h"
#include "settings/EventLog.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

const MetafileConversion& CurrentMetafileConversion()
{
    return EditMetafileConversion();
}

MetafileConversion& EditMetafileConversion()
{
    static MetafileConversion conversion;
    return conversion;
}

ScopedMetafileConversion::ScopedMetafileConversion() : saved_(std::move(EditMetafileConversion()))
{
    EditMetafileConversion() = MetafileConversion();
}

ScopedMetafileConversion::~ScopedMetafileConversion()
{
    EditMetafileConversion() = std::move(saved_);
}

namespace {

constexpr int IDS_OPERATION_FAILED = 2715; // "Opération non-réussie."

// Empties the element list however the conversion ends.
struct ElementListGuard {
    ~ElementListGuard() { EditMetafileConversion().MetafileElementList.clear(); }
};

void ReportDamaged(const std::string& source, const plat::Exception& error)
{
    LogEvent(source + " : " + error.what());
    plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED) + "\n" + error.what(),
                          plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
}

// Plays every record through the converter; 1 when the play ran to the end.
int32_t Enumerate(const plat::metafile::Metafile& metafile, ViewMapping* view)
{
    EditMetafileConversion().MetafileImport.BeginMetafile(metafile.GetHeader());
    const bool complete = metafile.Play(
        [view](const plat::metafile::Record& record) { return EnhMetaRecordToElements(record, view) != 0; });
    return complete ? 1 : 0;
}

// Moves copies of the converted elements into a new plain group; null when there are none.
std::unique_ptr<EPicture> GatherElements()
{
    auto group = std::make_unique<EPicture>(EPicture::Plain);
    for (auto& element : EditMetafileConversion().MetafileElementList)
        group->AddChildCopy(*element, nullptr);
    EditMetafileConversion().MetafileElementList.clear();
    if (group->GetChildCount() == 0)
        return nullptr;
    group->Recalc(0);
    return group;
}

void AddToDocument(ViewMapping* view, std::unique_ptr<EPicture> group)
{
    if (SDoc* doc = view ? view->GetDocument() : nullptr)
        doc->AddElement(std::move(group), true);
}

// The picture frame (0.01 mm) in document units, normalised; empty when the metafile gives none.
IRect FrameInDocumentUnits(const plat::Rect& frame)
{
    const IRect hundredths = NormalizedRect(frame.left, frame.top, frame.right, frame.bottom);
    auto convert = [](int32_t v) { return TruncateToInt(v / 2540.0 * 10000.0); };
    return NormalizedRect(convert(hundredths.left), convert(hundredths.top), convert(hundredths.right),
                          convert(hundredths.bottom));
}

} // namespace

int32_t EnhMetaRecordToElements(const plat::metafile::Record& record, ViewMapping* view)
{
    EditMetafileConversion().MetafileImport.ConvertRecord(record, view,
                                                          EditMetafileConversion().MetafileElementList);
    return 1;
}

int32_t PasteEnhMetafile(ViewMapping* view)
{
    if (!view)
        return 0;
    std::optional<std::vector<uint8_t>> bytes = plat::metafile::ReadClipboardMetafile();
    if (!bytes)
        return 0;

    ElementListGuard guard;
    int32_t result = 0;
    try {
        const plat::metafile::Metafile metafile = plat::metafile::Metafile::FromBytes(std::move(*bytes));
        result = Enumerate(metafile, view);
    } catch (const plat::ArchiveException& error) {
        ReportDamaged("Presse-papiers", error);
        return 0;
    } catch (const plat::MemoryException& error) {
        ReportDamaged("Presse-papiers", error);
        return 0;
    }
    if (result != 0) {
        if (std::unique_ptr<EPicture> group = GatherElements())
            AddToDocument(view, std::move(group));
    }
    return result;
}

int32_t ImportMetafileFile(ViewMapping* view, const std::string& path)
{
    plat::ui::WaitCursor wait;
    // The imaging kit gives no picture size for a metafile: the metafile's own frame places the
    // drawing.
    if (!plat::text::EndsWithNoCase(path, ".EMF") && !plat::text::EndsWithNoCase(path, ".WMF"))
        return 0;

    ElementListGuard guard;
    std::optional<plat::metafile::Metafile> metafile;
    try {
        metafile.emplace(plat::metafile::Metafile::ReadFile(path));
    } catch (const plat::FileException& error) {
        LogEvent("Erreur lors de l'ouverture du fichier " + path + ". Code " +
                 std::to_string(error.systemError()));
        plat::ui::ShowMessage(IDS_OPERATION_FAILED, plat::ui::Buttons::Ok);
        return 0;
    } catch (const plat::ArchiveException& error) {
        ReportDamaged(path, error);
        return 0;
    } catch (const plat::MemoryException& error) {
        ReportDamaged(path, error);
        return 0;
    }

    const IRect frame = FrameInDocumentUnits(metafile->GetHeader().frame);
    const int32_t result = Enumerate(*metafile, view);
    std::unique_ptr<EPicture> group = result != 0 ? GatherElements() : nullptr;
    if (!group) {
        // A metafile of no drawing records (a header and its end) imports nothing: the user is told.
        plat::ui::ShowMessage("Le fichier " + std::filesystem::path(path).filename().string() +
                                  " n'a donné aucun dessin : " +
                                  (result == 0 ? "ses enregistrements ne peuvent être lus"
                                               : "il ne contient aucun tracé") +
                                  ".",
                              plat::ui::Buttons::Ok);
        return 0;
    }

    // The records are mapped at their own size onto the device the frame is measured on, y
    // upward; the frame's top edge then goes where the frame's own numbers put it.
    if (frame.Width() > 0 && frame.Height() > 0) {
        const double frameTop = -static_cast<double>(frame.top);
        const double frameBottom = -static_cast<double>(frame.bottom);
        const IRect drawn = group->GetBoundRect(false);
        double dx = 0.0;
        double dy = static_cast<double>(frame.top) + frame.bottom;
        // A frame that misses the whole drawing (a header measured in other units than its
        // records) cannot place it: the drawing's top left corner goes to the frame's.
        if (drawn.right < frame.left || drawn.left > frame.right || drawn.bottom < frameBottom ||
            drawn.top > frameTop) {
            dx = static_cast<double>(frame.left) - drawn.left;
            dy += frameTop - drawn.bottom;
        }
        group->Move(0, 0, TruncateToInt(dx), TruncateToInt(dy));
        group->Recalc(0);
    }
    AddToDocument(view, std::move(group));
    return result;
}
