/*
 * Finds, adds and lists words in per-letter tables through a borrowed connection, which must
 * outlive the object. The first character of a word picks the table, and the choice stays for
 * later calls: ReadCandidates reads whichever table was selected last. Database exceptions are
 * caught here and come back as false, so false from FindWord can also mean a failed query.
 */
#include "lexicor/CRSDict.h"

#include "lexicor/WordLetters.h"

#include "platform/db/Database.h"

CRSDict::CRSDict(int language, plat::db::Database* db) : language_(language), db_(db)
{
    table_ = TableFor('A', language_);
}

std::string CRSDict::TableFor(char letter, int language)
{
    static const char* const suffixes[] = {"_Fra", "_Esp", "_Ang"};
    // A language outside 0 to 2 uses the "_Ang" tables.
    const int index = language >= 0 && language <= 2 ? language : 2;
    return std::string(1, letter) + suffixes[index];
}

void CRSDict::SelectLetterTable(char32_t c)
{
    if (tableChar_ == c && !table_.empty())
        return;
    tableChar_ = c;
    // For 'é' in language 0 the folded letter 'e' becomes 'E', and the table is "E_Fra".
    char32_t letter = FoldAccentedLetter(c);
    if (letter >= U'a' && letter <= U'z')
        letter -= 32;
    // Only letters name a table; anything else names none, and reads as an empty one.
    table_ =
        letter >= U'A' && letter <= U'Z' ? TableFor(static_cast<char>(letter), language_) : std::string();
}

bool CRSDict::FindWord(const std::u32string& word)
{
    if (word.empty())
        return false;
    // Returning true here also keeps AddWord from storing such words.
    if (word.size() == 1 || !IsWordLetter(word[0]))
        return true;
    SelectLetterTable(word[0]);
    if (table_.empty() || !db_ || !db_->IsOpen())
        return false;
    try {
        plat::db::Statement statement(*db_, "SELECT 1 FROM \"" + table_ + "\" WHERE Mot = ?1 COLLATE " +
                                                plat::db::kLatinNoCase + " LIMIT 1");
        statement.Bind(1, ToUtf8(word));
        return statement.Step();
    } catch (const plat::db::DbException&) {
        return false;
    }
}

bool CRSDict::AddWord(const std::u32string& word)
{
    // This call must come first: it also selects the table that the INSERT below writes to.
    if (FindWord(word))
        return false;
    if (table_.empty() || !db_ || !db_->IsOpen())
        return false;
    try {
        plat::db::Statement statement(*db_, "INSERT INTO \"" + table_ + "\" (Mot) VALUES (?1)");
        statement.Bind(1, ToUtf8(word));
        statement.Run();
        return true;
    } catch (const plat::db::DbException&) {
        return false;
    }
}

bool CRSDict::ReadCandidates(int length, const std::function<bool(const std::string&)>& each)
{
    if (table_.empty() || !db_ || !db_->IsOpen())
        return false;
    try {
        plat::db::Statement statement(*db_, "SELECT Mot FROM \"" + table_ +
                                                "\" WHERE length(Mot) BETWEEN ?1 AND ?2 ORDER BY Mot");
        // Both bounds are included: for a length of 5, words of 4 to 6 characters are read.
        statement.Bind(1, static_cast<std::int64_t>(length - 1));
        statement.Bind(2, static_cast<std::int64_t>(length + 1));
        while (statement.Step())
            if (!each(statement.ColumnText(0)))
                return false;
        return true;
    } catch (const plat::db::DbException&) {
        return false;
    }
}
