// Text line records naming TrueType fonts, read against the program's own font list: a stroke
// character naming a font without extension becomes TrueType, and a font missing on this
// machine is replaced and told once per run (the record itself:
// tests/elements/TextLineRecordTest).

#include "elements/TextRecordFixture.h"

#include "app/CCalquerixApp.h"

#include <gtest/gtest.h>

namespace {

// The program's font list and its font replacements, put back after each test.
class TextRecordFonts : public TextRecord {
protected:
    void SetUp() override
    {
        TextRecord::SetUp();
        savedFonts_ = TheApp().installedFonts;
        savedChanges_ = TheApp().fontChanges;
    }
    void TearDown() override
    {
        TheApp().installedFonts = savedFonts_;
        TheApp().fontChanges = savedChanges_;
        TextRecord::TearDown();
    }

private:
    std::vector<FontEntry> savedFonts_;
    std::vector<CCalquerixApp::SPoliceChange> savedChanges_;
};

} // namespace

TEST_F(TextRecordFonts, StrokeCharacterNamingAFontWithoutExtensionBecomesTrueType)
{
    TheApp().EnumerateFonts(1);
    auto line = MakeStrokeText();
    line->m_chars[0].m_fontFile = "C:\\Windows\\Fonts\\DejaVu Sans";
    line->m_chars[0].m_logFont = Face("DejaVu Sans");
    auto read = Reload(*line, 105);
    EXPECT_EQ(read->m_chars[0].m_fontKind, 1);
    EXPECT_EQ(read->m_chars[1].m_fontKind, 0);
    EXPECT_EQ(read->m_chars[1].m_fontFile, folder.path + "/HELVE.VEX");
}

TEST_F(TextRecordFonts, MissingTrueTypeFontIsReplacedAndToldOncePerRun)
{
    TheApp().EnumerateFonts(1);
    ASSERT_FALSE(TheApp().installedFonts.empty());
    auto line = std::make_unique<ETextLine>();
    line->SetText("ABC", 1.0, 0, 0, nullptr, nullptr, "DejaVu Sans", 1, Face("DejaVu Sans"), 1);
    for (CCaractere& c : line->m_chars) {
        c.m_fontFile = "Nowhere Grotesk Xyzzy";
        c.m_logFont = Face("Nowhere Grotesk Xyzzy");
    }
    auto read = Reload(*line, 100);
    ASSERT_EQ(responder_.Texts().size(), 1u);
    EXPECT_EQ(responder_.Texts()[0].rfind("La police n'existe pas sur votre ordinateur.\nCalquerix remplace "
                                          "votre police Nowhere Grotesk Xyzzy par ",
                                          0),
              0u);
    const std::string replacement = read->m_chars[0].m_fontFile;
    EXPECT_NE(replacement, "Nowhere Grotesk Xyzzy");
    for (const CCaractere& c : read->m_chars)
        if (c.m_code != 1) {
            EXPECT_EQ(c.m_fontFile, replacement);
        }
    Reload(*line, 100);
    EXPECT_EQ(responder_.Texts().size(), 1u) << "the same name is not asked about again";
}
