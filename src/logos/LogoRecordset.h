#pragma once
// The recordsets over a logo collection's keyword database: a cursor over the rows of one
// table or one fixed query of the SQLite file LogoDBS.mdb in the collection folder. The rows are
// read by Requery with the recordset's filter and sort, the bound members follow the current
// row, and the rows of a table can be edited, added and deleted through the members.
//
// Filters are explicit: a filter is the program's own condition text with placeholders and the
// values bound to them (user text never becomes part of a statement), and the operations of the
// derived recordsets set the filter and sort they need themselves and give the caller's back
// when they return. The sort column is looked up in the recordset's fixed table of columns.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plat::db {
class Database;
class Statement;
} // namespace plat::db

// The file name of a collection's keyword database.
inline constexpr const char* kLogoDatabaseName = "LogoDBS.mdb";

// The full path of the keyword database of a collection folder.
std::string LogoDatabasePath(const std::string& folder);

// A value of a bound column: null, a whole number or a text.
using RecordValue = std::variant<std::monostate, std::int64_t, std::string>;

struct RecordsetFilter {
    // Condition text of the program's own, with ? placeholders; empty for every row.
    std::string condition;
    std::vector<RecordValue> values;
};

// Moves the bound members of a recordset to and from one row.
class FieldExchange {
public:
    enum class Direction { Describe, Load, Store };
    FieldExchange(Direction direction, std::vector<RecordValue>* row) : m_direction(direction), m_row(row) {}

    void Long(const char* column, int32_t& member);
    void LongOrNull(const char* column, std::optional<int32_t>& member);
    void Text(const char* column, std::string& member);

    const std::vector<std::string>& Columns() const { return m_columns; }
    // Per described column: whether it holds text (else a whole number).
    const std::vector<bool>& TextColumns() const { return m_textColumns; }

private:
    RecordValue* Next(const char* column, bool text);

    Direction m_direction;
    std::vector<RecordValue>* m_row;
    std::vector<std::string> m_columns;
    std::vector<bool> m_textColumns;
    std::size_t m_index = 0;
};

class LogoRecordset {
public:
    virtual ~LogoRecordset();
    LogoRecordset(const LogoRecordset&) = delete;
    LogoRecordset& operator=(const LogoRecordset&) = delete;

    // Opens the collection's database (or takes the shared connection) and reads the rows.
    // A missing or unreadable file throws plat::db::DbException.
    virtual bool Open();
    virtual void Close();
    bool IsOpen() const { return m_open; }

    // The connection the recordset runs on (its own or the shared one); null while closed.
    plat::db::Database* GetDatabase() const { return m_database; }
    const std::string& GetFolder() const { return m_folder; }

    void SetFilter(RecordsetFilter filter) { m_filter = std::move(filter); }
    void ClearFilter() { m_filter = {}; }
    const RecordsetFilter& GetFilter() const { return m_filter; }
    // A column of the recordset's fixed sort table (compared without regard to case), or empty
    // for no order. Any other text throws plat::InvalidArgException.
    void SetSort(const std::string& column);
    const std::string& GetSort() const { return m_sort; }

    // Reads the rows again under the current filter and sort; the first row becomes current.
    // Throws plat::db::DbException.
    void Requery();

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    // Makes the row at `index` (from 0) current; past the end means the end.
    void SetAbsolutePosition(int index);
    int GetAbsolutePosition() const { return m_current; }
    int GetRecordCount() const { return static_cast<int>(m_rows.size()); }

    // Row changes, on table recordsets only: AddNew or Edit, set the members, Update.
    void AddNew();
    void Edit();
    // Writes the new or edited row; it becomes the current row. Throws plat::db::DbException.
    void Update();
    // Deletes the current row from the table; the next row becomes current.
    void Delete();

protected:
    LogoRecordset(std::string folder, plat::db::Database* database);
    // A closed recordset may be pointed at another collection folder.
    void SetFolderPath(std::string folder) { m_folder = std::move(folder); }

    // The table name of a table recordset, or the query's source after FROM.
    virtual std::string GetDefaultSQL() const = 0;
    virtual bool IsTable() const { return true; }
    virtual bool IsDistinct() const { return false; }
    virtual void DoFieldExchange(FieldExchange& exchange) = 0;
    // The columns SetSort accepts: {name as the caller writes it, order expression}.
    struct SortColumn {
        const char* name;
        const char* expression;
    };
    virtual std::vector<SortColumn> SortColumns() const = 0;

    // Keeps the caller's filter and sort while an operation sets its own.
    class KeepFilterAndSort {
    public:
        explicit KeepFilterAndSort(LogoRecordset& recordset);
        ~KeepFilterAndSort();

    private:
        LogoRecordset& m_recordset;
        RecordsetFilter m_filter;
        std::string m_sort;
    };

private:
    void LoadCurrent();
    void StoreCurrent(std::vector<RecordValue>& row);

    std::string m_folder;
    plat::db::Database* m_shared = nullptr;
    std::unique_ptr<plat::db::Database> m_own;
    plat::db::Database* m_database = nullptr;
    bool m_open = false;
    RecordsetFilter m_filter;
    std::string m_sort;
    std::string m_sortExpression;
    // Rows as read: the row id first for a table, then the bound columns.
    std::vector<std::vector<RecordValue>> m_rows;
    int m_current = 0;
    enum class Pending { None, Add, Edit } m_pending = Pending::None;
};
