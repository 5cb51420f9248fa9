#pragma once
// A logo group: the logos of one group file (.pic) with their keywords, the group's thumbnail
// and its header fields. The file is one archive stream: version, kind, logo count, the owner
// block and price of old versions, the thumbnail, the keyword counts and keywords, then the
// logos as element records. A marked group (window-film patterns) starts with its mark and
// then holds a complete version-4 group.

#include "elements/SElem.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

class SDoc;

namespace plat {
class Archive;
}

class CLogo {
public:
    // Marks of pattern groups: the partner's collection, the other marked kind, the user's own.
    static constexpr int32_t MarkPartner = 2003;
    static constexpr int32_t MarkOther = 2004;
    static constexpr int32_t MarkUser = 2005;
    // The save-as code that the logos of a marked group are written with.
    static constexpr int32_t MarkedSaveAsCode = 103;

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
    SElem::ElemList m_logos;
    std::vector<double> m_prices;
    std::vector<std::string> m_logoTexts;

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
    void RemoveLogo(std::size_t index);

    SDoc* m_document = nullptr;
    int32_t m_mark = 0;
};
