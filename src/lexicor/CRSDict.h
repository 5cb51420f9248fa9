#pragma once
// A view of one letter table of the dictionary at a time: the words of one language whose
// (folded) initial is that letter. It works on the store's connection and never opens one.

#include <functional>
#include <string>

namespace plat::db {
class Database;
}

class CRSDict {
public:
    // `db` may be null or closed: every look-up then finds nothing and nothing is added.
    CRSDict(int language, plat::db::Database* db);

    // Makes the table of the character's base letter the current one.
    void SelectLetterTable(char32_t c);
    const std::string& TableName() const { return table_; }

    // Whether the dictionary holds the word, without regard to case. Words of one character
    // and words that do not begin with a letter count as found.
    bool FindWord(const std::u32string& word);
    // Adds the word, as written, to the table of its initial; false when it was found there
    // already or could not be added.
    bool AddWord(const std::u32string& word);
    // Hands `each` the words of the current table whose length lies within one of `length`,
    // in sorted order, while it returns true. False when the table could not be read or
    // `each` stopped the reading.
    bool ReadCandidates(int length, const std::function<bool(const std::string&)>& each);

    // Table names: the letter followed by the language's suffix.
    static std::string TableFor(char letter, int language);

private:
    int language_;
    plat::db::Database* db_;
    std::string table_;
    char32_t tableChar_ = 0;
};
