// The export command's EPS and Illustrator files: the selection, or the whole drawing, written
// with CR LF line ends, and the open document left as it was; a shape filled with a picture
// gradient shows its picture when Ghostscript renders the file.

#include "elements/SElem.h"
#include "elements/SGradient.h"
#include "platform/imaging/Bitmap.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PostScriptExportCommand : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        folder = fs::temp_directory_path() / ("calquerix-psexport-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (int i = 0; i < 3; ++i)
            Add(MakeRect(10000 * i, 0, 10000 * i + 5000, 5000), true);
        doc.DeselectAllElements();
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        ViewDocumentTest::TearDown();
    }
    std::string Export(const std::string& name)
    {
        FileChoice choice((folder / name).string());
        view.Handle(33027);
        return ReadAll(folder / name);
    }
    fs::path folder;
};

TEST_F(PostScriptExportCommand, BothFormatsWriteTheSelectionOrEverything)
{
    struct Case {
        const char* name;
        const char* firstLine;
        const char* lastLine;
    };
    const Case cases[] = {
        {"dessin.eps", "%!PS-Adobe-2.0 EPSF-1.2\r\n", "showpage\r\n"},
        {"dessin.ai", "%!PS-Adobe-3.0\r\n", "%%EOF\r\n"},
    };
    std::vector<SElem*> before;
    for (auto& element : doc.elements)
        before.push_back(element.get());
    for (const Case& c : cases) {
        doc.DeselectAllElements();
        const std::string all = Export(c.name);
        EXPECT_EQ(all.rfind(c.firstLine, 0), 0u) << c.name;
        EXPECT_EQ(all.substr(all.size() - std::string(c.lastLine).size()), c.lastLine) << c.name;
        EXPECT_EQ(Occurrences(all, " m\r\n"), 3) << c.name;
        EXPECT_EQ(Occurrences(all, "\n"), Occurrences(all, "\r\n")) << c.name;
        // The box holds the rectangles' pens, half of 30 units outside their outlines.
        EXPECT_NE(all.find("%%BoundingBox: -1 -1 181 37\r\n"), std::string::npos) << c.name;

        before[1]->Select(true);
        const std::string selection = Export(c.name);
        EXPECT_EQ(Occurrences(selection, " m\r\n"), 1) << c.name;
        EXPECT_NE(selection.find("%%BoundingBox: 71 -1 109 37\r\n"), std::string::npos) << c.name;

        std::vector<SElem*> after;
        for (auto& element : doc.elements)
            after.push_back(element.get());
        EXPECT_EQ(after, before) << c.name << ": the document keeps its own elements";
    }
}

TEST_F(PostScriptExportCommand, AFileThatCannotBeCreatedIsToldAndNothingIsWritten)
{
    const fs::path path = folder / "absent" / "dessin.eps";
    FileChoice choice(path.string());
    plat::ui::ScriptedResponder responder;
    view.Handle(33027);
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_FALSE(fs::exists(path));

    // The folder that was not there is not the one the next export's dialog opens on (and makes).
    EXPECT_NE(fs::path(CurrentProgramFolders().DocumentFolder), path.parent_path());
}

// Ghostscript's colour rendering of the EPS file at 100 dots per inch: rows from the top, three
// bytes a pixel (the binary form of the portable pixmap: "P6", width, height, 255).
struct Pixmap {
    int width = 0, height = 0;
    std::string rgb;
    plat::gdi::Color At(int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return plat::gdi::MakeColor(uint8_t(rgb[at]), uint8_t(rgb[at + 1]), uint8_t(rgb[at + 2]));
    }
};

Pixmap RenderColour(const fs::path& eps, int width, int height)
{
    const fs::path ppm = eps.string() + ".ppm";
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r100 -g" + std::to_string(width) +
                                "x" + std::to_string(height) + " -sOutputFile='" + ppm.string() + "' '" +
                                eps.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string bytes = ReadAll(ppm);
    // The header's four fields, blanks between them, a comment running from '#' to the end of
    // its line; one blank after the last field, then the samples.
    std::size_t at = 0;
    const auto field = [&bytes, &at] {
        for (;;) {
            while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
                ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n')
                    ++at;
                continue;
            }
            break;
        }
        const std::size_t start = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at])))
            ++at;
        return bytes.substr(start, at - start);
    };
    const std::string magic = field();
    Pixmap pixmap;
    pixmap.width = std::atoi(field().c_str());
    pixmap.height = std::atoi(field().c_str());
    const int maximum = std::atoi(field().c_str());
    pixmap.rgb = bytes.substr(std::min(bytes.size(), at + 1));
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(maximum, 255);
    EXPECT_EQ(pixmap.rgb.size(), static_cast<std::size_t>(pixmap.width) * pixmap.height * 3);
    return pixmap;
}

TEST_F(PostScriptExportCommand, PictureGradientShowsItsPictureStretchedOrTiled)
{
    if (std::system("command -v gs >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "Ghostscript (Debian package ghostscript) is needed";
    namespace imaging = plat::imaging;
    constexpr plat::gdi::Color Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;
    struct Case {
        int32_t mosaic;
        // Sample points of the 100 x 100 pixel square (row 0 at the top) and their colours.
        std::vector<std::pair<std::pair<int, int>, plat::gdi::Color>> samples;
    };
    const Case cases[] = {
        {0, {{{25, 25}, Red}, {{75, 25}, Green}, {{25, 75}, Blue}, {{75, 75}, Yellow}}},
        // At 4 pixels an inch the 2 x 2 picture repeats twice each way over the inch.
        {1, {{{12, 12}, Red}, {{37, 12}, Green}, {{62, 12}, Red}, {{87, 12}, Green}, {{12, 37}, Blue},
             {{87, 87}, Yellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mosaic);
        doc.DeselectAllElements();
        auto square = MakeRect(0, 0, 10000, 10000);
        square->m_pen.style = plat::gdi::pen::Null;
        square->m_gradientFlag = 1;
        square->m_gradient = std::make_unique<SGradient>();
        SGradient& gradient = *square->m_gradient;
        gradient.model = 5;
        gradient.mosaic = c.mosaic;
        ASSERT_EQ(imaging::CreateBitmap(gradient.image, 2, 2, 24), imaging::status::Success);
        imaging::SetResolution(gradient.image, 4, 4);
        gradient.image.SetPixelColor(0, 0, Red);
        gradient.image.SetPixelColor(1, 0, Green);
        gradient.image.SetPixelColor(0, 1, Blue);
        gradient.image.SetPixelColor(1, 1, Yellow);
        Add(std::move(square), true)->Select(true);

        Export("image.eps");
        const Pixmap page = RenderColour(folder / "image.eps", 100, 100);
        ASSERT_EQ(page.width, 100);
        for (const auto& [at, colour] : c.samples)
            EXPECT_EQ(page.At(at.first, at.second), colour) << at.first << ", " << at.second;
    }
}

} // namespace
