#pragma once
// The logos of a collection's keyword database joined with their keywords, one row per logo
// and keyword.

#include "logos/LogoRecordset.h"

#include <cstdint>
#include <string>
#include <vector>

class CRSRecherche : public LogoRecordset {
public:
    explicit CRSRecherche(const std::string& folder, plat::db::Database* database = nullptr);

    int32_t m_NoLogo = 0;
    std::string m_FileName;
    int32_t m_Pos = 0;
    int32_t m_NoCateg = 0;
    std::string m_Key;

    // Appends the keywords of the logo at `pos` in the group file whose name ends with
    // `fileSuffix`; returns the new size of `keywords`. Database errors pass to the caller.
    int32_t GetKeywordsOfLogo(const std::string& fileSuffix, int32_t pos, std::vector<std::string>& keywords);
    // Appends the group files and positions of the logos carrying `keyword`, by file name; the
    // recordset is closed afterwards. Returns the size of `positions`, 0 after an error (shown).
    int32_t FindLogosWithKeyword(const std::string& keyword, std::vector<std::string>& fileNames,
                                 std::vector<uint32_t>& positions);

protected:
    std::string GetDefaultSQL() const override;
    bool IsTable() const override { return false; }
    void DoFieldExchange(FieldExchange& exchange) override;
    std::vector<SortColumn> SortColumns() const override;
};
