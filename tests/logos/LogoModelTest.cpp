/*
 * Exercises a CLogo group in memory and then through its file. A typical test fills a group,
 * changes it through one or more calls and compares the logo names and keyword lists with literal
 * ones. Keywords live in two lists: m_keywordCounts has one count per logo, and m_keywords holds
 * the words end to end in logo order, so a logo's words begin after the sum of the counts before
 * it. A page holds four logos, and logo numbers, pages and slots start at 1. The last two tests
 * write a file, let it close and read it back through the CLogo constructor.
 */
#include "LogoTestSupport.h"

#include "document/DocFileTestSupport.h"
#include "document/SDoc.h"
#include "logos/elements/GroupReadingFlag.h"
#include "platform/Errors.h"
#include "platform/archive/DiskFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;
using Counts = std::vector<int32_t>;

TEST(LogoList, WalkingAddingAndInsertingKeepOrder)
{
    CLogo group;
    EXPECT_EQ(group.GetFirstLogoPosition(), CLogo::NoPosition);
    group.AddLogo(MakeLogo("A"));
    const auto c = group.AddLogo(MakeLogo("C"));
    // The new logo goes in front of C, and the position returned equals the one passed in.
    EXPECT_EQ(group.InsertLogoBefore(c, MakeLogo("B")), c);
    EXPECT_EQ(LogoNames(group), (Strings{"A", "B", "C"}));

    // Walking on from NoPosition throws instead of returning null, so a walk has to test its
    // position before each step. Asking an empty group for its first name is allowed and gives an
    // empty string.
    CLogo::LogoPosition end = CLogo::NoPosition;
    EXPECT_THROW(group.GetNextLogo(end), plat::InvalidArgException);
    EXPECT_EQ(group.GetFirstLogoName(), "A");
    EXPECT_EQ(CLogo().GetFirstLogoName(), "");
}

TEST(LogoList, LogosByNumberAndByPageAndSlot)
{
    CLogo group;
    FillGroup(group, 6);
    // Numbers 0 and 7 lie just outside the range 1 to 6 and give null, so callers must check the
    // pointer before using it.
    EXPECT_EQ(group.GetLogo(0), nullptr);
    EXPECT_EQ(logo::Name(*group.GetLogo(6)), "L6");
    EXPECT_EQ(group.GetLogo(7), nullptr);
    // Only a group read from its file answers by page and slot.
    EXPECT_EQ(group.FindLogo(2, 1), nullptr);
    // The flag is set by hand to spare the test a file. Page 2, slot 1 is then logo (2 - 1) * 4 +
    // 1 = 5, while page 2, slot 3 would be logo 7 of 6 and gives null.
    group.m_opened = true;
    EXPECT_EQ(logo::Name(*group.FindLogo(2, 1)), "L5");
    EXPECT_EQ(logo::Name(*group.FindLogo(1, 4)), "L4");
    EXPECT_EQ(group.FindLogo(2, 3), nullptr);
}

TEST(LogoList, PurgeDropsMissingAndEmptyLogos)
{
    CLogo group;
    group.AddLogo(MakeLogo("A"));
    // A null entry and a picture without children are the two kinds to be purged. The result is
    // the number of entries dropped, and the survivors keep their order.
    group.AddLogo(nullptr);
    group.AddLogo(std::make_unique<EPicture>());
    group.AddLogo(MakeLogo("B"));
    EXPECT_EQ(group.PurgeLogoList(), 2);
    EXPECT_EQ(LogoNames(group), (Strings{"A", "B"}));
}

// One removal and the state it must leave. With single set, index is a logo number; otherwise it
// is a page number, and the whole page goes. counts needs one entry per logo, and its sum must
// equal the size of keywords.
struct RemovalCase {
    const char* name;
    int logos;
    Counts counts;
    Strings keywords;
    int32_t index;
    bool single;
    bool removed;
    Strings logosLeft;
    Counts countsLeft;
    Strings keywordsLeft;
};

class LogoRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(LogoRemoval, LogosGoWithTheirKeywords)
{
    const RemovalCase& c = GetParam();
    CLogo group;
    FillGroup(group, c.logos, c.counts, c.keywords);
    EXPECT_EQ(group.RemoveLogo(c.index, c.single), c.removed);
    EXPECT_EQ(LogoNames(group), c.logosLeft);
    EXPECT_EQ(group.m_keywordCounts, c.countsLeft);
    EXPECT_EQ(group.m_keywords, c.keywordsLeft);
    // m_logoCount is a separate field, so it has to follow the list on success and stay as it was
    // when nothing is removed.
    EXPECT_EQ(group.m_logoCount, static_cast<int32_t>(c.logosLeft.size()));
}

// MiddleLogo has counts 1, 2, 1: removing logo 2 skips one word and drops the next two, b and c.
// SecondPageOfNine loses logos 5 to 8, and L9 moves up. ShortLastPage has just L5 on page 2, so
// one logo and its two words go. PagePastTheEnd asks for page 2 of four logos, which would start
// at logo 5, so the call returns false and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogoRemoval,
    ::testing::Values(
        RemovalCase{"MiddleLogo",
                    3,
                    {1, 2, 1},
                    {"a", "b", "c", "d"},
                    2,
                    true,
                    true,
                    {"L1", "L3"},
                    {1, 1},
                    {"a", "d"}},
        RemovalCase{"LogoWithoutKeywords",
                    3,
                    {1, 0, 2},
                    {"a", "b", "c"},
                    2,
                    true,
                    true,
                    {"L1", "L3"},
                    {1, 2},
                    {"a", "b", "c"}},
        RemovalCase{"NoSuchLogo", 2, {1, 1}, {"a", "b"}, 3, true, false, {"L1", "L2"}, {1, 1}, {"a", "b"}},
        RemovalCase{"SecondPageOfNine",
                    9,
                    {1, 1, 1, 1, 1, 1, 1, 1, 1},
                    {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"},
                    2,
                    false,
                    true,
                    {"L1", "L2", "L3", "L4", "L9"},
                    {1, 1, 1, 1, 1},
                    {"k1", "k2", "k3", "k4", "k9"}},
        RemovalCase{"ShortLastPage",
                    5,
                    {0, 0, 0, 0, 2},
                    {"x", "y"},
                    2,
                    false,
                    true,
                    {"L1", "L2", "L3", "L4"},
                    {0, 0, 0, 0},
                    {}},
        RemovalCase{"PagePastTheEnd",
                    4,
                    {0, 0, 0, 0},
                    {},
                    2,
                    false,
                    false,
                    {"L1", "L2", "L3", "L4"},
                    {0, 0, 0, 0},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogoRemoval, FlaggedLogosAreRemovedByTheirFirstNumbers)
{
    CLogo group;
    FillGroup(group, 5, {1, 1, 1, 1, 1}, {"a", "b", "c", "d", "e"});
    // Entry n of the flags belongs to logo n, so entry 0 stands for no logo and its 1 removes
    // nothing. Logos 1, 3 and 5 go by the numbers they had before the call; numbers that shifted
    // after each removal would pick the wrong ones.
    group.RemoveFlaggedLogos({1, 1, 0, 1, 0, 1});
    EXPECT_EQ(LogoNames(group), (Strings{"L2", "L4"}));
    EXPECT_EQ(group.m_keywords, (Strings{"b", "d"}));
}

TEST(LogoKeywords, SettingReplacesTheLogosSliceAndTidiesTheWords)
{
    CLogo group;
    FillGroup(group, 2, {1, 3}, {"x", "y1", "y2", "y3"});
    Strings words{"red ", "car", "étoile\t"};
    // Logo 2's slice starts after the single word of logo 1 and covers three words. The caller's
    // list is changed too: trailing spaces and tabs go and the first letter becomes a capital,
    // accented letters included.
    group.SetLogoKeywords(2, words);
    EXPECT_EQ(words, (Strings{"Red", "Car", "Étoile"}));
    EXPECT_EQ(group.m_keywordCounts, (Counts{1, 3}));
    EXPECT_EQ(group.m_keywords, (Strings{"x", "Red", "Car", "Étoile"}));

    Strings one{"z"};
    group.SetLogoKeywords(1, one);
    EXPECT_EQ(group.m_keywords, (Strings{"Z", "Red", "Car", "Étoile"}));
    // Logo numbers start at 1 here, so 0 and 3 are both out of range for two logos, and both
    // throw.
    EXPECT_THROW(group.SetLogoKeywords(3, one), plat::InvalidArgException);
    EXPECT_THROW(group.SetLogoKeywords(0, one), plat::InvalidArgException);
}

TEST(LogoKeywords, ReadingByLogoIndex)
{
    CLogo group;
    FillGroup(group, 3, {2, 0, 1}, {"ROUGE", "AUTO", "CAMION"});
    struct {
        int32_t index;
        int32_t count;
        Strings words;
    } const cases[] = {{-1, 0, {}}, {0, 2, {"ROUGE", "AUTO"}}, {1, 0, {}}, {2, 1, {"CAMION"}}, {3, 0, {}}};
    for (const auto& c : cases) {
        // The old content shows that the output list is replaced even when the index is out of
        // range or the logo has no words.
        Strings out{"left over"};
        group.GetLogoKeywords(c.index, out);
        EXPECT_EQ(group.GetKeywordCount(c.index), c.count) << c.index;
        EXPECT_EQ(out, c.words) << c.index;
        // GetKeywordCount and GetLogoKeywords count from 0 but HasKeywords counts from 1, hence
        // the + 1. Index 2 skips 2 + 0 words and reads CAMION.
        EXPECT_EQ(group.HasKeywords(c.index + 1), c.count > 0) << c.index;
    }
}

TEST(LogoKeywords, AppendingCopyingAndResetting)
{
    CLogo source;
    FillGroup(source, 2, {1, 2}, {"a", "b", "c"});
    CLogo group;
    group.AppendLogoKeywords({"x"});
    // Index 1 is the source's second logo, so b and c are copied along with their count of 2.
    group.CopyLogoKeywords(source, 1);
    // SetKeywordCount and AddKeywords do not bring the two lists into line: the counts end up
    // adding to 8 while four words are stored. A caller using them has to keep the lists matched
    // itself.
    group.SetKeywordCount(0, 5);
    group.AddKeywords(0, {"first"});
    EXPECT_EQ(group.m_keywordCounts, (Counts{5, 1, 2}));
    EXPECT_EQ(group.m_keywords, (Strings{"first", "x", "b", "c"}));
    // The argument is the number of logos: three zero counts remain, and no words.
    group.ResetKeywords(3);
    EXPECT_EQ(group.m_keywordCounts, (Counts{0, 0, 0}));
    EXPECT_TRUE(group.m_keywords.empty());
}

TEST(LogoKeywords, ReplacementMatchesAnyCaseOfTheOriginalOrTheExactCurrentText)
{
    CLogo group;
    FillGroup(group, 1, {5}, {"ROUGE", "Rouge", "rougeâtre", "BLEU", "VERT"});
    // The first four arguments are the words sought and the last four their replacements, paired
    // by place. Whole words are compared, so rougeâtre stays, and the empty second word matches
    // nothing.
    group.ReplaceKeywords("rouge", "", "Bleu", "NAVY", "Red", "ignored", "NAVY", "Marine");
    // BLEU becomes NAVY through the third pair, then the fourth pair finds NAVY exactly.
    EXPECT_EQ(group.m_keywords, (Strings{"Red", "Red", "rougeâtre", "Marine", "VERT"}));
}

TEST(LogoPrices, CollectedClearedAndTested)
{
    CLogo group;
    FillGroup(group, 3);
    EXPECT_FALSE(group.HasPricedLogo());
    logo::SetPrice(*group.GetLogo(2), 12.5);
    EXPECT_TRUE(group.HasPricedLogo());
    group.CollectLogoPrices();
    // The collected list has one entry per logo, with 0.0 for a logo that has no price, so its
    // index is the logo number minus 1.
    EXPECT_EQ(group.m_prices, (std::vector<double>{0.0, 12.5, 0.0}));
    group.ClearLogoPrices();
    EXPECT_FALSE(group.HasPricedLogo());
}

TEST(LogoThumbnail, ReplacedOnlyWhenTheGroupHasOne)
{
    plat::imaging::Bitmap picture;
    // The 5 by 4 size differs from the 48 by 48 thumbnail below, so the final size tells which
    // bitmap the group holds.
    ASSERT_EQ(plat::imaging::CreateBitmap(picture, 5, 4, 24), plat::imaging::status::Success);
    CLogo without;
    without.SetThumbnail(picture);
    EXPECT_FALSE(plat::imaging::IsAllocated(without.m_thumbnail));

    CLogo with;
    ASSERT_EQ(plat::imaging::CreateBitmap(with.m_thumbnail, 48, 48, 24), plat::imaging::status::Success);
    CLogo other;
    other.m_thumbnail = picture;
    with.CopyThumbnail(other);
    EXPECT_EQ(with.m_thumbnail.width, 5);
    EXPECT_EQ(with.m_thumbnail.height, 4);
}

TEST(LogoPlacement, ACopyLandsAboveTheDrawingSelected)
{
    SDoc doc;
    doc.AddElement(MakeSquare(0, 0, 30000), true);
    CLogo group;
    FillGroup(group, 2);
    group.m_opened = true;
    const std::size_t before = doc.elements.size();
    group.PlaceLogo(1, 2, &doc);
    ASSERT_EQ(doc.elements.size(), before + 1);
    SElem& placed = *doc.elements.back();
    EXPECT_TRUE(placed.IsPicture());
    const IRect bounds = placed.GetBoundRect(false);
    // The square spans 0 to 30000, so the placed copy starts at the square's left edge and exactly
    // where its height ends.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 30000);
    EXPECT_TRUE(group.GetLogo(2)->IsSelected());

    // A transparency group gives its first child.
    dynamic_cast<EPicture*>(group.GetLogo(1))->m_groupKind = EPicture::EvenOdd;
    // The document now receives the path itself, without the picture around it.
    group.PlaceLogo(1, 1, &doc);
    EXPECT_TRUE(doc.elements.back()->IsPath());
    group.PlaceLogo(2, 1, &doc); // no such logo
    EXPECT_EQ(doc.elements.size(), before + 2);
}

// The model operations on a group read from a file that our writer made.
TEST(LogoGroupFileModel, RemovalAndNewKeywordsSurviveARewrite)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/g.pic";
    SDoc doc;
    {
        CLogo group(&doc);
        FillGroup(group, 6, {1, 1, 1, 1, 1, 1}, {"a", "b", "c", "d", "e", "f"});
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        // The archive is closed, and the block then destroys it and the file before the same path
        // is opened for reading.
        archive.Close();
    }
    int32_t ok = 0, pages = 0;
    CLogo group(path, ok, pages, -1, &doc);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(logo::Name(*group.FindLogo(2, 2)), "L6");
    // Removing page 1 takes logos 1 to 4, so L5 becomes logo 1 and the new keyword replaces its e.
    ASSERT_TRUE(group.RemoveLogo(1, false));
    Strings words{"rouge"};
    group.SetLogoKeywords(1, words);
    {
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        archive.Close();
    }
    CLogo again(path, ok, pages, -1, &doc);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(LogoNames(again), (Strings{"L5", "L6"}));
    EXPECT_EQ(again.m_keywordCounts, (Counts{1, 1}));
    EXPECT_EQ(again.m_keywords, (Strings{"Rouge", "f"}));
}

// Priced groups of the older layout open without recomputing their paths: the stored bounds
// are taken as they are, and the flag is down again afterwards.
TEST(LogoGroupFileModel, PathsOfPricedGroupsKeepTheirStoredBounds)
{
    QTemporaryDir dir;
    SDoc doc;
    // These bounds do not fit the 10000 square, so the test can tell stored bounds from recomputed
    // ones. A price of 5.0 keeps them, while 0.5 does not count as priced and the path is measured
    // again.
    const IRect stored{-5, -5, 99999, 99999};
    const std::pair<double, IRect> cases[] = {{5.0, stored}, {0.5, IRect{0, 0, 10000, 10000}}};
    for (const auto& [price, expected] : cases) {
        const std::string path = dir.path().toStdString() + "/v3.pic";
        {
            auto logo = MakeLogo("L1");
            logo->GetChild(0)->m_bounds = stored;
            plat::DiskFile file(path, plat::DiskFile::Mode::Write);
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            // The older layout is written field by field, with one price for the whole group. The
            // order and width of the values must match what the constructor reads.
            archive << int32_t{3} << int32_t{0} << int32_t{1} << "Atelier"
                    << "01 23" << price << int32_t{0};
            archive.WriteCount(1);
            archive << int32_t{0};
            archive.WriteCount(0);
            archive.WriteCount(1);
            archive.WriteObject(logo.get());
            archive.Close();
        }
        int32_t ok = 0, pages = 0;
        CLogo group(path, ok, pages, -1, &doc);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(group.m_logos.size(), 1u);
        auto* logo = dynamic_cast<EPicture*>(group.GetLogo(1));
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->GetChild(0)->m_bounds, expected) << price;
        // The flag lives outside the group, so a value left set would carry over into the next
        // file read.
        EXPECT_EQ(GroupReadingFlag, 0);
    }
}
