#pragma once
// What the cut engine's tests share: a temporary program folder, cutter records written out
// for each language, and a job run into a real output file.

#include "cutlink/PInformation.h"
#include "cutting/CCutInfo.h"
#include "cutting/CutSettings.h"
#include "cutting/NDecoupe.h"
#include "elements/EPath.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace cut_test {

namespace fs = std::filesystem;

inline fs::path MakeTempFolder(const std::string& stem)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::temp_directory_path() /
                      (stem + "-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A generic HP-GL cutter at 40 steps per millimetre with absolute coordinates.
inline PInformation HpglRecord()
{
    PInformation r;
    r.type = "HPGL";
    r.resolution = "40";
    r.endcorner = "40";
    r.startcmd = "IN;";
    r.movecmd = "PU%d,%d;";
    r.plotcmd = "PD%d,%d;";
    r.endcmd = "PU;";
    r.AANGLE = "YES";
    r.port = "COM1";
    r.baud = "9600";
    r.data_bits = "8";
    r.parity = "NONE";
    r.stop_bits = "1";
    r.hardwareWidth = "24";
    return r;
}

class CutJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedResolution_ = CutResolution;
        CutResolution = 1;
        folder = MakeTempFolder("cutjob");
    }
    void TearDown() override
    {
        CutResolution = savedResolution_;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::unique_ptr<NDecoupe> MakeEngine(const PInformation& record, int displayUnit = 1)
    {
        auto engine = std::make_unique<NDecoupe>(&job, 10000, displayUnit, 1, 0);
        engine->record = std::make_unique<PInformation>(record);
        engine->programFolder = folder.string();
        engine->spoolJob = 0;
        return engine;
    }

    // Runs `body` in a job written into a file and returns the file's bytes.
    std::string FileJob(const PInformation& record, const std::function<void(NDecoupe&)>& body,
                        const std::function<void(NDecoupe&)>& before = {})
    {
        auto engine = MakeEngine(record);
        if (before)
            before(*engine);
        const fs::path out = folder / "job.plt";
        EXPECT_EQ(engine->OpenFileJob(out.string(), &job, 10000), 1);
        body(*engine);
        closeResult = engine->CloseJob(&job, 1);
        return ReadAll(out);
    }

    fs::path folder;
    CCutInfo job;
    int closeResult = -1;
    plat::ui::ScriptedResponder messages;

private:
    int savedResolution_ = 0;
};

// A closed square of one inch from the origin.
inline std::unique_ptr<EPath> Square()
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    path->m_points = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

} // namespace cut_test
