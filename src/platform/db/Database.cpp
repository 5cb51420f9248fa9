#include "platform/db/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <vector>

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
    switch (c) {
    case 0x160: // Š
    case 0x152: // Œ
    case 0x17D: // Ž
        return c + 1;
    case 0x178: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

std::vector<char32_t> FoldedChars(const unsigned char* text, int length)
{
    std::vector<char32_t> chars;
    chars.reserve(static_cast<std::size_t>(length));
    const unsigned char* end = text + length;
    while (text < end)
        chars.push_back(LowerLatin(NextChar(text, end)));
    return chars;
}

// LIKE over folded characters: % any run, _ any one character, the escape character (when
// there is one) makes the next pattern character literal. A trailing lone escape matches nothing.
bool LikeMatch(const std::vector<char32_t>& pattern, const std::vector<char32_t>& text, char32_t escape,
               bool hasEscape)
{
    std::size_t p = 0, t = 0;
    std::size_t starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t pc = pattern[p];
            if (hasEscape && pc == escape) {
                if (p + 1 < pattern.size() && pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == U'%') {
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == U'_' || pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::string::npos)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%' && !(hasEscape && escape == U'%'))
        ++p;
    return p == pattern.size();
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    char32_t escape = 0;
    const bool hasEscape = argc == 3;
    if (hasEscape) {
        const auto* e = sqlite3_value_text(argv[2]);
        const auto chars = FoldedChars(e, sqlite3_value_bytes(argv[2]));
        if (chars.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = chars[0];
    }
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternLength = sqlite3_value_bytes(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    const int textLength = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(context, LikeMatch(FoldedChars(pattern, patternLength), FoldedChars(text, textLength),
                                          escape, hasEscape)
                                    ? 1
                                    : 0);
}

bool IsPlainName(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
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
    // A file from outside cannot make its schema run functions of ours, nor corrupt itself
    // through what a statement writes; no query holds more than a bounded heap or runs longer
    // than the time a statement is given.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    static const bool heapLimited = [] {
        sqlite3_hard_heap_limit64(kHeapLimitBytes);
        return true;
    }();
    (void)heapLimited;
    sqlite3_progress_handler(db, 10000, &Database::OnProgress, this);
    sqlite3_create_collation(db, kLatinNoCase, SQLITE_UTF8, nullptr, CompareLatinNoCase);
    for (int argc : {2, 3})
        sqlite3_create_function(db, "like", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LikeFunction,
                                nullptr, nullptr);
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

void Database::Attach(const std::string& path, const std::string& schema)
{
    if (!IsPlainName(schema))
        throw DbException("invalid database name: " + schema);
    Statement statement(*this, "ATTACH DATABASE ?1 AS " + schema);
    statement.Bind(1, path);
    statement.Run();
}

void Database::Detach(const std::string& schema)
{
    if (!IsPlainName(schema))
        throw DbException("invalid database name: " + schema);
    Execute("DETACH DATABASE " + schema);
}

std::int64_t Database::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(Handle());
}

int Database::Changes() const
{
    return sqlite3_changes(Handle());
}

std::string LikeEscape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '%' || c == '_' || c == kLikeEscape)
            escaped += kLikeEscape;
        escaped += c;
    }
    return escaped;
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

void Statement::Bind(int index, double value)
{
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK)
        Fail(db_.Handle(), "cannot bind value");
}

void Statement::BindNull(int index)
{
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
        Fail(db_.Handle(), "cannot bind value");
}

void Statement::Bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        Fail(db_.Handle(), "cannot bind value");
}

int Database::OnProgress(void* self)
{
    const auto& database = *static_cast<const Database*>(self);
    return std::chrono::steady_clock::now() > database.deadline_ ? 1 : 0;
}

void Database::StartQuery()
{
    deadline_ = std::chrono::steady_clock::now() + kQueryTimeLimit;
}

bool Database::CheckTable(const std::string& name, const std::vector<std::string>& columns)
{
    {
        Statement kind(*this, "SELECT type FROM sqlite_master WHERE name=?1 COLLATE NOCASE");
        kind.Bind(1, name);
        if (!kind.Step() || kind.ColumnText(0) != "table")
            return false;
    }
    std::vector<std::string> present;
    Statement info(*this, "SELECT name FROM pragma_table_info(?1)");
    info.Bind(1, name);
    while (info.Step())
        present.push_back(info.ColumnText(0));
    for (const std::string& column : columns) {
        bool found = false;
        for (const std::string& have : present)
            found = found || sqlite3_stricmp(have.c_str(), column.c_str()) == 0;
        if (!found)
            return false;
    }
    return true;
}

bool Statement::Step()
{
    if (!running_) {
        db_.StartQuery();
        running_ = true;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_INTERRUPT)
        throw DbException("La recherche dans la base de données a été arrêtée : elle durait trop longtemps.");
    if (rc == SQLITE_NOMEM)
        throw DbException("La recherche dans la base de données a été arrêtée : elle demandait trop de mémoire.");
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
    running_ = false;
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

double Statement::ColumnDouble(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

bool Statement::ColumnIsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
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
