/*
 * Binds the columns of the KeyWord table to the members and replaces or empties its rows. Reading
 * goes through the recordset's filter and cursor, but writing uses SQL statements run directly on
 * the same database. The recordset takes no part in those, so each write is followed by a Requery.
 */
#include "logos/CRSKeyWord.h"

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

CRSKeyWord::CRSKeyWord(const std::string& folder, plat::db::Database* database)
    : LogoRecordset(folder, database)
{
}

void CRSKeyWord::DoFieldExchange(FieldExchange& exchange)
{
    exchange.Long("NoLogo", m_NoLogo);
    exchange.Text("\"Key\"", m_Key);
    exchange.LongOrNull("Options", m_Options);
    exchange.Long("IndKey", m_IndKey);
}

std::vector<LogoRecordset::SortColumn> CRSKeyWord::SortColumns() const
{
    // The columns after the first settle ties: sorted by NoLogo, the keywords of one logo follow
    // in their IndKey order.
    return {{"NoLogo", "NoLogo, IndKey"},
            {"Key", "\"Key\" COLLATE LATINNOCASE, NoLogo"},
            {"Options", "Options, NoLogo, IndKey"},
            {"IndKey", "IndKey, NoLogo"}};
}

void CRSKeyWord::SyncLogoKeywords(std::vector<std::string>& keywords, int32_t noLogo, bool read)
{
    if (!IsOpen())
        return;
    KeepFilterAndSort keep(*this);
    SetFilter({"NoLogo = ?", {std::int64_t{noLogo}}});
    SetSort("");
    Requery();
    if (read) {
        keywords.clear();
        for (; !IsEOF(); MoveNext())
            keywords.push_back(m_Key);
        return;
    }
    // Old rows and new rows change together: a failure part-way leaves the old keywords.
    plat::db::Database& database = *GetDatabase();
    // A savepoint can also be set inside a transaction that is already open on the connection.
    database.Execute("SAVEPOINT keywords");
    try {
        plat::db::Statement remove(database, "DELETE FROM KeyWord WHERE NoLogo = ?");
        remove.Bind(1, noLogo);
        remove.Run();
        plat::db::Statement add(
            database, "INSERT INTO KeyWord (NoLogo, \"Key\", Options, IndKey) VALUES (?, ?, NULL, ?)");
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            // One prepared statement serves the whole list, so it is reset before it takes the
            // next row's values.
            add.Reset();
            add.Bind(1, noLogo);
            add.Bind(2, std::string_view(keywords[i]));
            add.Bind(3, static_cast<int>(i + 1));
            add.Run();
        }
        database.Execute("RELEASE keywords");
    } catch (...) {
        // Rolling back to a savepoint undoes the changes but leaves the savepoint in place; the
        // release then removes it.
        database.Execute("ROLLBACK TO keywords");
        database.Execute("RELEASE keywords");
        throw;
    }
    Requery();
}

int32_t CRSKeyWord::DeleteAllKeywords()
{
    if (!IsOpen())
        return 0;
    try {
        GetDatabase()->Execute("DELETE FROM KeyWord");
        Requery();
        return 1;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    }
}
