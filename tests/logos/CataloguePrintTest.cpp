// The printed catalogue of a logo group, printed into a PDF and read back page by page: the
// headers, the running numbers under the cells, the pages chosen, where each logo lands and a
// cancel during the job.

#include "elements/GroupTestSupport.h"
#include "logos/CLogo.h"
#include "platform/gdi/PrinterDC.h"
#include "support/PdfInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int Dpi = 100;
const IRect Sheet{0, 0, 850, 1100}; // letter paper at 100 dots per inch

std::vector<std::string> PageWords(const std::string& pdf, int page)
{
    const std::string text = RunText("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                     std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
    std::vector<std::string> words;
    static const std::regex word(R"(\S+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    return words;
}

// The numbers of a page after its header "<name> --> p / n".
std::vector<int> CellNumbers(const std::vector<std::string>& words)
{
    std::vector<int> numbers;
    for (std::size_t i = 5; i < words.size(); ++i)
        numbers.push_back(std::stoi(words[i]));
    return numbers;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

class CataloguePrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath("catalogue.pdf").toStdString();
        savedScale = PrintScale;
    }
    void TearDown() override { PrintScale = savedScale; }

    // Logos of squares of growing sides, one group each.
    void Fill(CLogo& group, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto logo = std::make_unique<EPicture>();
            Add(*logo, MakeFilledSquare(5000 * i, -3000 * i, 2000 + 500 * i, 0, 0x00FF0000));
            logo->Recalc(0);
            group.m_logos.push_back(std::move(logo));
        }
    }

    // Prints pages first..last of the group as the library does; the result of the job.
    int32_t Print(CLogo& group, int32_t first, int32_t last)
    {
        auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf, Dpi, 8.5, 11.0);
        EXPECT_TRUE(printer->StartDoc("Sport"));
        const int32_t result = group.PrintCatalogue(printer.get(), "Sport", Sheet, first, last);
        if (result != 0)
            printer->EndDoc();
        pagesStarted = printer->PageCount();
        return result;
    }

    QTemporaryDir folder;
    std::string pdf;
    int pagesStarted = 0;
    double savedScale = 1.0;
};

TEST_F(CataloguePrint, PrintsTheNoticeThenTheChosenPagesWithRunningNumbers)
{
    struct Case {
        int logos;
        int first, last;
        std::vector<std::string> headers; // of the pages after the notice
        std::vector<std::vector<int>> numbers;
    };
    const Case cases[] = {
        {21, 1, 2, {"1 / 2", "2 / 2"}, {Range(1, 20), {21}}},
        {20, 1, 1, {"1 / 1"}, {Range(1, 20)}},
        {7, 1, 1, {"1 / 1"}, {Range(1, 7)}},
        {45, 2, 2, {"2 / 3"}, {Range(21, 40)}},
        {45, 3, 9, {"3 / 3"}, {Range(41, 45)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logos);
        CLogo group;
        Fill(group, c.logos);
        ASSERT_EQ(Print(group, c.first, c.last), 1);
        const int printed = static_cast<int>(c.headers.size());
        ASSERT_EQ(PdfPageCount(pdf), printed + 1);
        for (int page = 0; page < printed; ++page) {
            const std::vector<std::string> words = PageWords(pdf, page + 2);
            ASSERT_GE(words.size(), 5u);
            const std::string header =
                words[0] + " " + words[1] + " " + words[2] + " " + words[3] + " " + words[4];
            EXPECT_EQ(header, "Sport --> " + c.headers[page]);
            EXPECT_EQ(CellNumbers(words), c.numbers[page]);
        }
    }
}

TEST_F(CataloguePrint, SkippedPagesLeaveTheirLogosUntouched)
{
    CLogo group;
    Fill(group, 45);
    std::vector<IRect> before;
    for (auto& logo : group.m_logos)
        before.push_back(logo->GetBoundRect(false));
    ASSERT_EQ(Print(group, 2, 2), 1);
    for (int n = 0; n < 45; ++n) {
        const bool printed = n >= 20 && n < 40;
        EXPECT_EQ(group.m_logos[n]->GetBoundRect(false) == before[n], !printed) << n + 1;
    }
}

TEST_F(CataloguePrint, EmptyGroupPrintsNothing)
{
    CLogo group;
    ASSERT_EQ(Print(group, 1, 1), 1);
    EXPECT_EQ(pagesStarted, 0);
}

// Each logo fills 1 / 1.2 of its cell in its limiting direction, centred on the cell, and is
// turned over so that it reads upright on the downward page.
// A group of one closed polyline.
std::unique_ptr<EPicture> PolylineLogo(PointList points, bool closed)
{
    auto path = MakePolyline(std::move(points), closed);
    path->Recalc(0);
    auto logo = std::make_unique<EPicture>();
    Add(*logo, std::move(path));
    logo->Recalc(0);
    return logo;
}

TEST_F(CataloguePrint, EachLogoIsFittedUprightIntoItsCell)
{
    CLogo group;
    // A wide triangle pointing up, a tall bar and a point without extent.
    group.m_logos.push_back(PolylineLogo({{0, 0}, {40000, 0}, {20000, 10000}, {0, 0}}, true));
    group.m_logos.push_back(
        PolylineLogo({{-500, -500}, {500, -500}, {500, 90000}, {-500, 90000}, {-500, -500}}, true));
    // An element reduced to a point: nothing to scale, and no division by its zero size.
    auto point = std::make_unique<SElem>();
    point->SetBoundRect({3000, 3000, 3000, 3000});
    group.m_logos.push_back(std::move(point));
    ASSERT_EQ(Print(group, 1, 1), 1);

    // Cells of 170 x 183 pixels; a band of 30; columns every 226 pixels.
    const auto docOf = [](double pixels) { return pixels * 10000.0 / Dpi; };
    struct Expected {
        double centreX, centreY; // pixels
        double width, height;    // pixels, 0 where not checked
    };
    const Expected expected[] = {
        {85, 30 + 91, 170 / 1.2, 0},
        {226 + 85, 30 + 91, 0, 183 / 1.2},
        {452 + 85, 30 + 91, 0, 0},
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        const IRect bounds = group.m_logos[n]->GetBoundRect(false);
        EXPECT_NEAR((bounds.left + bounds.right) / 2.0, docOf(expected[n].centreX), 60);
        EXPECT_NEAR((bounds.top + bounds.bottom) / 2.0, docOf(expected[n].centreY), 60);
        if (expected[n].width > 0) {
            EXPECT_NEAR(bounds.right - bounds.left, docOf(expected[n].width), 60);
        }
        if (expected[n].height > 0) {
            EXPECT_NEAR(bounds.bottom - bounds.top, docOf(expected[n].height), 60);
        }
    }
    // The apex, highest in the drawing, has the smallest y on the page.
    auto* triangle0 = dynamic_cast<EPath*>(dynamic_cast<EPicture&>(*group.m_logos[0]).GetChild(0));
    ASSERT_NE(triangle0, nullptr);
    const IRect bounds = group.m_logos[0]->GetBoundRect(false);
    EXPECT_EQ(triangle0->m_points[2].y, bounds.top);
    EXPECT_EQ(PageWords(pdf, PdfPageCount(pdf)),
              (std::vector<std::string>{"Sport", "-->", "1", "/", "1", "1", "2", "3"}));
}

// A leaf that presses the progress window's "Annuler" when it is printed.
class CancellingSquare : public EPath {
public:
    CancellingSquare() : EPath(0, 0, 1000, 1000, 1) {}
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override
    {
        EPath::Print(dc, scale, clip);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    if (button->text() == "Annuler")
                        button->click();
    }
    std::unique_ptr<SElem> Clone() override { return std::make_unique<CancellingSquare>(); }
};

TEST_F(CataloguePrint, CancelDuringTheFirstPageAbortsTheDocument)
{
    CLogo group;
    Fill(group, 30);
    group.m_logos[2] = std::make_unique<CancellingSquare>();
    EXPECT_EQ(Print(group, 1, 2), 0);
    // The notice page and the first page only: the second is never started.
    EXPECT_EQ(pagesStarted, 2);
}

} // namespace
