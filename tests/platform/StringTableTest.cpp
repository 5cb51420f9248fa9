/*
 * Looks up numbered texts in a table built from an array and a count, first through a table object
 * and then through the program-wide one behind LoadString and TryLoadString. An absent number
 * gives no value from Find, an empty text from Load and LoadString, and false from TryLoadString.
 */
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

using plat::ui::StringEntry;
using plat::ui::StringTable;

namespace {

const StringEntry kEntries[] = {
    {11, "Ninguna rotuladora fue detectada en el puerto USB!"},
    {2441, "cm"},
    {2494, "Fichier non compatible"},
    {2683, "Il existe une police de même nom.\nVoulez-vous que Calquerix installe la police du document?"},
};

} // namespace

TEST(StringTable, FindsTextsByNumber)
{
    const StringTable table(kEntries, std::size(kEntries));
    struct Case {
        int id;
        const char* text; // null: absent
    };
    // The absent numbers lie before the first entry (0 and -1), directly after an existing one (12
    // and 2495) and beyond the last (99999).
    const Case cases[] = {
        {11, kEntries[0].text},   {2441, "cm"},     {2494, "Fichier non compatible"},
        {2683, kEntries[3].text}, {0, nullptr},     {12, nullptr},
        {2495, nullptr},          {99999, nullptr}, {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = table.Find(c.id);
        EXPECT_EQ(found.has_value(), c.text != nullptr);
        EXPECT_EQ(table.Load(c.id), c.text ? c.text : "");
    }
    EXPECT_EQ(StringTable().Load(2441), "");
    // A generated table with no entries has one placeholder and a count of 0.
    const StringEntry placeholder[] = {{0, nullptr}};
    // The number asked for is the placeholder's own, so a lookup that ignored the count would find
    // it.
    EXPECT_FALSE(StringTable(placeholder, 0).Find(0));
}

TEST(StringTable, InstalledProgramTableServesLoadString)
{
    const StringTable previous = StringTable::Program();
    StringTable::InstallProgram(kEntries, std::size(kEntries));
    EXPECT_EQ(plat::ui::LoadString(2441), "cm");
    EXPECT_EQ(plat::ui::LoadString(1), "");
    // The text starts out non-empty so that a failed lookup that cleared it would show.
    std::string text = "unchanged";
    EXPECT_FALSE(plat::ui::TryLoadString(1, text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(plat::ui::TryLoadString(2494, text));
    EXPECT_EQ(text, "Fichier non compatible");
    // The installed table outlives this test's objects, so it is emptied again before the test
    // ends.
    StringTable::InstallProgram(nullptr, 0);
    EXPECT_EQ(plat::ui::LoadString(2441), "");
    (void)previous;
}
