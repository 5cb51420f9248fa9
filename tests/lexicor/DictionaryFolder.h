#pragma once
// A temporary folder with a dictionary file whose tables the test fills.

#include "lexicor/CGestDict.h"
#include "lexicor/CRSDict.h"
#include "lexicor/WordLetters.h"

#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <initializer_list>
#include <string>

class DictionaryFolder {
public:
    DictionaryFolder() { CGestDict::CreateDictionary(File()); }
    std::string Path() const { return dir_.path().toStdString(); }
    std::string File() const { return Path() + "/" + CGestDict::kFileName; }

    void Fill(int language, std::initializer_list<const char*> words)
    {
        plat::db::Database db;
        db.Open(File());
        CRSDict rs(language, &db);
        for (const char* word : words)
            rs.AddWord(ToChars(word));
    }

    // The words of one table, in insertion order.
    std::vector<std::string> Words(const std::string& table) const
    {
        plat::db::Database db;
        db.Open(File());
        plat::db::Statement statement(db, "SELECT Mot FROM \"" + table + "\" ORDER BY rowid");
        std::vector<std::string> words;
        while (statement.Step())
            words.push_back(statement.ColumnText(0));
        return words;
    }

private:
    QTemporaryDir dir_;
};
