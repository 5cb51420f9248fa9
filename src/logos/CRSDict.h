#pragma once
// The translation dictionary: table Dictionnaire of the dictionary database, one row per word
// pair (French in Francais, English in Anglais). Words are found without regard to case, as
// the dictionary always has been.

#include "logos/DatabaseConnection.h"

#include <string>

class CRSDict {
public:
    // Language codes of the dictionary's columns. Spanish has a column name but no bound
    // column: nothing translates into or out of it.
    static constexpr int French = 0;
    static constexpr int English = 1;
    static constexpr int Spanish = 2;

    // The dictionary file at `path`; with `connection`, that connection is used instead of one
    // of its own.
    explicit CRSDict(std::string path, plat::db::Database* connection = nullptr);
    ~CRSDict();
    CRSDict(const CRSDict&) = delete;
    CRSDict& operator=(const CRSDict&) = delete;

    // Opens the dictionary (a missing file starts empty). Throws plat::db::DbException.
    void Open();
    bool IsOpen() const;
    void Close();

    // The translation of `word` into `translation`: 1 when the dictionary has a non-empty one,
    // 0 when it has none, -1 when the dictionary is closed, the languages are the same or not
    // both French or English, or after a database error (shown).
    int Translate(const std::string& word, std::string& translation, int source, int target);
    // Stores `translation` (trimmed; the word itself when empty) for `word` and returns it;
    // empty when the dictionary is closed or after a database error (shown).
    std::string SetTranslation(const std::string& word, const std::string& translation, int source,
                               int target);

private:
    DatabaseConnection connection_;
};

// `text` without the spaces, tabs and line breaks at both ends.
std::string TrimmedWord(const std::string& text);
