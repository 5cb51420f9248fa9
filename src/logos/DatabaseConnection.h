#pragma once
// The connection of a database object: one it opens itself on its file, or one its caller
// keeps open and lends it.

#include <memory>
#include <string>

namespace plat::db {
class Database;
}
struct AccessLayout;

class DatabaseConnection {
public:
    // An Access file found at `path` is read into the program's own store through `layout`
    // when the connection opens the file itself.
    DatabaseConnection(std::string path, plat::db::Database* lent, const AccessLayout* layout = nullptr);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // The connection, opening the file (created when missing) when none is there yet; then
    // `schema` (statements that create what is missing) is run. Throws plat::db::DbException.
    plat::db::Database& Open(const char* schema);
    bool IsOpen() const;
    // Closes a connection of its own; a lent one stays open.
    void Close();
    plat::db::Database* Get() const { return connection_; }

private:
    std::string path_;
    const AccessLayout* layout_ = nullptr;
    std::unique_ptr<plat::db::Database> own_;
    plat::db::Database* connection_ = nullptr;
};
