/*
 * Reads and writes logo group files as one sequential archive stream, so each reader must consume
 * the fields in the order WriteBody stores them. Loading runs through ReadHeaderFields,
 * ReadThumbnail, ReadKeywords and ReadLogos; CheckAndOfferRepair then compares the result with the
 * header count and may rewrite the file. Keywords lie in one flat list that m_keywordCounts
 * divides among the logos, so the logos, counts and keywords have to change together. Writing
 * always produces the current version, and the program-wide save-as code decides the schema
 * stamped on the logos. Whole files are replaced through AtomicFile and take effect only on
 * Commit.
 */
#include "logos/CLogo.h"
#include "logos/GroupPicture.h"

#include "elements/RecordCodes.h"
#include "elements/SElem.h"
#include "logos/elements/GroupReadingFlag.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/ui/MessageBox.h"
#include "settings/EventLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numeric>

namespace fs = std::filesystem;

const char* const CLogo::DamagedGroupText =
    "Groupe de logo incorrect, Groupe d'une version plus récente \n ou fichier endommager";

namespace {

constexpr int StringRepairQuestion = 2555;
constexpr int StringOverwriteQuestion = 2844;
// The version that WriteBody stores. The load path has no upper limit on versions, so a new field
// needs a new number here and a matching branch in ReadHeaderFields.
constexpr int32_t CurrentVersion = 4;

const char* const KeywordsDamaged = "Groupe de logo incorrect, Liste des mots clées endommager.";
const char* const KeywordsDamagedRewrite = "Groupe de logo incorrect, List des mots clées endommager.";

// Tests a range, so the three marks have to stay consecutive, with MarkPartner the lowest and
// MarkUser the highest. No ordinary version may ever reach that range, because both are read from
// the first word of a file.
bool IsMark(int32_t value)
{
    return value >= CLogo::MarkPartner && value <= CLogo::MarkUser;
}

// Bytes of one stored thumbnail row: width x bits / 8, rounded up.
int64_t ThumbnailRowBytes(int32_t width, int32_t bitsPerPixel)
{
    // The division is done in floating point so that depths below 8 bits work: 5 pixels at 1 bit
    // give 0.625, rounded up to 1 byte, and 48 pixels at 24 bits give 144.
    return static_cast<int64_t>(std::ceil(static_cast<double>(width) * (bitsPerPixel / 8.0)));
}

// Opens a file for reading; false when it is missing or empty.
bool OpenNonEmpty(plat::DiskFile& file, const std::string& path)
{
    if (!file.TryOpen(path, plat::DiskFile::Mode::Read))
        return false;
    return file.GetLength() > 0;
}

// Restores the program-wide save-as code when it goes.
class SaveAsCodeScope {
public:
    SaveAsCodeScope() : saved_(CurrentRecordCodes().SaveAsCode) {}
    ~SaveAsCodeScope() { EditRecordCodes().SaveAsCode = saved_; }
    SaveAsCodeScope(const SaveAsCodeScope&) = delete;
    SaveAsCodeScope& operator=(const SaveAsCodeScope&) = delete;

private:
    int32_t saved_;
};

// The 48 x 48 thumbnail at 24 bits per pixel of a group that has no picture yet.
bool MakeBlankThumbnail(plat::imaging::Bitmap& bitmap)
{
    return MakeGroupPicture(bitmap);
}

} // namespace

CLogo::CLogo(SDoc* document) : m_document(document) {}

CLogo::~CLogo() = default;

// Anything that is not a mark passes, unknown versions included; those are then read with the
// layout of the current version.
bool CLogo::IsPlainGroupVersion(int32_t version)
{
    return !IsMark(version);
}

// The caller has already consumed the version word, and possibly a mark before it. Version 2 adds
// only the price after the count, version 3 adds the owner name, the owner contact and then the
// price, and other versions go straight on to the thumbnail. Fields a version lacks keep their
// zero or empty defaults.
CLogo::Header CLogo::ReadHeaderFields(plat::Archive& archive, int32_t version)
{
    Header header;
    header.version = version;
    header.kind = archive.ReadInt32();
    header.count = archive.ReadInt32();
    if (version == 3) {
        header.ownerName = archive.ReadString();
        header.ownerContact = archive.ReadString();
    }
    if (version == 2 || version == 3)
        header.price = archive.ReadDouble();
    return header;
}

// The block starts with a flag; any value but 1 means that no thumbnail fields follow. With `keep`
// false the pixels are still read row by row, because the keywords start right after them.
void CLogo::ReadThumbnail(plat::Archive& archive, bool keep)
{
    if (archive.ReadInt32() != 1)
        return;
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    const int32_t bits = archive.ReadInt32();
    const int32_t colorOrder = archive.ReadInt32();
    const int32_t perspective = archive.ReadInt32();
    const int64_t rowBytes = ThumbnailRowBytes(width, bits);
    if (width < 0 || height < 0 || bits < 0 || rowBytes < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::Generic, "damaged thumbnail size");
    // Checked before anything is allocated, so a damaged size cannot ask for a huge buffer.
    // Dividing the remaining bytes avoids overflow in height x rowBytes: with 144-byte rows and
    // 6912 bytes left, 48 rows pass and 49 throw.
    if (rowBytes > 0 &&
        static_cast<uint64_t>(height) > archive.BytesRemaining() / static_cast<uint64_t>(rowBytes))
        throw plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile,
                                     "thumbnail beyond the end of the file");
    plat::imaging::Bitmap bitmap;
    const bool made = keep && plat::imaging::CreateBitmap(bitmap, width, height, bits, colorOrder,
                                                          perspective) == plat::imaging::status::Success;
    // A depth the kit cannot hold keeps the stream in step and leaves the group without a picture.
    if (rowBytes == 0 || height == 0) {
        if (made)
            m_thumbnail = std::move(bitmap);
        return;
    }
    // Within the file's length, as checked above.
    std::vector<uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (int32_t y = 0; y < height; ++y) {
        archive.ReadBytes(row.data(), row.size());
        // The stored row and the bitmap's own line can differ in length; copying the shorter of
        // the two stays inside both buffers.
        const std::size_t kept =
            std::min<std::size_t>(row.size(), static_cast<std::size_t>(bitmap.bytesPerLine));
        if (made && kept > 0)
            std::memcpy(bitmap.data.data() + static_cast<std::size_t>(y) * bitmap.bytesPerLine, row.data(),
                        kept);
    }
    if (made)
        m_thumbnail = std::move(bitmap);
}

// Reads one count per logo, then the flat keyword list. Nothing here checks that the counts add up
// to the list's length; PurgeAndAlignKeywords does that once the logos are known. The keyword list
// grows as strings really arrive, so its stored count reserves no memory in advance.
void CLogo::ReadKeywords(plat::Archive& archive, std::vector<int32_t>& counts,
                         std::vector<std::string>& keywords)
{
    const uint32_t countCount = archive.ReadCountChecked(4);
    counts.assign(countCount, 0);
    for (int32_t& count : counts)
        count = archive.ReadInt32();
    const uint32_t keywordCount = archive.ReadCount();
    keywords.clear();
    for (uint32_t i = 0; i < keywordCount; ++i)
        keywords.push_back(archive.ReadString());
}

// Replaces the group's logos. The archive may return the same object more than once, and only its
// first appearance is taken: owning a repeat would delete the logo twice.
void CLogo::ReadLogos(plat::Archive& archive)
{
    m_logos.clear();
    const uint32_t count = archive.ReadCount();
    for (uint32_t i = 0; i < count; ++i) {
        bool isNew = false;
        plat::Serializable* object = archive.ReadObjectPointer(&isNew);
        if (!object || !isNew)
            continue; // a missing logo or a later repeat of one already read
        // Holds the object until its type is known, so one that is not an SElem is deleted here
        // instead of leaking.
        std::unique_ptr<plat::Serializable> owned(object);
        if (auto* element = dynamic_cast<SElem*>(object)) {
            owned.release();
            m_logos.emplace_back(element);
        }
    }
}

// Establishes the rule that the rest of the code relies on: one count per logo, no count negative,
// and the counts adding up to the number of keywords. The purge comes first because the counts are
// fitted to the logos that remain. With 3 logos, counts {2, 1} and 3 keywords, the counts become
// {2, 1, 0}, the keywords stay, and the result is true.
bool CLogo::PurgeAndAlignKeywords()
{
    PurgeLogoList();
    bool changed = false;
    if (m_keywordCounts.size() != m_logos.size()) {
        m_keywordCounts.resize(m_logos.size(), 0);
        changed = true;
    }
    int64_t total = 0;
    for (int32_t& count : m_keywordCounts) {
        if (count < 0) {
            count = 0;
            changed = true;
        }
        total += count;
    }
    if (static_cast<int64_t>(m_keywords.size()) != total) {
        // The counts come from the file: a huge total is damage, not keywords to make up.
        if (total > static_cast<int64_t>(m_keywords.size()) + (1 << 20)) {
            std::fill(m_keywordCounts.begin(), m_keywordCounts.end(), 0);
            total = 0;
        }
        // A shortfall is filled with empty keywords and a surplus is cut from the end; after the
        // reset above the list becomes empty.
        m_keywords.resize(static_cast<std::size_t>(total));
        changed = true;
    }
    return changed;
}

// Sets m_logoCount to the logos really held before asking anything, so the group in memory is
// usable even when the user declines. When both the keywords and the logo count are wrong, the
// keyword message is the one logged.
void CLogo::CheckAndOfferRepair(int32_t headerCount, const char* keywordMessage)
{
    const bool keywordsDamaged = PurgeAndAlignKeywords();
    m_logoCount = static_cast<int32_t>(m_logos.size());
    if (m_logoCount == headerCount && !keywordsDamaged)
        return;
    LogEvent(keywordsDamaged ? keywordMessage : CLogo::DamagedGroupText);
    if (plat::ui::ShowMessage(StringRepairQuestion, plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
        return;
    // The repaired group replaces the file whole: a failure half way leaves the old file as it was.
    try {
        plat::AtomicFile file(m_path);
        {
            // The inner block ends the archive before Commit, so everything it buffers has reached
            // the file by then. Prices are kept, since a repair should change only what was
            // damaged.
            plat::Archive archive(file, plat::Archive::Mode::Store, m_document);
            WriteGroup(archive, false);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
    }
}

// `ok` becomes 1 only at the end, so a missing, empty or marked file leaves it at 0 and `pages`
// untouched. m_opened is set earlier, before the version is checked, and therefore does not show
// that the read was completed.
CLogo::CLogo(const std::string& path, int32_t& ok, int32_t& pages, int32_t expectedCount, SDoc* document)
    : m_path(path), m_document(document)
{
    ok = 0;
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return;
    m_opened = true;
    m_fileLength = file.GetLength();
    plat::Archive archive(file, plat::Archive::Mode::Load, m_document);
    const int32_t version = archive.ReadInt32();
    if (!IsPlainGroupVersion(version))
        return;
    const Header header = ReadHeaderFields(archive, version);
    m_kind = header.kind;
    m_ownerName = header.ownerName;
    m_ownerContact = header.ownerContact;
    m_groupPrice = header.price;
    m_priced = header.price > 1.0;
    ReadThumbnail(archive, true);
    ReadKeywords(archive, m_keywordCounts, m_keywords);
    {
        // The scope covers only the reading of the logos and needs m_priced from the header, which
        // is why that is set first. A group without a header price above 1.0 can still become
        // priced afterwards through one of its logos.
        const GroupReadingScope reading(m_priced);
        ReadLogos(archive);
    }
    if (!m_priced)
        m_priced = HasPricedLogo();
    // Archive and file are closed before the check below, which may replace the file at this same
    // path.
    archive.Close();
    file.Close();

    // The caller's count is taken unchecked: there is no purge, no repair question and no page
    // count, and m_prices and m_logoTexts stay empty. m_logoCount may then differ from the size of
    // m_logos.
    if (expectedCount >= 0) {
        m_logoCount = expectedCount;
        ok = 1;
        return;
    }
    CheckAndOfferRepair(header.count, KeywordsDamaged);
    // Rounds up to whole pages: 9 logos at 4 a page give (9 + 4 - 1) / 4 = 3.
    pages = m_logoCount > 0 ? (m_logoCount + m_logosPerPage - 1) / m_logosPerPage : 0;
    ok = 1;
    m_prices.resize(static_cast<std::size_t>(m_logoCount));
    m_logoTexts.resize(static_cast<std::size_t>(m_logoCount));
}

// Only the thumbnail, keywords and logos are read inside the try block; a stream that ends within
// the header still throws to the caller. A marked file begins with, for example, 2003 and then 4,
// so the second word is the version.
CLogo::CLogo(const std::string& path, SDoc* document) : m_path(path), m_document(document)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return;
    m_fileLength = file.GetLength();
    plat::Archive archive(file, plat::Archive::Mode::Load, m_document);
    int32_t version = archive.ReadInt32();
    // A pattern group carries its mark before a complete group: taking the mark for the version
    // would read every later field from the wrong place.
    if (IsMark(version)) {
        m_mark = version;
        version = archive.ReadInt32();
    }
    const Header header = ReadHeaderFields(archive, version);
    m_kind = header.kind;
    m_ownerName = header.ownerName;
    m_ownerContact = header.ownerContact;
    try {
        ReadThumbnail(archive, true);
        ReadKeywords(archive, m_keywordCounts, m_keywords);
        ReadLogos(archive);
    } catch (const plat::Exception&) {
        // Damage in the tail: the group keeps what was read, and the check below mends it.
    }
    CheckAndOfferRepair(header.count, KeywordsDamagedRewrite);
}

// Counts and keywords go to the caller's vectors while the logos replace those of this group, so
// this object's own keyword data does not describe the logos just read. No purge or alignment is
// done, and damage leaves as an exception.
bool CLogo::ReadGroupHeader(const std::string& path, std::vector<int32_t>& keywordCounts,
                            std::vector<std::string>& keywords, int32_t& kind, bool readLogos)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return false;
    plat::Archive archive(file, plat::Archive::Mode::Load, readLogos ? m_document : nullptr);
    const int32_t version = archive.ReadInt32();
    if (!IsPlainGroupVersion(version))
        return false;
    const Header header = ReadHeaderFields(archive, version);
    kind = header.kind;
    ReadThumbnail(archive, false);
    ReadKeywords(archive, keywordCounts, keywords);
    if (readLogos) {
        ReadLogos(archive);
        m_prices.resize(m_logos.size());
    }
    return true;
}

// Without `force` the archive is not touched at all; the result is true in every case.
bool CLogo::SerializeGroupMark(plat::Archive& archive, int32_t& mark, bool force)
{
    if (force) {
        if (archive.IsStoring())
            archive << mark;
        else
            mark = archive.ReadInt32();
    }
    return true;
}

// The field order here is the file format. Owner fields and price have no place in the current
// version, so a group loaded from an older file is written without them. The logo count is stored
// twice, in the header and before the logos, and the header copy is what a later load is checked
// against.
void CLogo::WriteBody(plat::Archive& archive, bool clearPrices, bool setSchemas)
{
    if (clearPrices)
        ClearLogoPrices();
    archive << CurrentVersion << m_kind << static_cast<int32_t>(m_logos.size());
    if (plat::imaging::IsAllocated(m_thumbnail)) {
        const int64_t rowBytes = ThumbnailRowBytes(m_thumbnail.width, m_thumbnail.bitsPerPixel);
        archive << int32_t{1} << m_thumbnail.width << m_thumbnail.height << m_thumbnail.bitsPerPixel
                << m_thumbnail.colorOrder << m_thumbnail.viewPerspective;
        // Rows are stored packed: the source advances by bytesPerLine, but only rowBytes of each
        // line are written, which is the size ReadThumbnail computes again from width and depth.
        for (int32_t y = 0; y < m_thumbnail.height; ++y)
            archive.WriteBytes(m_thumbnail.data.data() +
                                   static_cast<std::size_t>(y) * m_thumbnail.bytesPerLine,
                               static_cast<std::size_t>(rowBytes));
    } else {
        archive << int32_t{0};
    }
    archive.WriteCount(static_cast<uint32_t>(m_keywordCounts.size()));
    for (const int32_t count : m_keywordCounts)
        archive << count;
    archive.WriteCount(static_cast<uint32_t>(m_keywords.size()));
    for (const std::string& keyword : m_keywords)
        archive << keyword;
    // Must run before the logos are written, and reads the save-as code at this moment, so a
    // caller that wants another code has to set it before calling WriteBody.
    if (setSchemas)
        for (auto& logo : m_logos)
            logo->SetSchema(static_cast<uint32_t>(CurrentRecordCodes().SaveAsCode) | plat::VersionableSchema);
    archive.WriteCount(static_cast<uint32_t>(m_logos.size()));
    for (const auto& logo : m_logos)
        archive.WriteObject(logo.get());
}

void CLogo::WriteGroup(plat::Archive& archive, bool clearPrices)
{
    if (!archive.IsStoring())
        return;
    const SaveAsCodeScope keep;
    WriteBody(archive, clearPrices, true);
}

void CLogo::WriteMarkedGroup(plat::Archive& archive, int32_t mark, bool clearPrices)
{
    if (!archive.IsStoring())
        return;
    // Remembers the code before the next line changes it, and puts it back on return or exception;
    // otherwise groups written later would carry the marked code.
    const SaveAsCodeScope keep;
    EditRecordCodes().SaveAsCode = MarkedSaveAsCode;
    archive << mark;
    WriteBody(archive, clearPrices, true);
}

// Removes a logo with its share of the keywords. The start is the sum of the counts before it, so
// the keywords go before the count does: with counts {2, 1, 3}, index 1 erases keyword 2 and
// leaves {2, 3}. The range is clamped to the list's length for data that was never aligned.
// `index` must name an existing logo.
void CLogo::EraseLogoAt(std::size_t index)
{
    if (index < m_keywordCounts.size()) {
        const int64_t start =
            std::accumulate(m_keywordCounts.begin(), m_keywordCounts.begin() + index, int64_t{0});
        const int64_t end = start + m_keywordCounts[index];
        if (start <= static_cast<int64_t>(m_keywords.size()))
            m_keywords.erase(m_keywords.begin() + start,
                             m_keywords.begin() +
                                 std::min<int64_t>(end, static_cast<int64_t>(m_keywords.size())));
        m_keywordCounts.erase(m_keywordCounts.begin() + index);
    }
    m_logos.erase(m_logos.begin() + index);
}

// Shrinks the group in memory, not just the output. With 10 logos and n = 4, dropFirst writes the
// last 6 and otherwise the first 4 are written, so the two halves of a split need two separately
// loaded groups. A negative n, or one above the number of logos, writes the whole group.
void CLogo::WriteGroupPart(plat::Archive& archive, bool clearPrices, int32_t n, bool dropFirst)
{
    if (!archive.IsStoring())
        return;
    if (n >= 0 && static_cast<int32_t>(m_logos.size()) >= n) {
        if (dropFirst)
            for (int32_t i = 0; i < n && !m_logos.empty(); ++i)
                EraseLogoAt(0);
        else
            while (static_cast<int32_t>(m_logos.size()) > n)
                EraseLogoAt(m_logos.size() - 1);
        m_logoCount = static_cast<int32_t>(m_logos.size());
    }
    // Stamped with the save-as code as a whole group's logos are: the classes keep the code of
    // the last write (a marked group's), which the plain reader does not take.
    const SaveAsCodeScope keep;
    WriteBody(archive, clearPrices, true);
}

// The body comes from this object, so the new file is empty only if the object holds no logos. An
// existing file is refused, never overwritten. m_thumbnail is borrowed for the write because
// WriteBody takes the picture from there. `clearPrices` matters only for a marked group.
bool CLogo::CreateGroupFile(const std::string& path, int32_t mark, bool clearPrices)
{
    m_groupPrice = 0.0;
    if (!MakeBlankThumbnail(m_thumbnail))
        return false;
    try {
        if (fs::exists(path))
            return false;
        plat::AtomicFile file(path);
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, m_document);
            if (IsMark(mark))
                WriteMarkedGroup(archive, mark, clearPrices);
            else
                WriteGroup(archive, true);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception&) {
        plat::imaging::FreeBitmap(m_thumbnail);
        return false;
    }
    plat::imaging::FreeBitmap(m_thumbnail);
    return true;
}

bool CLogo::WriteGroupKind(const std::string& path, int32_t kind, bool forceThree)
{
    if (forceThree)
        kind = 3;
    m_kind = kind;
    plat::DiskFile file;
    if (!file.TryOpen(path, plat::DiskFile::Mode::ReadWrite))
        return false;
    try {
        // Skips the 4-byte version word; this is the kind only in a plain group, since a marked
        // one has its version here. The value goes out low byte first, so kind 3 becomes 03 00 00
        // 00.
        file.Seek(4, plat::File::SeekFrom::Begin);
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(kind) >> (8 * i));
        file.Write(bytes, sizeof bytes);
        file.Close();
    } catch (const plat::Exception&) {
        return false;
    }
    return true;
}

// The oldest form has one leading word, then keywords and logos, with no header fields or
// thumbnail. The word is read only to move past it. Everything is loaded and aligned before the
// target is touched, so an unreadable source changes nothing on disk.
bool CLogo::ConvertOldLogoFile(const std::string& path, const std::string& collectionFolder)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return false;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load, m_document);
        archive.ReadInt32();
        ReadKeywords(archive, m_keywordCounts, m_keywords);
        ReadLogos(archive);
        archive.Close();
    } catch (const plat::Exception&) {
        return false;
    }
    file.Close();
    PurgeAndAlignKeywords();
    m_logoCount = static_cast<int32_t>(m_logos.size());

    // Old names may use either separator; only the base name is kept, inside the collection.
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    // Dropping the first character needs at least one more after it: "gabc.pic" becomes
    // "sabc.pic". A path without a separator is used whole, because npos + 1 wraps to 0.
    if (name.size() < 2 || name == "..")
        return false;
    const fs::path target = fs::path(collectionFolder) / ("s" + name.substr(1));
    if (fs::exists(target) && plat::ui::ShowMessage(StringOverwriteQuestion, plat::ui::Buttons::YesNo,
                                                    plat::ui::Icon::Question) != plat::ui::Answer::Yes)
        return false;
    if (!MakeBlankThumbnail(m_thumbnail))
        return false;
    bool written = true;
    try {
        plat::AtomicFile out(target);
        {
            plat::Archive archive(out, plat::Archive::Mode::Store, m_document);
            WriteGroup(archive, true);
            archive.Close();
        }
        out.Commit();
    } catch (const plat::Exception&) {
        written = false;
    }
    return written;
}

// Reads no further than the header, so the count is what the file claims, not a count of readable
// logos. Owner fields from an earlier call stay in place when the file is not version 3.
int32_t CLogo::PeekGroup(const std::string& path)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return 0;
    plat::Archive archive(file, plat::Archive::Mode::Load);
    const int32_t version = archive.ReadInt32();
    if (!IsPlainGroupVersion(version))
        return 0;
    archive.ReadInt32();
    const int32_t count = archive.ReadInt32();
    if (version == 3) {
        m_ownerName = archive.ReadString();
        m_ownerContact = archive.ReadString();
        m_groupPrice = archive.ReadDouble();
    } else {
        m_groupPrice = 0.0;
    }
    return count;
}

// The fallback of 1 cannot be told apart from a stored kind of 1, so the result does not show
// whether the file exists.
int32_t CLogo::ReadGroupKind(const std::string& path)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, path))
        return 1;
    plat::Archive archive(file, plat::Archive::Mode::Load);
    if (!IsPlainGroupVersion(archive.ReadInt32()))
        return 1;
    return archive.ReadInt32();
}
