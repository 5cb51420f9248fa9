// The template placeholder's document record at every layout, its clipboard block, damaged
// input, and a document of placeholders and dimension lines saved, reopened and pasted.

#include "elements/ElementSamples.h"
#include "support/FontFaces.h"
#include "support/StrokeFontFolderScope.h"

#include "cutting/CPointDrille.h"
#include "cutting/CRegistre.h"
#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "elements/CLignesCotes.h"
#include "elements/CTemplate.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/archive/RawStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Writes placeholders to memory as a bare record, a whole document or a clipboard block, reads
// them back and compares fields or bytes. The layout written follows the shared
// EditRecordCodes().SaveAsCode, which Record and several tests change and leave changed; SetUp
// puts it back to 105 before each test. A bare record is read with the code given to FromRecord,
// which must match the one it was written with.
class TemplateRecord : public RecordSettings {
protected:
    void SetUp() override
    {
        RecordSettings::SetUp();
        // Set after the base's set-up, so that 105 stands whatever that leaves behind.
        EditRecordCodes().SaveAsCode = 105;
    }

    // A text placeholder over (1, 1)-(4, 2) inches with two lines of text, centred, its line
    // spacing, colour, code and protection set.
    static std::unique_ptr<CTemplate> TextPlaceholder()
    {
        // The values below differ from those a layout without room for them gives back: spacing
        // 150 against 160, alignment 1 against 0, size 36 against 10. A lost field therefore
        // shows.
        auto placeholder = std::make_unique<CTemplate>(1.0, 1.0, 4.0, 2.0);
        placeholder->m_type = CTemplate::Text;
        placeholder->m_text = "Soldes\nLundi";
        placeholder->m_textStyle.alignment = 1;
        placeholder->m_textStyle.lineSpacing = 150;
        placeholder->m_textStyle.fontSize = 36;
        placeholder->m_textStyle.textColor = 0x0000FF;
        placeholder->m_textStyle.logFont = Face("Liberation Sans");
        placeholder->m_textStyle.faceName = "Liberation Sans";
        placeholder->m_textStyle.trueType = 1;
        placeholder->m_idCode = "NOM";
        placeholder->m_lock = 1;
        placeholder->m_framePen = {0, 25, 0, 0x00FF00};
        return placeholder;
    }

    // A drawing placeholder over (0, 0)-(2, 2) inches filled with a group of one square.
    static std::unique_ptr<CTemplate> DrawingPlaceholder()
    {
        auto placeholder = std::make_unique<CTemplate>(0.0, 0.0, 2.0, 2.0);
        placeholder->m_type = CTemplate::Drawing;
        // A size of 0 would read back as 10, and a document saved again would then differ from its
        // first bytes.
        placeholder->m_textStyle.fontSize = 10;
        EPicture group;
        EPath square(0, 0, 5000, 10000, 1);
        group.AddChildCopy(square, nullptr);
        group.Recalc(0);
        // The group and its square end with this function, so the placeholder must hold content of
        // its own by then.
        placeholder->CopyFrom(group);
        return placeholder;
    }

    // Returns the bytes of one placeholder without a document round it, and an empty vector when
    // the layout has no form for templates. The code stays in SaveAsCode after the return, so a
    // test that saves something else later must set its own.
    static std::vector<uint8_t> Record(CTemplate& placeholder, int32_t code)
    {
        EditRecordCodes().SaveAsCode = code;
        // As the document does before a save: the class tags carry the layout's code.
        placeholder.SetSchema(static_cast<uint32_t>(code) | plat::VersionableSchema);
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        placeholder.Serialize(archive);
        // The archive is still open when the bytes are taken, so what it holds back has to be
        // flushed first.
        archive.Flush();
        return file.Data();
    }

    // Reads one bare record into a new placeholder. The layout code goes into m_schemaRead before
    // Serialize, which needs it to know which fields to expect. An exception from a damaged record
    // passes through to the caller, and the refusal tests depend on that.
    static std::unique_ptr<CTemplate> FromRecord(const std::vector<uint8_t>& bytes, int32_t code)
    {
        auto placeholder = std::make_unique<CTemplate>();
        placeholder->m_schemaRead = code;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        placeholder->Serialize(archive);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return placeholder;
    }

    // Saves with whatever SaveAsCode holds at the call. The bytes are returned so that two saves
    // can be compared whole, which covers fields that no test names.
    static std::vector<uint8_t> SaveDocument(SDoc& doc)
    {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Flush();
        return file.Data();
    }

    // The dimension lines take their font file from this folder. Being declared before text_, it
    // is destroyed after it, so the text settings are given back while the folder is still in
    // place.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

} // namespace

TEST_F(TemplateRecord, EachLayoutKeepsWhatItHolds)
{
    // What a text placeholder keeps through each layout: its text always (older layouts carry
    // it as a text line), the rest as far as the layout has a place for it.
    struct Case {
        int32_t code;
        // Spacing does not fall back to one value: the 150 written returns as 120 from layout 102
        // but as 160 from 101 and older. Alignment, size and code last down to 101, and the lock
        // down to 100.
        int32_t lineSpacing;
        int32_t alignment;
        int32_t fontSize;
        const char* idCode;
        int32_t lock;
    } cases[] = {
        {105, 150, 1, 36, "NOM", 1}, {104, 150, 1, 36, "NOM", 1}, {103, 150, 1, 36, "NOM", 1},
        {102, 120, 1, 36, "NOM", 1}, {101, 160, 1, 36, "NOM", 1}, {100, 160, 0, 10, "", 1},
        {90, 160, 0, 10, "", 0},     {80, 160, 0, 10, "", 0},     {72, 160, 0, 10, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto written = TextPlaceholder();
        auto read = FromRecord(Record(*written, c.code), c.code);
        EXPECT_EQ(read->m_type, CTemplate::Text);
        // Only the beginning and the presence of the second word are checked, so the break between
        // the two lines may come back in another form from the older layouts.
        EXPECT_EQ(read->m_text.find("Soldes"), 0u);
        EXPECT_NE(read->m_text.find("Lundi"), std::string::npos);
        EXPECT_FALSE(read->m_content) << "the text line becomes the placeholder's own text";
        EXPECT_EQ(read->m_textStyle.lineSpacing, c.lineSpacing);
        EXPECT_EQ(read->m_textStyle.alignment, c.alignment);
        EXPECT_EQ(read->m_textStyle.fontSize, c.fontSize);
        EXPECT_EQ(read->m_idCode, c.idCode);
        EXPECT_EQ(read->m_lock, c.lock);
        EXPECT_EQ(read->m_textStyle.trueType, 1);
        EXPECT_STREQ(read->m_textStyle.logFont.faceName, "Liberation Sans");
        EXPECT_DOUBLE_EQ(read->m_placeRect.x2, 4.0);
        // The rectangle is kept in inches and the bounds in units, 10000 to the inch: 4.0 becomes
        // 40000.
        EXPECT_EQ(read->GetBoundRect(false), (IRect{10000, 10000, 40000, 20000}));
        // The current layout keeps no text line even when one was built for output.
        if (c.code >= 103) {
            // Writing the read placeholder again must give the same bytes. Below 103 this cannot
            // be asked, as the spacing alone has already changed.
            EXPECT_EQ(Record(*read, c.code), Record(*written, c.code));
        }
    }
    // The layouts before templates have no form for them.
    auto placeholder = TextPlaceholder();
    // Not even the part common to all elements is written; 72, the oldest code in the table, still
    // has a form.
    EXPECT_TRUE(Record(*placeholder, 71).empty());
}

TEST_F(TemplateRecord, DrawingContentComesBackAtEveryLayout)
{
    for (int32_t code : {105, 102, 100, 90, 80, 72}) {
        SCOPED_TRACE(code);
        auto written = DrawingPlaceholder();
        auto read = FromRecord(Record(*written, code), code);
        // Stops here if the content is missing, since the next lines go through the pointer.
        ASSERT_TRUE(read->m_content);
        EXPECT_TRUE(read->m_content->IsPicture());
        EXPECT_EQ(read->m_content->GetBoundRect(false), written->m_content->GetBoundRect(false));
    }
}

TEST_F(TemplateRecord, OldAlignmentTextTakesOnlyALeadingDigit)
{
    // The version-101 layout keeps the alignment as decimal text: "1" centres, "7" is no
    // alignment and leaves the default.
    for (auto [text, expected] : {std::pair{"1", 1}, {"2", 2}, {"7", 0}, {"", 0}}) {
        SCOPED_TRACE(text);
        // The record is put together by hand because a placeholder holds its alignment as a number
        // and could not supply texts such as "7" or an empty one.
        CTemplate empty(0.0, 0.0, 1.0, 1.0);
        EditRecordCodes().SaveAsCode = 101;
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store);
            // The qualified call writes the base part alone; a plain call would add the
            // placeholder's own fields as well.
            empty.SElem::Serialize(archive);
            // The order is that of layout 101: size, alignment text and code come first, and the
            // last number says whether content follows. A reader that took one field too many or
            // too few would misread the rest.
            archive << int32_t{12} << std::string(text) << std::string("ID") << uint32_t{0} << int32_t{0}
                    << int32_t{CTemplate::Image} << 0.0 << 0.0 << 1.0 << 1.0 << int32_t{0};
            archive.Flush();
        }
        auto read = FromRecord(file.Data(), 101);
        EXPECT_EQ(read->m_textStyle.alignment, expected);
        // A refused alignment must not disturb its neighbours: the size before it and the code
        // after it still arrive.
        EXPECT_EQ(read->m_textStyle.fontSize, 12);
        EXPECT_EQ(read->m_idCode, "ID");
    }
}

TEST_F(TemplateRecord, DamagedRecordsAreRefused)
{
    const std::vector<uint8_t> good = Record(*TextPlaceholder(), 105);
    // The second length lacks just the final byte, so even the smallest loss has to be noticed.
    for (std::size_t keep : {good.size() / 2, good.size() - 1}) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_THROW(FromRecord(cut, 105), plat::ArchiveException) << keep;
    }
    auto far = TextPlaceholder();
    // 1e9 inches would be 1e13 units, far beyond a 32-bit coordinate.
    far->m_placeRect.x2 = 1e9;
    EXPECT_THROW(FromRecord(Record(*far, 105), 105), plat::ArchiveException);
    auto nan = TextPlaceholder();
    // Every ordered comparison with NaN is false, so a check that only asks whether a value is too
    // large or too small would let it pass.
    nan->m_placeRect.y1 = std::nan("");
    EXPECT_THROW(FromRecord(Record(*nan, 105), 105), plat::ArchiveException);

    // A placeholder inside a placeholder would nest without end.
    auto outer = DrawingPlaceholder();
    // Assigned straight to the member, past CopyFrom, to get a nesting into the record.
    outer->m_content = TextPlaceholder();
    EXPECT_THROW(FromRecord(Record(*outer, 105), 105), plat::ArchiveException);

    // An old record announcing content for a kind that has none in those layouts.
    CTemplate choice(0.0, 0.0, 1.0, 1.0);
    EditRecordCodes().SaveAsCode = 80;
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        choice.SElem::Serialize(archive);
        // Kind, rectangle and content mark are all that layout 80 has after the base part. The
        // closing 1 announces content, which a choice box cannot have there.
        archive << int32_t{CTemplate::Choice} << 0.0 << 0.0 << 1.0 << 1.0 << int32_t{1};
        archive.Flush();
    }
    plat::MemoryFile in(file.Data());
    plat::Archive archive(in, plat::Archive::Mode::Load);
    CTemplate read;
    read.m_schemaRead = 80;
    EXPECT_THROW(read.Serialize(archive), plat::ArchiveException);
}

TEST_F(TemplateRecord, ClipboardBlockFollowsTheVersion)
{
    auto text = TextPlaceholder();
    // Sends a placeholder through the clipboard form and returns the copy. The file is rewound
    // between writing and reading, as both use one position.
    auto paste = [](CTemplate& from, int32_t code) {
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        from.WriteRawStream(file, 0);
        file.Seek(0, plat::File::SeekFrom::Begin);
        auto to = std::make_unique<CTemplate>();
        int32_t count = 0;
        to->ReadRawStream(file, count);
        // Blocks follow one another on the clipboard, so a reader that stopped early would leave
        // the next element starting in the wrong place.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return to;
    };
    auto current = paste(*text, 105);
    EXPECT_EQ(current->m_text, text->m_text);
    EXPECT_EQ(current->m_framePen, text->m_framePen);
    EXPECT_EQ(current->m_textStyle.lineSpacing, 150);
    EXPECT_EQ(current->m_idCode, "NOM");
    EXPECT_EQ(current->m_lock, 1);
    EXPECT_DOUBLE_EQ(current->m_placeRect.y2, 2.0);

    // Version 102 carries no frame pen and no text: the defaults stay.
    auto older = paste(*text, 102);
    EXPECT_TRUE(older->m_text.empty());
    // This is the pen of a new placeholder; the source has width 25 and a colour, so nothing of
    // its pen has come across.
    EXPECT_EQ(older->m_framePen, (plat::gdi::PenRecord{0, 1, 0, 0}));
    EXPECT_EQ(older->m_idCode, "NOM");

    // Up to 101 nothing of the placeholder travels.
    auto oldest = paste(*text, 101);
    // The target keeps the kind it was constructed with, although the source is a text
    // placeholder.
    EXPECT_EQ(oldest->m_type, CTemplate::Unset);

    // Content goes with a filled picture placeholder and with a ticked box.
    auto drawing = DrawingPlaceholder();
    auto pasted = paste(*drawing, 105);
    ASSERT_TRUE(pasted->m_content);
    EXPECT_TRUE(pasted->m_content->IsPicture());
    EXPECT_EQ(pasted->m_content->GetBoundRect(false), drawing->m_content->GetBoundRect(false));
    CTemplate box(0.0, 0.0, 0.1, 0.08);
    box.m_type = CTemplate::Choice;
    // Toggling the empty box puts a tick into it, and the tick is a path, unlike the picture of
    // the drawing placeholder.
    box.ToggleChoice(nullptr);
    auto ticked = paste(box, 105);
    ASSERT_TRUE(ticked->m_content);
    EXPECT_TRUE(ticked->m_content->IsPath());

    // A block announcing content of no known kind ends the paste with an error.
    plat::MemoryFile unknown;
    {
        plat::RawStream stream(unknown);
        CTemplate plain;
        // Again the base part alone, after which the placeholder's block is written field by field
        // in the order its reader expects.
        plain.SElem::WriteRawStream(unknown, 0);
        stream.WriteMarker("DEB");
        stream.WriteInt32(105);
        stream.WriteInt32(0);
        const plat::gdi::PenRecord pen;
        // The pen, like the font below, goes out as the raw bytes of its structure, so its size
        // and member order are part of the block's layout.
        stream.WriteBytes(&pen, sizeof pen);
        stream.WriteInt32(0);
        for (int32_t v : {160, 0, 10, 0})
            stream.WriteInt32(v);
        const plat::gdi::FontRecord font;
        stream.WriteBytes(&font, sizeof font);
        for (int32_t v : {1, 0, 0})
            stream.WriteInt32(v);
        for (double v : {0.0, 0.0, 1.0, 1.0})
            stream.WriteDouble(v);
        for (int32_t v : {0, 7, 1})
            stream.WriteInt32(v);
        // The end marker is in place, so the error is not owed to a block that breaks off.
        stream.WriteMarker("FIN");
    }
    unknown.Seek(0, plat::File::SeekFrom::Begin);
    CTemplate refused;
    int32_t count = 0;
    EXPECT_THROW(refused.ReadRawStream(unknown, count), plat::ArchiveException);
}

TEST_F(TemplateRecord, DocumentSavesReopensAndPastesPlaceholdersAndDimensionLines)
{
    SDoc doc;
    doc.AddElementNoUndo(TextPlaceholder());
    auto image = std::make_unique<CTemplate>(5.0, 1.0, 7.0, 3.0);
    image->m_type = CTemplate::Image;
    // A size of 0 reads back as 10 points: the placeholders are given one.
    image->m_textStyle.fontSize = 10;
    doc.AddElementNoUndo(std::move(image));
    doc.AddElementNoUndo(DrawingPlaceholder());
    auto linear = std::make_unique<CLignesCotes>();
    // The font is given before the geometry for both dimension lines, from the folder that the
    // fixture holds open.
    linear->SetTextFont(0, folder.path + "/HELVE.VEX", {});
    linear->SetLinear(0, 0, 0, -2000, 10000, 0, 10000, -2000, 1, 1, 2, 1);
    doc.AddElementNoUndo(std::move(linear));
    auto angle = std::make_unique<CLignesCotes>();
    angle->SetTextFont(0, folder.path + "/HELVE.VEX", {});
    angle->SetAngular(10000, 10000, 15000, 10000, 20000, 10000, 10000, 15000, 10000, 20000, 1, 1, 1, 1, 1);
    doc.AddElementNoUndo(std::move(angle));

    const std::vector<uint8_t> bytes = SaveDocument(doc);
    SDoc reopened;
    {
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load, &reopened);
        reopened.Serialize(archive);
    }
    ASSERT_EQ(reopened.elements.size(), 5u);
    // Saving the reopened document must repeat the first save byte for byte. Anything dropped,
    // reordered or replaced by a default while loading would show here, even in fields not
    // compared below.
    EXPECT_EQ(SaveDocument(reopened), bytes);
    // A cast to a reference throws if the first element is of another type, so the test fails
    // instead of reading a wrong object.
    auto& text = dynamic_cast<CTemplate&>(*reopened.elements.front());
    EXPECT_EQ(text.m_text, "Soldes\nLundi");
    EXPECT_EQ(text.m_idCode, "NOM");

    // Clones are put on the clipboard, because the document owns its elements and keeps them.
    SElem::ElemList copied;
    for (auto& element : doc.elements)
        copied.push_back(element->Clone());
    plat::MemoryFile clip;
    ASSERT_EQ(WriteExchangeRecords(clip, copied), 5);
    clip.Seek(0, plat::File::SeekFrom::Begin);
    SElem::ElemList pasted = ReadExchangeRecords(clip, 1);
    ASSERT_EQ(pasted.size(), 5u);
    // The first three elements are the placeholders, in the order they were added; the two
    // dimension lines after them are only checked for their type.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto& from = dynamic_cast<CTemplate&>(*copied[i]);
        auto& to = dynamic_cast<CTemplate&>(*pasted[i]);
        EXPECT_EQ(to.m_type, from.m_type);
        EXPECT_EQ(to.m_text, from.m_text);
        EXPECT_EQ(to.GetBoundRect(false), from.GetBoundRect(false));
        EXPECT_EQ(to.HasContent(), from.HasContent());
    }
    EXPECT_TRUE(pasted[3]->IsLignesCotes());
    EXPECT_TRUE(pasted[4]->IsLignesCotes());
}

TEST_F(TemplateRecord, LayoutsBeforeTemplatesLeaveThemOutAndKeepTheRest)
{
    SDoc doc;
    doc.AddElementNoUndo(TextPlaceholder());
    doc.AddElementNoUndo(std::make_unique<EPath>(0, 0, 1000, 1000, 1));
    // 71 is the last code before templates, and it must be set before the save that uses it.
    EditRecordCodes().SaveAsCode = 71;
    const std::vector<uint8_t> bytes = SaveDocument(doc);
    SDoc reopened;
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load, &reopened);
    reopened.Serialize(archive);
    // A saved count that still included the placeholder would make the reader look for a second
    // element.
    ASSERT_EQ(reopened.elements.size(), 1u);
    EXPECT_TRUE(reopened.elements.front()->IsPath());
    // Leaving the placeholder out concerns the saved bytes only; the open document still has both
    // elements.
    EXPECT_EQ(doc.elements.size(), 2u);
}

TEST_F(TemplateRecord, RegistrationMarksAndDrillPointsReopenBesideThePlaceholders)
{
    SDoc doc;
    doc.AddElementNoUndo(TextPlaceholder());
    auto mark = std::make_unique<CRegistre>(CRegistre::CornerMark);
    // The mark's shape is built before the document takes ownership, as the pointer is empty after
    // the move.
    mark->BuildFrameShape(3);
    doc.AddElementNoUndo(std::move(mark));
    auto drill = std::make_unique<CPointDrille>();
    drill->Setup(15000, -5000, 0.25);
    doc.AddElementNoUndo(std::move(drill));
    const std::vector<uint8_t> bytes = SaveDocument(doc);
    SDoc reopened;
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load, &reopened);
    reopened.Serialize(archive);
    ASSERT_EQ(reopened.elements.size(), 3u);
    // The three types are checked by position, so a change of order fails as well as a lost
    // element.
    EXPECT_TRUE(reopened.elements.front()->IsTemplate());
    EXPECT_TRUE((*std::next(reopened.elements.begin()))->IsRegistre());
    EXPECT_TRUE(reopened.elements.back()->IsPointDrille());
    // The type checks say nothing about size or position; equal bytes cover what each element
    // stored.
    EXPECT_EQ(SaveDocument(reopened), bytes);
}
