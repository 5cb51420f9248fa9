#pragma once
// SQLite databases: a connection opened by path, statements prepared with placeholders whose
// values are always bound (text from outside never becomes part of a statement), and
// transactions. A connection is used by one thread at a time (the connection serialises its
// calls); work that runs in parallel opens a connection of its own on the same path.

#include "platform/Errors.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::db {

// A statement could not be prepared or run, or the database could not be opened.
class DbException : public Exception {
public:
    using Exception::Exception;
};

class Statement;

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database file at `path`; with `create` false an absent file is an error
    // rather than a new empty database. Throws DbException.
    void Open(const std::string& path, bool create = false);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs a statement that takes no values (table creation, transactions).
    void Execute(const std::string& sql);
    bool TableExists(const std::string& name);
    // Whether `name` is a table (not a view) holding every one of `columns` (case ignored):
    // what a file from outside must show before its rows are read.
    bool CheckTable(const std::string& name, const std::vector<std::string>& columns);

    // Attaches the database file at `path` under `schema`, the path travelling as a bound value.
    // `schema` is the program's own fixed name: letters, digits and underscores only.
    void Attach(const std::string& path, const std::string& schema);
    void Detach(const std::string& schema);

    std::int64_t LastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

    sqlite3* Handle() const { return db_; }

    // The longest one statement runs, from its first step, before it stops with a
    // DbException, and the most heap every connection together may hold.
    static constexpr std::chrono::seconds kQueryTimeLimit{5};
    static constexpr std::int64_t kHeapLimitBytes = std::int64_t{256} << 20;
    // A statement's first step starts its time.
    void StartQuery();

private:
    static int OnProgress(void* self);

    sqlite3* db_ = nullptr;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
};

// Text compared under the collation "LATINNOCASE" ignores the case of ASCII letters and of the
// accented letters of Latin-1 (É equals é), which SQLite's own NOCASE does not.
// The letters of Windows-1252 outside Latin-1 fold as well (Š š, Œ œ, Ž ž, Ÿ ÿ). LIKE on every
// connection folds the same letters.
inline constexpr const char* kLatinNoCase = "LATINNOCASE";

// The escape character that LikeEscape uses: patterns built from it end with ESCAPE '\'.
inline constexpr char kLikeEscape = '\\';
// Makes `text` match itself only inside a LIKE pattern written with ESCAPE '\': the wildcards
// % and _ and the escape character itself are escaped.
std::string LikeEscape(std::string_view text);

class Statement {
public:
    // Prepares `sql` on an open database. Throws DbException.
    Statement(Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Placeholders count from 1.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, double value);
    void BindNull(int index);
    // The next row: true while one is there, false at the end. Throws DbException.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    std::string ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    bool ColumnIsNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool running_ = false;
};

// Begins a transaction; rolled back when destroyed before Commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace plat::db
