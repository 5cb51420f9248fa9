#pragma once
// SQLite databases: a connection opened by path, statements prepared with placeholders whose
// values are always bound (text from outside never becomes part of a statement), and
// transactions. A connection is used by one thread at a time.

#include "platform/Errors.h"

#include <cstdint>
#include <string>
#include <string_view>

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

    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Text compared under the collation "LATINNOCASE" ignores the case of ASCII letters and of the
// accented letters of Latin-1 (É equals é), which SQLite's own NOCASE does not.
inline constexpr const char* kLatinNoCase = "LATINNOCASE";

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
    // The next row: true while one is there, false at the end. Throws DbException.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    std::string ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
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
