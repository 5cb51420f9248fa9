// The PostScript the elements write through the printer's writer: a circle's outline and paint
// against the ellipse's, and the colour line of every element.

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/SElem.h"
#include "io/CPrn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

TEST(CirclePostScript, PathsAreTheOutlineAndPaintIsTheFourCurvesFromTheTop)
{
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    auto count = [](const std::vector<std::string>& text, char op) {
        return std::count_if(text.begin(), text.end(), [op](const std::string& line) {
            return line.size() > 2 && line.back() == op && line[line.size() - 2] == ' ';
        });
    };
    // Radius half an inch about (5000, 5000), handles at the right.
    ECircle circle(0, 0, 10000, 10000);
    EEllipse ellipse(0, 0, 10000, 10000);
    for (SElem* e : {static_cast<SElem*>(&circle), static_cast<SElem*>(&ellipse)}) {
        auto* shape = static_cast<EShape*>(e);
        shape->m_pen = {plat::gdi::pen::Solid, 100, 0, plat::gdi::MakeColor(0, 0, 255)};
        shape->m_brush = {plat::gdi::brush::Solid, plat::gdi::MakeColor(255, 0, 0), 0};
    }
    struct Case {
        const char* what;
        SElem* element;
        bool paint;
        const char* firstPoint;
        bool curves;
    };
    const Case cases[] = {
        // The outline at 100 points per radian, from the start handle (its y truncated).
        {"circle path", &circle, false, "72.000000 35.9", false},
        {"ellipse path", &ellipse, false, "72.000000 35.9", false},
        // Paint: the circle's four curves from its top; the ellipse's refit from its handle.
        {"circle paint", &circle, true, "36.000000 72.000000 m", true},
        {"ellipse paint", &ellipse, true, "72.000000 35.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrn prn;
        if (c.paint)
            c.element->WritePostScriptPaint(&prn, 1);
        else
            c.element->WritePostScriptPath(&prn, 0);
        const std::vector<std::string> text = lines(prn.Text());
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text[0], "0.720000 w");
        EXPECT_EQ(text[1].rfind(c.firstPoint, 0), 0u) << text[1];
        if (c.curves) {
            EXPECT_EQ(count(text, 'l'), 0);
            if (c.element == &circle)
                EXPECT_EQ(count(text, 'c'), 4);
            else
                EXPECT_GE(count(text, 'c'), 4);
            EXPECT_NE(std::find(text.begin(), text.end(), "1.000 0.000 0.000 setrgbcolor"), text.end());
        } else {
            EXPECT_EQ(count(text, 'c'), 0);
            // 2 pi x 100 points around the circle.
            EXPECT_NEAR(static_cast<double>(count(text, 'l')), 628.0, 2.0);
            EXPECT_NE(std::find(text.begin(), text.end(), "0.000 0.000 1.000 XA"), text.end());
        }
    }
}

TEST(SElemOutput, PostScriptColourLine)
{
    const struct {
        uint32_t colour;
        int32_t fill;
        const char* line;
    } cases[] = {{0x0000FF, 1, "1.000 0.000 0.000 Xa\n"},
                 {0x00FF00, 0, "0.000 1.000 0.000 XA\n"},
                 {0x804020, 0x100, "0.125 0.251 0.502 XA\n"}};
    for (const auto& c : cases) {
        CPrn prn;
        SElem e;
        e.WritePostScriptColor(&prn, c.colour, c.fill);
        EXPECT_EQ(prn.Text(), c.line);
    }
}
