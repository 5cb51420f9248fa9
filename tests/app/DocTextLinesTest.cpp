// Documents holding text lines: saved with the fonts of their characters in the font sections
// and read back as they were, against the program's own font list.

#include "document/DocFileTestSupport.h"

#include "app/CCalquerixApp.h"
#include "elements/CTemplate.h"
#include "elements/ETextLine.h"
#include "fonts/elements/StrokeFont.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/text/Text.h"
#include "settings/ModelSettings.h"

#include <cstring>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Matching is exact and minds case, unlike the application's own lookup by full name. The pointer
// leads into the application's font list itself, so it holds only until that list is assigned or
// enumerated again.
const FontEntry* InstalledFace(const char* fullName)
{
    for (const FontEntry& entry : TheApp().installedFonts)
        if (std::strcmp(entry.fullName, fullName) == 0)
            return &entry;
    return nullptr;
}

} // namespace

class DocTextLines : public DocFileFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the copying and the closing
        // of fonts below run inside what it sets up.
        DocFileFixture::SetUp();
        // The application object is shared by the tests of a process. Its list is kept before
        // EnumerateFonts replaces it, and TearDown puts it back.
        savedFonts_ = TheApp().installedFonts;
        TheApp().EnumerateFonts(1);
        for (const char* name : {"HELVE.VEX", "HELVEind.VEX"})
            fs::copy_file(fs::path(CALQUERIX_SOURCE_DIR) / "data/VEX" / name,
                          fs::path(CurrentProgramFolders().StrokeFontFolder) / name);
        // The loaded stroke font is one shared instance. It is closed once the files are in place,
        // so that a font left open by an earlier test does not serve for the ones just copied.
        strokefont::LoadedFont::Instance().Close();
    }
    void TearDown() override
    {
        strokefont::LoadedFont::Instance().Close();
        TheApp().installedFonts = savedFonts_;
        DocFileFixture::TearDown();
    }

    // A stroke font is named by the path of its file and comes with an empty font record.
    // TrueTypeLine names its font by the face's full name and passes the installed record along.
    std::unique_ptr<ETextLine> StrokeLine(const std::string& text, int32_t x, int32_t y)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, x, y, nullptr, nullptr,
                      CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", 0, {}, 1);
        return line;
    }
    std::unique_ptr<ETextLine> TrueTypeLine(const FontEntry& face, const std::string& text, int32_t x,
                                            int32_t y)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.5, x, y, nullptr, nullptr, face.fullName, 1, face.logFont, 1);
        return line;
    }

private:
    std::vector<FontEntry> savedFonts_;
};

TEST_F(DocTextLines, TextInTwoFontsSavesBothFontsAndReopensIdentical)
{
    const FontEntry* face = InstalledFace("DejaVu Sans");
    ASSERT_NE(face, nullptr) << "fonts-dejavu-core is a test dependency";
    EditSettings().embedFonts = 1;
    SDoc doc;
    doc.AddElementNoUndo(StrokeLine("CUT\rHERE", 10000, 20000));
    doc.AddElementNoUndo(TrueTypeLine(*face, "Sign", 30000, 20000));
    const std::vector<uint8_t> bytes = SaveToBytes(doc);

    // The entry holds the bare file name right after the two numbers, although the line was given
    // a full path: the folder is not part of what is saved.
    FileBytes strokeEntry;
    strokeEntry.I32(1).I32(1).Str("HELVE.VEX");
    EXPECT_NE(FindBytes(bytes, strokeEntry.Bytes()), std::string::npos) << "the stroke-font section";
    // The face's bytes: its installed file, or a copy that an earlier document of this process
    // brought in and that now stands for it.
    const std::optional<std::vector<uint8_t>> fontFile = plat::fontservice::ReadFontData(face->logFont);
    // Fatal on failure, because the size of the font data is read through the optional just below.
    ASSERT_TRUE(fontFile.has_value());
    // Here the name is followed by the length of the font data. The search covers this head of the
    // entry, not the font's bytes that it announces.
    FileBytes trueTypeEntry;
    trueTypeEntry.I32(1).Str("DejaVu Sans").U32(static_cast<uint32_t>(fontFile->size()));
    EXPECT_NE(FindBytes(bytes, trueTypeEntry.Bytes()), std::string::npos) << "the TrueType section";

    SDoc copy;
    LoadFromBytes(copy, bytes);
    // Both fonts are at hand, so reading the document puts no question or message to the user.
    EXPECT_TRUE(responder_.Texts().empty());
    // The loop below steps through the original's elements without testing for their end. Two
    // elements on both sides keep that iterator in range.
    ASSERT_EQ(copy.elements.size(), 2u);
    auto original = doc.elements.begin();
    for (const auto& element : copy.elements) {
        ASSERT_TRUE(element->IsTextLine());
        const ETextLine& read = *element->GetTextLine();
        const ETextLine& written = *(*original++)->GetTextLine();
        EXPECT_EQ(read.GetText(), written.GetText());
        // Boxes are measured again on reading; TrueType glyph metrics measured at the em size
        // may round a unit or two from those scaled when the text was typed.
        const auto near = [](const IRect& a, const IRect& b) {
            // Each side is compared by itself: a left edge of 102 against 100 passes, 103 fails,
            // however well the other sides agree.
            return std::abs(a.left - b.left) <= 2 && std::abs(a.top - b.top) <= 2 &&
                   std::abs(a.right - b.right) <= 2 && std::abs(a.bottom - b.bottom) <= 2;
        };
        EXPECT_TRUE(near(read.m_bounds, written.m_bounds));
        EXPECT_EQ(read.m_fontFile, written.m_fontFile);
        // The loop indexes both lists with the same i, so unequal lengths must stop the test here.
        ASSERT_EQ(read.m_chars.size(), written.m_chars.size());
        for (std::size_t i = 0; i < read.m_chars.size(); ++i) {
            EXPECT_EQ(read.m_chars[i].m_fontFile, written.m_chars[i].m_fontFile);
            EXPECT_EQ(read.m_chars[i].m_fontKind, written.m_chars[i].m_fontKind);
            // Matrices get no tolerance, unlike the boxes: they have to come back from the file
            // bit for bit.
            EXPECT_EQ(std::memcmp(&read.m_chars[i].m_matrix, &written.m_chars[i].m_matrix, sizeof(Matrice)),
                      0);
            EXPECT_TRUE(near(read.m_chars[i].m_box, written.m_chars[i].m_box));
        }
    }
    // This first comparison is of length alone, since boxes measured again on reading may differ
    // by a unit or two. The stricter comparison of bytes starts from a document that has already
    // been read once.
    EXPECT_EQ(SaveToBytes(copy).size(), bytes.size());
    // Once read, the document is written again byte for byte.
    const std::vector<uint8_t> again = SaveToBytes(copy);
    SDoc third;
    LoadFromBytes(third, again);
    EXPECT_EQ(SaveToBytes(third), again);
}

TEST_F(DocTextLines, FontsOfTextHeldByAPlaceholderAreCarried)
{
    auto placeholder = std::make_unique<CTemplate>(0.0, 0.0, 2.0, 1.0);
    placeholder->m_type = CTemplate::Drawing;
    placeholder->m_content = StrokeLine("A", 0, 10000);
    // The list refers to the placeholder without owning it, and the text line is not in it. The
    // font can therefore be found only by going down into the placeholder's content.
    SDoc::ElementRefs refs{placeholder.get()};
    const std::vector<SDoc::FontUse> uses = SDoc::CollectFontUses(refs);
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(uses.empty());
    for (const SDoc::FontUse& use : uses) {
        EXPECT_FALSE(use.trueType);
        // Comparing the last part of the path leaves open which folder the font use names.
        EXPECT_EQ(plat::text::NameAfterLastSeparator(use.fontFile), "HELVE.VEX");
    }
}
