#include "logos/DatabaseConnection.h"

#include <string>
#include <utility>
#include <vector>

#include "io/libraries/AccessImport.h"
#include "platform/db/Database.h"

namespace {

// The tables the schema statements make (CREATE TABLE IF NOT EXISTS Name (column ...)), with
// their columns: a table of that name that the file already holds must be a table with them.
std::vector<std::pair<std::string, std::vector<std::string>>> SchemaTables(const std::string& schema)
{
    static const std::string create = "CREATE TABLE IF NOT EXISTS ";
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    for (std::size_t at = schema.find(create); at != std::string::npos; at = schema.find(create, at + 1)) {
        const std::size_t nameStart = at + create.size();
        const std::size_t open = schema.find('(', nameStart);
        if (open == std::string::npos)
            break;
        std::string name = schema.substr(nameStart, open - nameStart);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        std::vector<std::string> columns;
        int depth = 0;
        std::string item;
        for (std::size_t i = open + 1; i < schema.size(); ++i) {
            const char c = schema[i];
            if (c == '(')
                ++depth;
            if ((c == ',' || c == ')') && depth == 0) {
                std::size_t first = item.find_first_not_of(" \"`[");
                std::string column;
                if (first != std::string::npos)
                    column = item.substr(first, item.find_first_of(" \"`]", first) - first);
                const bool constraint = column == "PRIMARY" || column == "UNIQUE" || column == "CHECK" ||
                                        column == "FOREIGN" || column == "CONSTRAINT";
                if (!column.empty() && !constraint)
                    columns.push_back(column);
                item.clear();
                if (c == ')')
                    break;
                continue;
            }
            if (c == ')')
                --depth;
            item += c;
        }
        tables.emplace_back(std::move(name), std::move(columns));
    }
    return tables;
}

} // namespace

DatabaseConnection::DatabaseConnection(std::string path, plat::db::Database* lent, const AccessLayout* layout)
    : path_(std::move(path)), layout_(layout), connection_(lent)
{
}

DatabaseConnection::~DatabaseConnection() = default;

plat::db::Database& DatabaseConnection::Open(const char* schema)
{
    if (!IsOpen()) {
        if (!connection_) {
            std::string message;
            if (layout_ && !ConvertAccessFileInPlace(path_, *layout_, message))
                throw plat::db::DbException(message);
            auto database = std::make_unique<plat::db::Database>();
            database->Open(path_, true);
            own_ = std::move(database);
            connection_ = own_.get();
        }
        connection_->Execute(schema);
        // A file made elsewhere may hold views (endless ones too) under the tables' names.
        for (const auto& [table, columns] : SchemaTables(schema))
            if (!connection_->CheckTable(table, columns)) {
                Close();
                throw plat::db::DbException("La base de données " + path_ + " est endommagée : " + table +
                                            " n'est pas une table avec les colonnes attendues.");
            }
    }
    return *connection_;
}

bool DatabaseConnection::IsOpen() const
{
    return connection_ && connection_->IsOpen();
}

void DatabaseConnection::Close()
{
    if (own_) {
        own_->Close();
        own_.reset();
        connection_ = nullptr;
    }
}
