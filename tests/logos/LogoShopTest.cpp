// The logo library as a shop and its collections, on real group files in a scratch folder: the
// cart marks of a priced group, whole-group orders, prices typed in, the collections list, the
// DVD letter folders on a disc named by a mount table, stored group paths, and the two small
// dialogs of sharing a logo and offering the DVD.

#include "LogoTestSupport.h"

#include "document/SDoc.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/Dlglogosharing.h"
#include "logos/GlazoroDataBase.h"
#include "logos/window/ID_ORDERDVD.h"
#include "logos/LogoRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/BrowserProbe.h"
#include "support/TestFolder.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <utility>

namespace {

using plat::ui::Dialog;

class GlobalsScope {
public:
    GlobalsScope(std::string folder) { EditProgramFolders().LogoFolder = std::move(folder); }
    ~GlobalsScope() { SetPatternDiscMountTable("/proc/mounts"); }

private:
    ScopedProgramFolders folders_;
};

class LogoShop : public ::testing::Test {
protected:
    TestFolder folder{"logo-shop"};
    GlobalsScope globals{folder.Path().string()};
    plat::ui::ScriptedResponder messages;
    SDoc doc;

    std::string Root() const { return folder.Path().string(); }

    // A group file of `logos` logos; logo n costs n dollars.
    std::string WriteGroup(const std::string& relative, int logos)
    {
        CLogo group(&doc);
        FillGroup(group, logos, std::vector<int32_t>(static_cast<std::size_t>(logos), 0), {});
        for (int n = 1; n <= logos; ++n)
            logo::SetPrice(*group.GetLogo(n), n);
        group.m_priced = true;
        const std::filesystem::path path = folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteGroupFile(group, path, doc);
        return path.string();
    }

    // The window opened on the root with `name` shown as a priced group costing `price`.
    void OpenPriced(CDlgNewLogo& dialog, const std::string& name, double price)
    {
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.LoadThumbnails();
        int item = -1;
        for (int i = 0; i < dialog.GroupListCount(); ++i)
            if (dialog.GroupListText(i) == name)
                item = i;
        ASSERT_GE(item, 0);
        dialog.SelectGroupListItem(item);
        ASSERT_TRUE(dialog.OpenGroup());
        ASSERT_TRUE(dialog.ReadOpenGroup());
        dialog.openGroup->m_groupPrice = price;
        dialog.pricedGroup = 1;
    }

    void Tick(CDlgNewLogo& dialog, int id, bool checked)
    {
        dialog.CheckDlgButton(id, checked);
        dialog.ClickButton(id);
    }

    std::vector<std::string> Listed(const CDlgNewLogo& dialog)
    {
        std::vector<std::string> names;
        for (const auto& entry : dialog.groups)
            names.push_back(entry.fileName);
        std::sort(names.begin(), names.end());
        return names;
    }

    // A mount table naming `discRoot` as a mounted disc.
    void MountDisc(const std::string& discRoot, const std::string& type = "iso9660")
    {
        const std::string table = folder.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + discRoot +
                                                             " " + type + " ro 0 0\n");
        SetPatternDiscMountTable(table);
    }
};

constexpr int BuyGroup = 4327;
constexpr int BuyZoomed = 4372;
const int* const Marks = CDlgNewLogo::CartMarkIds;

TEST_F(LogoShop, MarksOfOnePageAddAndRemoveTheirLogos)
{
    WriteGroup("A1.pic", 12);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 30.0);
    const std::string path = dialog.OpenGroupPath();
    dialog.currentPage = 3;

    // Position 2 of page 3 is logo 10, at 10 dollars.
    Tick(dialog, Marks[1], true);
    ASSERT_EQ(dialog.cart.size(), 1u);
    EXPECT_EQ(dialog.cart[0].logoNumber, 10);
    EXPECT_EQ(dialog.cart[0].groupFilePath, path);
    EXPECT_DOUBLE_EQ(dialog.cart[0].logoPrice, 10.0);
    EXPECT_DOUBLE_EQ(dialog.cart[0].groupPrice, 30.0);
    EXPECT_EQ(dialog.cart[0].firstLogoName, "L1");
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 10.0);
    EXPECT_EQ(dialog.GetDlgItemText(4492), "10");

    // A second logo of the same group stays beside the first; the total is their sum.
    Tick(dialog, Marks[3], true);
    ASSERT_EQ(dialog.cart.size(), 2u);
    EXPECT_EQ(dialog.cart[0].logoNumber, 10);
    EXPECT_EQ(dialog.cart[1].logoNumber, 12);
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 22.0);

    // The same mark twice adds nothing; the boxes of another page follow the cart.
    Tick(dialog, Marks[1], true);
    EXPECT_EQ(dialog.cart.size(), 2u);
    dialog.SyncPurchaseBoxes(9);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(Marks[0]));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(Marks[1]));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(Marks[2]));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(Marks[3]));

    // Unticking takes exactly that logo out.
    Tick(dialog, Marks[1], false);
    ASSERT_EQ(dialog.cart.size(), 1u);
    EXPECT_EQ(dialog.cart[0].logoNumber, 12);
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 12.0);
}

TEST_F(LogoShop, AWholeGroupOrderReplacesItsSingleLogos)
{
    WriteGroup("A1.pic", 8);
    WriteGroup("A2.pic", 4);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 25.0);
    dialog.currentPage = 1;
    Tick(dialog, Marks[0], true);
    Tick(dialog, Marks[2], true);
    // An entry of another group stays through all of this.
    SAchatLogo other;
    other.logoNumber = 1;
    other.groupFilePath = Root() + "/A2.pic";
    other.logoPrice = 4.0;
    dialog.cart.push_back(other);
    dialog.UpdateCartTotal();
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 8.0);

    Tick(dialog, BuyGroup, true);
    ASSERT_EQ(dialog.cart.size(), 2u);
    EXPECT_EQ(dialog.cart[0].groupFilePath, Root() + "/A2.pic");
    EXPECT_EQ(dialog.cart[1].wholeGroup, 1);
    EXPECT_DOUBLE_EQ(dialog.cart[1].groupPrice, 25.0);
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 29.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(dialog.IsDlgButtonChecked(Marks[k]));
    // Every logo of a group bought whole counts as in the cart.
    EXPECT_TRUE(dialog.IsLogoInCart(dialog.OpenGroupPath(), 7));

    // Taking one logo out of a group bought whole takes the whole group out.
    Tick(dialog, Marks[3], false);
    ASSERT_EQ(dialog.cart.size(), 1u);
    EXPECT_EQ(dialog.cart[0].groupFilePath, Root() + "/A2.pic");
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 4.0);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(BuyGroup));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(dialog.IsDlgButtonChecked(Marks[k]));

    // Unticking the group order itself empties the group's part of the cart.
    Tick(dialog, BuyGroup, true);
    Tick(dialog, BuyGroup, false);
    EXPECT_EQ(dialog.cart.size(), 1u);
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 4.0);
}

TEST_F(LogoShop, GroupFilesAreToldApartByTheirFullPaths)
{
    WriteGroup("A1.pic", 4);
    WriteGroup("Ardoval/A1.pic", 4);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 10.0);
    dialog.currentPage = 1;
    SAchatLogo elsewhere;
    elsewhere.logoNumber = 2;
    elsewhere.groupFilePath = Root() + "/Ardoval/A1.pic";
    elsewhere.logoPrice = 2.0;
    dialog.cart.push_back(elsewhere);

    // Logo 2 of the group of the same name in another folder does not stand for this one.
    EXPECT_FALSE(dialog.IsLogoInCart(dialog.OpenGroupPath(), 2));
    Tick(dialog, Marks[1], true);
    EXPECT_EQ(dialog.cart.size(), 2u);
    // A path spelled with "." steps is the same file.
    EXPECT_TRUE(dialog.IsLogoInCart(Root() + "/./A1.pic", 2));
    Tick(dialog, Marks[1], false);
    ASSERT_EQ(dialog.cart.size(), 1u);
    EXPECT_EQ(dialog.cart[0].groupFilePath, Root() + "/Ardoval/A1.pic");
}

TEST_F(LogoShop, TheZoomedLogoGoesIntoTheCartOnce)
{
    WriteGroup("A1.pic", 6);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 10.0);
    dialog.zoomMode = 1;
    dialog.zoomLogo = 5;
    dialog.CheckDlgButton(BuyZoomed, true);
    dialog.ClickButton(BuyZoomed);
    dialog.ClickButton(BuyZoomed);
    ASSERT_EQ(dialog.cart.size(), 1u);
    EXPECT_EQ(dialog.cart[0].logoNumber, 5);
    EXPECT_DOUBLE_EQ(dialog.cartTotal, 5.0);
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_CART_ICON));

    // Outside a shop the button does nothing.
    dialog.pricedGroup = 0;
    dialog.zoomLogo = 6;
    dialog.ClickButton(BuyZoomed);
    EXPECT_EQ(dialog.cart.size(), 1u);
}

TEST_F(LogoShop, TypedPricesAreReadAndKeptInRange)
{
    WriteGroup("A1.pic", 4);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 10.0);
    dialog.zoomLogo = 3;
    struct LogoCase {
        const char* typed;
        double stored;
    } logoCases[] = {{"$ 12.5 dollars", 12.5}, {"7", 7.0},    {"  3.25", 3.25},
                     {"3$4.5", 4.5},           {"prix", 0.0}, {"", 0.0}};
    for (const LogoCase& c : logoCases) {
        dialog.SetDlgItemText(4269, c.typed);
        dialog.OnLogoPriceChange();
        EXPECT_DOUBLE_EQ(dialog.openGroup->m_prices[2], c.stored) << c.typed;
    }

    // A group price outside 1 to 50 becomes 2, in the group and on the screen alike.
    struct GroupCase {
        const char* typed;
        double price;
        const char* shown;
    } groupCases[] = {
        {"75", 2.0, "2"}, {"20", 20.0, "20"}, {"0.5", 2.0, "2"}, {"50", 50.0, "50"}, {"1", 1.0, "1"}};
    for (const GroupCase& c : groupCases) {
        dialog.SetDlgItemText(4329, c.typed);
        dialog.OnGroupPriceChange();
        EXPECT_DOUBLE_EQ(dialog.openGroup->m_groupPrice, c.price) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.groupPrice, c.price) << c.typed;
        EXPECT_EQ(dialog.GetDlgItemText(4329), c.shown) << c.typed;
    }

    dialog.SetDlgItemText(3993, "Une pomme");
    dialog.OnDescriptionChange();
    ASSERT_GE(dialog.openGroup->m_logoTexts.size(), 3u);
    EXPECT_EQ(dialog.openGroup->m_logoTexts[2], "Une pomme");
    EXPECT_EQ(dialog.modified, 1);
}

TEST_F(LogoShop, HoveringAPricedPageTellsThePositionsInformation)
{
    WriteGroup("A1.pic", 4);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 10.0);
    dialog.informationLines = {"un", "deux", "trois", "quatre"};
    const plat::Rect area = dialog.PageAreaRect();
    const int quarterX = (area.right - area.left) / 4;
    const int quarterY = (area.bottom - area.top) / 4;
    dialog.OnMouseMove({area.left + 3 * quarterX, area.top + 3 * quarterY});
    EXPECT_EQ(dialog.selectedPosition, 4);
    EXPECT_EQ(dialog.information, "quatre");
    EXPECT_EQ(dialog.lastHoveredPosition, 4);
    dialog.OnMouseMove({area.left + quarterX, area.top + quarterY});
    EXPECT_EQ(dialog.information, "un");
    // Outside a shop the pointer changes nothing.
    dialog.pricedGroup = 0;
    dialog.OnMouseMove({area.left + 3 * quarterX, area.top + quarterY});
    EXPECT_EQ(dialog.information, "un");
}

TEST_F(LogoShop, PurchaseBoxesFollowThePageShown)
{
    WriteGroup("A1.pic", 10);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    OpenPriced(dialog, "A1.pic", 30.0);
    // Logos 2, 5 and 10 are in the cart: position 2 of page 1, 1 of page 2 and 2 of page 3.
    for (const auto& [page, position] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 1}}) {
        dialog.currentPage = page;
        Tick(dialog, Marks[position], true);
    }
    ASSERT_EQ(dialog.cart.size(), 3u);
    dialog.currentPage = 1;
    dialog.SyncPurchaseBoxes(1);

    struct Case {
        int button;
        int page;
        std::array<bool, 4> marks;
    } cases[] = {
        {CDlgNewLogo::IDC_NEXT, 2, {true, false, false, false}},
        {CDlgNewLogo::IDC_NEXT, 3, {false, true, false, false}},
        // Beyond the last page the page and its boxes stay.
        {CDlgNewLogo::IDC_NEXT, 3, {false, true, false, false}},
        {CDlgNewLogo::IDC_PREVIOUS, 2, {true, false, false, false}},
        {CDlgNewLogo::IDC_PREVIOUS, 1, {false, true, false, false}},
        {CDlgNewLogo::IDC_PREVIOUS, 1, {false, true, false, false}},
        {CDlgNewLogo::IDC_NEXT, 2, {true, false, false, false}},
    };
    int step = 0;
    for (const Case& c : cases) {
        ++step;
        dialog.lastHoveredPosition = 3;
        dialog.ShowItem(CDlgNewLogo::IDC_CART_ICON, true);
        dialog.ClickButton(c.button);
        EXPECT_EQ(dialog.currentPage, c.page) << "step " << step;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(dialog.IsDlgButtonChecked(Marks[k]), c.marks[static_cast<std::size_t>(k)])
                << "step " << step << " position " << k + 1;
        // A page move forgets the position hovered and hides the cart sign of the zoomed logo.
        EXPECT_EQ(dialog.lastHoveredPosition, -1) << "step " << step;
        EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_CART_ICON)) << "step " << step;
    }
    // Outside a shop the boxes are left as they are.
    dialog.pricedGroup = 0;
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    EXPECT_EQ(dialog.currentPage, 3);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(Marks[0]));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(Marks[1]));
}

TEST_F(LogoShop, ShowGroupOpensTheFoundLogosGroupInItsCollection)
{
    WriteGroup("free.pic", 2);
    struct Case {
        std::string relative;
        std::string collection;
    } cases[] = {
        {"Ardoval/A2.pic", "Ardoval"},
        {"Glazoro/G1.pic", "Glazoro"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteGroup(c.relative, 6);
        // Each case starts from the library folder, as the program does.
        EditProgramFolders().LogoFolder = Root();
        CDlgNewLogo dialog(nullptr, nullptr, Root());
        ASSERT_TRUE(dialog.OnInitDialog());
        // The state a keyword search leaves: logo 5 of the group zoomed among the results,
        // logo 3 of it in the cart.
        dialog.currentGroupFile = path;
        dialog.ResolveGroupPath(path);
        ASSERT_TRUE(dialog.ReadOpenGroup());
        dialog.searchResultsMode = 1;
        dialog.zoomMode = 1;
        dialog.zoomLogo = 5;
        dialog.currentPage = 2;
        SAchatLogo entry;
        entry.logoNumber = 3;
        entry.groupFilePath = path;
        dialog.cart.push_back(entry);
        dialog.ShowItem(CDlgNewLogo::IDC_CART_ICON, true);
        dialog.ShowItem(CDlgNewLogo::IDC_KEYWORD_LINE, true);

        dialog.ClickButton(CDlgNewLogo::IDC_SHOW_GROUP);

        auto* list = dialog.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetText(list->GetCurSel()), c.collection) << c.relative;
        EXPECT_EQ(dialog.collectionFolder, Root() + "/" + c.collection) << c.relative;
        EXPECT_EQ(dialog.GetGroupFilePath(), path) << c.relative;
        EXPECT_EQ(dialog.searchResultsMode, 0) << c.relative;
        EXPECT_EQ(dialog.zoomMode, 0) << c.relative;
        EXPECT_EQ(dialog.zoomLogo, 1) << c.relative;
        EXPECT_EQ(dialog.currentPage, 1) << c.relative;
        EXPECT_EQ(dialog.logoCount, 6) << c.relative;
        EXPECT_EQ(dialog.groupViewReady, 1) << c.relative;
        EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_CART_ICON)) << c.relative;
        EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_KEYWORD_LINE)) << c.relative;
        // The boxes of page 1 show the logo of the cart.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(dialog.IsDlgButtonChecked(Marks[k]), k == 2) << c.relative << " position " << k + 1;
    }
}

// ---- Collections ------------------------------------------------------------------------------

TEST_F(LogoShop, PickingACollectionListsItsFolder)
{
    WriteGroup("free.pic", 1);
    WriteGroup("Ardoval/A1.pic", 1);
    WriteGroup("Ardoval/A2.pic", 1);
    WriteGroup("Ardoval/B1.pic", 1);
    WriteGroup("Usager/mine.pic", 1);
    WriteGroup("elsewhere/own.pic", 1);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* list = dialog.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), static_cast<int>(CDlgNewLogo::CollectionNames().size()));
    EXPECT_EQ(list->GetText(list->GetCurSel()), "Logo Ardoval");
    EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"free.pic"}));

    struct Case {
        const char* collection;
        const char* setting;
        std::string folder;
        std::vector<std::string> groups;
        int priced;
        bool managementShown;
        bool folderButton;
    } cases[] = {
        // A shop lists only its groups beginning with A and hides the group management.
        {"Ardoval", "", Root() + "/Ardoval", {"A1.pic", "A2.pic"}, 1, false, false},
        {"Collection de l'Usager", "", Root() + "/Usager", {"mine.pic"}, 0, true, true},
        {"Logo Ardoval", "", Root(), {"free.pic"}, 0, true, false},
        {"Collection de l'Usager", "elsewhere", Root() + "/elsewhere", {"own.pic"}, 0, true, true},
    };
    for (const Case& c : cases) {
        plat::Profile::Application().WriteString("NomGroupePic", "Usager",
                                                 *c.setting ? (folder / c.setting).string() : "");
        list->SetCurSel(list->FindStringExact(-1, c.collection));
        EXPECT_EQ(dialog.collectionFolder, c.folder) << c.collection;
        EXPECT_EQ(CurrentProgramFolders().LogoFolder, c.folder) << c.collection;
        EXPECT_EQ(Listed(dialog), c.groups) << c.collection;
        EXPECT_EQ(dialog.pricedGroup, c.priced) << c.collection;
        EXPECT_EQ(dialog.IsItemVisible(CDlgNewLogo::IDC_CREATE), c.managementShown) << c.collection;
        EXPECT_EQ(dialog.IsItemVisible(CDlgNewLogo::IDC_COLLECTION_PICTURE), c.priced == 1) << c.collection;
        EXPECT_EQ(dialog.IsItemVisible(4667), c.folderButton) << c.collection;
    }
}

TEST_F(LogoShop, TheUserCollectionFolderIsChosenFromAGroupFile)
{
    const std::string chosen = WriteGroup("mine/x.pic", 1);
    struct ShopAnswer : plat::ui::FileDialogResponder {
        std::string path;
        std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path; }
    } answer;
    answer.path = chosen;
    plat::ui::FileDialogResponder* previous = plat::ui::SetFileDialogResponder(&answer);
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.ClickButton(4667);
    plat::ui::SetFileDialogResponder(previous);
    EXPECT_EQ(plat::Profile::Application().GetString("NomGroupePic", "Usager", ""), Root() + "/mine");
}

TEST_F(LogoShop, DvdLettersListTheLetterFoldersOfTheMountedDisc)
{
    WriteGroup("free.pic", 1);
    TestFolder disc{"logo-disc"};
    for (const char* letter : {"A", "M"})
        std::filesystem::create_directories(disc / (std::string("Brandvault ") + letter));
    const auto writeDiscGroup = [&](const std::string& relative) {
        const std::string made = WriteGroup("made.pic", 2);
        std::filesystem::rename(made, disc / relative);
    };
    writeDiscGroup("Brandvault A/a1.pic");
    writeDiscGroup("Brandvault M/m1.pic");
    writeDiscGroup("Brandvault M/m2.pic");
    MountDisc(disc.Path().string());
    EXPECT_EQ(CDlgNewLogo::FindCollectionDisc(), disc.Path().string());

    // Before the disc is known, "M" finds it, asking nothing, and shows the folder of "A".
    EditProgramFolders().LogoDiscDrive.clear();
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.ClickButton(CDlgNewLogo::LetterButtonIds[12]);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
    EXPECT_EQ(CurrentProgramFolders().LogoDiscDrive, disc.Path().string());
    EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"a1.pic"}));
    EXPECT_EQ(dialog.pricedGroup, 0);
    EXPECT_EQ(dialog.Window()->windowTitle().toStdString(), "Brandvault");

    // Once known, "M" lists the folder of M.
    dialog.ClickButton(CDlgNewLogo::LetterButtonIds[12]);
    EXPECT_EQ(messages.Texts().size(), 0u);
    EXPECT_EQ(dialog.collectionFolder, (disc / "Brandvault M").string());
    EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"m1.pic", "m2.pic"}));
    // The folder of a group opened there is on the disc.
    dialog.currentGroupFile = "m2.pic";
    EXPECT_EQ(dialog.GetGroupFilePath(), (disc / "Brandvault M" / "m2.pic").string());
}

// An empty letter folder of the disc is a collection that is not there: the user is told so,
// with no sales box, and the library goes back to the free collection.
TEST_F(LogoShop, AnEmptyDvdFolderSaysSoAndGoesBackToTheFreeCollection)
{
    WriteGroup("free.pic", 1);
    TestFolder disc{"logo-disc"};
    std::filesystem::create_directories(disc / "Brandvault A");
    MountDisc(disc.Path().string(), "udf");
    EditProgramFolders().LogoDiscDrive = disc.Path().string();
    int offers = 0;
    auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<ID_ORDERDVD>([&offers](ID_ORDERDVD&) {
        ++offers;
        return Dialog::IDOK;
    }));
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.ClickButton(CDlgNewLogo::LetterButtonIds[26]);
    Dialog::SetModalRunner(previous);
    EXPECT_EQ(offers, 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front().rfind("La collection « Brandvault » n'est pas installée", 0), 0u)
        << messages.Texts().front();
    EXPECT_TRUE(CurrentProgramFolders().LogoDiscDrive.empty());
    auto* list = dialog.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
    EXPECT_EQ(list->GetText(list->GetCurSel()), "Logo Ardoval");
    EXPECT_EQ(dialog.collectionFolder, Root());
    EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"free.pic"}));
}

TEST_F(LogoShop, DiscsAreOnlyFileSystemsOfDiscs)
{
    TestFolder disc{"logo-disc"};
    std::filesystem::create_directories(disc / "Brandvault A");
    struct Case {
        std::string type;
        bool found;
    } cases[] = {{"iso9660", true}, {"udf", true}, {"ext4", false}, {"nfs", false}};
    for (const Case& c : cases) {
        MountDisc(disc.Path().string(), c.type);
        EXPECT_EQ(CDlgNewLogo::FindCollectionDisc().empty(), !c.found) << c.type;
    }
}

TEST_F(LogoShop, StoredGroupPathsStayInsideTheCollectionsAndDiscs)
{
    TestFolder disc{"logo-disc"};
    std::filesystem::create_directories(disc / "Brandvault B");
    std::ofstream(disc / "Brandvault B" / "Spic1.pic") << "x";
    std::filesystem::create_directories(folder / "Ardoval");
    std::ofstream(folder / "Ardoval" / "Spic2.pic") << "x";
    // A link in the root that leads out of it.
    std::filesystem::create_directory_symlink(disc.Path() / "Brandvault B", folder / "lien");
    MountDisc(disc.Path().string());
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    dialog.collectionRoot = Root();
    const std::string d = disc.Path().string();
    struct Case {
        std::string stored;
        std::string path;
        std::string folder;
    } cases[] = {
        // A drive letter counts only for the folders below it, found on the disc or in the root.
        {"E:\\Brandvault B\\Spic1.pic", d + "/Brandvault B/Spic1.pic", d + "/Brandvault B"},
        {"C:\\Ardoval\\Spic2.pic", Root() + "/Ardoval/Spic2.pic", Root() + "/Ardoval"},
        {"D:\\nowhere\\Spic3.pic", Root() + "/nowhere/Spic3.pic", Root() + "/nowhere"},
        // An absolute path outside the collections and discs, or one climbing out, is brought back
        // into the root.
        {"/etc/passwd", Root() + "/passwd", Root()},
        {"Ardoval/../../../etc/x.pic", Root() + "/x.pic", Root()},
        // A link out of the root counts as a way out; the disc marker only at the start.
        {"lien/Spic1.pic", Root() + "/Spic1.pic", Root()},
        {"Ardoval/w:\\..\\..\\etc\\passwd", Root() + "/passwd", Root()},
        {d + "/Brandvault B/Spic1.pic", d + "/Brandvault B/Spic1.pic", d + "/Brandvault B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialog.ResolveGroupPath(c.stored), c.path) << c.stored;
        EXPECT_EQ(CurrentProgramFolders().LogoFolder, c.folder) << c.stored;
        EXPECT_EQ(dialog.collectionPath, c.folder) << c.stored;
    }
}

TEST_F(LogoShop, AGroupPathSelectsTheCollectionOfItsFolder)
{
    CDlgNewLogo dialog(nullptr, nullptr, Root());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* list = dialog.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_COLLECTIONS);
    const std::string before = dialog.collectionFolder;
    struct Case {
        std::string path;
        std::string selected;
    } cases[] = {
        {Root() + "/Ardoval/A1.pic", "Ardoval"},
        {"glazoro\\G1.pic", "Glazoro"},
        {Root() + "/Inconnu/A1.pic", CDlgNewLogo::CollectionNames()[2]},
    };
    for (const Case& c : cases) {
        dialog.SelectCollectionOfPath(c.path);
        EXPECT_EQ(list->GetText(list->GetCurSel()), c.selected) << c.path;
    }
    // Selecting by program does not change the collection.
    EXPECT_EQ(dialog.collectionFolder, before);
}

// ---- Sharing and order dialogs ------------------------------------------------------------------

TEST_F(LogoShop, SharingNeedsAnAddressAndAnAuthor)
{
    struct Case {
        const char* email;
        const char* author;
        bool friendButton;
        int result;
        std::vector<std::string> messages;
        int32_t toFriend;
    } cases[] = {
        {"a", "Jean", false, 0, {"Please write a valide Email"}, 0},
        {"ab", "", false, 0, {"Please write a valide Author"}, 0},
        {"", "", false, 0, {"Please write a valide Email"}, 0},
        {"é", "Jean", false, 0, {"Please write a valide Email"}, 0},
        {"ab", "Jean", false, Dialog::IDOK, {}, 0},
        {"", "", true, Dialog::IDOK, {}, 1},
    };
    for (const Case& c : cases) {
        messages.Clear();
        Dlglogosharing sharing;
        ASSERT_TRUE(sharing.OnInitDialog());
        sharing.SetDlgItemText(Dlglogosharing::IDC_EMAIL, c.email);
        sharing.SetDlgItemText(Dlglogosharing::IDC_AUTHOR, c.author);
        sharing.SetDlgItemText(Dlglogosharing::IDC_KEYWORD1, "Pomme");
        sharing.ClickButton(c.friendButton ? Dlglogosharing::IDC_SEND_TO_FRIEND : Dialog::IDOK);
        EXPECT_EQ(sharing.GetResult(), c.result) << c.email << "/" << c.author;
        EXPECT_EQ(messages.Texts(), c.messages) << c.email << "/" << c.author;
        EXPECT_EQ(sharing.sendToFriend, c.toFriend);
        if (c.result == Dialog::IDOK && !c.friendButton) {
            EXPECT_EQ(sharing.email, c.email);
            EXPECT_EQ(sharing.keyword1, "Pomme");
        }
    }
    Dlglogosharing cancelled;
    ASSERT_TRUE(cancelled.OnInitDialog());
    cancelled.ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(cancelled.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(cancelled.sendToFriend, 0);
}

TEST_F(LogoShop, TheOrderPageOpensOnlySecureAddresses)
{
    BrowserProbe probe;
    struct Case {
        const char* setting;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://shop.calquerix.example/dvd",
         {"https://shop.calquerix.example/dvd", "https://shop.calquerix.example/dvd"}},
        {"http://shop.calquerix.example/dvd", {}},
        {"file:///etc/passwd", {}},
        {"https://", {}},
    };
    for (const Case& c : cases) {
        probe.opened.clear();
        plat::Profile::Application().WriteString("Internet", "OrderPage", c.setting);
        ID_ORDERDVD offer;
        ASSERT_TRUE(offer.OnInitDialog());
        // Each press opens the page again and leaves the dialog open.
        offer.ClickButton(ID_ORDERDVD::IDC_ORDER_NOW);
        offer.ClickButton(ID_ORDERDVD::IDC_ORDER_NOW);
        EXPECT_EQ(probe.opened, c.opened) << c.setting;
        EXPECT_EQ(offer.GetResult(), 0);
    }
}

} // namespace
