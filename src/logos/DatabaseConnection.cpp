#include "logos/DatabaseConnection.h"

#include "io/AccessImport.h"
#include "platform/db/Database.h"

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
