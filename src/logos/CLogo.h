#pragma once
// A logo group: the logos of one group file (.pic) with their keywords, the group's thumbnail
// and its header fields. The file is one archive stream: version, kind, logo count, the owner
// block and price of old versions, the thumbnail, the keyword counts and keywords, then the
// logos as element records. A marked group (window-film patterns) starts with its mark and
// then holds a complete version-4 group.

#include "elements/SElemFwd.h"
#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EPath;
class SDoc;
class ViewMapping;

namespace plat {
class Archive;
namespace gdi {
class DC;
class PrinterDC;
} // namespace gdi
} // namespace plat

class CLogo {
public:
    // Marks of pattern groups: the partner's collection, the other marked kind, the user's own.
    static constexpr int32_t MarkPartner = 2003;
    static constexpr int32_t MarkOther = 2004;
    static constexpr int32_t MarkUser = 2005;
    // The save-as code that the logos of a marked group are written with.
    static constexpr int32_t MarkedSaveAsCode = 103;
    // The message of a group file that is damaged or of a newer version.
    static const char* const DamagedGroupText;

    // An empty group. Element records read by the group belong to `document`.
    explicit CLogo(SDoc* document = nullptr);
    // Reads the group file. `ok` is 1 when the group was read; `pages` the catalogue pages its
    // logos fill. With `expectedCount` -1 the group is checked and, when damaged, the user may
    // have the file repaired; with a count of 0 or more that count is taken as it stands.
    // A truncated stream leaves as plat::ArchiveException or plat::FileException.
    CLogo(const std::string& path, int32_t& ok, int32_t& pages, int32_t expectedCount,
          SDoc* document = nullptr);
    // Reads the group file for a rewrite or a split, marked groups included (the mark is kept in
    // GetMark()); always checked; a damaged tail leaves the group with what was read.
    CLogo(const std::string& path, SDoc* document);
    ~CLogo();
    CLogo(const CLogo&) = delete;
    CLogo& operator=(const CLogo&) = delete;

    static bool IsPlainGroupVersion(int32_t version);

    // The header, keyword counts and keywords of a file into the caller's variables, and with
    // `readLogos` its logos into this group. False for a file that is missing, empty or marked.
    bool ReadGroupHeader(const std::string& path, std::vector<int32_t>& keywordCounts,
                         std::vector<std::string>& keywords, int32_t& kind, bool readLogos);

    // Writes the group as version 4 into a storing archive; a loading archive is left alone.
    void WriteGroup(plat::Archive& archive, bool clearPrices);
    void WriteMarkedGroup(plat::Archive& archive, int32_t mark, bool clearPrices);
    // Removes the first logo n times (dropFirst) or the last ones until n remain, then writes
    // like WriteGroup, the logos' record schemas left as they are.
    void WriteGroupPart(plat::Archive& archive, bool clearPrices, int32_t n, bool dropFirst);
    // Stores the mark, or with `force` reads one into `mark`.
    bool SerializeGroupMark(plat::Archive& archive, int32_t& mark, bool force);

    // A new group file with a thumbnail and no logos; a marked group for the pattern marks.
    // Nothing is left at `path` on failure.
    bool CreateGroupFile(const std::string& path, int32_t mark, bool clearPrices);
    // Rewrites the kind word (bytes 4 to 7) of an existing file; 3 with `forceThree`.
    bool WriteGroupKind(const std::string& path, int32_t kind, bool forceThree);
    // Converts a logo file of the oldest form into "s" + its name without the first character
    // inside `collectionFolder`. Only the file's base name is used.
    bool ConvertOldLogoFile(const std::string& path, const std::string& collectionFolder);

    // Header count of a file, owner fields and price of a version-3 file; 0 for a file that is
    // missing, empty or marked.
    int32_t PeekGroup(const std::string& path);
    // Kind word of a file; 1 for a file that is missing, empty or marked.
    int32_t ReadGroupKind(const std::string& path);

    // Drops missing logos, empty groups and repeats, and brings the keyword counts and the
    // keywords in step with the logos. True when the keyword data had to change.
    bool PurgeAndAlignKeywords();

    int32_t GetMark() const { return m_mark; }

    // ---- Logo list (logos count from 1; four to a catalogue page) ------------------------------

    // Positions are list indexes; NoPosition stands for none.
    using LogoPosition = int32_t;
    static constexpr LogoPosition NoPosition = -1;
    LogoPosition GetFirstLogoPosition() const;
    // The logo at `position`, which moves on to the next one (NoPosition after the last). A
    // position that names no logo is an invalid argument (plat::InvalidArgException).
    SElem* GetNextLogo(LogoPosition& position);
    // The group takes the logo; the position of the new entry.
    LogoPosition AddLogo(std::unique_ptr<SElem> logo);
    LogoPosition InsertLogoBefore(LogoPosition position, std::unique_ptr<SElem> logo);
    // Logo n (from 1), or null.
    SElem* GetLogo(int32_t n);
    // Logo (page - 1) x logos per page + slot, or null; null for a group not read from a file.
    SElem* FindLogo(int32_t page, int32_t slot);
    // The name of the first logo; empty for an empty group.
    std::string GetFirstLogoName();
    // Deletes missing logos and logos without children, drops later repeats; the list's length.
    int32_t PurgeLogoList();
    // With `single`, logo `index` (from 1); otherwise every logo of catalogue page `index`.
    // Their keyword counts and keywords go with them. True when something was removed.
    bool RemoveLogo(int32_t index, bool single);
    // Removes every logo n whose flags[n] is 1 (flags[0] is not used).
    void RemoveFlaggedLogos(const std::vector<int32_t>& flags);
    // Puts a copy of the logo of (page, slot) into the document, on top of what is there,
    // selected. The logo of the group is moved to that place too.
    void PlaceLogo(int32_t page, int32_t slot, SDoc* document, const IPoint* centre = nullptr);

    // ---- Keywords ----------------------------------------------------------------------------

    // Keyword count of logo n + 1; 0 outside the counts.
    int32_t GetKeywordCount(int32_t n) const;
    // True when logo n (from 1) has keywords.
    bool HasKeywords(int32_t n) const;
    // The keywords of logo n + 1.
    void GetLogoKeywords(int32_t n, std::vector<std::string>& out) const;
    // Replaces the keywords of logo n (from 1); the words are trimmed on the right and get an
    // upper-case first letter, in `words` itself. n outside the group is an invalid argument.
    void SetLogoKeywords(int32_t n, std::vector<std::string>& words);
    // Inserts a keyword count before `index`; appends it for -1 or past the end.
    void SetKeywordCount(int32_t index, int32_t count);
    // Inserts the words before keyword `index`; appends them for -1.
    void AddKeywords(int32_t index, const std::vector<std::string>& words);
    // Keyword data of a logo appended to the list.
    void AppendLogoKeywords(const std::vector<std::string>& words);
    // Keyword data of logo n + 1 of `source`, for a logo copied from it.
    void CopyLogoKeywords(const CLogo& source, int32_t n);
    // n logos without keywords.
    void ResetKeywords(int32_t n);
    // Keywords equal to a find word (upper case, or exactly after the earlier pairs) become
    // its new word; an empty find word is skipped.
    void ReplaceKeywords(const std::string& find1, const std::string& find2, const std::string& find3,
                         const std::string& find4, const std::string& new1, const std::string& new2,
                         const std::string& new3, const std::string& new4);

    // ---- Prices and thumbnail ------------------------------------------------------------------

    void CollectLogoPrices();
    bool HasPricedLogo() const;
    void ClearLogoPrices();
    // Replaces the thumbnail by a copy of `bitmap`; a group without a thumbnail keeps none.
    void SetThumbnail(const plat::imaging::Bitmap& bitmap);
    void CopyThumbnail(const CLogo& other);

    // ---- Quarters, labels and single-logo rendering ----------------------------------------------

    // Quarter 1 to 4 of the rectangle holding (x, y); 255 right of it.
    static int32_t GetQuadrant(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                               int32_t bottom);
    // 'A' to 'D' give 1 to 4, anything else -1.
    static int32_t QuadrantFromLetter(int32_t ch);
    // Number, letter, suffix and title of one quarter.
    void DrawPageLabel(plat::gdi::DC* dc, int32_t number, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int32_t quadrant, bool noLetter, std::string suffix, std::string title,
                       bool withText);
    // The title cut to 25 characters (20 in a priced group) with " -" after a cut.
    void DrawLogoTitle(int32_t x, int32_t y, plat::gdi::DC* dc, const std::string& title);
    // The logo painted through a picture into one quarter of the rectangle, or into all of it.
    // The logo itself is not changed. False when nothing could be drawn.
    bool RenderLogoInQuadrant(SElem& logo, plat::gdi::DC* dc, int32_t quadrant, int32_t left, int32_t top,
                              int32_t right, int32_t bottom);
    bool RenderLogoInRect(SElem& logo, plat::gdi::DC* dc, int32_t left, int32_t top, int32_t right,
                          int32_t bottom);
    bool RenderPreviewInRect(SElem& logo, plat::gdi::DC* dc, int32_t left, int32_t top, int32_t right,
                             int32_t bottom);

    struct PreviewRequest {
        plat::gdi::DC* dc = nullptr;
        IRect rect;
        int32_t number = 0; // from 1
        bool skip = false;  // with `drawable` clear: nothing is drawn
        bool drawable = true;
        double price = 0.0; // out
        std::string name;   // out
    };
    // Logo `number` four inches wide (it keeps that place and size) drawn into the rectangle:
    // 1 drawn, -2 not drawn, -3 no such logo or nothing asked.
    int32_t DrawLogoPreview(PreviewRequest& request);
    // Logo index + 1 fitted into the caller's picture with a 10-pixel margin; the logo is not
    // changed. 1 when drawn.
    int32_t RenderLogoToBitmap(plat::imaging::Bitmap& bitmap, int32_t index);
    // Logo number, name, address, telephone and the counts of its parts, one a line.
    static void FormatLogoStatistics(SElem& logo, std::string& out, int32_t n);
    // A page with the trademark notice in French, English and Spanish; 1.
    int32_t PrintTrademarkNotice(plat::gdi::PrinterDC& dc, int32_t width, int32_t height);
    // Copies of the paths of the logos whose two area measures lie near the ones given.
    void CollectMatchingPaths(double ratioA, double ratioB, std::vector<std::unique_ptr<EPath>>& paths);

    // ---- Catalogue pages on screen ----------------------------------------------------------------

    // Page mode (`zoom` false): the logos of page `number` in their framed quarters with their
    // captions; the statistics texts of the captioned ones go to `infoTexts` (four or more).
    // Zoom mode: logo `number` filling the rectangle. The logos are drawn where they are, through
    // the view's mapping: the group is the same after a paint.
    void DrawPage(plat::gdi::DC* dc, ViewMapping* view, const IRect& rect, int32_t number, bool zoom, bool framed,
                  bool withText, std::vector<std::string>* infoTexts); // Pending
    // White bevel-framed backgrounds of the first `count` quarters (1 to 4).
    void DrawPageFrames(plat::gdi::DC* dc, const IRect& rect, int32_t count); // Pending
    // A copy of logo `number` on the printable area `pageRect` (document units), enlarged into
    // the rectangle.
    void DrawPrintPagePreview(plat::gdi::DC* dc, ViewMapping* view, const IRect& rect, int32_t number,
                              const IRect& pageRect, bool centreOnPage); // Pending

    // ---- Printed catalogue ------------------------------------------------------------------------

    // The notice page, then pages of 20 logos from `firstPage` to `lastPage` (from 1) inside the
    // caller's started document. 1 when done or empty, 0 when the user cancelled (the document
    // is then aborted). The logos are left moved and scaled: the group is for the job only.
    int32_t PrintCatalogue(plat::gdi::PrinterDC* dc, const std::string& name, const IRect& page,
                           int32_t firstPage, int32_t lastPage); // Pending

    std::string m_path;
    int32_t m_kind = 0;
    int32_t m_logoCount = 0;
    int32_t m_logosPerPage = 4;
    uint64_t m_fileLength = 0;
    bool m_priced = false;
    double m_groupPrice = 0.0;
    std::string m_ownerName;
    std::string m_ownerContact;
    plat::imaging::Bitmap m_thumbnail;
    std::vector<int32_t> m_keywordCounts;
    std::vector<std::string> m_keywords;
    ElemList m_logos;
    std::vector<double> m_prices;
    std::vector<std::string> m_logoTexts;
    // The group was read from its file.
    bool m_opened = false;
    // Set by the library around its zoom calls: a zoom over the whole screen width then tells
    // how to leave.
    bool m_escapeNotice = false;

private:
    struct Header {
        int32_t version = 0;
        int32_t kind = 0;
        int32_t count = 0;
        double price = 0.0;
        std::string ownerName;
        std::string ownerContact;
    };
    static Header ReadHeaderFields(plat::Archive& archive, int32_t version);
    void ReadThumbnail(plat::Archive& archive, bool keep);
    static void ReadKeywords(plat::Archive& archive, std::vector<int32_t>& counts,
                             std::vector<std::string>& keywords);
    void ReadLogos(plat::Archive& archive);
    void WriteBody(plat::Archive& archive, bool clearPrices, bool setSchemas);
    void CheckAndOfferRepair(int32_t headerCount, const char* keywordMessage);
    void EraseLogoAt(std::size_t index);

    SDoc* m_document = nullptr;
    int32_t m_mark = 0;
};
