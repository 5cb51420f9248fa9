#include "logos/LogoRecordset.h"

#include "logos/LogoKeywordDatabase.h"

#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <algorithm>

namespace {

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

void BindValue(plat::db::Statement& statement, int index, const RecordValue& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        statement.Bind(index, *number);
    else if (const auto* text = std::get_if<std::string>(&value))
        statement.Bind(index, std::string_view(*text));
    else
        statement.BindNull(index);
}

} // namespace

std::string LogoDatabasePath(const std::string& folder)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + kLogoDatabaseName;
}

RecordValue* FieldExchange::Next(const char* column, bool text)
{
    if (m_direction == Direction::Describe) {
        m_columns.emplace_back(column);
        m_textColumns.push_back(text);
        return nullptr;
    }
    if (m_row->size() <= m_index)
        m_row->resize(m_index + 1);
    return &(*m_row)[m_index++];
}

void FieldExchange::Long(const char* column, int32_t& member)
{
    RecordValue* value = Next(column, false);
    if (!value)
        return;
    if (m_direction == Direction::Store)
        *value = std::int64_t{member};
    else
        member = std::holds_alternative<std::int64_t>(*value)
                     ? static_cast<int32_t>(std::get<std::int64_t>(*value))
                     : 0;
}

void FieldExchange::LongOrNull(const char* column, std::optional<int32_t>& member)
{
    RecordValue* value = Next(column, false);
    if (!value)
        return;
    if (m_direction == Direction::Store)
        *value = member ? RecordValue{std::int64_t{*member}} : RecordValue{};
    else if (std::holds_alternative<std::int64_t>(*value))
        member = static_cast<int32_t>(std::get<std::int64_t>(*value));
    else
        member.reset();
}

void FieldExchange::Text(const char* column, std::string& member)
{
    RecordValue* value = Next(column, true);
    if (!value)
        return;
    if (m_direction == Direction::Store)
        *value = member;
    else
        member = std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string();
}

LogoRecordset::LogoRecordset(std::string folder, plat::db::Database* database)
    : m_folder(std::move(folder)), m_shared(database)
{
}

LogoRecordset::~LogoRecordset() = default;

bool LogoRecordset::Open()
{
    if (m_open)
        return true;
    if (m_shared) {
        if (!m_shared->IsOpen())
            throw plat::db::DbException("The keyword database is not open.");
        m_database = m_shared;
    } else {
        auto own = std::make_unique<plat::db::Database>();
        OpenLogoKeywordDatabase(*own, LogoDatabasePath(m_folder));
        m_own = std::move(own);
        m_database = m_own.get();
    }
    m_open = true;
    try {
        Requery();
    } catch (...) {
        Close();
        throw;
    }
    return true;
}

void LogoRecordset::Close()
{
    m_rows.clear();
    m_current = 0;
    m_pending = Pending::None;
    m_open = false;
    m_database = nullptr;
    m_own.reset();
}

void LogoRecordset::SetSort(const std::string& column)
{
    if (column.empty()) {
        m_sort.clear();
        m_sortExpression.clear();
        return;
    }
    for (const SortColumn& sortColumn : SortColumns())
        if (SameNameNoCase(column, sortColumn.name)) {
            m_sort = column;
            m_sortExpression = sortColumn.expression;
            return;
        }
    throw plat::InvalidArgException("Unknown sort column: " + column);
}

void LogoRecordset::Requery()
{
    if (!m_open)
        return;
    FieldExchange describe(FieldExchange::Direction::Describe, nullptr);
    DoFieldExchange(describe);
    const std::vector<std::string>& columns = describe.Columns();
    std::string sql = IsDistinct() ? "SELECT DISTINCT " : "SELECT ";
    if (IsTable())
        sql += "rowid, ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + columns[i];
    sql += " FROM " + GetDefaultSQL();
    if (!m_filter.condition.empty())
        sql += " WHERE " + m_filter.condition;
    if (!m_sortExpression.empty())
        sql += " ORDER BY " + m_sortExpression;

    plat::db::Statement statement(*m_database, sql);
    for (std::size_t i = 0; i < m_filter.values.size(); ++i)
        BindValue(statement, static_cast<int>(i + 1), m_filter.values[i]);
    const int first = IsTable() ? 1 : 0;
    std::vector<std::vector<RecordValue>> rows;
    while (statement.Step()) {
        std::vector<RecordValue> row;
        row.reserve(columns.size() + 1);
        if (IsTable())
            row.emplace_back(statement.ColumnInt(0));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = first + static_cast<int>(c);
            if (statement.ColumnIsNull(column))
                row.emplace_back();
            else if (describe.TextColumns()[c])
                row.emplace_back(statement.ColumnText(column));
            else
                row.emplace_back(statement.ColumnInt(column));
        }
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    m_current = 0;
    m_pending = Pending::None;
    LoadCurrent();
}

void LogoRecordset::LoadCurrent()
{
    if (m_current < 0 || m_current >= GetRecordCount())
        return;
    std::vector<RecordValue> values(m_rows[static_cast<std::size_t>(m_current)].begin() + (IsTable() ? 1 : 0),
                                    m_rows[static_cast<std::size_t>(m_current)].end());
    FieldExchange load(FieldExchange::Direction::Load, &values);
    DoFieldExchange(load);
}

void LogoRecordset::StoreCurrent(std::vector<RecordValue>& row)
{
    FieldExchange store(FieldExchange::Direction::Store, &row);
    DoFieldExchange(store);
}

bool LogoRecordset::IsEOF() const
{
    return m_current >= GetRecordCount();
}

bool LogoRecordset::IsBOF() const
{
    return m_current < 0 || m_rows.empty();
}

void LogoRecordset::MoveFirst()
{
    SetAbsolutePosition(0);
}

void LogoRecordset::MoveNext()
{
    SetAbsolutePosition(m_current + 1);
}

void LogoRecordset::MovePrev()
{
    m_pending = Pending::None;
    m_current = m_current > 0 ? m_current - 1 : -1;
    LoadCurrent();
}

void LogoRecordset::MoveLast()
{
    SetAbsolutePosition(GetRecordCount() > 0 ? GetRecordCount() - 1 : 0);
}

void LogoRecordset::SetAbsolutePosition(int index)
{
    m_pending = Pending::None;
    m_current = std::clamp(index, 0, GetRecordCount());
    LoadCurrent();
}

void LogoRecordset::AddNew()
{
    if (!m_open || !IsTable())
        throw plat::InvalidArgException("Rows are added to an open table only.");
    m_pending = Pending::Add;
}

void LogoRecordset::Edit()
{
    if (!m_open || !IsTable() || IsEOF() || IsBOF())
        throw plat::InvalidArgException("Only the current row of an open table is edited.");
    m_pending = Pending::Edit;
}

void LogoRecordset::Update()
{
    if (m_pending == Pending::None)
        throw plat::InvalidArgException("Update without AddNew or Edit.");
    FieldExchange describe(FieldExchange::Direction::Describe, nullptr);
    DoFieldExchange(describe);
    const std::vector<std::string>& columns = describe.Columns();
    std::vector<RecordValue> values;
    StoreCurrent(values);

    std::string sql;
    if (m_pending == Pending::Add) {
        sql = "INSERT INTO " + GetDefaultSQL() + " (";
        std::string marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + columns[i];
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
    } else {
        sql = "UPDATE " + GetDefaultSQL() + " SET ";
        for (std::size_t i = 0; i < columns.size(); ++i)
            sql += (i ? ", " : "") + columns[i] + " = ?";
        sql += " WHERE rowid = ?";
    }
    plat::db::Statement statement(*m_database, sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        BindValue(statement, static_cast<int>(i + 1), values[i]);
    std::vector<RecordValue> row;
    if (m_pending == Pending::Edit) {
        auto& current = m_rows[static_cast<std::size_t>(m_current)];
        statement.Bind(static_cast<int>(values.size() + 1), std::get<std::int64_t>(current[0]));
        statement.Run();
        row.push_back(current[0]);
        row.insert(row.end(), values.begin(), values.end());
        current = std::move(row);
    } else {
        statement.Run();
        row.emplace_back(m_database->LastInsertRowId());
        row.insert(row.end(), values.begin(), values.end());
        // A new row joins the rows already read at their end, as a dynaset shows it.
        m_rows.push_back(std::move(row));
        m_current = GetRecordCount() - 1;
    }
    m_pending = Pending::None;
}

void LogoRecordset::Delete()
{
    if (!m_open || !IsTable() || IsEOF() || IsBOF())
        throw plat::InvalidArgException("Only the current row of an open table is deleted.");
    plat::db::Statement statement(*m_database, "DELETE FROM " + GetDefaultSQL() + " WHERE rowid = ?");
    statement.Bind(1, std::get<std::int64_t>(m_rows[static_cast<std::size_t>(m_current)][0]));
    statement.Run();
    m_rows.erase(m_rows.begin() + m_current);
    m_pending = Pending::None;
    LoadCurrent();
}

LogoRecordset::KeepFilterAndSort::KeepFilterAndSort(LogoRecordset& recordset)
    : m_recordset(recordset), m_filter(recordset.m_filter), m_sort(recordset.m_sort)
{
}

LogoRecordset::KeepFilterAndSort::~KeepFilterAndSort()
{
    m_recordset.m_filter = std::move(m_filter);
    m_recordset.SetSort(m_sort);
}

int32_t LogoRecordset::DeleteAllRowsOf(const char* table)
{
    if (!IsOpen())
        return 0;
    try {
        m_database->Execute(std::string("DELETE FROM ") + table);
        Requery();
        return 1;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    }
}
