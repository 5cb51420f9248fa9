#include "platform/db/Database.h"

#include <sqlite3.h>

#include <cstring>

namespace plat::db {

namespace {

// Decodes one UTF-8 character; a malformed byte stands for itself.
char32_t NextChar(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || end - p < extra)
        return c;
    char32_t value = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        value = (value << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return value;
}

char32_t LowerLatin(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}

int CompareLatinNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    const unsigned char* endA = pa + lengthA;
    const unsigned char* endB = pb + lengthB;
    while (pa < endA && pb < endB) {
        const char32_t ca = LowerLatin(NextChar(pa, endA));
        const char32_t cb = LowerLatin(NextChar(pb, endB));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < endA)
        return 1;
    return pb < endB ? -1 : 0;
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what)
{
    throw DbException(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

} // namespace

Database::~Database()
{
    Close();
}

void Database::Open(const std::string& path, bool create)
{
    Close();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DbException("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_create_collation(db, kLatinNoCase, SQLITE_UTF8, nullptr, CompareLatinNoCase);
    db_ = db;
    // A file that is not a database shows here rather than at the first look-up.
    try {
        Execute("SELECT count(*) FROM sqlite_master");
    } catch (const DbException&) {
        Close();
        throw;
    }
}

void Database::Close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::Execute(const std::string& sql)
{
    Statement statement(*this, sql);
    while (statement.Step()) {
    }
}

bool Database::TableExists(const std::string& name)
{
    Statement statement(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
    statement.Bind(1, name);
    return statement.Step();
}

Statement::Statement(Database& db, const std::string& sql) : db_(db)
{
    if (!db.IsOpen())
        throw DbException("database not open");
    if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        Fail(db.Handle(), "cannot prepare statement");
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::Bind(int index, std::string_view text)
{
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(db_.Handle(), "cannot bind value");
}

void Statement::Bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        Fail(db_.Handle(), "cannot bind value");
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(db_.Handle(), "statement failed");
}

void Statement::Run()
{
    while (Step()) {
    }
}

void Statement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::ColumnText(int column) const
{
    const auto* text = sqlite3_column_text(stmt_, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

std::int64_t Statement::ColumnInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

Transaction::Transaction(Database& db) : db_(db)
{
    db_.Execute("BEGIN");
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.Execute("ROLLBACK");
        } catch (const DbException&) {
        }
    }
}

void Transaction::Commit()
{
    db_.Execute("COMMIT");
    done_ = true;
}

} // namespace plat::db
