#pragma once
// The distinct keywords of a collection's keyword database, read in rowsets.

#include "logos/LogoRecordset.h"

#include <string>
#include <vector>

class CRSDKeyWord : public LogoRecordset {
public:
    // The collection folder is given with SetFolder before opening.
    explicit CRSDKeyWord(plat::db::Database* database = nullptr);

    void SetFolder(const std::string& folder);
    void SetRowsetSize(int rows) { m_rowsetSize = rows > 0 ? rows : 1; }
    int GetRowsetSize() const { return m_rowsetSize; }

    // Opens read-only and fetches the first rowset. A missing or unreadable database throws
    // plat::db::DbException.
    bool OpenBulk();
    void Close() override;

    // The keys of the fetched rowset (at most the rowset size) and the move to the next one.
    const std::vector<std::string>& GetRowsetKeys() const { return m_keys; }
    int GetRowsFetched() const { return static_cast<int>(m_keys.size()); }
    void MoveNextRowset();

    std::string m_Key;

protected:
    std::string GetDefaultSQL() const override { return "KeyWord"; }
    bool IsTable() const override { return false; }
    bool IsDistinct() const override { return true; }
    void DoFieldExchange(FieldExchange& exchange) override;
    std::vector<SortColumn> SortColumns() const override;

private:
    void FetchRowset();

    int m_rowsetSize = 1;
    std::vector<std::string> m_keys;
};
