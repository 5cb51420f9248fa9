/*
 * Decides which characters form words, folds accents, carries the case of one word over to another
 * and converts between UTF-8 and code points. IsWordLetter rests on the folding table, so a letter
 * added there also becomes part of words. Case questions go through QString, whose rules reach
 * beyond the table.
 */
#include "lexicor/WordLetters.h"

#include <QString>

// Each case yields a plain A to Z or a to z letter, which IsWordLetter relies on. A letter without
// a case here, such as Õ, comes back unchanged and therefore separates words.
char32_t FoldAccentedLetter(char32_t c)
{
    switch (c) {
    case U'À':
    case U'Á':
    case U'Â':
    case U'Ã':
    case U'Ä':
    case U'Å':
        return U'A';
    case U'à':
    case U'á':
    case U'â':
    case U'ã':
    case U'ä':
    case U'å':
        return U'a';
    case U'Ç':
        return U'C';
    case U'ç':
        return U'c';
    case U'È':
    case U'É':
    case U'Ê':
    case U'Ë':
        return U'E';
    case U'è':
    case U'é':
    case U'ê':
    case U'ë':
        return U'e';
    case U'Ì':
    case U'Í':
    case U'Î':
    case U'Ï':
        return U'I';
    case U'ì':
    case U'í':
    case U'î':
    case U'ï':
        return U'i';
    case U'Ñ':
        return U'N';
    case U'ñ':
        return U'n';
    case U'Ò':
    case U'Ó':
    case U'Ô':
    case U'Ö':
        return U'O';
    case U'ò':
    case U'ó':
    case U'ô':
    case U'ö':
        return U'o';
    case U'Ù':
    case U'Ú':
    case U'Û':
    case U'Ü':
        return U'U';
    case U'ù':
    case U'ú':
    case U'û':
    case U'ü':
        return U'u';
    case U'Ÿ':
        return U'Y';
    case U'ÿ':
        return U'y';
    default:
        return c;
    }
}

bool IsWordLetter(char32_t c)
{
    const char32_t folded = FoldAccentedLetter(c);
    return (folded >= U'A' && folded <= U'Z') || (folded >= U'a' && folded <= U'z');
}

namespace {

QString ToQString(std::u32string_view chars)
{
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size()));
}

} // namespace

// "PARIS" with "lyon" gives "LYON", "Paris" gives "Lyon", and "iPhone" leaves the replacement
// alone because its capital is not the first letter.
std::u32string InCaseOf(std::u32string_view word, std::u32string_view replacement)
{
    int letters = 0;
    int capitals = 0;
    for (const char32_t c : word) {
        const QString one = ToQString(std::u32string_view(&c, 1));
        if (one.toLower() == one.toUpper())
            continue; // not a cased letter
        ++letters;
        if (one == one.toUpper())
            ++capitals;
    }
    if (replacement.empty() || letters == 0)
        return std::u32string(replacement);
    // A single capital does not count as all capitals: "A" replaced by "the" gives "The", not
    // "THE".
    if (letters >= 2 && capitals == letters)
        return ToQString(replacement).toUpper().toStdU32String();
    const QString first = ToQString(word.substr(0, 1));
    if (first.toLower() != first.toUpper() && first == first.toUpper()) {
        std::u32string result(replacement);
        // The capital is kept as a string because upper-casing can lengthen it: "ß" becomes "SS".
        const std::u32string capital = ToQString(replacement.substr(0, 1)).toUpper().toStdU32String();
        result.replace(0, 1, capital);
        return result;
    }
    return std::u32string(replacement);
}

std::u32string ToChars(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String();
}

std::string ToUtf8(std::u32string_view chars)
{
    return ToQString(chars).toStdString();
}
