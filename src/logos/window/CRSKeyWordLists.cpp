// The keyword searches of the logo library that fill the dialog's list of related keywords.
#include "logos/CRSKeyWord.h"

#include "platform/ui/Controls.h"

namespace {

// The list refilled out of sight and shown once complete.
void ShowRelated(plat::ui::ListBox& list, const std::vector<std::string>& keys)
{
    const bool updates = list.updatesEnabled();
    list.setUpdatesEnabled(false);
    list.ResetContent();
    for (const std::string& key : keys)
        list.AddString(key);
    list.setUpdatesEnabled(updates);
}

} // namespace

int32_t CRSKeyWord::SearchByKeywords(plat::ui::ListBox& related, const std::vector<std::string>& words,
                                     std::vector<uint32_t>& results, bool similar,
                                     const std::vector<std::string>& groups)
{
    std::vector<std::string> keys;
    const int32_t found = FindByKeywords(keys, words, results, similar, groups);
    if (found >= 0 && !words.empty())
        ShowRelated(related, keys);
    return found;
}

int32_t CRSKeyWord::SearchGroups(plat::ui::ListBox& related, std::vector<uint32_t>& results,
                                 const std::vector<std::string>& groups)
{
    std::vector<std::string> keys;
    const int32_t found = FindGroups(keys, results, groups);
    if (found >= 0 && !groups.empty())
        ShowRelated(related, keys);
    return found;
}
