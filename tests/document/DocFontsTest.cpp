// The fonts a document carries: the stroke-font and TrueType sections as written, and what
// reading them does to this machine's fonts.

#include "DocFileTestSupport.h"

#include "platform/Errors.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/settings/IniFile.h"
#include "support/FontFaces.h"

#include <cstring>
#include <optional>

namespace {

namespace fs = std::filesystem;
using plat::ui::Answer;

// The recorded messages are compared whole, so both questions must match the program's wording
// character for character, accents and line break included.
const char* const SameNameQuestion =
    "Il existe une police de même nom.\nVoulez-vous que Calquerix installe la police du document?";

// The name appears as the document spells it, not as a file on disk does.
std::string InstallQuestion(const std::string& name)
{
    return "Le document utilise la police " + name +
           ", absente de cet ordinateur.\nVoulez-vous que Calquerix installe la police du document?";
}

// The first field tells the two kinds apart: false for a stroke font, which is known by its file
// name and has an empty face.
SDoc::FontUse StrokeUse(const std::string& file)
{
    return {false, {}, file};
}

SDoc::FontUse TrueTypeUse(const char* face)
{
    return {true, Face(face), face};
}

// Runs one section writer on an archive that has no document. The flush has to come before Data,
// so that everything written has reached the memory file.
template <typename Write> std::vector<uint8_t> Section(Write write)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    write(archive);
    archive.Flush();
    return file.Data();
}

// The reader has to use up exactly the bytes of its section, even for fonts it doesn't install. In
// a document the next part follows directly and would otherwise be read from the wrong place.
template <typename Read> void ReadSection(const std::vector<uint8_t>& bytes, Read read)
{
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load);
    read(archive);
    EXPECT_EQ(archive.BytesRemaining(), 0u);
}

struct StoredStrokeFont {
    std::string name;
    std::string displayName;
    std::vector<uint8_t> font;
    std::vector<uint8_t> index;
};

// A count, then for each font the word 1, the two names, and the font and index, each behind its
// length. The 1 says that the font's data follows; a font that wasn't found has 0 and nothing
// more.
FileBytes StrokeSection(const std::vector<StoredStrokeFont>& fonts)
{
    FileBytes b;
    b.I32(static_cast<int32_t>(fonts.size()));
    for (const StoredStrokeFont& f : fonts) {
        b.I32(1).Str(f.name).Str(f.displayName);
        b.I32(static_cast<int32_t>(f.font.size())).Append(f.font);
        b.I32(static_cast<int32_t>(f.index.size())).Append(f.index);
    }
    return b;
}

// A font file of one table: "OS/2" with the given embedding bits, or another table.
std::vector<uint8_t> SfntWithEmbedding(std::optional<uint16_t> fsType)
{
    std::vector<uint8_t> b = {0, 1, 0, 0, 0, 1, 0, 16, 0, 0, 0, 0};
    // Without a value the table is named "head", so the font has no embedding bits at all.
    const char* tag = fsType ? "OS/2" : "head";
    b.insert(b.end(), tag, tag + 4);
    // The table starts at 28, after 12 bytes of header and this 16-byte entry. Its length of 10 is
    // the 8 zeros below plus the two bytes of the bits.
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 10});
    b.insert(b.end(), 8, 0);
    // The fallback is the value that forbids embedding. A check that read these bytes without
    // looking at the table's name would wrongly refuse the "head" font.
    const uint16_t bits = fsType.value_or(0x0002);
    // Font files store numbers with the high byte first, the reverse of the document file.
    b.push_back(static_cast<uint8_t>(bits >> 8));
    b.push_back(static_cast<uint8_t>(bits));
    return b;
}

} // namespace

class DocFonts : public DocFileFixture {
protected:
    // The index name is the font name without its last four characters plus "ind.vex": HELVE.VEX
    // gives HELVEind.vex. The name therefore has to end in a dot and three letters.
    void PutStrokeFont(const std::string& name, const std::vector<uint8_t>& font,
                       const std::vector<uint8_t>& index)
    {
        WriteFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) / name, font);
        WriteFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) /
                           (name.substr(0, name.size() - 4) + "ind.vex"),
                       index);
    }
    // Only regular files count. The folders that the fixture creates don't show up, so an empty
    // list means that nothing was written.
    std::vector<std::string> FilesUnder(const fs::path& root) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DocFonts, StrokeSectionCarriesEachFontOnce)
{
    PutStrokeFont("HELVE.VEX", {1, 2, 3}, {4, 5});
    plat::IniFile(fs::path(CurrentProgramFolders().StrokeFontFolder) / "WinFile.NAM")
        .WriteString("FILE", "HELVE.VEX", "Helvetica trait");
    // Four uses, but two stroke fonts: the folder part is dropped, helve.vex is the same font as
    // HELVE.VEX whatever the case, and the TrueType face belongs to the other section.
    const std::vector<SDoc::FontUse> uses = {StrokeUse("C:\\Vex\\HELVE.VEX"), TrueTypeUse("DejaVu Sans"),
                                             StrokeUse("helve.vex"), StrokeUse("MISSING.VEX")};
    FileBytes expected;
    expected.I32(2)
        .I32(1)
        .Str("HELVE.VEX")
        .Str("Helvetica trait")
        .I32(3)
        .U8(1)
        .U8(2)
        .U8(3)
        .I32(2)
        .U8(4)
        .U8(5);
    // MISSING.VEX has no file. It is still one of the two counted at the top, but only with this 0
    // in place of its data.
    expected.I32(0);
    EXPECT_EQ(Section([&](plat::Archive& a) { SDoc::WriteStrokeFontSection(uses, a); }), expected.Bytes());
}

TEST_F(DocFonts, StrokeFontWithoutDisplayNameOrReadableIndex)
{
    WriteFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) / "ARIAL.VEX", {7});
    // An index that cannot be read as a file is carried with the length 0.
    fs::create_directories(fs::path(CurrentProgramFolders().StrokeFontFolder) / "ARIALind.vex");
    FileBytes expected;
    // Count 1, data present, then the file name twice, since without an entry in WinFile.NAM it
    // also serves as the display name. One font byte follows, and an index length of 0.
    expected.I32(1).I32(1).Str("ARIAL.VEX").Str("ARIAL.VEX").I32(1).U8(7).I32(0);
    EXPECT_EQ(Section([&](plat::Archive& a) { SDoc::WriteStrokeFontSection({StrokeUse("ARIAL.VEX")}, a); }),
              expected.Bytes());
}

TEST_F(DocFonts, TrueTypeSectionCarriesTheInstalledFontFile)
{
    const std::string path = plat::fontservice::FindFontFile(Face("DejaVu Sans"));
    if (path.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::vector<uint8_t> file = ReadFileBytes(path);
    // One font results. The second spelling is a duplicate, the stroke font is passed over, and
    // the unknown face is left out of the count, unlike a missing stroke font in its section.
    const std::vector<SDoc::FontUse> uses = {TrueTypeUse("DejaVu Sans"), StrokeUse("HELVE.VEX"),
                                             TrueTypeUse("dejavu sans"), TrueTypeUse("No Such Face Xyzzy")};
    FileBytes expected;
    // The name is written as the first use spells it.
    expected.I32(1).Str("DejaVu Sans").U32(static_cast<uint32_t>(file.size())).Append(file);
    EXPECT_EQ(Section([&](plat::Archive& a) { SDoc::WriteTrueTypeFontSection(uses, a); }), expected.Bytes());
}

TEST_F(DocFonts, EmbeddingPermissionComesFromTheLicenceBits)
{
    struct Case {
        std::optional<uint16_t> fsType;
        bool allowed;
    };
    // Bit 0x0002 forbids embedding, but only when no looser permission stands beside it: 0x0006
    // and 0x000A add 0x0004 and 0x0008 and are allowed. 0x0100 only concerns subsetting, so 0x0102
    // stays refused.
    const Case cases[] = {{0x0000, true}, {0x0002, false}, {0x0004, true},      {0x0006, true},
                          {0x000A, true}, {0x0102, false}, {std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fsType.value_or(0xFFFF));
        EXPECT_EQ(plat::fontservice::AllowsEmbedding(SfntWithEmbedding(c.fsType)), c.allowed);
    }
    // Bytes that are no font at all carry no bits that could forbid anything, so the answer is
    // yes.
    EXPECT_TRUE(plat::fontservice::AllowsEmbedding({1, 2, 3}));
}

// One state of this machine's font folder, what the document brings and what must come of it. An
// absent optional means that the file doesn't exist, which is not the same as an empty file.
struct StrokeInstallCase {
    const char* label;
    std::optional<std::vector<uint8_t>> localFont;
    std::optional<std::vector<uint8_t>> localIndex;
    std::vector<uint8_t> storedIndex;
    std::vector<Answer> answers;
    const char* question; // null: none; "install" or "same"
    bool installed;
};

TEST_F(DocFonts, ReadingAStrokeFontInstallsItOnlyWhenTheUserAgrees)
{
    const std::vector<uint8_t> font = {1, 2, 3};
    const std::vector<uint8_t> index = {4, 5};
    // The user is asked to install when the font or its index is missing, and about the same name
    // when the font is equal but the index differs. A local font with other contents is kept
    // without a question, and a font stored without an index is ignored.
    const StrokeInstallCase cases[] = {
        {"missing, yes", std::nullopt, std::nullopt, index, {Answer::Yes}, "install", true},
        {"missing, no", std::nullopt, std::nullopt, index, {Answer::No}, "install", false},
        {"index missing, yes", font, std::nullopt, index, {Answer::Yes}, "install", true},
        {"index differs, no", font, std::vector<uint8_t>{9}, index, {Answer::No}, "same", false},
        {"index differs, yes", font, std::vector<uint8_t>{9}, index, {Answer::Yes}, "same", true},
        {"both differ", std::vector<uint8_t>{9}, std::vector<uint8_t>{9}, index, {}, nullptr, false},
        {"both as stored", font, index, index, {}, nullptr, false},
        {"stored index empty", std::nullopt, std::nullopt, {}, {}, nullptr, false},
    };
    for (const StrokeInstallCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Fonts and WinFile.NAM left by one case would decide the next, so each starts with an
        // empty folder.
        fs::remove_all(CurrentProgramFolders().StrokeFontFolder);
        fs::create_directories(CurrentProgramFolders().StrokeFontFolder);
        if (c.localFont)
            WriteFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) / "HELVE.VEX", *c.localFont);
        // The local files are in capitals while the document says Helve.vex, so they are only
        // found if case is ignored.
        if (c.localIndex)
            WriteFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) / "HELVEIND.VEX",
                           *c.localIndex);
        responder_.Clear();
        responder_.Script(c.answers);

        SDoc doc;
        ReadSection(StrokeSection({{"Helve.vex", "Helvetica", font, c.storedIndex}}).Bytes(),
                    [&](plat::Archive& a) { doc.ReadStrokeFonts(a); });

        std::vector<std::string> questions;
        // An empty list is expected when no question is due, so a needless question fails the case
        // too.
        if (c.question)
            questions.push_back(std::string(c.question) == "same" ? SameNameQuestion
                                                                  : InstallQuestion("Helve.vex"));
        EXPECT_EQ(responder_.Texts(), questions);
        // An existing file is replaced under its own spelling.
        const fs::path fontPath =
            fs::path(CurrentProgramFolders().StrokeFontFolder) / (c.localFont ? "HELVE.VEX" : "Helve.vex");
        const plat::IniFile names(fs::path(CurrentProgramFolders().StrokeFontFolder) / "WinFile.NAM");
        if (c.installed) {
            EXPECT_EQ(ReadFileBytes(fontPath), font);
            const fs::path writtenIndex = fs::path(CurrentProgramFolders().StrokeFontFolder) /
                                          (c.localIndex ? "HELVEIND.VEX" : "Helveind.vex");
            // A new index takes the document's spelling, Helveind.vex; an existing one is
            // overwritten as HELVEIND.VEX.
            EXPECT_EQ(ReadFileBytes(writtenIndex), index);
            // The key in WinFile.NAM is the document's spelling even where the file on disk keeps
            // its own.
            EXPECT_EQ(names.GetString("FILE", "Helve.vex", ""), "Helvetica");
        } else {
            EXPECT_EQ(fs::exists(fontPath), c.localFont.has_value());
            if (c.localFont) {
                EXPECT_EQ(ReadFileBytes(fontPath), *c.localFont);
            }
            if (c.localIndex) {
                EXPECT_EQ(ReadFileBytes(fs::path(CurrentProgramFolders().StrokeFontFolder) / "HELVEIND.VEX"),
                          *c.localIndex);
            }
            // A refused or needless install must leave no display name behind either.
            EXPECT_FALSE(names.HasKey("FILE", "Helve.vex"));
        }
    }
}

TEST_F(DocFonts, StrokeFontNamesThatCouldLeaveTheFolderAreNeverInstalled)
{
    // Folder parts with either slash, another extension, a leading dot, nothing before the
    // extension, a control character, and the characters =, [ and ] that have a meaning in
    // WinFile.NAM.
    const char* const names[] = {"..\\EVIL.VEX", "../EVIL.VEX", "SUB/EVIL.VEX", "/tmp/EVIL.VEX", "EVIL.SO",
                                 ".HIDDEN.VEX",  "A=B.VEX",     "[FILE].VEX",   ".vex",          "\n.VEX"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        responder_.Clear();
        // Yes is ready as the answer, so it is the name alone that stops the install, before the
        // user is even asked.
        responder_.Script({Answer::Yes});
        SDoc doc;
        ReadSection(StrokeSection({{name, "Nom", {1}, {2}}}).Bytes(),
                    [&](plat::Archive& a) { doc.ReadStrokeFonts(a); });
        EXPECT_TRUE(responder_.Texts().empty());
        EXPECT_TRUE(FilesUnder(folder_).empty());
    }
}

TEST_F(DocFonts, DisplayNameIsStoredOnOneLine)
{
    responder_.Script({Answer::Yes});
    SDoc doc;
    ReadSection(StrokeSection({{"NEON.VEX", "N\xE9on\r\n[Autre]\nclef=1", {1}, {2}}}).Bytes(),
                [&](plat::Archive& a) { doc.ReadStrokeFonts(a); });
    const plat::IniFile names(fs::path(CurrentProgramFolders().StrokeFontFolder) / "WinFile.NAM");
    // The byte E9 becomes é, and the line breaks are dropped. Had they been kept, [Autre] would
    // have opened a section of its own in WinFile.NAM and clef=1 would have become a key in it.
    EXPECT_EQ(names.GetString("FILE", "NEON.VEX", ""), "Néon[Autre]clef=1");
    EXPECT_EQ(names.GetSections(), std::vector<std::string>{"FILE"});
}

TEST_F(DocFonts, DamagedStrokeSectionInstallsNothing)
{
    std::vector<uint8_t> cutShort =
        StrokeSection({{"A.VEX", "A", {1}, {2}}, {"B.VEX", "B", {3, 4}, {5}}}).Bytes();
    // This takes away B's index byte and the last byte of its length. A is complete, yet it must
    // not be installed: the whole section is read before the first question.
    cutShort.resize(cutShort.size() - 2);
    std::vector<uint8_t> hugeSize = StrokeSection({{"A.VEX", "A", {1}, {2}}}).Bytes();
    // The count (4), the marker (4), "A.VEX" (6) and "A" (2) come first, so this is the high byte
    // of the font length, which becomes 0x7F000001.
    hugeSize[4 + 4 + 6 + 2 + 3] = 0x7F;
    const std::vector<uint8_t> cases[] = {FileBytes().I32(-1).Bytes(), FileBytes().I32(1000).Bytes(),
                                          cutShort, hugeSize};
    for (const std::vector<uint8_t>& bytes : cases) {
        responder_.Script({Answer::Yes, Answer::Yes});
        SDoc doc;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(doc.ReadStrokeFonts(archive), plat::ArchiveException);
        EXPECT_TRUE(responder_.Texts().empty());
        EXPECT_TRUE(FilesUnder(folder_).empty());
    }
}

TEST_F(DocFonts, TrueTypeFontsFromADocumentStayInThisProcess)
{
    // A face no other test looks up: the document's copy stands for it for the rest of the process.
    const std::string path = plat::fontservice::FindFontFile(Face("DejaVu Sans Mono"));
    if (path.empty())
        GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    // Read before the section is loaded, because afterwards the face no longer leads to a file.
    const std::vector<uint8_t> file = ReadFileBytes(path);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', 0, 0, 0};
    FileBytes section;
    section.I32(3);
    // Bytes that are no font, under the name of a face that is installed here. The installed face
    // must not be replaced by them.
    section.Str("DejaVu Sans Mono").U32(static_cast<uint32_t>(garbage.size())).Append(garbage);
    // A real font under a name that the machine doesn't know. It is registered under the name
    // given in the document and found whatever the case.
    section.Str("Calquerix Test Face").U32(static_cast<uint32_t>(file.size())).Append(file);
    section.Str("Calquerix Garbage Face").U32(static_cast<uint32_t>(garbage.size())).Append(garbage);

    SDoc doc;
    ReadSection(section.Bytes(), [&](plat::Archive& a) { doc.ReadTrueTypeFonts(a); });
    const std::vector<std::string> added = plat::fontservice::PrivateFontNames();
    EXPECT_NE(std::find(added.begin(), added.end(), "Calquerix Test Face"), added.end());
    EXPECT_EQ(std::find(added.begin(), added.end(), "DejaVu Sans Mono"), added.end());
    EXPECT_EQ(std::find(added.begin(), added.end(), "Calquerix Garbage Face"), added.end());
    ASSERT_NE(plat::fontservice::FindPrivateFont("calquerix test face"), nullptr);
    EXPECT_EQ(*plat::fontservice::FindPrivateFont("calquerix test face"), file);
    // Unlike stroke fonts, these are neither written to disk nor asked about.
    EXPECT_TRUE(FilesUnder(folder_).empty());
    EXPECT_TRUE(responder_.Texts().empty());

    // The document's copy now stands for the face of its full name, without a file: the next
    // document saved with that face still carries it.
    FileBytes carried;
    // The bytes expected are those of the real font, not the garbage that the document held under
    // this same name.
    carried.I32(1).Str("DejaVu Sans Mono").U32(static_cast<uint32_t>(file.size())).Append(file);
    const std::vector<SDoc::FontUse> uses = {TrueTypeUse("DejaVu Sans Mono")};
    EXPECT_EQ(Section([&](plat::Archive& a) { SDoc::WriteTrueTypeFontSection(uses, a); }), carried.Bytes());
}

TEST_F(DocFonts, TrueTypeSectionCountsAndSizesAreChecked)
{
    // A negative count, a count of 50 with nothing after it, and a size of 0x10000000 with a
    // single byte behind it. Each must throw instead of reading past the end.
    const std::vector<uint8_t> cases[] = {FileBytes().I32(-2).Bytes(), FileBytes().I32(50).Bytes(),
                                          FileBytes().I32(1).Str("X").U32(0x10000000).U8(0).Bytes()};
    for (const std::vector<uint8_t>& bytes : cases) {
        SDoc doc;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(doc.ReadTrueTypeFonts(archive), plat::ArchiveException);
    }
    SDoc doc;
    // A count of 0 is valid: the section is just these four bytes and the read ends normally.
    ReadSection(FileBytes().I32(0).Bytes(), [&](plat::Archive& a) { doc.ReadTrueTypeFonts(a); });
}
