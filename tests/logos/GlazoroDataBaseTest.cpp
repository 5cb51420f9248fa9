/*
 * Runs the pattern index against real database files in a temporary folder that each test gets for
 * itself. Rows enter by two routes that treat repeats differently: Seed goes through AddPattern,
 * which replaces a vehicle already present, while Rebuild goes through UpdateFromDisc, which keeps
 * repeats. The rebuild tests then vary where the starting copy comes from: nowhere, the folder, or
 * a disc named in a mount table that the fixture redirects. Tests that need an index already on
 * disk write it through a GlazoroDataBase in an inner scope, which ends before the file is copied,
 * renamed or opened again.
 */
#include "logos/GlazoroDataBase.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedResponder.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using plat::ui::Answer;
using Strings = std::vector<std::string>;

namespace {

class PatternDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end matters, because the tests append file names straight to this text.
        folder = dir.path().toStdString() + "/";
        // No such file exists until a test writes it, so by default the disc search sees no
        // mounted disc, whatever drives the machine has.
        SetPatternDiscMountTable(folder + "mounts");
    }
    // The path set in SetUp outlives the fixture, so it is put back before the temporary folder
    // disappears.
    void TearDown() override { SetPatternDiscMountTable("/proc/mounts"); }

    // Adds rows through the rebuild path's own insert, one per entry.
    void Seed(GlazoroDataBase& base, const std::vector<GlazoroDataBase::Row>& rows)
    {
        // The stored date is 0 for each row, whatever the entry holds. A failed assertion leaves
        // only this helper, so the test itself would go on with the rows added so far.
        for (const auto& row : rows)
            ASSERT_TRUE(base.AddPattern(row.year, row.make, row.model, row.file, row.position, 0, row.remark,
                                        row.type));
    }

    // Rebuilds `base` from these files (year, make, model from the tuple) with no update copy.
    int32_t Rebuild(GlazoroDataBase& base, const std::vector<std::array<std::string, 4>>& rows)
    {
        // Eight parallel lists: index i in each of them describes the same row, so each pass of
        // the loop must append to all eight. The result is 1 when the index was rebuilt and 0 when
        // it was not.
        Strings years, makes, models, files, remarks;
        std::vector<int32_t> positions, types;
        std::vector<std::time_t> dates;
        for (const auto& row : rows) {
            years.push_back(row[0]);
            makes.push_back(row[1]);
            models.push_back(row[2]);
            files.push_back(row[3]);
            positions.push_back(0);
            types.push_back(GlazoroDataBase::TypePartner);
            dates.push_back(0);
            remarks.push_back("Bidon");
        }
        return base.UpdateFromDisc(years, makes, models, files, positions, types, dates, remarks);
    }

    // Reads the models of all rows in model order, so expected lists are written alphabetically
    // and not in order of insertion.
    static Strings Models(GlazoroDataBase& base)
    {
        Strings files;
        for (const auto& row : base.Rows({}, GlazoroDataBase::SortColumn::Model))
            files.push_back(row.model);
        return files;
    }

    // Deletes the folder when the fixture is destroyed, which is after the databases local to the
    // test body have closed.
    QTemporaryDir dir;
    std::string folder;
};

TEST_F(PatternDatabase, DistinctListsFollowTheirConditions)
{
    GlazoroDataBase base(folder);
    // Types 2003 and 2005 each occur in both years, so either type must list 2001 and 2002. The
    // apostrophe in O'Neil would end a quoted SQL text early if it were pasted in as it is.
    Seed(base, {{"2001", "Ford", "Focus", "a.pic", 0, 2003, "", ""},
                {"2001", "O'Neil", "Van", "b.pic", 0, 2005, "", ""},
                {"2002", "Ford", "Ka", "c.pic", 0, 2003, "", ""},
                {"2002", "Ford", "Fiesta", "d.pic", 0, 2005, "", ""}});
    Strings list;
    struct Case {
        const char* name;
        std::function<int32_t(Strings&)> run;
        Strings expected;
    };
    const Case cases[] = {
        {"years", [&](Strings& l) { return base.ListYears(l); }, {"2001", "2002"}},
        {"years of user type", [&](Strings& l) { return base.ListYearsOfType(l, 2005); }, {"2001", "2002"}},
        {"years of partner type",
         [&](Strings& l) { return base.ListYearsOfType(l, 2003); },
         {"2001", "2002"}},
        {"years of unknown type", [&](Strings& l) { return base.ListYearsOfType(l, -1); }, {}},
        {"makes", [&](Strings& l) { return base.ListMakes(l); }, {"Ford", "O'Neil"}},
        {"makes of 2002", [&](Strings& l) { return base.ListMakesOfYear(l, "2002"); }, {"Ford"}},
        {"models of a quoted make",
         [&](Strings& l) { return base.ListModels(l, "2001", "O'Neil"); },
         {"Van"}},
        {"models of 2002 Ford",
         [&](Strings& l) { return base.ListModels(l, "2002", "Ford"); },
         {"Ka", "Fiesta"}},
        {"all models", [&](Strings& l) { return base.ListAllModels(l); }, {"Focus", "Van", "Ka", "Fiesta"}},
    };
    for (const Case& c : cases) {
        // The old entry must vanish: each list method replaces what the caller passes in, even
        // when it finds nothing.
        list = {"stale"};
        const int32_t count = c.run(list);
        // The order of the lists is left open, so both sides are sorted before they are compared.
        std::sort(list.begin(), list.end());
        Strings expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(list, expected) << c.name;
        EXPECT_EQ(count, static_cast<int32_t>(expected.size())) << c.name;
    }
}

TEST_F(PatternDatabase, AddReplacesTheVehicleAndSelectReadsItBack)
{
    GlazoroDataBase base(folder);
    ASSERT_TRUE(base.AddPattern("2001", "Ford", "Focus", "old.pic", 0, 0, "first", 2003));
    // Year, make and model together identify the vehicle. With all three equal, this second call
    // overwrites file, position, date, remark and type and leaves one row.
    ASSERT_TRUE(base.AddPattern("2001", "Ford", "Focus", "new.pic", 2, 86400 * 365, "second", 2005));
    EXPECT_EQ(base.Rows({}, GlazoroDataBase::SortColumn::Year).size(), 1u);

    int32_t position = -1, type = -1;
    std::string file, date, remark;
    ASSERT_EQ(base.SelectPatterns("2001", "Ford", "Focus", position, file, date, remark, type), 1);
    EXPECT_EQ(file, "new.pic");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(type, 2005);
    EXPECT_EQ(remark, "second");
    // 86400 * 365 is 31536000 seconds, one year after the epoch. Comparing through DateText keeps
    // the text format out of the test.
    EXPECT_EQ(date, GlazoroDataBase::DateText(86400 * 365));

    // When no row matches, the count is 0 and the caller's file text is not cleared, so callers
    // must look at the count first.
    file = "untouched";
    EXPECT_EQ(base.SelectPatterns("2001", "Ford", "Ka", position, file, date, remark, type), 0);
    EXPECT_EQ(file, "untouched");
}

TEST_F(PatternDatabase, DeletesByVehicleByFileAndAll)
{
    GlazoroDataBase base(folder);
    // Models x and y share f.pic at positions 0 and 1. DeleteByFile matches both file and
    // position, so removing position 0 must leave y.
    Seed(base, {{"1", "A", "x", "f.pic", 0, 2003, "", ""},
                {"1", "A", "y", "f.pic", 1, 2003, "", ""},
                {"2", "B", "z", "g.pic", 0, 2003, "", ""}});
    EXPECT_TRUE(base.DeletePattern("2", "B", "z"));
    EXPECT_EQ(Models(base), (Strings{"x", "y"}));
    EXPECT_TRUE(base.DeleteByFile("f.pic", 0));
    EXPECT_EQ(Models(base), Strings{"y"});
    EXPECT_EQ(base.CountRowsOfFile("f.pic"), 1);
    EXPECT_EQ(base.DeleteAll(), 1);
    EXPECT_TRUE(Models(base).empty());

    GlazoroDataBase closed(folder);
    EXPECT_EQ(closed.DeleteAll(), 0);
}

TEST_F(PatternDatabase, FiltersAreExplicitAndSortComesFromItsTable)
{
    GlazoroDataBase base(folder);
    Seed(base, {{"2001", "Ford", "Focus", "a.pic", 0, 2003, "", ""},
                {"2002", "Fiat", "Uno", "b.pic", 0, 2003, "", ""},
                {"2001", "Audi", "A3", "c.pic", 0, 2003, "", ""}});
    using F = GlazoroDataBase::Filter;
    struct Case {
        F filter;
        GlazoroDataBase::SortColumn sort;
        Strings models;
    };
    // Fields that are set are combined with AND, and an empty filter selects all rows. LIKE
    // ignores case here: "f%" finds Ford of 2001, then Fiat of 2002. The quote in the modelLike
    // case is matched as plain text, so no row fits.
    const Case cases[] = {
        {F{}, GlazoroDataBase::SortColumn::Make, {"A3", "Uno", "Focus"}},
        {F{.year = "2001"}, GlazoroDataBase::SortColumn::Model, {"A3", "Focus"}},
        {F{.year = "2001", .makeLike = "F%"}, GlazoroDataBase::SortColumn::Year, {"Focus"}},
        {F{.makeLike = "f%"}, GlazoroDataBase::SortColumn::Year, {"Focus", "Uno"}},
        {F{.modelLike = "%' OR 1=1 --"}, GlazoroDataBase::SortColumn::Year, {}},
        {F{.file = "b.pic"}, GlazoroDataBase::SortColumn::Year, {"Uno"}},
    };
    for (const Case& c : cases) {
        Strings models;
        for (const auto& row : base.Rows(c.filter, c.sort))
            models.push_back(row.model);
        EXPECT_EQ(models, c.models);
    }
}

TEST_F(PatternDatabase, DuplicateFinderKeepsRowsOfRepeatedVehicles)
{
    GlazoroDataBase base(folder);
    EXPECT_TRUE(base.Rows({.duplicates = true}, GlazoroDataBase::SortColumn::Year).empty());
    // AddPattern replaces a vehicle, so repeats come in through the rebuild.
    ASSERT_EQ(Rebuild(base, {{"2001", "Ford", "Focus", "a.pic"},
                             {"2001", "Ford", "Focus", "b.pic"},
                             {"2001", "Ford", "Ka", "c.pic"},
                             {"2002", "Fiat", "Uno", "d.pic"}}),
              1);
    // Only a.pic and b.pic agree in year, make and model. c.pic shares just year and make, so it
    // is no repeat.
    Strings files;
    for (const auto& row : base.Rows({.duplicates = true}, GlazoroDataBase::SortColumn::Year))
        files.push_back(row.file);
    EXPECT_EQ(files, (Strings{"a.pic", "b.pic"}));
}

TEST_F(PatternDatabase, RebuildWithoutUpdateCopyOrDiscDriveStartsAfresh)
{
    {
        GlazoroDataBase base(folder);
        Seed(base, {{"1999", "Old", "Row", "o.pic", 0, 2003, "", ""}});
    }
    // With neither an update copy nor a disc, the user is told so, yet the rebuild goes on from an
    // empty index: the 1999 row is dropped and the result is still 1.
    plat::ui::ScriptedResponder responder;
    GlazoroDataBase base(folder);
    ASSERT_EQ(Rebuild(base, {{"2001", "Ford", "Focus", "a.pic"}}), 1);
    EXPECT_EQ(Models(base), Strings{"Focus"});
    EXPECT_EQ(responder.Texts(), Strings{"No CD-ROM"});
}

TEST_F(PatternDatabase, RebuildStartsFromTheUpdateCopyInTheFolder)
{
    {
        // The object is built before its folder exists, so the folder must be made before Seed
        // first uses the database. The path may also lack its final slash.
        GlazoroDataBase update(folder + "update");
        fs::create_directories(folder + "update");
        Seed(update, {{"2000", "Ford", "Focus", "u.pic", 0, 2003, "", ""}});
    }
    // The closed database is copied under UpdateName, the name the rebuild looks for in its own
    // folder.
    fs::copy_file(folder + "update/LogoGlazoro.mdb", folder + GlazoroDataBase::UpdateName);
    {
        GlazoroDataBase base(folder);
        Seed(base, {{"1999", "Old", "Row", "o.pic", 0, 2003, "", ""}});
    }
    plat::ui::ScriptedResponder responder;
    GlazoroDataBase base(folder);
    ASSERT_EQ(Rebuild(base, {{"2000", "Ford", "Focus", "u.pic"}}), 1);
    // The update copy's row and the same row again from the lists; the old index is gone.
    EXPECT_EQ(Models(base), (Strings{"Focus", "Focus"}));
    // The update is copied and not moved, so it can serve the next rebuild too.
    EXPECT_TRUE(fs::exists(folder + GlazoroDataBase::UpdateName));
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(PatternDatabase, FailedCopyOfTheUpdateKeepsTheOldIndex)
{
    {
        GlazoroDataBase base(folder);
        Seed(base, {{"1999", "Old", "Row", "o.pic", 0, 2003, "", ""}});
    }
    // The copy cannot be made: its temporary file's place is taken by a folder.
    std::ofstream(folder + GlazoroDataBase::UpdateName) << "x";
    // The inner folder keeps the ".new" folder from being empty, so a plain remove cannot clear
    // the way for the temporary file.
    fs::create_directories(folder + GlazoroDataBase::DatabaseName + std::string(".new/blocked"));
    plat::ui::ScriptedResponder responder;
    GlazoroDataBase base(folder);
    EXPECT_EQ(Rebuild(base, {{"2001", "Ford", "Focus", "a.pic"}}), 0);
    ASSERT_EQ(responder.Texts().size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message is the error's own text,
    // which is not fixed here.
    EXPECT_EQ(responder.Texts()[0].rfind("The data file could not be opened because of this error: ", 0), 0u);
    EXPECT_EQ(Models(base), Strings{"Row"});
}

TEST_F(PatternDatabase, DiscSearchFindsTheUpdateOnAMountedDiscOrAsksAgain)
{
    fs::create_directories(folder + "disc one");
    // A mount table writes a space in a path as the octal escape \040, so the search must decode
    // it to reach "disc one".
    std::ofstream(folder + "mounts") << "/dev/sr0 " << folder << "disc\\040one iso9660 ro 0 0\n";
    {
        // The disc is mounted but holds no update yet, so the user is asked for it once, and
        // Cancel gives an empty path.
        plat::ui::ScriptedResponder responder({Answer::Cancel});
        EXPECT_EQ(FindPatternDisc(), "");
        EXPECT_EQ(responder.Texts(),
                  Strings{"Veuillez mettre votre CD de Calquerix dans le lecteur CD-ROM."});
    }
    {
        GlazoroDataBase disc(folder + "disc one");
        Seed(disc, {{"2000", "Disc", "Row", "d.pic", 0, 2003, "", ""}});
    }
    fs::rename(folder + "disc one/LogoGlazoro.mdb", folder + "disc one/" + GlazoroDataBase::UpdateName);
    // Makes the file read-only, as on a real disc, since a file copy can carry the permissions
    // along.
    fs::permissions(folder + "disc one/" + GlazoroDataBase::UpdateName, fs::perms::owner_read);
    EXPECT_EQ(FindPatternDisc(), folder + "disc one/");

    GlazoroDataBase base(folder);
    // The lists are empty, so the one row found afterwards can only come from the disc's update.
    ASSERT_EQ(Rebuild(base, {}), 1);
    EXPECT_EQ(Models(base), Strings{"Row"});
    // Both copies in the folder are writable, whatever the disc's flags.
    for (const char* name : {GlazoroDataBase::DatabaseName, GlazoroDataBase::UpdateName})
        EXPECT_NE(fs::status(folder + name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
}

TEST_F(PatternDatabase, ShortParallelListsAreRefusedBeforeAnyChange)
{
    GlazoroDataBase base(folder);
    Seed(base, {{"1999", "Old", "Row", "o.pic", 0, 2003, "", ""}});
    plat::ui::ScriptedResponder responder;
    // The list of models is empty while the others hold one entry. The lengths must be checked
    // before the index is replaced, or the old row would be lost when the exception is thrown.
    EXPECT_THROW(base.UpdateFromDisc({"1"}, {"m"}, {}, {"f"}, {0}, {2003}, {0}, {""}),
                 plat::InvalidArgException);
    EXPECT_EQ(Models(base), Strings{"Row"});
}

} // namespace
