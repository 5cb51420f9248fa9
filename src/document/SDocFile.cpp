// The document file: header, frame block, embedded fonts, element list, reference points and
// the container items, in one routine for every version.

#include "document/SDoc.h"

#include "settings/ModelSettings.h"
#include "settings/EventLog.h"
#include "document/FrameBlock.h"
#include "elements/CLignesCotes.h"
#include "elements/CShadow.h"
#include "elements/DocumentHost.h"
#include "elements/GroupLeafServices.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <limits>
#include <new>
#include <optional>

namespace {

constexpr int IDS_FILE_NOT_COMPATIBLE = 2494; // "Fichier non compatible"
constexpr const char* PartlyReadWarning = "Warning File error some part of your file can be missing";
// The event log keeps this much of an error's text.
constexpr std::size_t MaxLoggedErrorLength = 255;
constexpr std::size_t ReferencePointBytes = 8;
constexpr int32_t LastMeasureUnit = 5;

// The file version that a save-as code writes, or nothing for a code without a layout.
std::optional<int32_t> FileVersionFor(int32_t saveAsCode, int32_t docVersion)
{
    switch (saveAsCode) {
    case 71:
        return 6;
    case 72:
        return 7;
    case 80:
        return 8;
    case 90:
        return 9;
    default:
        if (saveAsCode >= 100 && saveAsCode <= 107)
            return docVersion;
        return std::nullopt;
    }
}

// A page length stored in inches, in document units. Rounded to the nearest unit, not
// truncated: 123456 units are stored as 12.3456, which reads back as 123455.99999999999, and a
// truncating reader would shrink the page by one unit at every save and open.
int32_t ReadPageLength(plat::Archive& archive)
{
    const double units = std::floor(archive.ReadDouble() * 10000.0 + 0.5);
    if (!std::isfinite(units) || units < std::numeric_limits<int32_t>::min() ||
        units > std::numeric_limits<int32_t>::max())
        throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                     "La taille de la page est illisible.");
    return static_cast<int32_t>(units);
}

// The frame block is written or read with the file's version; afterwards the frame is back
// on the current version, also when the block fails.
class FrameVersionScope {
public:
    FrameVersionScope(FrameBlock& frame, int32_t version, int32_t currentVersion)
        : frame_(frame), currentVersion_(currentVersion)
    {
        frame_.SetFileVersion(version);
    }
    ~FrameVersionScope() { frame_.SetFileVersion(currentVersion_); }
    FrameVersionScope(const FrameVersionScope&) = delete;
    FrameVersionScope& operator=(const FrameVersionScope&) = delete;

private:
    FrameBlock& frame_;
    int32_t currentVersion_;
};

// The element readers' old-record switch belongs to one read: it starts clear and is clear
// again when the read ends, however it ends, so that the next document is read by its own
// schemas.
class OldRecordsScope {
public:
    OldRecordsScope() { EditRecordCodes().OldRecordsLatch = false; }
    ~OldRecordsScope() { EditRecordCodes().OldRecordsLatch = false; }
    OldRecordsScope(const OldRecordsScope&) = delete;
    OldRecordsScope& operator=(const OldRecordsScope&) = delete;
};

} // namespace

void SDoc::FrameBlockDeleter::operator()(FrameBlock* frame) const
{
    delete frame;
}

FrameBlock& SDoc::GetFileFrame()
{
    if (m_attachedFrame)
        return *m_attachedFrame;
    if (!m_ownFrame)
        m_ownFrame.reset(new FrameBlock);
    return *m_ownFrame;
}

void SDoc::AttachFrame(FrameBlock* frame)
{
    if (frame == m_attachedFrame)
        return;
    if (frame) {
        if (m_ownFrame) {
            *frame = *m_ownFrame;
            m_ownFrame.reset();
        }
    } else if (m_attachedFrame) {
        // The document outlives its window: it keeps the guide lines, palette and job card.
        m_ownFrame.reset(new FrameBlock(*m_attachedFrame));
    }
    m_attachedFrame = frame;
}

void SDoc::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        StoreFile(archive);
    } else {
        // The elements read may carry stamps of their own.
        stampedComplete_ = false;
        LoadFile(archive);
    }
}

void SDoc::StoreFile(plat::Archive& archive)
{
    for (SElem* element : StoreFileHead(archive))
        archive.WriteObject(element);
    StoreFileTail(archive);
}

SDoc::ElementRefs SDoc::StoreFileHead(plat::Archive& archive)
{
    ElementRefs stored;
    ElementList& drawing = StoredElements();
    ElementList::iterator next = drawing.begin();
    CollectStoredElements(next, drawing.size(), stored);
    StoreFileHead(archive, stored);
    return stored;
}

std::optional<int32_t> SDoc::StoredFileVersion() const
{
    const std::optional<int32_t> version = FileVersionFor(CurrentRecordCodes().SaveAsCode, docVersion);
    // A file without a page would read back as an empty or damaged document: refuse to
    // write one rather than replace the user's file with it.
    if (!version)
        throw plat::ArchiveException(plat::ArchiveException::Cause::Generic,
                                     "Aucun format de document pour la version d'enregistrement " +
                                         std::to_string(CurrentRecordCodes().SaveAsCode) + ".");
    return version;
}

void SDoc::CollectStoredElements(ElementList::iterator& next, std::size_t count, ElementRefs& stored)
{
    StoredFileVersion();
    ElementList::iterator end = next;
    for (std::size_t i = 0; i < count && end != StoredElements().end(); ++i)
        ++end;
    // Each record's layout follows the save-as code, so each class must announce that code.
    for (ElementList::iterator it = next; it != end; ++it)
        (*it)->SetSchema(static_cast<uint32_t>(CurrentRecordCodes().SaveAsCode) | plat::VersionableSchema);
    // An element counted but written as nothing would shift every record after it: the layouts
    // before dimension lines, template placeholders, registration marks and drill points leave
    // them out.
    // The layouts without a shadow record store a shadow as its source.
    for (; next != end; ++next) {
        if ((*next)->m_deleted)
            continue;
        SElem* element = CShadow::StoredForm(**next, CurrentRecordCodes().SaveAsCode);
        if (!element)
            continue;
        if (element->IsLignesCotes()) {
            if (!CLignesCotes::StoredAt(CurrentRecordCodes().SaveAsCode))
                continue;
        } else if (element->IsTemplate()) {
            if (CurrentRecordCodes().SaveAsCode < 72)
                continue;
        } else if (element->IsBitmap() && !LeafServices().isBitmapImageValid(*element)) {
            // A picture that could not be restored when it was read has nothing to store.
            continue;
        } else if ((element->IsRegistre() || element->IsPointDrille()) &&
                   CurrentRecordCodes().SaveAsCode < 100) {
            continue;
        }
        stored.push_back(element);
    }
}

void SDoc::StoreFileHead(plat::Archive& archive, const ElementRefs& stored)
{
    const std::optional<int32_t> version = StoredFileVersion();

    archive << *version;
    if (*version >= 9)
        archive << int32_t{0} << std::string_view{};
    archive << pageFormat << pageColour << WriteLength(pageWidth) << WriteLength(pageHeight)
            << static_cast<uint8_t>(CurrentGeometrySettings().MeasureUnit);

    {
        FrameBlock& frame = GetFileFrame();
        FrameVersionScope scope(frame, *version, docVersion);
        frame.Serialize(archive);
    }

    if (*version >= 8) {
        archive << CurrentSettings().embedFonts;
        if (CurrentSettings().embedFonts != 0) {
            WriteStrokeFonts(stored, archive);
            WriteTrueTypeFonts(stored, archive);
        }
    }

    archive.WriteCount(static_cast<uint32_t>(stored.size()));
}

void SDoc::StoreFileTail(plat::Archive& archive)
{
    const std::optional<int32_t> version = FileVersionFor(CurrentRecordCodes().SaveAsCode, docVersion);
    if (version && *version >= 7) {
        archive.WriteCount(static_cast<uint32_t>(referencePoints.size()));
        for (const IPoint& point : referencePoints)
            archive << point.x << point.y;
        archive << currentReferencePoint;
    }
    // No container items: objects of other programs are not embedded on this platform.
    archive << uint32_t{0};
}

void SDoc::LoadFile(plat::Archive& archive)
{
    OldRecordsScope latch;
    pageRefresh = 0;
    m_fileRefused = false;
    m_partlyRead = false;

    const int32_t version = archive.ReadInt32();
    if (version < 0 || version > docVersion) {
        // Not an empty page ready to be saved over the user's file: the open stops here.
        m_fileRefused = true;
        plat::ui::ShowMessage(IDS_FILE_NOT_COMPATIBLE, plat::ui::Buttons::Ok);
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadSchema,
                                     plat::ui::LoadString(IDS_FILE_NOT_COMPATIBLE));
    }
    if (version >= 9) {
        archive.ReadInt32();
        archive.ReadString();
    }
    if (version >= 5)
        pageFormat = archive.ReadInt32();
    if (version >= 1)
        pageColour = archive.ReadUInt32();
    if (version >= 2)
        pageWidth = ReadPageLength(archive);
    if (version >= 3)
        pageHeight = ReadPageLength(archive);
    std::optional<int32_t> unit;
    if (version >= 4)
        unit = archive.ReadByte();

    {
        FrameBlock& frame = GetFileFrame();
        FrameVersionScope scope(frame, version, docVersion);
        frame.Serialize(archive);
    }

    if (version >= 8 && archive.ReadInt32() != 0) {
        ReadStrokeFonts(archive);
        ReadTrueTypeFonts(archive);
        // The text read next looks its fonts up in the list: it must know the fonts just added.
        // The list is refilled in the per-face form that start-up fills it in.
        DocumentHost::Get().RefreshFontList();
    }

    // The stored unit becomes the program's display unit, once the parts that can abandon
    // the open are behind. A unit the program does not know leaves the current one.
    if (unit && *unit <= LastMeasureUnit)
        SetMeasureUnit(*unit);

    try {
        ReadElementList(archive);
        if (version >= 7) {
            const uint32_t count = archive.ReadCountChecked(ReferencePointBytes);
            PointList points(count);
            for (IPoint& point : points) {
                point.x = archive.ReadInt32();
                point.y = archive.ReadInt32();
            }
            referencePoints = std::move(points);
            currentReferencePoint = archive.ReadInt32();
        }
        if (archive.ReadUInt32() != 0)
            NoteReadLoss("Le document contient des objets incorporés qui ne peuvent pas être lus.");
    } catch (const plat::Exception& error) {
        NoteReadLoss(error.what());
    } catch (const std::bad_alloc&) {
        NoteReadLoss("Mémoire insuffisante.");
    }
    // A picture its record could not restore has nothing to show, print or store, also when a
    // later record stopped the read.
    elements.remove_if([](const std::unique_ptr<SElem>& element) {
        return element->IsBitmap() && !LeafServices().isBitmapImageValid(*element);
    });
}

void SDoc::ReadElementList(plat::Archive& archive)
{
    const uint32_t count = archive.ReadCount();
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<SElem> element = archive.ReadObject<SElem>();
        if (!element) {
            if (!m_partlyRead) {
                m_partlyRead = true;
                plat::ui::ShowMessage(PartlyReadWarning, plat::ui::Buttons::Ok);
            }
            return;
        }
        elements.push_back(std::move(element));
    }
}

void SDoc::NoteReadLoss(const std::string& errorText)
{
    LogEvent(plat::text::CutUtf8(errorText, MaxLoggedErrorLength));
    // The elements read so far stay; the user learns that the rest is missing, and a save
    // over the original asks first.
    if (!m_partlyRead) {
        m_partlyRead = true;
        plat::ui::ShowMessage(PartlyReadWarning, plat::ui::Buttons::Ok);
    }
}
