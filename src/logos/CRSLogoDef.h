#pragma once
// The logo table of a collection's keyword database: one row per logo that carries keywords,
// naming its group file and its position in it.

#include "logos/LogoRecordset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CRSLogoDef : public LogoRecordset {
public:
    // `folder` is the collection folder; with `database` the recordset runs on that connection.
    explicit CRSLogoDef(const std::string& folder, plat::db::Database* database = nullptr);

    int32_t m_NoLogo = 0;
    std::string m_FileName;
    int32_t m_Pos = 0;
    int32_t m_NoCateg = 0;

    enum Mode { Add = 0, SetCategory = 1, Remove = 2, Find = 3 };
    // Adds a logo row (mode 0) or sets the category value of, deletes or finds the row of a group
    // file and position. Returns the logo's number, 0 when there is none or on a database error
    // (shown in a message box).
    int32_t AddOrUpdateLogo(const std::string& fileName, int32_t pos, int32_t noCateg, int32_t mode);
    // Moves every logo of the group file at `pos` and after (inclusive) or after `pos` one
    // position on. Database errors pass to the caller.
    void ShiftPositions(const std::string& fileName, int32_t pos, bool inclusive);
    // Positions and group files of the logos with these numbers, in parallel; rows whose group
    // file lies outside the collection folder are left out; names of the disc collection are
    // given as stored. Returns the number of logos given back; 0 on a database error (shown in
    // a message box).
    int32_t FindLogosByNumber(const std::vector<uint32_t>& numbers, std::vector<uint32_t>& positions,
                              std::vector<std::string>& fileNames);
    // Empties the table; 1 on success, 0 when closed or on a database error (shown).
    int32_t DeleteAllLogos();

protected:
    std::string GetDefaultSQL() const override { return "LogoDef"; }
    void DoFieldExchange(FieldExchange& exchange) override;
    std::vector<SortColumn> SortColumns() const override;
};

// The group file a database row names, when it lies inside the collection folder or one of its
// sub-folders: a relative name is taken from the folder, a name with a ".." part or reaching
// out through a link is refused.
// Names are joined through the program's checked join (either separator, case ignored).
std::optional<std::string> GroupFileInCollection(const std::string& folder, const std::string& fileName);
// Whether a stored group name is one of the disc collection: it starts with the marker drive
// "w:\" (or "w:/"); the marker anywhere else is part of a name like any other text.
bool IsDiscGroupName(std::string_view name);
