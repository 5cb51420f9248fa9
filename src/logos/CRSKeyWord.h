#pragma once
// The keyword table of a collection's keyword database, one row per keyword of a logo, with the
// keyword searches of the logo library.

#include "logos/LogoRecordset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {
class ListBox;
}

class CRSKeyWord : public LogoRecordset {
public:
    explicit CRSKeyWord(const std::string& folder, plat::db::Database* database = nullptr);

    int32_t m_NoLogo = 0;
    std::string m_Key;
    // The per-logo value of the library rebuild, or a keyword's translation state; null in rows
    // written one logo at a time.
    std::optional<int32_t> m_Options;
    int32_t m_IndKey = 0;
    // Searches join their words with OR when set, with AND when clear.
    bool m_bAnyWord = false;

    // Reads the keywords of a logo (read) or replaces them by the list, ranked from 1 in list
    // order. Does nothing while closed; database errors pass to the caller.
    void SyncLogoKeywords(std::vector<std::string>& keywords, int32_t noLogo, bool read);
    // Empties the table; 1 on success, 0 when closed or on a database error (shown).
    int32_t DeleteAllKeywords();

    // The logos whose keywords match the words, distinct and ascending in `results`, and the other
    // keywords of those logos, upper-case and once each, in `related`. `similar` finds keywords
    // containing a word, an accented letter of it matching any letter. `groups` limits the search
    // to group folders (empty: the whole collection). Returns the number of logos, 0 for no words,
    // -1 after a database error (shown; outputs untouched).
    int32_t SearchByKeywords(plat::ui::ListBox& related, const std::vector<std::string>& words,
                             std::vector<uint32_t>& results, bool similar,
                             const std::vector<std::string>& groups);
    // As SearchByKeywords without the related keywords: distinct numbers ascending, or with
    // `byOptions` one number per matching keyword row in the order of the rows' Options.
    int32_t SearchLogoNumbers(const std::vector<std::string>& words, std::vector<uint32_t>& results,
                              bool similar, const std::vector<std::string>& groups, bool byOptions);
    // Every logo of the group folders with all their keywords in `related`. 0 for no groups, -1
    // after a database error.
    int32_t SearchGroups(plat::ui::ListBox& related, std::vector<uint32_t>& results,
                         const std::vector<std::string>& groups);

    // Replaces each accented letter of the fold table in a LIKE pattern by the one-character
    // wildcard; returns the word's length in bytes.
    static int32_t FoldAccents(std::string& word);
    // `replacement` for a letter of the fold table (Windows-1252 / Latin-1 code), else `c`.
    static char32_t FoldAccentedChar(char32_t c, char32_t replacement);

protected:
    std::string GetDefaultSQL() const override { return "KeyWord"; }
    void DoFieldExchange(FieldExchange& exchange) override;
    std::vector<SortColumn> SortColumns() const override;

private:
    RecordsetFilter WordFilter(const std::vector<std::string>& words, bool similar,
                               const std::vector<std::string>& groups, bool firstWordOnly) const;
    int32_t RequeryOrReport();
    // The searches of SearchByKeywords and SearchGroups, the related keywords in a list of
    // texts; the window's list is filled from it (CRSKeyWordLists.cpp).
    int32_t FindByKeywords(std::vector<std::string>& related, const std::vector<std::string>& words,
                           std::vector<uint32_t>& results, bool similar,
                           const std::vector<std::string>& groups);
    int32_t FindGroups(std::vector<std::string>& related, std::vector<uint32_t>& results,
                       const std::vector<std::string>& groups);
    void CollectRelated(std::vector<std::string>& related, std::vector<uint32_t>& results,
                        const std::vector<std::string>* searchedWords);
};
