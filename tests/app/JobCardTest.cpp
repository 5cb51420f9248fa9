// The customer job card: the dialog's texts and price, the document window's command, and
// the printed page (its framed lines, the comments, and where they land on a PDF sheet).

#include "app/CChildFrame.h"
#include "app/CInfoClient.h"
#include "app/CommandTable.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/PrintDialogs.h"
#include "view/SView.h"

#include <QDialog>
#include <QImage>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Line = CInfoClient::CardLine;
// Expected colour of the comment lines alone; the sixteen fixed lines are checked against colour
// 0.
constexpr plat::gdi::Color DarkRed = plat::gdi::MakeColor(128, 0, 0);

// Counts characters instead of bytes, since the card pads its columns by character. "Québec" takes
// 7 bytes in UTF-8 but counts as 6 here, so std::string::size() would give the wrong width for
// accented lines.
std::size_t Chars(const std::string& text)
{
    return static_cast<std::size_t>(QString::fromStdString(text).size());
}

// Returns the first line at that height, or null when there is none. The pointer goes into the
// caller's vector, so it is good only while that vector lives unchanged.
const Line* LineAt(const std::vector<Line>& lines, int32_t y)
{
    for (const Line& line : lines)
        if (line.y == y)
            return &line;
    return nullptr;
}

// A card with its text fields filled in. Several tests compare against a fresh copy, and the PDF
// test looks up single words from it, so a changed value here must be changed there too.
ClientInfo SampleCard()
{
    ClientInfo card;
    card.customerName = "Boulangerie Martin";
    card.contact = "Julie";
    card.telephone = "514-555-0101";
    card.fax = "514-555-0102";
    card.email = "julie@example.com";
    card.address = "12 rue des Lilas";
    card.city = "Montréal";
    card.country = "Canada";
    card.postalCode = "H2X 1Y4";
    card.startDate = "03/02/2026";
    card.endDate = "03/09/2026";
    card.deliveryDate = "03/12/2026";
    card.transport = "Camion";
    card.terms = "30 jours";
    card.price = 250.0;
    // Lines are parted by carriage return and line feed, the form the record keeps; three lines
    // give three printed comment lines at 840, 890 and 940.
    card.comments = "Lettrage vitrine\r\nDeux couleurs\r\nPose incluse";
    return card;
}

TEST(JobCardLines, FieldsAreFramedInTheirFixedWidths)
{
    CInfoClient card;
    // The label "| Nom du client: " takes 17 characters and the name 21. " Correspondant : " adds
    // 17, the contact field 16 and the closing bar 1, which makes 72.
    card.texts.customerName = std::string(30, 'N'); // only 21 characters fit beside the label
    card.texts.contact = "Paul";
    card.priceText = "12.500000";
    card.texts.telephone = "555";
    // The label "| EMail : " is 10 characters, so 62 letters give a body of exactly 72. The bar is
    // then added after it, and this line ends up 73 wide.
    card.texts.email = std::string(62, 'e');   // a body of exactly 72 characters stays whole
    // The label "| Adresse : " is 12 characters, so a body cut to 71 keeps 59 of the letters, and
    // the closing bar brings the line back to 72.
    card.texts.address = std::string(63, 'a'); // 73 characters: cut to 71
    card.texts.city = "Québec";
    card.texts.country = "Canada";

    const std::vector<Line> lines = card.CardLines();
    std::vector<int32_t> ys;
    for (const Line& line : lines)
        ys.push_back(line.y);
    // Rows are 50 units apart, but a dash line stands 60 above the row beneath it, as at 260 to
    // 320 and 470 to 530. Larger values lie higher on the page.
    EXPECT_EQ(ys, (std::vector<int32_t>{0, 60, 110, 160, 210, 260, 320, 370, 420, 470, 530, 580, 630, 680,
                                        740, 790}));

    const std::string dashes(72, '-');
    // Expected texts are built from counted runs of spaces, so a field that is one character too
    // wide or too narrow shows up as a moved bar.
    struct Case {
        int32_t y;
        std::string text;
    } cases[] = {
        {0, dashes},
        {320, dashes},
        {740, dashes},
        {60,
         "| Nom du client: " + std::string(21, 'N') + " Correspondant : Paul" + std::string(12, ' ') + "|"},
        {110, "| Prix : 12.500000 $" + std::string(51, ' ') + "|"},
        {160, "|" + std::string(70, ' ') + "|"},
        {210, "| Num Téléphone : 555" + std::string(17, ' ') + " Numéro Fax : " + std::string(19, ' ') + "|"},
        {260, "| EMail : " + std::string(62, 'e') + "|"},
        {370, "| Adresse : " + std::string(59, 'a') + "|"},
        {420, "| Ville : Québec" + std::string(22, ' ') + " Pays : Canada" + std::string(19, ' ') + "|"},
        {790, "Commentaires : "},
    };
    for (const Case& c : cases) {
        const Line* line = LineAt(lines, c.y);
        // Stops the test before a missing line is dereferenced below.
        ASSERT_NE(line, nullptr) << c.y;
        EXPECT_EQ(line->text, c.text) << c.y;
        EXPECT_EQ(line->colour, 0u) << c.y;
    }
    // Accented letters count as one character each: every framed line is as wide as the others.
    for (int32_t y : {60, 110, 160, 210, 370, 420, 470, 580, 630, 680})
        EXPECT_EQ(Chars(LineAt(lines, y)->text), 72u) << y;
    // Checked apart from the loop above because the uncut 72-character body pushes its bar one
    // place further out.
    EXPECT_EQ(Chars(LineAt(lines, 260)->text), 73u);
}

TEST(JobCardLines, CommentsPrintOneLineEach50UnitsHigherInDarkRed)
{
    // An ending line break adds no empty line, while an empty line between two others is kept and
    // takes up its own 50 units.
    struct Case {
        std::string comments;
        std::vector<std::string> printed;
    } cases[] = {
        {"", {}},
        {"un\r\ndeux\r\ntrois", {"un", "deux", "trois"}},
        {"un\r\n", {"un"}},
        {"un\r\n\r\ntrois", {"un", "", "trois"}},
        // A line feed without its carriage return keeps the last letter of its line.
        {"un\ndeux", {"un", "deux"}},
    };
    for (const Case& c : cases) {
        CInfoClient card;
        card.texts.comments = c.comments;
        const std::vector<Line> lines = card.CardLines();
        // The sixteen fixed lines come first and are there even without comments, so comment line
        // i is found at index 16 + i.
        ASSERT_EQ(lines.size(), 16 + c.printed.size()) << c.comments;
        for (std::size_t i = 0; i < c.printed.size(); ++i) {
            const Line& line = lines[16 + i];
            // The third comment, i = 2, is expected at 840 + 2 * 50 = 940.
            EXPECT_EQ(line.y, 840 + 50 * static_cast<int32_t>(i));
            EXPECT_EQ(line.text, c.printed[i]);
            EXPECT_EQ(line.colour, DarkRed);
        }
    }
}

TEST(JobCardDialog, PriceIsShownWithSixDecimalsAndReadAsANumber)
{
    CInfoClient dialog;
    ClientInfo card = SampleCard();
    card.price = 12.5;
    dialog.SetFromRecord(card);
    EXPECT_EQ(dialog.priceText, "12.500000");
    // Comparing the whole record shows that the price comes back from its text form as the same
    // number, and that the other fields pass through unchanged.
    EXPECT_EQ(dialog.GetRecord(), card);

    // Reading takes the leading number: blanks before it and text after it are ignored, and text
    // without a number gives zero instead of an error.
    struct Case {
        const char* text;
        double price;
    } cases[] = {{"12.5", 12.5}, {"abc", 0.0}, {"", 0.0}, {" 7.25 $", 7.25}};
    for (const Case& c : cases) {
        dialog.priceText = c.text;
        EXPECT_DOUBLE_EQ(dialog.GetRecord().price, c.price) << c.text;
    }
}

TEST(JobCardDialog, OkTakesTheControlsAndTheCommentLines)
{
    CInfoClient dialog;
    dialog.SetFromRecord(SampleCard());
    // The controls are filled here from the dialog's fields, so it has to run before any control
    // is read or set.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetDlgItemText(CInfoClient::IDC_CITY), "Montréal");
    EXPECT_FALSE(dialog.IsItemEnabled(CInfoClient::IDC_VOICE_NOTE));
    auto* editor = dialog.Window()->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor parts its lines with a bare line feed, so the record's carriage returns must be
    // gone by the time the text is shown.
    EXPECT_EQ(editor->toPlainText().toStdString(), "Lettrage vitrine\nDeux couleurs\nPose incluse");

    dialog.SetDlgItemText(CInfoClient::IDC_PRICE, "99.95");
    dialog.SetDlgItemText(CInfoClient::IDC_DELIVERY_DATE, "04/01/2026");
    editor->setPlainText("Première ligne\nSeconde");
    // OK copies the controls back into the dialog's fields; GetRecord below then sees the edits
    // made through the controls.
    dialog.ClickButton(plat::ui::Dialog::IDOK);
    ASSERT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
    const ClientInfo record = dialog.GetRecord();
    EXPECT_DOUBLE_EQ(record.price, 99.95);
    EXPECT_EQ(record.deliveryDate, "04/01/2026");
    // The carriage return is put back on the way out. CardLines splits the comments into printed
    // lines, and the record keeps this one form for them.
    EXPECT_EQ(record.comments, "Première ligne\r\nSeconde");
    EXPECT_EQ(record.customerName, "Boulangerie Martin");
}

TEST(JobCardDialog, ArchiveKeepsTheCardAndShowsThePriceAgain)
{
    CInfoClient written;
    written.SetFromRecord(SampleCard());
    // Set to a form other than the six-decimal one, so that the check after loading can tell a
    // rebuilt price text from one stored as typed.
    written.priceText = "12.5";
    plat::MemoryFile file;
    {
        // The inner block ends the storing archive before the file is rewound and read.
        plat::Archive archive(file, plat::Archive::Mode::Store);
        written.Serialize(archive);
    }
    // Writing leaves the position at the end of the file; without going back to the start the load
    // would find nothing to read.
    file.Seek(0, plat::File::SeekFrom::Begin);
    CInfoClient read;
    {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        read.Serialize(archive);
    }
    EXPECT_EQ(read.priceText, "12.500000");
    EXPECT_EQ(read.GetRecord(), written.GetRecord());
}

// Prints into a PDF file, or cancels.
class JobCardPdfResponder : public plat::ui::PrintDialogResponder {
public:
    // Notes the page range the dialog was offered, then points the printer at the PDF file. This
    // happens on cancel too, so a file that still appears after a refusal means the caller printed
    // anyway.
    bool RespondPrint(QPrinter& printer) override
    {
        ++asked;
        fromPage = printer.fromPage();
        toPage = printer.toPage();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setResolution(300);
        return confirm;
    }
    std::string path;
    bool confirm = true;
    int asked = 0;
    int fromPage = 0;
    int toPage = 0;
};

// Holds a document, its window and a responder that stands in for the print dialog. The responder
// is installed globally, so each test must leave through TearDown.
class JobCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_.OnNewDocument();
        // Clears the flag after the new document is made, so that IsModified later reports only
        // what the command did.
        doc_.SetModifiedFlag(false);
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("calquerix-jobcard-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        responder_.path = (folder_ / "card.pdf").string();
        previous_ = plat::ui::SetPrintDialogResponder(&responder_);
    }
    void TearDown() override
    {
        // The responder is a member of this fixture, so the global pointer to it must be replaced
        // before the fixture is destroyed.
        plat::ui::SetPrintDialogResponder(previous_);
        // Drops the runner a test installed; its lambda may hold references to that test's local
        // variables.
        plat::ui::Dialog::SetModalRunner({});
        fs::remove_all(folder_);
    }
    // The command as the menu sends it: along the view, then the document window.
    bool RunFromMenu()
    {
        plat::ui::CommandRouter router;
        router.SetChain({&frame_.View(), &frame_});
        return router.Execute(cmd::JobCard);
    }
    // Declared before the frame, which is given its address, and therefore destroyed after it.
    SDoc doc_;
    CChildFrame frame_{&doc_};
    fs::path folder_;
    JobCardPdfResponder responder_;
    plat::ui::PrintDialogResponder* previous_ = nullptr;
};

TEST_F(JobCard, TheFileMenuOpensTheCardOfTheDocumentWindow)
{
    // Gathers only the direct entries of the file menu; items inside a nested menu would not be
    // found.
    std::set<int> fileIds;
    for (const plat::ui::MenuItem& menu : ProgramMenus())
        if (menu.text == "&Fichier")
            for (const plat::ui::MenuItem& item : menu.items)
                fileIds.insert(item.id);
    EXPECT_TRUE(fileIds.count(cmd::JobCard));

    frame_.jobCard = SampleCard();
    std::string shownName;
    // Runs in place of the modal loop: it reads the name as the user would see it, edits two
    // controls and presses OK. The captured name stays valid because the command runs within this
    // test.
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CInfoClient>([&](CInfoClient& dialog) {
        shownName = dialog.GetDlgItemText(CInfoClient::IDC_NAME);
        dialog.SetDlgItemText(CInfoClient::IDC_NAME, "Fleuriste Roy");
        dialog.SetDlgItemText(CInfoClient::IDC_PRICE, "80");
        dialog.ClickButton(plat::ui::Dialog::IDOK);
        return plat::ui::Dialog::IDOK;
    }));
    ASSERT_TRUE(RunFromMenu());
    EXPECT_EQ(shownName, "Boulangerie Martin");
    EXPECT_EQ(frame_.jobCard.customerName, "Fleuriste Roy");
    EXPECT_DOUBLE_EQ(frame_.jobCard.price, 80.0);
    // The comments were not edited, yet they went through the editor and back, so this also checks
    // that their line breaks survive.
    EXPECT_EQ(frame_.jobCard.comments, SampleCard().comments);
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(JobCard, CancelLeavesTheCardAndTheDocumentAlone)
{
    frame_.jobCard = SampleCard();
    // Changes a field before cancelling; otherwise an unchanged card would prove nothing.
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CInfoClient>([](CInfoClient& dialog) {
        dialog.SetDlgItemText(CInfoClient::IDC_NAME, "Autre");
        dialog.ClickButton(plat::ui::Dialog::IDCANCEL);
        return plat::ui::Dialog::IDCANCEL;
    }));
    ASSERT_TRUE(RunFromMenu());
    EXPECT_EQ(frame_.jobCard, SampleCard());
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(JobCard, PrintButtonAsksForPageOneAndCancelPrintsNothing)
{
    // The refusal must come first: once the confirmed pass has written the PDF, the file would
    // exist in either case.
    for (const bool confirm : {false, true}) {
        responder_.confirm = confirm;
        CInfoClient dialog;
        dialog.SetFromRecord(SampleCard());
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.ClickButton(CInfoClient::IDC_PRINT);
        EXPECT_EQ(responder_.fromPage, 1);
        EXPECT_EQ(responder_.toPage, 1);
        EXPECT_EQ(fs::exists(responder_.path), confirm);
        // A result of 0 means neither OK nor Cancel has ended the dialog.
        EXPECT_EQ(dialog.GetResult(), 0) << "the card stays open";
    }
    EXPECT_EQ(responder_.asked, 2);
}

// One word and its box as pdftotext reports it. Here y grows downward from the top of the page,
// opposite to the card's own units.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of the first page with their boxes in points from the top left.
std::vector<Word> PdfWords(const fs::path& pdf)
{
    const fs::path html = pdf.parent_path() / "words.html";
    const std::string command =
        "pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' '" + html.string() + "' 2>/dev/null";
    std::vector<Word> words;
    // A failed run gives an empty list, which the caller must check before it looks for words.
    if (std::system(command.c_str()) != 0)
        return words;
    std::ifstream in(html);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    // Four numbers and the word itself are captured. The text is taken as written in the HTML, so
    // characters escaped there stay escaped.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5].str()});
    return words;
}

TEST_F(JobCard, PrintedCardLandsWhereTheLayoutPutsIt)
{
    if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils is not installed";
    CInfoClient dialog;
    dialog.SetFromRecord(SampleCard());
    {
        // The inner block destroys the printer, so the PDF is finished before the outside tools
        // open it.
        auto printer = plat::gdi::PrinterDC::ForPdfFile(responder_.path, 300, 8.5, 11.0);
        ASSERT_TRUE(dialog.PrintCard(*printer));
        EXPECT_EQ(printer->PageCount(), 1);
    }
    const std::vector<Word> words = PdfWords(responder_.path);
    ASSERT_FALSE(words.empty());

    // Letter paper, 612 x 792 points: the centre is at (306, 396) and 1000 units are 306 points.
    const auto baseline = [](int32_t y) { return 396.0 - y * 0.306; };
    // Returns the first match in the list, so the words looked up must be ones that stand only
    // once on the card.
    const auto find = [&](const std::string& text) -> const Word* {
        for (const Word& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    };
    // Words are split at blanks, hence single words such as "postal". "incluse" ends the third
    // comment line at 940, so its base line is expected at 396 - 940 * 0.306 = 108.36 points from
    // the top.
    struct Case {
        const char* word;
        int32_t y;
    } cases[] = {
        {"Correspondant", 60}, {"Prix", 110},     {"Téléphone", 210}, {"EMail", 260},      {"Adresse", 370},
        {"Montréal", 420},     {"postal", 470},   {"création", 580},  {"Transports", 630}, {"Termes", 680},
        {"Commentaires", 790}, {"Lettrage", 840}, {"Deux", 890},      {"incluse", 940},
    };
    for (const Case& c : cases) {
        const Word* w = find(c.word);
        ASSERT_NE(w, nullptr) << c.word;
        // The base line runs through the lower part of the word's box.
        EXPECT_GT(baseline(c.y), w->yMin + (w->yMax - w->yMin) / 2) << c.word;
        EXPECT_LT(baseline(c.y), w->yMax + 0.5) << c.word;
    }
    // Lines are centred on the page: the dash line at the centre, the framed lines' bars
    // symmetric about it.
    int dashLines = 0;
    for (const Word& w : words) {
        if (w.text != std::string(72, '-'))
            continue;
        ++dashLines;
        EXPECT_NEAR((w.xMin + w.xMax) / 2, 306.0, 1.0);
        EXPECT_GT(w.xMax - w.xMin, 400.0); // a fixed-pitch line of 72 characters
    }
    // The four stand at 0, 320, 530 and 740 in card units.
    EXPECT_EQ(dashLines, 4);
    // Picks the lowest dash line on the page, the one with the largest yMax, which belongs to
    // height 0. The next one up is 320 * 0.306, about 98 points, away, so the tolerance of 6 below
    // cannot confuse them.
    const Word* centre = nullptr;
    for (const Word& w : words)
        if (w.text == std::string(72, '-') && (!centre || w.yMax > centre->yMax))
            centre = &w;
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->yMax, 396.0, 6.0);

    // The comment lines are dark red: render and look along the first one's base line.
    const fs::path prefix = folder_ / "page";
    // At 72 dots per inch one pixel is one point, so the word boxes can be used directly as pixel
    // positions.
    const std::string render = "pdftoppm -r 72 -png -f 1 -l 1 -singlefile '" + responder_.path + "' '" +
                               prefix.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(render.c_str()), 0);
    const QImage page(QString::fromStdString(prefix.string() + ".png"));
    ASSERT_FALSE(page.isNull());
    // Cannot be null here, since the loop over the cases has already required this word.
    const Word* comment = find("Lettrage");
    int red = 0, black = 0;
    for (int x = static_cast<int>(comment->xMin); x <= static_cast<int>(comment->xMax); ++x)
        for (int y = static_cast<int>(comment->yMin); y <= static_cast<int>(comment->yMax); ++y) {
            const QColor pixel = page.pixelColor(x, y);
            // Smoothed edge pixels, blended with the white paper, mostly fall in neither class.
            // Only the dark cores of the strokes are counted, which separates dark red from black.
            if (pixel.red() > 80 && pixel.green() < 60 && pixel.blue() < 60)
                ++red;
            else if (pixel.red() < 60 && pixel.green() < 60)
                ++black;
        }
    EXPECT_GT(red, 5);
    EXPECT_EQ(black, 0);
}

} // namespace
