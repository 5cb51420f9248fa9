// Per-character transformations of a text line in a shipped stroke font: mirroring and the
// italic slant of a character range.

#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Transforms : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, 500, 7000, nullptr, nullptr, folder.path + "/HELVE.VEX", 0, {}, 1);
        return line;
    }
    static void ExpectSameMatrices(const std::vector<CCaractere>& a, const std::vector<CCaractere>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Matrice &x = a[i].m_matrix, &y = b[i].m_matrix;
            for (auto [p, q] : {std::pair{x.m00, y.m00},
                                {x.m01, y.m01},
                                {x.m02, y.m02},
                                {x.m10, y.m10},
                                {x.m11, y.m11},
                                {x.m12, y.m12}})
                EXPECT_NEAR(p, q, 1e-6) << "character " << i;
        }
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST_F(Transforms, MirroringTwiceRestoresEveryMatrix)
{
    auto line = Make("AB\rC");
    const auto before = line->m_chars;
    const IRect bounds = line->GetBoundRect(false);
    line->MirrorCharacters();
    // Mirrored about the vertical centre line: the first origin goes to the other side.
    const double centre = (bounds.left + bounds.right) / 2;
    EXPECT_NEAR(line->m_chars[0].m_matrix.m02, 2 * centre - before[0].m_matrix.m02, 1e-6);
    EXPECT_NEAR(line->m_chars[0].m_matrix.m00, -before[0].m_matrix.m00, 1e-9);
    line->MirrorCharacters();
    // The centre is taken in whole units from boxes of whole units, so the way back may land
    // a unit or two off; the shapes come back exactly.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Matrice &x = line->m_chars[i].m_matrix, &y = before[i].m_matrix;
        EXPECT_DOUBLE_EQ(x.m00, y.m00);
        EXPECT_DOUBLE_EQ(x.m01, y.m01);
        EXPECT_DOUBLE_EQ(x.m11, y.m11);
        EXPECT_NEAR(x.m02, y.m02, 2.0) << i;
        EXPECT_NEAR(x.m12, y.m12, 1e-6) << i;
    }
}

TEST_F(Transforms, ItalicIsASlantOfTwelveDegreesTakenAsTheShearAndUndoesItself)
{
    auto line = Make("AB");
    const auto before = line->m_chars;
    IRect out;
    const IRect area = line->SlantRange(out, nullptr, 0, static_cast<int32_t>(before.size()) - 2, 1);
    EXPECT_EQ(area, out);
    EXPECT_FALSE(area.left == area.right || area.top == area.bottom);
    // The end character is taken with the last typed one.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CCaractere& c = line->m_chars[i];
        EXPECT_EQ(c.m_logFont.italic, 1) << i;
        EXPECT_EQ(c.m_slant, 0.0);
        // The angle in radians is the shear coefficient: 0.2094, not tan 12 = 0.2126.
        EXPECT_NEAR(c.m_matrix.m01 - before[i].m_matrix.m01, 0.20944 * before[i].m_matrix.m11, 1e-4) << i;
    }
    // Italic on an italic character changes nothing.
    const auto slanted = line->m_chars;
    line->SlantRange(out, nullptr, 0, -1 + static_cast<int32_t>(before.size()), 1);
    ExpectSameMatrices(line->m_chars, slanted);

    line->SlantRange(out, nullptr, 0, static_cast<int32_t>(before.size()) - 1, 0);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_logFont.italic, 0);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(line->m_chars[i].m_matrix.m01, before[i].m_matrix.m01, 1e-6) << i;
}

TEST_F(Transforms, ItalicRemovesAnyOtherRecordedSlantFirst)
{
    auto line = Make("A");
    const auto before = line->m_chars;
    const IRect bounds = line->GetBoundRect(false);
    line->SlantCharacters(bounds.right, bounds.top, 5.0 * 3.141592653589793 / 180.0, 0, 0, 1);
    EXPECT_NEAR(line->m_chars[0].m_slant, 5.0, 1e-9);
    IRect out;
    line->SlantRange(out, nullptr, 0, 0, 1);
    // The shear ends at exactly the italic slant.
    EXPECT_NEAR(line->m_chars[0].m_matrix.m01 - before[0].m_matrix.m01, 0.20944 * before[0].m_matrix.m11,
                1e-4);
    EXPECT_EQ(line->m_chars[0].m_slant, 0.0);
}

} // namespace
