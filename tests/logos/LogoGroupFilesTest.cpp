// The logo library's group files in a temporary collection: new group names, the group list and
// its catalogue, the lock, logos added, inserted and deleted with their keywords in the group
// file and the keyword database and their presentation entries, group deletion, thumbnails
// and the conversion of legacy groups.

#include "dialogs/Question.h"
#include "document/DocFileTestSupport.h"
#include "document/SDoc.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/CDlgSetKeyWord.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "logos/LogoTestSupport.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/db/Database.h"
#include "platform/imaging/ImageFile.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using plat::ui::Answer;

namespace {

// One row of LogoDef with its keywords in rank order.
struct IndexedLogo {
    // One-based, as IndexGroup stores it: the first logo of a group has Pos 1.
    int32_t pos;
    std::vector<std::string> keywords;
    // Compares the keywords in order too, so two keywords swapped in rank make the logos unequal.
    bool operator==(const IndexedLogo&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IndexedLogo. A failed comparison then shows the third logo as {3: Rouge Bleu} and not as raw
// bytes.
void PrintTo(const IndexedLogo& logo, std::ostream* os)
{
    *os << "{" << logo.pos << ":";
    for (const auto& word : logo.keywords)
        *os << " " << word;
    *os << "}";
}

// What a presentation settings file holds.
struct Presentation {
    std::vector<int32_t> firstValues; // field 0 of each background record
    // The index is the one stored in the file and counts from zero: the sound of the fifth logo
    // has index 4.
    std::vector<std::pair<int32_t, std::string>> sounds;
    // In milliseconds, one for each logo in group order.
    std::vector<int32_t> durations;
};

// GoogleTest builds a new fixture for each test, so folder, document and dialog start fresh. The
// application profile is shared by the whole process, which is why SetUp and TearDown both clear
// the keys used here.
class LogoGroupFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was not created.
        ASSERT_TRUE(temp.isValid());
        EditProgramFolders().ProgramFolder = temp.path().toStdString();
        // Read back only after ProgramFolder has been set above; the other way round the path
        // would not lie in the temporary folder.
        folder = CurrentProgramFolders().ProgramFolder + "/PIC";
        fs::create_directories(folder);
        EditProgramFolders().LogoFolder = folder;
        Profile().DeleteSection("NomGroupePic");
        Profile().DeleteKey("Description", "LastGroupe");
        // The dialog is a member and so was constructed before SetUp chose the folder. Its
        // collection paths have to be assigned here.
        library.collectionFolder = folder;
        library.collectionRoot = folder;
        library.useDatabase = 1;
    }
    void TearDown() override
    {
        // InsertButtonAsksThePositionAndTheKeywords installs a runner that captures its local
        // variables by reference. Dropping it here keeps a later test from calling into variables
        // that are gone.
        plat::ui::Dialog::SetModalRunner(nullptr);
        Profile().DeleteSection("NomGroupePic");
        Profile().DeleteKey("Description", "LastGroupe");
    }
    static plat::Profile& Profile() { return plat::Profile::Application(); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // Replaces any file of that name. The default single byte makes a file that exists and is not
    // empty; an empty string makes one of zero length, which the list and the lock treat
    // specially. Binary mode writes the bytes unchanged, as the truncated group needs.
    void Touch(const std::string& name, const std::string& bytes = "x")
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives the entries in no specified order, so they are sorted before
        // they are compared with an expected list sorted the same way.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A group of logos "L1" ... "L<count>", logo n with the keyword "Kn".
    void WriteGroup(const std::string& name, int count, int32_t kind = 0)
    {
        CLogo group(&doc);
        // The group keeps its keywords in one flat list and a count for each logo, so the counts
        // must add up to the length of the list. With one keyword each, three logos have counts 1,
        // 1, 1 and the list K1, K2, K3.
        std::vector<int32_t> counts(static_cast<std::size_t>(count), 1);
        std::vector<std::string> keywords;
        for (int i = 1; i <= count; ++i)
            keywords.push_back("K" + std::to_string(i));
        FillGroup(group, count, counts, keywords);
        // Set after FillGroup and before writing, so that the word ends up in the file. 0 is an
        // open group; 1 and 2 both read back as locked.
        group.m_kind = kind;
        plat::DiskFile file(Path(name), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        // The archive writes through the file, so it is closed first.
        archive.Close();
        file.Close();
    }
    std::unique_ptr<CLogo> ReadGroup(const std::string& name)
    {
        int32_t ok = 0, pages = 0;
        // The constructor reports through ok and does not need to throw. The expectation is not
        // fatal, so a group that failed to read is still returned, never a null pointer, and
        // callers may dereference the result.
        auto group = std::make_unique<CLogo>(Path(name), ok, pages, -1, &doc);
        EXPECT_EQ(ok, 1) << name;
        return group;
    }
    // The keyword database of the collection with logo n of the group at Pos n and keyword "Kn".
    void IndexGroup(const std::string& name, int count)
    {
        plat::db::Database database;
        database.Open(LogoDatabasePath(folder), true);
        // Some tests index two groups in the same database, so this also runs when the tables are
        // already there.
        CreateLogoKeywordTables(database);
        for (int i = 1; i <= count; ++i) {
            plat::db::Statement logo(database,
                                     "INSERT INTO LogoDef (FileName, Pos, NoCateg) VALUES (?, ?, 0)");
            logo.Bind(1, std::string_view(name));
            // Parameters are numbered from 1 in the order of the question marks. NoCateg is fixed
            // at 0 in the statement.
            logo.Bind(2, i);
            logo.Run();
            plat::db::Statement word(database,
                                     "INSERT INTO KeyWord (NoLogo, \"Key\", IndKey) VALUES (?, ?, 1)");
            // The row id of the LogoDef row ties the keyword to its logo. It has to be taken
            // before the keyword is inserted, because that insertion changes the last row id.
            word.Bind(1, static_cast<std::int64_t>(database.LastInsertRowId()));
            word.Bind(2, std::string_view("K" + std::to_string(i)));
            word.Run();
        }
    }
    std::vector<IndexedLogo> Indexed(const std::string& name)
    {
        std::vector<IndexedLogo> logos;
        plat::db::Database database;
        database.Open(LogoDatabasePath(folder));
        // The LEFT JOIN keeps a logo that has no keyword: it comes back as one row with a null key
        // and becomes an entry with an empty list. A logo with no LogoDef row gives no entry at
        // all, so the tests can tell the two apart.
        plat::db::Statement rows(database,
                                 "SELECT l.Pos, k.\"Key\" FROM LogoDef l LEFT JOIN KeyWord k "
                                 "ON k.NoLogo = l.NoLogo WHERE l.FileName = ? ORDER BY l.Pos, k.IndKey");
        rows.Bind(1, std::string_view(name));
        while (rows.Step()) {
            const auto pos = static_cast<int32_t>(rows.ColumnInt(0));
            // The rows are sorted by Pos, so those of one logo follow each other and comparing
            // with the last entry is enough. The rows (3, Rouge) and (3, Bleu) become the single
            // entry {3: Rouge Bleu}.
            if (logos.empty() || logos.back().pos != pos)
                logos.push_back({pos, {}});
            if (!rows.ColumnIsNull(1))
                logos.back().keywords.push_back(rows.ColumnText(1));
        }
        return logos;
    }
    int64_t KeywordRows()
    {
        plat::db::Database database;
        database.Open(LogoDatabasePath(folder));
        // Counts the keywords of all groups, without a join. Keyword rows whose logo has been
        // removed are therefore still counted, while Indexed, which starts from LogoDef, would not
        // show them.
        plat::db::Statement rows(database, "SELECT COUNT(*) FROM KeyWord");
        // COUNT(*) gives exactly one row even for an empty table, so the result of Step needs no
        // check.
        rows.Step();
        return rows.ColumnInt(0);
    }
    Presentation ReadPresentation(const std::string& groupName)
    {
        Presentation read;
        // Only the last extension is replaced: SPic1.pic leads to SPic1.msc beside it. The name
        // must contain a dot.
        const std::string path = Path(groupName.substr(0, groupName.rfind('.')) + ".msc");
        plat::DiskFile file(path, plat::DiskFile::Mode::Read);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        // The fields have no markers, so they must be read in exactly the order and width in which
        // they were written. One value too many or too few shifts everything after it.
        EXPECT_EQ(archive.ReadInt32(), 3);
        const int32_t records = archive.ReadInt32();
        for (int32_t r = 0; r < records; ++r)
            for (int field = 0; field < 15; ++field) {
                // All 15 words of a record are read although only the first is kept; skipping the
                // rest would make the next read start in the middle of the record.
                const int32_t value = archive.ReadInt32();
                if (field == 0)
                    read.firstValues.push_back(value);
            }
        // This word and the string after it are read only to get past them to the sounds.
        archive.ReadInt32();
        archive.ReadString();
        const int32_t sounds = archive.ReadInt32();
        for (int32_t s = 0; s < sounds; ++s) {
            const int32_t index = archive.ReadInt32();
            read.sounds.emplace_back(index, archive.ReadString());
        }
        // This count is read with ReadCount, unlike the counts of the records and sounds, which
        // are plain 32-bit words.
        const uint32_t durations = archive.ReadCount();
        for (uint32_t d = 0; d < durations; ++d)
            read.durations.push_back(archive.ReadInt32());
        // Bytes left over would mean that the layout read here differs from the one written, even
        // if the values above look right.
        EXPECT_EQ(archive.BytesRemaining(), 0u);
        return read;
    }
    // Presentation entries of a group of `count` logos, logo n lasting n seconds with the
    // background value n and the sound "n.wav".
    void WritePresentation(const std::string& groupName, int count)
    {
        // The entries are set in the dialog's own fields, replacing whatever an earlier case left
        // there, and then saved through the dialog's own code.
        library.backgrounds.assign(static_cast<std::size_t>(count), {});
        library.soundNames.assign(static_cast<std::size_t>(count), {});
        library.durations.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            // Counting from 1 keeps these values apart from the 0 that a newly added logo gets.
            library.backgrounds[static_cast<std::size_t>(i)].values[0] = i + 1;
            library.soundNames[static_cast<std::size_t>(i)] = std::to_string(i + 1) + ".wav";
            library.durations[static_cast<std::size_t>(i)] = 1000 * (i + 1);
        }
        // In a helper a failed ASSERT only leaves the helper. The test is marked as failed, but
        // its body goes on.
        ASSERT_TRUE(library.SavePresentationSettings(Path(groupName)));
    }
    // Adds the element to the drawing and returns it, still owned by the document.
    template <typename T> T* Add(std::unique_ptr<T> element)
    {
        // The pointer has to be taken before the move, which leaves element empty.
        T* raw = element.get();
        doc.AddElement(std::move(element), false);
        return raw;
    }
    // Two squares in the drawing, selected.
    void SelectTwoSquares()
    {
        for (int i = 0; i < 2; ++i) {
            // Two elements and not one, so that a test can see the selection being gathered into a
            // single logo.
            SElem* square = Add(MakeSquare(1000 + 3000 * i, 1000, 2000));
            square->Select(true);
        }
    }

    // The order of these members matters: view takes the address of doc, and library takes the
    // address of view. Members are destroyed in reverse order, so the dialog goes before the view,
    // the view before the document, and the temporary folder last.
    QTemporaryDir temp;
    SDoc doc;
    SView view{&doc};
    ScopedProgramFolders folders_;
    std::string folder;
    CDlgNewLogo library{nullptr, &view, ""};
};

// Each row starts from an emptied folder holding only the files in present, lets the dialog pick
// the name, then checks the folder, the catalogue and the profile.
TEST_F(LogoGroupFiles, NewGroupsTakeTheFirstFreeNameInsideTheCollection)
{
    struct Case {
        std::vector<std::string> present;
        std::string prefix;
        bool numbered;
        std::string made;
    };
    // A numbered prefix starts at 1 and takes the first gap: with SPic1 and SPic3 present it makes
    // SPic2. Without numbering the bare name is tried first and the next one is 2, so USpic is
    // followed by USpic2. Both slash and backslash end the folder part of a prefix.
    const Case cases[] = {
        {{}, "SPic", true, "SPic1.pic"},
        {{"SPic1.pic", "SPic2.pic"}, "SPic", true, "SPic3.pic"},
        {{"SPic1.pic", "SPic3.pic"}, "SPic", true, "SPic2.pic"},
        {{}, "USpic", false, "USpic.pic"},
        {{"USpic.pic"}, "USpic", false, "USpic2.pic"},
        {{"USpic.pic", "USpic2.pic"}, "USpic", false, "USpic3.pic"},
        // Names from outside keep only their base name.
        {{}, "../../Hors", false, "Hors.pic"},
        {{}, "C:\\Logos\\Client", true, "Client1.pic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + " " + c.made);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // An unnumbered row leaves its name under Dir. Without this, the next numbered row would
        // find it there and not the empty value it expects.
        Profile().DeleteSection("NomGroupePic");
        for (const auto& name : c.present)
            Touch(name);
        std::vector<std::string> expected = c.present;
        expected.push_back(c.made);
        expected.push_back("NomLogo.ini");
        std::sort(expected.begin(), expected.end());

        // CreateGroup replaces its argument with the full path of the new group, so it gets a copy
        // and the constant table stays untouched.
        std::string prefix = c.prefix;
        ASSERT_TRUE(library.CreateGroup(prefix, 1, c.numbered));
        EXPECT_EQ(prefix, Path(c.made));
        // Nothing but the new group and the catalogue was created while looking for the name.
        EXPECT_EQ(FolderNames(), expected);
        // The description of a new group is its own file name. The empty default makes a missing
        // entry fail the comparison.
        EXPECT_EQ(plat::IniFile(Path("NomLogo.ini")).GetString("Description", c.made, ""), c.made);
        EXPECT_EQ(Profile().GetString("Description", "LastGroupe", ""), c.made);
        // Only a group made without numbering is remembered under Dir; LastGroupe is set in both
        // cases.
        EXPECT_EQ(Profile().GetString("NomGroupePic", "Dir", ""), c.numbered ? "" : c.made);
        CLogo reader;
        EXPECT_EQ(reader.PeekGroup(prefix), 0);
        EXPECT_EQ(reader.ReadGroupKind(prefix), 0);
    }
    EXPECT_FALSE(fs::exists(CurrentProgramFolders().ProgramFolder + "/Hors.pic"));
}

TEST_F(LogoGroupFiles, ADanglingLinkTakesItsNameAndIsNotFollowed)
{
    // The target of the link does not exist. fs::exists follows links and would report the name as
    // free, and writing to it would create elsewhere.pic outside the collection. The name has to
    // count as taken, so the group becomes SPic2.pic.
    fs::create_symlink(CurrentProgramFolders().ProgramFolder + "/elsewhere.pic", Path("SPic1.pic"));
    std::string prefix = "SPic";
    ASSERT_TRUE(library.CreateGroup(prefix, 1, true));
    EXPECT_EQ(prefix, Path("SPic2.pic"));
    EXPECT_FALSE(fs::exists(CurrentProgramFolders().ProgramFolder + "/elsewhere.pic"));
}

TEST_F(LogoGroupFiles, CreationButtonListsTheNewGroupInOrder)
{
    library.groups.resize(2);
    library.groups[0].displayName = "alpha";
    library.groups[1].displayName = "Zoo";
    library.groupCount = 2;
    library.OnCreateGroup();
    ASSERT_EQ(library.groups.size(), 3u);
    EXPECT_EQ(library.groupCount, 3);
    // The new group lands between the two only if case is ignored: alpha, SPic1.pic, Zoo. In byte
    // order the capitals come first, and it would be at index 0.
    EXPECT_EQ(library.groups[1].displayName, "SPic1.pic");
    EXPECT_EQ(library.groups[1].fileName, "SPic1.pic");
    // Fatal, because the next line dereferences the thumbnail.
    ASSERT_TRUE(library.groups[1].thumbnail);
    EXPECT_EQ(library.groups[1].thumbnail->width, CDlgNewLogo::ThumbnailSize);
}

TEST_F(LogoGroupFiles, FailedCreationSaysSoAndLeavesTheList)
{
    plat::ui::ScriptedResponder messages;
    struct Case {
        std::string prefix;
        bool folderIsAFile;
    };
    // The first two prefixes leave no usable base name; the third is a good name in a folder that
    // cannot hold files. That case has to be last, since it replaces the folder with a file and
    // nothing restores it.
    for (const Case& c : {Case{"..", false}, Case{"", false}, Case{"SPic", true}}) {
        SCOPED_TRACE(c.prefix);
        // One responder collects the messages of all cases, so the earlier ones are dropped before
        // each check.
        messages.Clear();
        if (c.folderIsAFile) {
            fs::remove_all(folder);
            std::ofstream(folder) << "not a folder";
        }
        std::string prefix = c.prefix;
        EXPECT_FALSE(library.CreateGroup(prefix, 1, true));
        // On failure the argument is overwritten with this word and holds no path.
        EXPECT_EQ(prefix, "ERROR");
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"Impossible d'ajouter un nouveau groupe de logo."});
        EXPECT_TRUE(library.groups.empty());
    }
}

TEST_F(LogoGroupFiles, ListShowsReadableGroupsByDescription)
{
    // Of these files three are listed: the extension may be in capitals, while spicd1.pic, the
    // empty group and the text file are left out.
    WriteGroup("SPic1.pic", 1);
    WriteGroup("b.PIC", 1);
    WriteGroup("spicd1.pic", 1);
    WriteGroup("a.pic", 1);
    Touch("empty.pic", "");
    Touch("notes.txt");
    // Longer than both limits: the list shows the first 59 characters, and GetGroupDescription
    // returns the first 79.
    const std::string longText(90, 'd');
    plat::IniFile catalogue(Path("NomLogo.ini"));
    catalogue.WriteString("Description", "SPic1.pic", "Mes logos");
    catalogue.WriteString("Description", "a.pic", longText);

    ASSERT_EQ(library.ListGroupFiles(), 1);
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& entry : library.groups)
        listed.emplace_back(entry.displayName, entry.fileName);
    // Sorted by the text shown, not by file name, and without regard to case: b, d, M. In byte
    // order the capital M would come first.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"b.PIC", "b.PIC"}, {std::string(59, 'd'), "a.pic"}, {"Mes logos", "SPic1.pic"}};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(library.groupCount, 3);
    EXPECT_EQ(library.GetGroupDescription("a.pic"), std::string(79, 'd'));
    // A group without a description goes by its file name.
    EXPECT_EQ(library.GetGroupDescription("none.pic"), "none.pic");
}

TEST_F(LogoGroupFiles, AnEmptyCollectionSaysItIsNotInstalledAndHowToMakeOnesOwn)
{
    plat::ui::ScriptedResponder messages;
    EXPECT_EQ(library.ListGroupFiles(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string text = messages.Texts().front();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The folder that follows changes with each run and is not compared.
    EXPECT_EQ(text.rfind("La collection « Logo Ardoval » n'est pas installée : le dossier ", 0), 0u) << text;
    EXPECT_NE(text.find("choisissez « Collection de l'Usager »"), std::string::npos) << text;
}

TEST_F(LogoGroupFiles, LockButtonTogglesTheKindWord)
{
    plat::ui::ScriptedResponder messages;
    struct Case {
        int32_t before;
        int32_t after;
    };
    // The button swaps 0 and 1 and leaves any other word alone: 2 stays 2, yet the group still
    // counts as locked because the word is not zero.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.before);
        WriteGroup("g.pic", 1, c.before);
        library.currentGroupFile = "g.pic";
        library.OnToggleGroupLock();
        EXPECT_EQ(CLogo().ReadGroupKind(Path("g.pic")), c.after);
        EXPECT_EQ(library.IsGroupLocked(Path("g.pic")), c.after != 0);
    }
    EXPECT_TRUE(messages.Texts().empty());
    struct Name {
        std::string path;
        int32_t lockable;
    };
    // Only the base name decides, without regard to case and with either kind of slash. The folder
    // called wpic in the third row does not make spic.pic unlockable.
    for (const Name& n : {Name{"wpic1.pic", 0}, Name{"C:\\PIC\\WPIC2.PIC", 0}, Name{"/a/wpic/spic.pic", 1},
                          Name{"spic1.pic", 1}})
        EXPECT_EQ(CDlgNewLogo::IsLockableGroupName(n.path), n.lockable) << n.path;
}

TEST_F(LogoGroupFiles, AddedSelectionBecomesTheLastLogoWithItsKeywords)
{
    WriteGroup("SPic1.pic", 2);
    IndexGroup("SPic1.pic", 2);
    WritePresentation("SPic1.pic", 2);
    library.currentGroupFile = "SPic1.pic";
    SelectTwoSquares();

    std::vector<std::string> keywords = {"Rouge", "Bleu"};
    // Not zero means success here and for InsertIntoGroup; a refused or failed call returns 0.
    EXPECT_NE(library.AddToGroup(keywords), 0);

    auto group = ReadGroup("SPic1.pic");
    ASSERT_EQ(group->m_logos.size(), 3u);
    // The two squares became the children of one picture. A cast to a reference throws if the logo
    // is of another type, so the test fails cleanly.
    EXPECT_EQ(dynamic_cast<EPicture&>(*group->m_logos[2]).GetChildCount(), 2);
    // The counts cut the flat list of keywords into shares: K1 for the first logo, K2 for the
    // second, Rouge and Bleu for the third.
    EXPECT_EQ(group->m_keywordCounts, (std::vector<int32_t>{1, 1, 2}));
    EXPECT_EQ(group->m_keywords, (std::vector<std::string>{"K1", "K2", "Rouge", "Bleu"}));
    EXPECT_EQ(Indexed("SPic1.pic"),
              (std::vector<IndexedLogo>{{1, {"K1"}}, {2, {"K2"}}, {3, {"Rouge", "Bleu"}}}));
    const Presentation presentation = ReadPresentation("SPic1.pic");
    // The new logo gets a duration of 4000 and a background value of 0, while the entries of the
    // first two are kept.
    EXPECT_EQ(presentation.durations, (std::vector<int32_t>{1000, 2000, 4000}));
    EXPECT_EQ(presentation.firstValues, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(LogoGroupFiles, AddButtonFilesWithoutKeywordsAndOneGroupAsItIs)
{
    WriteGroup("SPic1.pic", 1);
    IndexGroup("SPic1.pic", 1);
    library.currentGroupFile = "SPic1.pic";
    // The selected element is already a picture, so it is filed under its own name and not wrapped
    // in another one.
    auto chosen = MakeLogo("Choisi", 500, 500);
    Add(std::move(chosen))->Select(true);

    library.OnAdd();

    auto group = ReadGroup("SPic1.pic");
    EXPECT_EQ(LogoNames(*group), (std::vector<std::string>{"L1", "Choisi"}));
    EXPECT_EQ(group->m_keywordCounts, (std::vector<int32_t>{1, 0}));
    // A logo filed without keywords gets no LogoDef row. Had it got one, Indexed would also return
    // {2:} with an empty list.
    EXPECT_EQ(Indexed("SPic1.pic"), (std::vector<IndexedLogo>{{1, {"K1"}}}));
}

TEST_F(LogoGroupFiles, NothingSelectedOrNoGroupAddsNothing)
{
    plat::ui::ScriptedResponder messages;
    WriteGroup("SPic1.pic", 1);
    const std::vector<uint8_t> before = ReadFileBytes(Path("SPic1.pic"));
    std::vector<std::string> keywords;
    library.currentGroupFile = "SPic1.pic";
    // An empty selection is not an error: the call succeeds, and the file stays the same byte for
    // byte. A missing group, tested below, returns 0. Neither shows a message.
    EXPECT_NE(library.AddToGroup(keywords), 0);
    EXPECT_EQ(ReadFileBytes(Path("SPic1.pic")), before);
    library.currentGroupFile.clear();
    SelectTwoSquares();
    EXPECT_EQ(library.AddToGroup(keywords), 0);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(LogoGroupFiles, ADamagedGroupIsToldAndLeftAsItIs)
{
    plat::ui::ScriptedResponder messages;
    WriteGroup("SPic1.pic", 2);
    std::vector<uint8_t> bytes = ReadFileBytes(Path("SPic1.pic"));
    // Three quarters of the bytes keep the beginning intact and cut the group off before its end.
    bytes.resize(bytes.size() * 3 / 4);
    Touch("SPic1.pic", std::string(bytes.begin(), bytes.end()));
    // Something must be selected, because a call with an empty selection succeeds without adding
    // anything and the damage would not be reported.
    SelectTwoSquares();
    library.currentGroupFile = "SPic1.pic";
    std::vector<std::string> keywords;
    EXPECT_EQ(library.AddToGroup(keywords), 0);
    EXPECT_EQ(ReadFileBytes(Path("SPic1.pic")), bytes);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{std::string(CLogo::DamagedGroupText) + "\n" + Path("SPic1.pic")});
}

TEST_F(LogoGroupFiles, LockedGroupsRefuseNewLogos)
{
    plat::ui::ScriptedResponder messages;
    WriteGroup("SPic1.pic", 1, 1);
    // A file of zero length has no lock word to read, and it is refused just like a locked group.
    Touch("SPic2.pic", "");
    SelectTwoSquares();
    for (const char* name : {"SPic1.pic", "SPic2.pic"}) {
        SCOPED_TRACE(name);
        messages.Clear();
        const std::vector<uint8_t> before = ReadFileBytes(Path(name));
        library.currentGroupFile = name;
        std::vector<std::string> keywords;
        EXPECT_EQ(library.AddToGroup(keywords), 0);
        EXPECT_EQ(library.InsertIntoGroup(1, keywords, false), 0);
        EXPECT_EQ(ReadFileBytes(Path(name)), before);
        // One message for AddToGroup and one for InsertIntoGroup.
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>(2, "Opération non-valide. Le groupe de logo est barré."));
    }
}

TEST_F(LogoGroupFiles, InsertedLogoTakesItsPlaceEverywhere)
{
    struct Case {
        int32_t position;
        std::vector<std::string> order;
        std::vector<std::string> keywords;
        std::vector<IndexedLogo> indexed;
        std::vector<int32_t> durations;
    };
    // Positions count from 1. Inserting at 3 moves L3 to place 4, and its keyword row and duration
    // go with it: the durations 1000, 2000, 3000 become 1000, 2000, 4000, 3000, where 4000 belongs
    // to the new logo.
    const Case cases[] = {
        {1,
         {"Nouveau", "L1", "L2", "L3"},
         {"Rouge", "Bleu", "K1", "K2", "K3"},
         {{1, {"Rouge", "Bleu"}}, {2, {"K1"}}, {3, {"K2"}}, {4, {"K3"}}},
         {4000, 1000, 2000, 3000}},
        {3,
         {"L1", "L2", "Nouveau", "L3"},
         {"K1", "K2", "Rouge", "Bleu", "K3"},
         {{1, {"K1"}}, {2, {"K2"}}, {3, {"Rouge", "Bleu"}}, {4, {"K3"}}},
         {1000, 2000, 4000, 3000}},
        // Past the end: appended.
        {10,
         {"L1", "L2", "L3", "Nouveau"},
         {"K1", "K2", "K3", "Rouge", "Bleu"},
         {{1, {"K1"}}, {2, {"K2"}}, {3, {"K3"}}, {4, {"Rouge", "Bleu"}}},
         {1000, 2000, 3000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // IndexGroup only adds rows, so those of the previous case would otherwise remain beside
        // the new ones.
        fs::remove(LogoDatabasePath(folder));
        WriteGroup("SPic1.pic", 3);
        IndexGroup("SPic1.pic", 3);
        WritePresentation("SPic1.pic", 3);
        library.currentGroupFile = "SPic1.pic";
        // The logo of the previous case is still in the drawing and selected. Without this the
        // selection would hold more than the new logo, and they would be filed together.
        doc.DeselectAllElements();
        Add(MakeLogo("Nouveau"))->Select(true);

        std::vector<std::string> keywords = {"Rouge", "Bleu"};
        EXPECT_NE(library.InsertIntoGroup(c.position, keywords, false), 0);

        auto group = ReadGroup("SPic1.pic");
        EXPECT_EQ(LogoNames(*group), c.order);
        EXPECT_EQ(group->m_keywords, c.keywords);
        EXPECT_EQ(Indexed("SPic1.pic"), c.indexed);
        EXPECT_EQ(ReadPresentation("SPic1.pic").durations, c.durations);
        // GetLogo counts from 1. For position 10 the group holds four logos after the insertion,
        // so the lower of the two, 4, finds the appended one.
        auto* inserted = dynamic_cast<EPicture*>(
            group->GetLogo(std::min<int32_t>(c.position, static_cast<int32_t>(group->m_logos.size()))));
        ASSERT_NE(inserted, nullptr);
        // The keywords are also kept on the logo itself, each followed by a comma, the last one
        // included.
        EXPECT_EQ(inserted->InfoText(10), "Rouge,Bleu,");
    }
}

TEST_F(LogoGroupFiles, InsertButtonAsksThePositionAndTheKeywords)
{
    using plat::ui::Dialog;
    struct Case {
        int32_t answer; // 0: the prompt is cancelled
        std::vector<std::string> chosen;
        std::vector<std::string> order;
        std::vector<IndexedLogo> indexed;
    };
    // Only the first case inserts. A position of -1 is confirmed with OK but refused, and 0 stands
    // for a cancelled prompt; both leave the file and the database alone.
    const Case cases[] = {
        {2, {"ROUGE"}, {"L1", "Nouveau", "L2"}, {{1, {"K1"}}, {2, {"ROUGE"}}, {3, {"K2"}}}},
        {-1, {"ROUGE"}, {"L1", "L2"}, {{1, {"K1"}}, {2, {"K2"}}}},
        {0, {"ROUGE"}, {"L1", "L2"}, {{1, {"K1"}}, {2, {"K2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fs::remove(LogoDatabasePath(folder));
        WriteGroup("SPic1.pic", 2);
        IndexGroup("SPic1.pic", 2);
        library.currentGroupFile = "SPic1.pic";
        doc.DeselectAllElements();
        Add(MakeLogo("Nouveau"))->Select(true);
        std::vector<uint32_t> prompts;
        std::string keywordFolder;
        // The runner answers in place of the user, telling the dialogs apart by their type. It is
        // installed again in each pass because it refers to the variables of that pass.
        Dialog::SetModalRunner([&](Dialog& dialog) {
            if (auto* question = dynamic_cast<Question*>(&dialog)) {
                prompts.push_back(question->promptId);
                if (c.answer == 0)
                    return Dialog::IDCANCEL;
                question->answer = c.answer;
                return Dialog::IDOK;
            }
            if (auto* keywords = dynamic_cast<CDlgSetKeyWord*>(&dialog)) {
                keywordFolder = keywords->m_strFolder;
                keywords->m_keywords = c.chosen;
                return Dialog::IDOK;
            }
            // Any dialog the test does not expect is cancelled.
            return Dialog::IDCANCEL;
        });
        library.OnInsert();
        // Exactly one prompt, even for -1: a refused position is not asked for again.
        EXPECT_EQ(prompts, std::vector<uint32_t>{2525});
        EXPECT_EQ(LogoNames(*ReadGroup("SPic1.pic")), c.order);
        EXPECT_EQ(Indexed("SPic1.pic"), c.indexed);
        // The folder is filled in only when the keyword dialog opens, so an empty string shows
        // that it was not reached after a refused or cancelled position.
        EXPECT_EQ(keywordFolder, c.answer > 0 ? folder : std::string());
    }
}

TEST_F(LogoGroupFiles, InsertionWithoutKeywordsStillMovesTheStoredPositions)
{
    WriteGroup("SPic1.pic", 2);
    IndexGroup("SPic1.pic", 2);
    library.currentGroupFile = "SPic1.pic";
    SelectTwoSquares();
    std::vector<std::string> keywords;
    EXPECT_NE(library.InsertIntoGroup(1, keywords, false), 0);
    // The new logo holds place 1 in the file but has no row, as it has no keywords. The other rows
    // must still move to 2 and 3, or a search for K1 would lead to the new logo.
    EXPECT_EQ(Indexed("SPic1.pic"), (std::vector<IndexedLogo>{{2, {"K1"}}, {3, {"K2"}}}));
}

TEST_F(LogoGroupFiles, PartnerPatternGroupsGetNoKeywordRows)
{
    fs::create_directories(Path("Glazoro"));
    WriteGroup("Glazoro/g.pic", 1);
    // Creates the database in the collection with a single keyword in it, so that the count at the
    // end has something to compare with.
    IndexGroup("other.pic", 1);
    // The current group is looked up in LogoFolder, so g.pic now means the one in Glazoro, while
    // the dialog's collection paths stay as SetUp left them.
    EditProgramFolders().LogoFolder = Path("Glazoro");
    library.currentGroupFile = "g.pic";
    SelectTwoSquares();
    std::vector<std::string> keywords = {"Motif"};
    EXPECT_NE(library.AddToGroup(keywords), 0);
    EXPECT_EQ(ReadGroup("Glazoro/g.pic")->m_logos.size(), 2u);
    // Still the one keyword of other.pic. The count covers the whole table, so Motif would be
    // noticed under whatever file name it was stored.
    EXPECT_EQ(KeywordRows(), 1);
}

TEST_F(LogoGroupFiles, UnwritablePresentationFileIsReported)
{
    plat::ui::ScriptedResponder messages;
    WriteGroup("SPic1.pic", 1);
    // A directory of that name makes opening the file for writing fail, whatever rights the user
    // running the tests has.
    fs::create_directory(Path("SPic1.msc"));
    library.currentGroupFile = "SPic1.pic";
    SelectTwoSquares();
    std::vector<std::string> keywords;
    // The result is 0 although the logo is already in the group file: the group is written before
    // the presentation, and that first step is not undone.
    EXPECT_EQ(library.AddToGroup(keywords), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("SPic1.msc"), std::string::npos);
    // The logo itself was filed.
    EXPECT_EQ(ReadGroup("SPic1.pic")->m_logos.size(), 2u);
    EXPECT_TRUE(fs::is_directory(Path("SPic1.msc")));
}

TEST_F(LogoGroupFiles, DeletingAPageUpdatesFilePresentationAndDatabase)
{
    WriteGroup("SPic1.pic", 9);
    IndexGroup("SPic1.pic", 9);
    WritePresentation("SPic1.pic", 9);
    library.currentGroupFile = "SPic1.pic";
    // With the group view ready, OnDelete removes logos; with 0, as in
    // DeletingAGroupRemovesEverythingOfIt, it removes the whole group.
    library.groupViewReady = 1;
    library.logoCount = 9;
    // A page holds four logos, so page 2 shows logos 5 to 8. Deleting it leaves L1 to L4 and L9.
    library.currentPage = 2;
    plat::ui::ScriptedResponder messages({Answer::Yes});

    library.OnDelete();

    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Voulez-vous effacer cette page de logos?"});
    EXPECT_EQ(LogoNames(*ReadGroup("SPic1.pic")), (std::vector<std::string>{"L1", "L2", "L3", "L4", "L9"}));
    // Logo 9 is logo 5 now, in the database as in the file, and a search finds it there.
    EXPECT_EQ(Indexed("SPic1.pic"),
              (std::vector<IndexedLogo>{{1, {"K1"}}, {2, {"K2"}}, {3, {"K3"}}, {4, {"K4"}}, {5, {"K9"}}}));
    // Nine keywords less the four of the deleted page; a higher count would mean keywords left
    // without a logo.
    EXPECT_EQ(KeywordRows(), 5);
    const Presentation presentation = ReadPresentation("SPic1.pic");
    EXPECT_EQ(presentation.durations, (std::vector<int32_t>{1000, 2000, 3000, 4000, 9000}));
    EXPECT_EQ(presentation.firstValues, (std::vector<int32_t>{1, 2, 3, 4, 9}));
    // The sound of the former ninth logo keeps its name and moves to index 4, the fifth place
    // counted from zero.
    EXPECT_EQ(presentation.sounds.back(), (std::pair<int32_t, std::string>{4, "9.wav"}));
    EXPECT_EQ(library.logoCount, 5);
    EXPECT_EQ(library.currentPage, 1);
}

TEST_F(LogoGroupFiles, DeletingTheZoomLogoMovesTheLaterOnesDown)
{
    struct Case {
        int32_t zoomLogo;
        std::vector<std::string> left;
        int32_t zoomAfter;
    };
    // Deleting logo 2 of 3 leaves the zoom at 2, where L3 now is. Deleting logo 3, the last one,
    // takes the zoom back to 2, so it still points at a logo.
    for (const Case& c : {Case{2, {"L1", "L3"}, 2}, Case{3, {"L1", "L2"}, 2}}) {
        SCOPED_TRACE(c.zoomLogo);
        fs::remove(LogoDatabasePath(folder));
        WriteGroup("SPic1.pic", 3);
        IndexGroup("SPic1.pic", 3);
        WritePresentation("SPic1.pic", 3);
        // The file has just been rewritten, so a group left open by the previous case would no
        // longer match it.
        library.openGroup.reset();
        library.currentGroupFile = "SPic1.pic";
        library.groupViewReady = 1;
        library.zoomMode = 1;
        library.zoomLogo = c.zoomLogo;
        library.logoCount = 3;
        plat::ui::ScriptedResponder messages({Answer::Yes});
        library.OnDelete();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Voulez-vous effacer ce logo?"});
        EXPECT_EQ(LogoNames(*ReadGroup("SPic1.pic")), c.left);
        std::vector<IndexedLogo> expected;
        // The keyword follows the logo's original number and the position its new place: when L2
        // is gone, L3 gives {2: K3}.
        for (std::size_t i = 0; i < c.left.size(); ++i)
            expected.push_back({static_cast<int32_t>(i + 1), {"K" + c.left[i].substr(1)}});
        EXPECT_EQ(Indexed("SPic1.pic"), expected);
        EXPECT_EQ(ReadPresentation("SPic1.pic").durations.size(), 2u);
        EXPECT_EQ(library.logoCount, 2);
        EXPECT_EQ(library.zoomLogo, c.zoomAfter);
    }
}

// One logo's rows leave the keyword database: its definition and its keywords; the later logos
// of its group take the places before them, as in the group file; another group with the same
// positions keeps all of its rows. A collection without a database is left without one.
TEST_F(LogoGroupFiles, RemovingALogoFromTheDatabaseTakesItsRowsAndMovesTheLaterOnesDown)
{
    IndexGroup("SPic1.pic", 4);
    IndexGroup("SPic2.pic", 2);
    plat::ui::ScriptedResponder messages;
    library.RemoveLogoFromDatabase(folder, "SPic1.pic", 2);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Indexed("SPic1.pic"), (std::vector<IndexedLogo>{{1, {"K1"}}, {2, {"K3"}}, {3, {"K4"}}}));
    EXPECT_EQ(Indexed("SPic2.pic"), (std::vector<IndexedLogo>{{1, {"K1"}}, {2, {"K2"}}}));
    // Four and two keywords were indexed and one was removed, which leaves five.
    EXPECT_EQ(KeywordRows(), 5);
    // A place that no logo holds removes nothing.
    library.RemoveLogoFromDatabase(folder, "SPic1.pic", 9);
    EXPECT_EQ(Indexed("SPic1.pic").size(), 3u);
    EXPECT_EQ(KeywordRows(), 5);

    const std::string bare = folder + "/sans-base";
    fs::create_directories(bare);
    library.RemoveLogoFromDatabase(bare, "SPic1.pic", 1);
    EXPECT_FALSE(fs::exists(LogoDatabasePath(bare)));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(LogoGroupFiles, AnsweringNoOrALockedGroupDeletesNothing)
{
    WriteGroup("SPic1.pic", 2);
    WriteGroup("Barre.pic", 2, 1);
    library.groupViewReady = 1;
    library.logoCount = 2;
    library.currentPage = 1;
    struct Case {
        std::string group;
        Answer answer;
        std::string message;
    };
    // The locked group shows only the refusal and never asks, so its scripted Yes goes unused.
    const Case cases[] = {
        {"SPic1.pic", Answer::No, "Voulez-vous effacer cette page de logos?"},
        {"Barre.pic", Answer::Yes, "Opération non-valide. Le groupe de logo est barré."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::vector<uint8_t> before = ReadFileBytes(Path(c.group));
        library.currentGroupFile = c.group;
        plat::ui::ScriptedResponder messages({c.answer});
        library.OnDelete();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ReadFileBytes(Path(c.group)), before);
    }
}

TEST_F(LogoGroupFiles, DeletingAGroupRemovesEverythingOfIt)
{
    WriteGroup("SPic1.pic", 2);
    WriteGroup("SPic2.pic", 1);
    IndexGroup("SPic1.pic", 2);
    IndexGroup("SPic2.pic", 1);
    WritePresentation("SPic1.pic", 2);
    plat::IniFile(Path("NomLogo.ini")).WriteString("Description", "SPic1.pic", "Premier");
    plat::IniFile(Path("NomLogo.ini")).WriteString("Description", "SPic2.pic", "Second");
    // The list has to be filled first, because the test also checks that OnDelete takes the
    // group's entry out of it.
    ASSERT_EQ(library.ListGroupFiles(), 1);
    // Written in another case than the file on disk. The file, the catalogue entry and the
    // database rows must all be found under SPic1.pic even where file names are case-sensitive.
    library.currentGroupFile = "spic1.PIC";
    library.groupViewReady = 0;
    plat::ui::ScriptedResponder messages({Answer::Yes});

    library.OnDelete();

    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Voulez-vous effacer ce groupe de logos. ?"});
    EXPECT_FALSE(fs::exists(Path("SPic1.pic")));
    EXPECT_FALSE(fs::exists(Path("SPic1.msc")));
    EXPECT_FALSE(plat::IniFile(Path("NomLogo.ini")).HasKey("Description", "SPic1.pic"));
    EXPECT_TRUE(Indexed("SPic1.pic").empty());
    EXPECT_EQ(Indexed("SPic2.pic"), (std::vector<IndexedLogo>{{1, {"K1"}}}));
    EXPECT_EQ(KeywordRows(), 1);
    ASSERT_EQ(library.groups.size(), 1u);
    EXPECT_EQ(library.groups[0].fileName, "SPic2.pic");
    EXPECT_EQ(library.groupCount, 1);
}

TEST_F(LogoGroupFiles, ThumbnailsFitThePictureIntoAWhiteSquare)
{
    struct Case {
        int32_t width, height;
        plat::Rect covered; // left, top, right, bottom in thumbnail pixels
    };
    // The longer side is scaled to 48 and the rest centred: 200 by 100 becomes 48 by 24, with (48
    // - 24) / 2 = 12 white rows above and below, so the picture covers rows 12 to 35. Right and
    // bottom are exclusive. The 50 by 50 picture is shrunk to fill the square.
    const Case cases[] = {{200, 100, {0, 12, 48, 36}}, {100, 200, {12, 0, 36, 48}}, {50, 50, {0, 0, 48, 48}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        plat::imaging::Bitmap picture;
        ASSERT_EQ(plat::imaging::CreateBitmap(picture, c.width, c.height, 24),
                  plat::imaging::status::Success);
        // Any colour but white will do, so that the picture can be told from the margin.
        ASSERT_EQ(plat::imaging::FillBitmap(picture, plat::gdi::MakeColor(0, 0, 255)),
                  plat::imaging::status::Success);
        const std::string path = CurrentProgramFolders().ProgramFolder + "/picture.bmp";
        ASSERT_EQ(plat::imaging::SaveFile(path, picture, plat::imaging::format::Bmp, 24, 0),
                  plat::imaging::status::Success);
        plat::imaging::Bitmap thumbnail;
        ASSERT_TRUE(CDlgNewLogo::MakeThumbnail(path, thumbnail));
        ASSERT_EQ(thumbnail.width, 48);
        ASSERT_EQ(thumbnail.height, 48);
        EXPECT_EQ(thumbnail.bitsPerPixel, 24);
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 48; ++x) {
                const bool inside =
                    x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
                // At 24 bits a pixel takes three bytes. White has 255 in all of them, so the order
                // of the channels does not matter.
                const uint8_t* pixel = thumbnail.Row(y) + 3 * x;
                // Fatal, so a wrong border reports its first pixel and not up to 2304 of them.
                ASSERT_EQ(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255, !inside) << x << "," << y;
            }
    }
    plat::imaging::Bitmap thumbnail;
    EXPECT_FALSE(
        CDlgNewLogo::MakeThumbnail(CurrentProgramFolders().ProgramFolder + "/missing.bmp", thumbnail));
}

TEST_F(LogoGroupFiles, LegacyGroupsConvertWithTheirDescriptions)
{
    // A group of the oldest layout: a leading word, the keywords, then the logos.
    const auto writeLegacy = [&](const std::string& name) {
        plat::DiskFile file(Path(name), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        auto logo = MakeLogo("Ancien");
        const ScopedRecordCodes codes(105);
        // The schema is set on the logo, and the record codes above are in force, before the
        // object is written, so both apply to what goes into the archive.
        logo->SetSchema(105u | plat::VersionableSchema);
        archive << int32_t{0};
        // One logo with a count of 1, then a list of one keyword, then a list of one object. The
        // count and the keyword list have to agree, as in the current layout.
        archive.WriteCount(1);
        archive << int32_t{1};
        archive.WriteCount(1);
        archive << "ANCIEN";
        archive.WriteCount(1);
        archive.WriteObject(logo.get());
        archive.Close();
    };
    writeLegacy("wpic1.pic");
    // A name with a d after wpic is not converted: this file stays, and no spicd1.pic appears.
    writeLegacy("wpicd1.pic");
    plat::IniFile catalogue(Path("NomLogo.ini"));
    catalogue.WriteString("Description", "wpic1.pic", "Vieux logos");
    plat::ui::ScriptedResponder messages;

    library.OnConvertLegacyGroups();

    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(fs::exists(Path("wpic1.pic")));
    EXPECT_TRUE(fs::exists(Path("wpicd1.pic")));
    EXPECT_FALSE(fs::exists(Path("spicd1.pic")));
    EXPECT_EQ(LogoNames(*ReadGroup("spic1.pic")), std::vector<std::string>{"Ancien"});
    // The description moves to the new name together with the group, and the entry of the old name
    // is removed.
    EXPECT_EQ(catalogue.GetString("Description", "spic1.pic", ""), "Vieux logos");
    EXPECT_FALSE(catalogue.HasKey("Description", "wpic1.pic"));
    // Both groups are listed again, each with a thumbnail.
    ASSERT_EQ(library.groups.size(), 2u);
    EXPECT_EQ(library.groups[0].displayName, "Vieux logos");
    // This group has no catalogue entry, so it is listed by its file name.
    EXPECT_EQ(library.groups[1].displayName, "wpicd1.pic");
    for (const auto& entry : library.groups)
        EXPECT_TRUE(entry.thumbnail && entry.thumbnail->width == CDlgNewLogo::ThumbnailSize);

    // Again, with the converted name taken and the overwrite refused: the legacy group stays.
    writeLegacy("wpic1.pic");
    catalogue.WriteString("Description", "wpic1.pic", "Encore");
    // The spic1.pic of the first conversion is still there, so the second one has to ask before it
    // replaces it.
    messages.Script({Answer::No});
    library.OnConvertLegacyGroups();
    EXPECT_EQ(
        messages.Texts(),
        (std::vector<std::string>{"Il existe déjà un fichier, voulez-vous l'écrasser ?", "Logo non trouvé"}));
    // The legacy file and its description are removed only after a successful conversion; with the
    // refusal both remain.
    EXPECT_TRUE(fs::exists(Path("wpic1.pic")));
    EXPECT_EQ(catalogue.GetString("Description", "wpic1.pic", ""), "Encore");
}

} // namespace
