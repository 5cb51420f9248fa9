// Template layout files: what Create writes for the selection, what Open makes of a file of
// each version, and how a damaged file is refused.

#include "elements/CTemplate.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "view/TemplateLayoutFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Little-endian bytes as the layout file holds them.
struct Bytes {
    std::vector<uint8_t> data;
    // Copies the integer as the host stores it, so the bytes match the file on a little-endian
    // machine: I(4) gives 04 00 00 00. Like the other builders it returns the object itself, so
    // that a whole file can be chained and ended with `.data`.
    Bytes& I(int32_t v)
    {
        Raw(&v, 4);
        return *this;
    }
    Bytes& D(double v)
    {
        Raw(&v, 8);
        return *this;
    }
    // One length byte and then the characters, without a terminator: "ab" gives 02 61 62 and an
    // empty string a single 00. The length has to fit in that byte, so keep the strings short.
    Bytes& S(const std::string& s)
    {
        data.push_back(static_cast<uint8_t>(s.size()));
        Raw(s.data(), s.size());
        return *this;
    }
    Bytes& B(std::initializer_list<uint8_t> bytes)
    {
        data.insert(data.end(), bytes);
        return *this;
    }
    // A font block: height, then zero fields, orientation, and `nameBytes` bytes of face name.
    Bytes& Font(int32_t height, int32_t orientation, const std::string& face, int32_t nameBytes)
    {
        // Five integers, eight single bytes and the name's length make 32 bytes before the name.
        // The angle is written twice, in the escapement and then in the orientation.
        I(height).I(0).I(orientation).I(orientation).I(700).B({1, 0, 0, 0, 0, 0, 0, 0}).I(nameBytes);
        std::string field = face;
        // The name is cut or padded with zeros to the announced length. A negative length is
        // written as it is but followed by no name bytes; without the max, -1 would turn into an
        // enormous size.
        field.resize(static_cast<std::size_t>(std::max(nameBytes, 0)), '\0');
        Raw(field.data(), field.size());
        return *this;
    }
    // Appends memory unchanged. Tests also use it to join a separately built entry to a file
    // header.
    void Raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
    }
};

// The font handed to the reader for entries that bring none. Its face differs from the "Times" of
// the test files, so a result shows which font was taken, and its height of 10 cannot be confused
// with the 72 points expected in those cases.
TemplateLayoutFont Fallback()
{
    TemplateLayoutFont font{1, "Arial", {}};
    std::strcpy(font.logFont.faceName, "Arial");
    font.logFont.height = 10;
    return font;
}

// Runs the reader over a copy of the bytes. An unknown version is reported through `known`, while
// a damaged file leaves as an ArchiveException that passes straight through to the caller.
TemplateLayout Read(const std::vector<uint8_t>& bytes, bool* known = nullptr)
{
    plat::MemoryFile file{std::vector<uint8_t>(bytes)};
    plat::Archive archive(file, plat::Archive::Mode::Load);
    TemplateLayout layout;
    const bool result = ReadTemplateLayout(archive, Fallback(), layout);
    if (known)
        *known = result;
    return layout;
}

class TemplateLayoutFiles : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The process number keeps test programs running at the same time out of each other's
        // files.
        folder_ = fs::temp_directory_path() / ("tav-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // FullDisplayMode outlives a test, so it is saved here and put back in TearDown, which
        // runs even when a fatal check ends the test early.
        savedFullDisplay_ = FullDisplayMode;
        // At 10000 units to the inch this page is 10 by 5 inches, the D(10.0).D(5.0) of the
        // expected files.
        doc.pageWidth = 100000;
        doc.pageHeight = 50000;
    }
    void TearDown() override
    {
        FullDisplayMode = savedFullDisplay_;
        fs::remove_all(folder_);
        ViewDocumentTest::TearDown();
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // A file that cannot be opened gives an empty vector, so a comparison fails instead of
    // throwing.
    static std::vector<uint8_t> FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Opening truncates the file, so a shorter layout leaves no tail of the one before it. The
    // temporary stream closes at the end of the statement, and the bytes are on disk before the
    // view opens the path.
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // `bounds` is in document units and becomes the group's single child, so the group's rectangle
    // is the one asked for.
    EPicture* AddGroup(IRect bounds, bool selected)
    {
        auto group = std::make_unique<EPicture>();
        auto path = MakeRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
        group->AddChildCopy(*path, nullptr);
        group->Recalc(0);
        group->Select(selected);
        return Add(std::move(group), true);
    }
    // Counts what the user would still see: replaced or undone elements remain in doc.elements
    // with m_deleted set, and counting the list itself would include them.
    std::vector<CTemplate*> Placeholders()
    {
        std::vector<CTemplate*> found;
        for (auto& element : doc.elements)
            if (element->m_deleted == 0 && element->IsTemplate())
                found.push_back(static_cast<CTemplate*>(element.get()));
        return found;
    }

    fs::path folder_;
    bool savedFullDisplay_ = false;
};

TEST_F(TemplateLayoutFiles, SelectedGroupIsWrittenInUpwardInchesAndReopensOverTheSameRectangle)
{
    FullDisplayMode = true;
    AddGroup({10000, 20000, 30000, 40000}, true);
    AddGroup({0, 0, 5000, 5000}, false);
    Add(MakeRect(0, 0, 1000, 1000), true)->Select(true); // a selected path is no placeholder
    const std::string path = PathOf("group.tav");
    ASSERT_TRUE(view.CreateTemplateLayout(path));
    // Version, page size, one entry; then its kind, its rectangle (left 1, y 2, width 2, height
    // 2), its lock and an empty identification code. The unselected group and the path add nothing
    // to the count.
    const std::vector<uint8_t> expected =
        Bytes{}.I(4).D(10.0).D(5.0).I(1).I(2).D(1.0).D(2.0).D(2.0).D(2.0).I(1).S("").data;
    ASSERT_EQ(FileBytes(path), expected);

    // Read back on another page, at version 4 and with the same numbers as version 3: from
    // version 4 y runs up from the page's bottom, before it down from its top.
    const struct {
        int32_t version;
        IRect bounds;
    } cases[] = {{4, {10000, 20000, 30000, 40000}}, {3, {10000, 10000, 30000, 30000}}};
    // The page is 5 inches high. Version 4 takes y = 2 from the bottom, which gives 20000 to
    // 40000. Version 3 measures it from the top, so the lower edge is 5 - 2 - 2 = 1 inch and the
    // rectangle runs from 10000 to 30000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<uint8_t> bytes = expected;
        // The version is the first four bytes. Both versions hold the same fields for this kind of
        // entry, so the rest can stay.
        std::memcpy(bytes.data(), &c.version, 4);
        WriteBytes(path, bytes);
        SDoc other;
        // A page of one unit, so that the sizes checked below can come from the file alone.
        other.pageWidth = other.pageHeight = 1;
        SView otherView(&other);
        EXPECT_TRUE(otherView.OpenTemplateLayout(path));
        EXPECT_EQ(other.pageWidth, 100000);
        EXPECT_EQ(other.pageHeight, 50000);
        ASSERT_EQ(other.elements.size(), 1u);
        auto* placeholder = dynamic_cast<CTemplate*>(other.elements.front().get());
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->GetBoundRect(false), c.bounds);
        EXPECT_EQ(placeholder->m_type, CTemplate::Drawing);
        EXPECT_EQ(placeholder->m_lock, 1);
    }
}

TEST_F(TemplateLayoutFiles, NothingSelectedWritesAnEmptyLayoutAndTheCommandNeedsAnElement)
{
    plat::ui::CommandUI ui;
    ui.id = 33232;
    view.Update(ui);
    EXPECT_FALSE(ui.enabled);
    // The element is neither selected nor visible, yet the command becomes available, so the test
    // for it rests on the element list and not on the selection.
    AddGroup({10000, 20000, 30000, 40000}, false)->m_deleted = 1;
    view.Update(ui);
    EXPECT_TRUE(ui.enabled) << "a deleted element counts";
    const std::string path = PathOf("empty.tav");
    ASSERT_TRUE(view.CreateTemplateLayout(path));
    // With no entry the file is its header: 4 + 8 + 8 + 4 = 24 bytes, ending in a count of zero.
    EXPECT_EQ(FileBytes(path), Bytes{}.I(4).D(10.0).D(5.0).I(0).data);
}

TEST_F(TemplateLayoutFiles, SelectedTextLineIsWrittenWithItsFontTextAndColourAndComesBackAsText)
{
    const int32_t savedHeightOption = CurrentSettings().TrueTypeHeightOption;
    // A setting shared by the whole program, held at 1 while the line is measured and written,
    // then put back.
    EditSettings().TrueTypeHeightOption = 1;
    plat::gdi::FontRecord face;
    std::strcpy(face.faceName, "Liberation Sans");
    face.weight = 700;
    face.height = 40;
    auto line = std::make_unique<ETextLine>();
    line->SetText("Nom", 0.5, 20000, 10000, nullptr, nullptr, "Liberation Sans", 1, face, 1);
    // An entry holds a single colour, so all characters get the same one and the result does not
    // depend on which of them is read.
    for (CCaractere& c : line->m_chars)
        c.m_brushColor = 0x0000FF;
    // The fraction tells the possible conversions apart: cutting to -20 degrees gives the expected
    // -200 tenths, while rounding first would give -210 and scaling first -206.
    line->m_rotation = -20.6;
    line->Recalc(1);
    line->Select(true);
    // The size is the height scale of the first character, in inches.
    const double size = ETextLine::GetCharacterScale(line->m_chars.front());
    ASSERT_GT(size, 0.1);
    Add(std::move(line), true);
    const std::string path = PathOf("text.tav");
    ASSERT_TRUE(view.CreateTemplateLayout(path));
    EditSettings().TrueTypeHeightOption = savedHeightOption;

    const TemplateLayout layout = Read(FileBytes(path));
    ASSERT_EQ(layout.entries.size(), 1u);
    const TemplateLayoutEntry& e = layout.entries.front();
    EXPECT_EQ(e.kind, TemplateLayoutEntry::Text);
    EXPECT_DOUBLE_EQ(e.size, size);
    EXPECT_EQ(e.font.kind, 1);
    EXPECT_EQ(e.font.name, "Liberation Sans");
    EXPECT_STREQ(e.font.logFont.faceName, "Liberation Sans");
    EXPECT_EQ(e.font.logFont.weight, 700);
    EXPECT_EQ(e.font.logFont.height, 0) << "the size travels in inches";
    EXPECT_EQ(e.font.logFont.escapement, -200) << "the angle in tenths of whole degrees";
    // Points are worked out from inches at 72 to the inch and cut to a whole number: 0.5 inch
    // gives 36.
    EXPECT_EQ(e.pointSize, static_cast<int32_t>(size * 72.0));
    EXPECT_EQ(e.text, "Nom");
    EXPECT_EQ(e.colour, 0x0000FFu);

    SDoc other;
    SView otherView(&other);
    // The second half takes the same file through the view, to show that the entry's values arrive
    // in the placeholder's own style fields.
    ASSERT_TRUE(otherView.OpenTemplateLayout(path));
    ASSERT_EQ(other.elements.size(), 1u);
    auto* placeholder = dynamic_cast<CTemplate*>(other.elements.front().get());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->m_type, CTemplate::Text);
    EXPECT_EQ(placeholder->m_text, "Nom");
    EXPECT_EQ(placeholder->m_textStyle.trueType, 1);
    EXPECT_EQ(placeholder->m_textStyle.faceName, "Liberation Sans");
    EXPECT_EQ(placeholder->m_textStyle.logFont.weight, 700);
    EXPECT_EQ(placeholder->m_textStyle.fontSize, static_cast<int32_t>(size * 72.0));
    EXPECT_EQ(placeholder->m_textStyle.textColor, 0x0000FFu);
}

TEST_F(TemplateLayoutFiles, TextEntriesOfEachVersionTakeTheirFontSizeAndText)
{
    struct Case {
        const char* name;
        // The entry without the file header; the loop below puts the version, page size and count
        // in front of it.
        Bytes entry;
        int32_t version;
        std::string face;
        // Expected to be 1 even for the stroke font, which is stored as kind 0: its name "HELVE"
        // is read past and the fallback font takes its place.
        int32_t kind;
        // Versions 0 and 1 take the points from the height in the font block, such as 24 or 30,
        // and use 72 when no block is there. From version 2 the size is stored in inches and the
        // block's height is 0: 0.5 inch gives 36 points.
        int32_t points;
        std::string text;
        int32_t orientation;
        int32_t lock;
        std::string code;
    };
    // A text entry starts with kind 1 and four rectangle numbers. Version 0 goes on with the face
    // name, and an empty name means that no font block follows. Version 1 puts the font kind
    // before the name, and kind 0 has no block. Version 2 adds the size in inches before the font
    // kind and a lock at the end, and version 3 an identification code after the lock. The text
    // sits between two integers in all of them.
    const Case cases[] = {
        {"version 0 with a font",
         Bytes{}.I(1).D(0).D(0).D(1).D(1).S("Times").Font(24, 0, "Times", 32).I(2).S("ab").I(255), 0, "Times",
         1, 24, "ab", 0, 0, ""},
        {"version 0 without a font: the fallback at 72 points",
         Bytes{}.I(1).D(0).D(0).D(1).D(1).S("").I(0).S("xy").I(0), 0, "Arial", 1, 72, "xy", 0, 0, ""},
        {"version 1 stroke font: the fallback, text read",
         Bytes{}.I(1).D(0).D(0).D(1).D(1).I(0).S("HELVE").I(1).S("cd").I(0), 1, "Arial", 1, 72, "cd", 0, 0,
         ""},
        {"version 1 turned font comes back upright",
         Bytes{}.I(1).D(0).D(0).D(1).D(1).I(1).S("Times").Font(30, 450, "Times", 32).I(0).S("t").I(0), 1,
         "Times", 1, 30, "t", 0, 0, ""},
        {"version 2 size in inches, lock",
         Bytes{}
             .I(1)
             .D(0)
             .D(0)
             .D(1)
             .D(1)
             .D(0.5)
             .I(1)
             .S("Times")
             .Font(0, -450, "Times", 32)
             .I(0)
             .S("e")
             .I(0)
             .I(1),
         2, "Times", 1, 36, "e", -450, 1, ""},
        {"version 3 identification code",
         Bytes{}
             .I(1)
             .D(0)
             .D(0)
             .D(1)
             .D(1)
             .D(1.0)
             .I(1)
             .S("Times")
             .Font(0, 0, "Times", 32)
             .I(0)
             .S("f")
             .I(0)
             .I(0)
             .S("C1"),
         3, "Times", 1, 72, "f", 0, 0, "C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is 1 whatever the version, so a field read with the wrong width shows up in
        // the values checked below or as an exception.
        Bytes file = Bytes{}.I(c.version).D(10).D(5).I(1);
        file.Raw(c.entry.data.data(), c.entry.data.size());
        const TemplateLayout layout = Read(file.data);
        ASSERT_EQ(layout.entries.size(), 1u);
        const TemplateLayoutEntry& e = layout.entries.front();
        EXPECT_EQ(e.kind, TemplateLayoutEntry::Text);
        EXPECT_STREQ(e.font.logFont.faceName, c.face.c_str());
        EXPECT_EQ(e.font.kind, c.kind);
        EXPECT_EQ(e.pointSize, c.points);
        EXPECT_EQ(e.text, c.text);
        // The version 1 case stores 450 and expects 0, while the version 2 case stores -450 and
        // expects it unchanged. The cases differ in sign as well as in version, so keep both when
        // editing them.
        EXPECT_EQ(e.font.logFont.orientation, c.orientation);
        EXPECT_EQ(e.lock, c.lock);
        EXPECT_EQ(e.idCode, c.code);
    }
}

// Version 0 keeps a turned font; the version written holds upright text only, so the layout is
// written upright and reads back to what was written.
TEST_F(TemplateLayoutFiles, ATurnedFontOfVersion0IsWrittenUpright)
{
    Bytes file = Bytes{}.I(0).D(10).D(5).I(1);
    const Bytes entry = Bytes{}.I(1).D(0).D(0).D(1).D(1).S("Times").Font(24, 450, "Times", 32).I(0).S("t").I(0);
    file.Raw(entry.data.data(), entry.data.size());
    const TemplateLayout layout = Read(file.data);
    ASSERT_EQ(layout.entries.size(), 1u);
    // The angle has to survive the reading first; otherwise the zeros checked after writing would
    // prove nothing.
    EXPECT_EQ(layout.entries.front().font.logFont.orientation, 450);
    const auto written = [](const TemplateLayout& l) {
        plat::MemoryFile out;
        plat::Archive archive(out, plat::Archive::Mode::Store);
        WriteTemplateLayout(archive, l);
        // The archive is closed before the bytes are taken, so that anything it still buffers has
        // reached the memory file.
        archive.Close();
        return out.Detach();
    };
    const std::vector<uint8_t> once = written(layout);
    const TemplateLayout again = Read(once);
    ASSERT_EQ(again.entries.size(), 1u);
    EXPECT_EQ(again.entries.front().font.logFont.orientation, 0);
    EXPECT_EQ(again.entries.front().font.logFont.escapement, 0);
    // The comparison is with the first written file and not with the version 0 input, whose layout
    // differs. Writing what was read back has to give the same bytes again.
    EXPECT_EQ(written(again), once);
}

TEST_F(TemplateLayoutFiles, UnknownKindsAndVersionsCreateNothing)
{
    // Kind 3 is unknown before version 2 and carries no data; kind 7 never is known.
    const TemplateLayout old = Read(Bytes{}
                                        .I(1)
                                        .D(10)
                                        .D(5)
                                        .I(3)
                                        .I(3)
                                        .D(0)
                                        .D(0)
                                        .D(1)
                                        .D(1)
                                        .I(7)
                                        .D(0)
                                        .D(0)
                                        .D(1)
                                        .D(1)
                                        .I(0)
                                        .D(1)
                                        .D(1)
                                        .D(1)
                                        .D(1)
                                        .data);
    // Three entries are announced and one is kept. Kinds 3 and 7 are each passed over with their
    // four rectangle numbers; had the reader taken more or fewer bytes for them, the image entry
    // after them would not be recognised.
    ASSERT_EQ(old.entries.size(), 1u);
    EXPECT_EQ(old.entries.front().kind, TemplateLayoutEntry::Image);
    // From version 2 the same kind 3 is kept, and a lock follows its rectangle.
    const TemplateLayout current = Read(Bytes{}.I(2).D(10).D(5).I(1).I(3).D(0).D(0).D(1).D(1).I(1).data);
    ASSERT_EQ(current.entries.size(), 1u);
    EXPECT_EQ(current.entries.front().lock, 1);

    // Starts as true, so that the false below must come from the reader. The file stops before its
    // entry count, which shows that the version is refused before the count is needed.
    bool known = true;
    Read(Bytes{}.I(5).D(10).D(5).data, &known);
    EXPECT_FALSE(known);
}

TEST_F(TemplateLayoutFiles, LongFaceNamesAndCountsBeyondTheFileAreDamaged)
{
    // A complete version 2 text file in which the length of the face name is the one thing that
    // varies. Font cuts the 40 letters to that length, so with 32 the field is full and has no
    // terminator of its own.
    const auto textEntry = [](int32_t nameBytes) {
        return Bytes{}
            .I(2)
            .D(10)
            .D(5)
            .I(1)
            .I(1)
            .D(0)
            .D(0)
            .D(1)
            .D(1)
            .D(1)
            .I(1)
            .S("F")
            .Font(0, 0, std::string(40, 'N'), nameBytes)
            .I(0)
            .S("t")
            .I(0)
            .I(0)
            .data;
    };
    // A full 32-byte field keeps 31 bytes and its terminator.
    const TemplateLayout full = Read(textEntry(32));
    ASSERT_EQ(full.entries.size(), 1u);
    EXPECT_EQ(std::string(full.entries.front().font.logFont.faceName), std::string(31, 'N'));

    // In order: a face name one byte longer than the field, a negative name length, a missing
    // second entry, a count far beyond the file's size, a negative count, a page width too large
    // for document units, and a header that ends before the page height.
    const std::vector<uint8_t> damaged[] = {
        textEntry(33),
        textEntry(-1),
        Bytes{}.I(4).D(10).D(5).I(2).I(0).D(0).D(0).D(1).D(1).I(0).S("").data, // one entry of two
        Bytes{}.I(4).D(10).D(5).I(0x7FFFFFFF).data,
        Bytes{}.I(4).D(10).D(5).I(-1).data,
        Bytes{}.I(4).D(1e300).D(5).I(0).data,
        Bytes{}.I(4).D(10).data,
    };
    // Damage has to throw, unlike an unknown version, for which the reader returns false.
    for (const std::vector<uint8_t>& bytes : damaged)
        EXPECT_THROW(Read(bytes), plat::ArchiveException) << bytes.size();
}

TEST_F(TemplateLayoutFiles, OpenReplacesThePlaceholdersInOneUndoLevelAndADamagedFileChangesNothing)
{
    // A text placeholder, a type the file does not contain, so that after the undo it can be told
    // from the two that were opened.
    auto old = std::make_unique<CTemplate>(0.0, 0.0, 1.0, 1.0);
    old->m_type = CTemplate::Text;
    Add(std::move(old), true);
    const std::string path = PathOf("two.tav");
    WriteBytes(path, Bytes{}
                         .I(4)
                         .D(8.0)
                         .D(6.0)
                         .I(2)
                         .I(0)
                         .D(1)
                         .D(1)
                         .D(1)
                         .D(1)
                         .I(0)
                         .S("")
                         .I(2)
                         .D(2)
                         .D(2)
                         .D(1)
                         .D(1)
                         .I(0)
                         .S("")
                         .data);
    ASSERT_TRUE(view.OpenTemplateLayout(path));
    // Two and not three: opening also takes away the placeholder that was already on the page.
    EXPECT_EQ(Placeholders().size(), 2u);
    EXPECT_EQ(doc.pageWidth, 80000);
    // Both sides of the exchange belong to one level, so a single undo removes the two new
    // placeholders and brings the old one back.
    view.OnEditUndo();
    ASSERT_EQ(Placeholders().size(), 1u) << "one undo gives back the page's own placeholder";
    EXPECT_EQ(Placeholders().front()->m_type, CTemplate::Text);

    // Created before the damaged file is opened, so that the error message is recorded here and
    // can be counted.
    plat::ui::ScriptedResponder messages;
    // Two entries are announced and one is present, so the fault appears after a valid header and
    // a valid entry. A view that applied values while reading would already have set a width of
    // 90000.
    WriteBytes(path, Bytes{}.I(4).D(9.0).D(6.0).I(2).I(0).D(1).D(1).D(1).D(1).I(0).S("").data);
    // The whole list is counted, deleted elements included, so an element added and then merely
    // marked as deleted would be noticed too.
    const std::size_t count = doc.elements.size();
    EXPECT_FALSE(view.OpenTemplateLayout(path));
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(doc.elements.size(), count);
    EXPECT_EQ(Placeholders().size(), 1u);
    // Still the 8 inches of the first file: the undo above gave the placeholder back but left the
    // page size, and the refused file did not touch it.
    EXPECT_EQ(doc.pageWidth, 80000);
}

} // namespace
