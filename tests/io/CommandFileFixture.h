#pragma once
// A document and view for the command-file readers and writers, a scratch folder, and the
// paths a reader left in the document.

#include "support/PathBuilders.h"

#include "app/CCalquerixApp.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// An open polyline through the points with the pen colour.
inline std::unique_ptr<EPath> Polyline(std::vector<IPoint> points, plat::gdi::Color pen = 0)
{
    auto path = MakePolyline(std::move(points));
    path->SetPenColor(pen, 0);
    return Recalculated(std::move(path));
}

class CommandFileTest : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // A test of a table of cases is named "Test/Case": one folder, not a folder in a folder
        // that the removal would leave behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() /
                 ("calquerix-cmdfile-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ViewDocumentTest::TearDown();
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::string Bytes(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<EPath*> Paths()
    {
        std::vector<EPath*> paths;
        for (auto& element : doc.elements)
            if (element->IsPath() && !element->m_deleted)
                paths.push_back(static_cast<EPath*>(element.get()));
        return paths;
    }

    // An installed TrueType face for text lines.
    static const FontEntry& DejaVuSans()
    {
        if (TheApp().installedFonts.empty())
            TheApp().EnumerateFonts(1);
        for (const FontEntry& entry : TheApp().installedFonts)
            if (std::strcmp(entry.fullName, "DejaVu Sans") == 0)
                return entry;
        ADD_FAILURE() << "fonts-dejavu-core is a test dependency";
        return TheApp().installedFonts.front();
    }

    std::filesystem::path folder;
};
