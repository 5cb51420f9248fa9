// The progress of the picture element's PNG export: the program's dialog registered as its
// maker, a maker of one's own reported to, and a write that shows nothing without one.

#include "elements/EBitmap.h"
#include "imaging/PngEncoder.h"
#include "imaging/window/PngProgressDialog.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<int32_t> reported; // -1 for Start, else the positions

class RecordingProgress final : public PngEncoder::Progress {
public:
    void Start() override { reported.push_back(-1); }
    void SetPos(int32_t position) override { reported.push_back(position); }
    bool CheckCancelButton() override { return false; }
};

// The maker registered now, left registered.
PngEncoder::ProgressMaker Registered()
{
    const PngEncoder::ProgressMaker maker = PngEncoder::SetProgressMaker(nullptr);
    PngEncoder::SetProgressMaker(maker);
    return maker;
}

class PngExportProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("calquerix-png-progress-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_EQ(plat::imaging::CreateBitmap(element.m_imageData->bitmap, 4, 2, 24),
                  plat::imaging::status::Success);
        reported.clear();
    }
    void TearDown() override
    {
        PngEncoder::SetProgressMaker(previous);
        fs::remove_all(folder);
    }
    // Registers the maker for this test only.
    void Use(PngEncoder::ProgressMaker maker) { PngEncoder::SetProgressMaker(maker); }

    bool Export(const std::string& name)
    {
        EBitmap::PngExport request;
        request.fileName = (folder / name).string();
        return element.SavePng(request) == 1 && fs::file_size(request.fileName) > 0;
    }

    PngEncoder::ProgressMaker previous = Registered();
    fs::path folder;
    EBitmap element;
};

TEST_F(PngExportProgress, TheProgramsDialogIsTheRegisteredMaker)
{
    ASSERT_NE(previous, nullptr);
    const std::unique_ptr<PngEncoder::Progress> made = PngEncoder::MakeProgress();
    EXPECT_NE(dynamic_cast<PngProgressDialog*>(made.get()), nullptr);
}

TEST_F(PngExportProgress, AnExportReportsToTheRegisteredMakerAndToNoneWithout)
{
    Use([]() -> std::unique_ptr<PngEncoder::Progress> { return std::make_unique<RecordingProgress>(); });
    ASSERT_TRUE(Export("reported.png"));
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported[0], -1);
    EXPECT_EQ(reported[1], 0);
    EXPECT_EQ(reported.back(), 100);

    reported.clear();
    Use(nullptr);
    EXPECT_EQ(PngEncoder::MakeProgress(), nullptr);
    ASSERT_TRUE(Export("silent.png"));
    EXPECT_TRUE(reported.empty());
}

} // namespace
