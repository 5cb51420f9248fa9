/*
 * Keeps the ordered list of logos with their keywords, prices and thumbnail. Keywords lie in one
 * flat list, and a second list says how many belong to each logo; a logo's words begin where the
 * counts before it add up to, so the two lists have to change together and in logo order.
 * m_logoCount is a number of its own beside the list's size: removing logos lowers it, while
 * adding and purging leave it alone. List positions count from 0, logo and page numbers from 1,
 * and parameters named `n` occur in both senses.
 */
#include "logos/CLogo.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "logos/LogoRecord.h"
#include "platform/Errors.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

std::string TrimRight(std::string text)
{
    // A text of nothing but blanks has no last character to keep and becomes empty.
    const auto end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The first character upper-cased (a whole UTF-8 sequence), the rest as it is.
std::string UpperFirst(const std::string& text)
{
    if (text.empty())
        return text;
    std::size_t length = 1;
    // Takes in the continuation bytes, so "é" goes to UpperLatin as its two bytes together and is
    // not split.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return plat::text::UpperLatin(text.substr(0, length)) + text.substr(length);
}

} // namespace

// ---- Logo list ------------------------------------------------------------------------------

CLogo::LogoPosition CLogo::GetFirstLogoPosition() const
{
    return m_logos.empty() ? NoPosition : 0;
}

// Gives the logo at `position` and steps on; after the last one the position becomes NoPosition,
// which is where a loop has to stop. The list still owns the logo, and an entry can be null.
SElem* CLogo::GetNextLogo(LogoPosition& position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_logos.size())
        throw plat::InvalidArgException("no logo at this position");
    SElem* logo = m_logos[static_cast<std::size_t>(position)].get();
    ++position;
    if (static_cast<std::size_t>(position) >= m_logos.size())
        position = NoPosition;
    return logo;
}

// Gives the position from 0, so the logo's number for GetLogo is one more. Keyword counts are not
// extended here; that is a separate call such as AppendLogoKeywords.
CLogo::LogoPosition CLogo::AddLogo(std::unique_ptr<SElem> logo)
{
    m_logos.push_back(std::move(logo));
    return static_cast<LogoPosition>(m_logos.size() - 1);
}

CLogo::LogoPosition CLogo::InsertLogoBefore(LogoPosition position, std::unique_ptr<SElem> logo)
{
    // A position equal to the size is accepted and appends. Positions and numbers of the logos
    // behind the new one go up by one.
    if (position < 0 || static_cast<std::size_t>(position) > m_logos.size())
        throw plat::InvalidArgException("no logo at this position");
    m_logos.insert(m_logos.begin() + position, std::move(logo));
    return position;
}

SElem* CLogo::GetLogo(int32_t n)
{
    if (n < 1 || static_cast<std::size_t>(n) > m_logos.size())
        return nullptr;
    return m_logos[static_cast<std::size_t>(n - 1)].get();
}

SElem* CLogo::FindLogo(int32_t page, int32_t slot)
{
    if (!m_opened)
        return nullptr;
    // Page 3, slot 2 with 4 logos a page gives 2 * 4 + 2 = 10, the entry at index 9. The slot is
    // not limited to the page: slot 5 of page 1 is slot 1 of page 2. The product is taken in 64
    // bits so that a large page number cannot overflow.
    const int64_t n = (static_cast<int64_t>(page) - 1) * m_logosPerPage + slot;
    if (n < 1 || n > static_cast<int64_t>(m_logos.size()))
        return nullptr;
    return m_logos[static_cast<std::size_t>(n - 1)].get();
}

std::string CLogo::GetFirstLogoName()
{
    return m_logos.empty() || !m_logos.front() ? std::string() : logo::Name(*m_logos.front());
}

// Drops null entries, groups without children and repeated entries, keeps the order of the rest
// and gives the new size. `kept` remembers the addresses met so far.
int32_t CLogo::PurgeLogoList()
{
    std::set<const SElem*> kept;
    std::erase_if(m_logos, [&](std::unique_ptr<SElem>& logo) {
        if (!logo)
            return true;
        if (const auto* group = dynamic_cast<EPicture*>(logo.get()); group && group->GetChildCount() == 0)
            return true;
        // Two entries holding one address would both delete it, so the later one gives up its
        // ownership before it is erased.
        if (!kept.insert(logo.get()).second) {
            // A repeat of a kept logo: the entry goes, the logo stays with the first one.
            (void)logo.release();
            return true;
        }
        return false;
    });
    return static_cast<int32_t>(m_logos.size());
}

// With `single` the index is a logo number, otherwise a page number, both from 1. False means that
// nothing was removed.
bool CLogo::RemoveLogo(int32_t index, bool single)
{
    const auto size = static_cast<int64_t>(m_logos.size());
    if (single) {
        if (index < 1 || index > size)
            return false;
        EraseLogoAt(static_cast<std::size_t>(index - 1));
        --m_logoCount;
    } else {
        // Page 2 of 6 logos, 4 to a page, gives first = 4 and last = min(8, 6) = 6, so the entries
        // at 5 and 4 go and the count falls by 2.
        const int64_t first = (static_cast<int64_t>(index) - 1) * m_logosPerPage;
        if (index < 1 || m_logosPerPage < 1 || first >= size)
            return false;
        const int64_t last = std::min(first + m_logosPerPage, size);
        // Runs backwards so that the indexes still to be erased are not shifted by the erasures
        // already made.
        for (int64_t i = last - 1; i >= first; --i)
            EraseLogoAt(static_cast<std::size_t>(i));
        m_logoCount -= static_cast<int32_t>(last - first);
        // The count can differ from the size of the list; once it would fall below zero, the logos
        // and keywords are emptied as well.
        if (m_logoCount < 0) {
            m_logos.clear();
            m_keywordCounts.clear();
            m_keywords.clear();
            m_logoCount = 0;
        }
    }
    // May move the storage of the lists, so iterators into them do not outlast this call; the
    // logos themselves stay where they are.
    m_logos.shrink_to_fit();
    m_keywordCounts.shrink_to_fit();
    m_keywords.shrink_to_fit();
    return true;
}

// The flags are indexed by logo number, so element 0 is not looked at, and a flag counts when it
// is exactly 1. Each removal shifts the later logos down: flags {0, 1, 0, 1} remove number 1 and
// then number 3 - 1 = 2.
void CLogo::RemoveFlaggedLogos(const std::vector<int32_t>& flags)
{
    int32_t removed = 0;
    for (std::size_t n = 1; n < flags.size(); ++n)
        if (flags[n] == 1 && RemoveLogo(static_cast<int32_t>(n) - removed, true))
            ++removed;
}

// Moves and selects the library's own logo, then hands the document a clone of it. The move comes
// first so that the clone is made at the new place. A logo that is not a group adds nothing to the
// document.
void CLogo::PlaceLogo(int32_t page, int32_t slot, SDoc* document, const IPoint* centre)
{
    SElem* logo = FindLogo(page, slot);
    if (!logo || !document)
        return;
    const IRect bounds = logo->GetBoundRect(false);
    if (centre) {
        // Its middle on the point given.
        logo->Move((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, centre->x, centre->y);
    } else {
        // Without a point, the left edge goes to x = 0 and the top to a y equal to the height of
        // the document's bounds.
        const IRect used = document->GetDocumentBounds(true, false);
        logo->Move(bounds.left, bounds.top, 0, used.bottom - used.top);
    }
    logo->Select(true);
    auto* group = dynamic_cast<EPicture*>(logo);
    if (!group)
        return;
    // For this kind the first child goes into the document without the group around it; a group
    // without children adds nothing.
    if (group->GetGroupKind() == 1) {
        if (SElem* first = group->GetChild(0))
            document->AddElement(first->Clone(), true);
    } else {
        document->AddElement(group->Clone(), true);
    }
}

// ---- Keywords ---------------------------------------------------------------------------------

int32_t CLogo::GetKeywordCount(int32_t n) const
{
    // Here `n` counts from 0; outside the list the answer is 0, the same as for a logo without
    // keywords.
    if (n < 0 || static_cast<std::size_t>(n) >= m_keywordCounts.size())
        return 0;
    return m_keywordCounts[static_cast<std::size_t>(n)];
}

bool CLogo::HasKeywords(int32_t n) const
{
    // This `n` is a logo number from 1, hence the step down.
    return GetKeywordCount(n - 1) > 0;
}

void CLogo::GetLogoKeywords(int32_t n, std::vector<std::string>& out) const
{
    out.clear();
    const int32_t count = GetKeywordCount(n);
    if (count <= 0)
        return;
    // With counts {2, 0, 3} and n = 2, counted from 0, the words run from 2 up to but not
    // including 5. The end is held to the size of the flat list, so counts that promise more words
    // than it has do not read past it.
    const int64_t start = std::accumulate(m_keywordCounts.begin(), m_keywordCounts.begin() + n, int64_t{0});
    const int64_t end = std::min<int64_t>(start + count, static_cast<int64_t>(m_keywords.size()));
    for (int64_t i = start; i < end; ++i)
        out.push_back(m_keywords[static_cast<std::size_t>(i)]);
}

// Replaces the words of logo `n`, counted from 1. Without any counts it does nothing; a wrong
// number throws before either list or the caller's words are changed.
void CLogo::SetLogoKeywords(int32_t n, std::vector<std::string>& words)
{
    if (m_keywordCounts.empty())
        return;
    if (n < 1 || static_cast<std::size_t>(n) > m_keywordCounts.size())
        throw plat::InvalidArgException("no logo with this number");
    // Tidies the caller's own vector too. A word of blanks becomes empty but is still stored and
    // counted.
    for (std::string& word : words)
        word = UpperFirst(TrimRight(word));
    const auto index = static_cast<std::size_t>(n - 1);
    const auto size = static_cast<int64_t>(m_keywords.size());
    const int64_t start =
        std::min(std::accumulate(m_keywordCounts.begin(), m_keywordCounts.begin() + index, int64_t{0}), size);
    const int64_t end = std::min(start + std::max(m_keywordCounts[index], 0), size);
    // With counts {2, 1}, n = 1 and three new words, the words at 0 and 1 go, three come in at 0
    // and the counts become {3, 1}. The count is updated last because the erased range was taken
    // from the old one.
    m_keywords.erase(m_keywords.begin() + start, m_keywords.begin() + end);
    m_keywords.insert(m_keywords.begin() + start, words.begin(), words.end());
    m_keywordCounts[index] = static_cast<int32_t>(words.size());
}

// Inserts a count and overwrites none: later counts move up by one, and an index outside the list
// appends. The words belonging to it have to be added separately with AddKeywords.
void CLogo::SetKeywordCount(int32_t index, int32_t count)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_keywordCounts.size())
        m_keywordCounts.push_back(count);
    else
        m_keywordCounts.insert(m_keywordCounts.begin() + index, count);
}

// Here the index is a place in the flat word list, not a logo; a negative one appends. The counts
// are not changed, so the caller sets them to match.
void CLogo::AddKeywords(int32_t index, const std::vector<std::string>& words)
{
    if (index < 0)
        m_keywords.insert(m_keywords.end(), words.begin(), words.end());
    else if (static_cast<std::size_t>(index) > m_keywords.size())
        throw plat::InvalidArgException("keyword index past the end");
    else
        m_keywords.insert(m_keywords.begin() + index, words.begin(), words.end());
}

void CLogo::AppendLogoKeywords(const std::vector<std::string>& words)
{
    // Adds count and words together, which gives the last logo its words. An empty vector still
    // adds a count of 0 and keeps the later logos in step.
    m_keywordCounts.push_back(static_cast<int32_t>(words.size()));
    m_keywords.insert(m_keywords.end(), words.begin(), words.end());
}

void CLogo::CopyLogoKeywords(const CLogo& source, int32_t n)
{
    std::vector<std::string> words;
    source.GetLogoKeywords(n, words);
    // `n` counts from 0. A number the source does not have adds a count of 0 and no words.
    m_keywordCounts.push_back(source.GetKeywordCount(n));
    m_keywords.insert(m_keywords.end(), words.begin(), words.end());
}

void CLogo::ResetKeywords(int32_t n)
{
    // Leaves `n` logos without keywords; a negative number is taken as 0.
    m_keywordCounts.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    m_keywords.clear();
}

void CLogo::ReplaceKeywords(const std::string& find1, const std::string& find2, const std::string& find3,
                            const std::string& find4, const std::string& new1, const std::string& new2,
                            const std::string& new3, const std::string& new4)
{
    // The searched words are upper-cased once, so the comparison ignores case; the replacements go
    // in as given.
    const std::string finds[4] = {plat::text::UpperLatin(find1), plat::text::UpperLatin(find2),
                                  plat::text::UpperLatin(find3), plat::text::UpperLatin(find4)};
    const std::string* replacements[4] = {&new1, &new2, &new3, &new4};
    for (std::string& keyword : m_keywords) {
        const std::string original = plat::text::UpperLatin(keyword);
        // An empty search word is passed over, so unused pairs do nothing. The pairs run in order:
        // if the first turns "logo" into "SIGN" and the second searches "sign", the keyword ends
        // as the second replacement. The number of keywords stays the same, so the counts still
        // hold.
        for (int i = 0; i < 4; ++i)
            if (!finds[i].empty() && (original == finds[i] || keyword == finds[i]))
                keyword = *replacements[i];
    }
}

// ---- Prices and thumbnail -----------------------------------------------------------------------

void CLogo::CollectLogoPrices()
{
    for (std::size_t i = 0; i < m_logos.size(); ++i) {
        if (!m_logos[i] || !m_logos[i]->IsPicture())
            continue;
        // Keeps m_prices indexed like the logo list. If the third logo is the first picture, the
        // array grows to three with 0.0 before it; entries of skipped logos keep what they held.
        if (m_prices.size() <= i)
            m_prices.resize(i + 1, 0.0);
        m_prices[i] = logo::Price(*m_logos[i]);
    }
}

bool CLogo::HasPricedLogo() const
{
    return std::any_of(m_logos.begin(), m_logos.end(),
                       [](const auto& logo) { return logo && logo::Price(*logo) > 0; });
}

// Clears the prices in the logos' records; the collected m_prices are left as they are.
void CLogo::ClearLogoPrices()
{
    for (auto& logo : m_logos)
        if (logo)
            logo::SetPrice(*logo, 0.0);
}

void CLogo::SetThumbnail(const plat::imaging::Bitmap& bitmap)
{
    // Takes a new picture just when the group already has one. An unallocated source then leaves
    // the group without a picture.
    if (!plat::imaging::IsAllocated(m_thumbnail))
        return;
    plat::imaging::Bitmap copy;
    if (plat::imaging::IsAllocated(bitmap) &&
        plat::imaging::CopyBitmap(copy, bitmap) != plat::imaging::status::Success)
        return; // the group keeps its picture when the copy cannot be made
    m_thumbnail = std::move(copy);
}

void CLogo::CopyThumbnail(const CLogo& other)
{
    SetThumbnail(other.m_thumbnail);
}
