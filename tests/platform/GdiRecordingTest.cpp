// The recording and printer backends.

#include "platform/gdi/Graphics.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <regex>

using namespace plat;
using namespace plat::gdi;

// Runs a small scene and compares the calls as text, in order and with their arguments. A change
// to the wording of a recorded call has to be made in the expected list too.
TEST(GdiRecording, WritesDownTheCallsOfASmallScene)
{
    RecordingDC dc;
    const PenRecord pen{pen::Geometric | pen::Solid | pen::CapFlat | pen::JoinMiter, 3, 0,
                        MakeColor(255, 0, 0)};
    const PenRecord previous = dc.SelectPen(pen);
    dc.SelectBrush(stock::NullBrush());
    const int oldRop = dc.SetROP2(rop::NotXorPen);
    dc.MoveTo(10, 20);
    // NotXorPen with red on white gives red: white xor red is cyan, and its inverse is red. The
    // midpoint (20, 30) is read back below to show that the line was drawn.
    dc.LineTo(30, 40);
    const Point triangle[] = {{0, 0}, {10, 0}, {5, 8}};
    dc.Polygon(triangle);
    dc.Ellipse(1, 2, 3, 4);
    dc.TextOut(5, 6, "Été");
    dc.SetROP2(oldRop);
    dc.SelectPen(previous);
    {
        Graphics graphics(dc);
        GraphicsPath path;
        path.AddRectangle(RectF{0, 0, 10, 5});
        graphics.FillPath(SolidBrush(MakeArgb(255, 0, 0, 255)), path);
    }
    // The two colour types print differently. A Color has red in its low byte, so the red pen
    // reads 0x0000FF; an Argb has blue there and alpha on top, so opaque blue reads 0xFF0000FF.
    // SetROP2(13) and the pen of zeros are the defaults being put back.
    const std::vector<std::string> expected = {
        "SelectPen(pen 0x12200 3 0x0000FF)",
        "SelectBrush(brush 1 0x000000 0)",
        "SetROP2(10)",
        "MoveTo(10,20)",
        "LineTo(30,40)",
        "Polygon([0 0;10 0;5 8])",
        "Ellipse(1,2,3,4)",
        "TextOut(5,6,\"Été\")",
        "SetROP2(13)",
        "SelectPen(pen 0x0 0 0x000000)",
        "Graphics.FillPath(solid 0xFF0000FF,points 5,bounds 0 0 10 5)",
    };
    EXPECT_EQ(dc.CallTexts(), expected);
    ASSERT_EQ(dc.CallsNamed("LineTo").size(), 1u);
    EXPECT_EQ(dc.CallsNamed("LineTo")[0].arguments, "30,40");
    // It draws as well, so that queries answer as on the screen.
    EXPECT_NE(dc.GetPixel(20, 30), MakeColor(255, 255, 255));
    dc.Clear();
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(GdiPrinter, PrintsOnePageIntoAPdf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = QDir(folder.path()).filePath("page.pdf").toStdString();
    {
        // The context lives in its own block so that it is destroyed before the file is read.
        auto dc = PrinterDC::ForPdfFile(path, 300);
        EXPECT_TRUE(dc->IsPrinting());
        EXPECT_EQ(dc->GetDeviceCaps().pixelsPerInchX, 300);
        // 8.5 inches at 300 pixels each.
        EXPECT_EQ(dc->GetDeviceCaps().width, 2550);
        // The calls nest: StartDoc, StartPage, EndPage, EndDoc. One out of turn answers false, as
        // here and at the second EndDoc.
        EXPECT_FALSE(dc->StartPage()) << "no document yet";
        ASSERT_TRUE(dc->StartDoc("Essai"));
        ASSERT_TRUE(dc->StartPage());
        dc->SelectBrush(BrushRecord{brush::Solid, MakeColor(0, 128, 255), 0});
        dc->Ellipse(100, 100, 900, 600);
        dc->SetROP2(rop::XorPen); // paper takes it as a copy
        dc->Rectangle(50, 50, 400, 400);
        dc->TextOut(100, 700, "Enseigne");
        Graphics graphics(*dc);
        GraphicsPath curve;
        curve.AddBezier(PointF{0, 0}, PointF{300, 0}, PointF{300, 300}, PointF{600, 300});
        EXPECT_EQ(graphics.DrawPath(Pen(MakeArgb(255, 0, 0, 0), 4.0f), curve), Status::Ok);
        EXPECT_TRUE(dc->EndPage());
        EXPECT_TRUE(dc->EndDoc());
        EXPECT_EQ(dc->PageCount(), 1);
        EXPECT_FALSE(dc->EndDoc());
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string pdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // The last character class leaves out /Pages, the node that holds the page tree, which would
    // otherwise count as a second page.
    const std::regex page(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 1);
}

// No document is started, so both a drawing call and the end of a page must report failure.
TEST(GdiPrinter, DrawingOutsideAPageFails)
{
    QTemporaryDir folder;
    auto dc = PrinterDC::ForPdfFile(QDir(folder.path()).filePath("none.pdf").toStdString());
    EXPECT_FALSE(dc->LineTo(10, 10));
    EXPECT_FALSE(dc->EndPage());
}
