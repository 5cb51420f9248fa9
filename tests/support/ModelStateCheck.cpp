// Linked into the tests of the model's folders: each test must leave the program-wide state of
// the model as it found it (the preferences in force, the program folders, the record codes,
// the measuring unit, the cut resolution and the fitting settings, the active view mapping, the
// document host and the tool it reports, the current text, the flags of one output). A test that
// changes one without a scope that gives it back fails, naming what it left changed.

#include "document/OutputRendering.h"
#include "elements/DocumentHost.h"
#include "elements/PrintQualityFlag.h"
#include "elements/PrintWithValues.h"
#include "elements/RecordCodes.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeometrySettings.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace {

static_assert(std::is_trivially_copyable_v<ModelSettings>, "the preferences are compared byte by byte");

struct ModelState {
    unsigned char settings[sizeof(ModelSettings)];
    ProgramFolders folders;
    RecordCodes codes;
    GeometrySettings geometry;
    ViewMapping* activeView;
    DocumentHost* host;
    int32_t tool;
    // The current text and the flags of one output (their scopes give them back).
    TextSettings text;
    int32_t printQuality, printWithValues, renderingForOutput;
    double printScale;

    static ModelState Now()
    {
        ModelState state;
        std::memcpy(state.settings, &CurrentSettings(), sizeof state.settings);
        state.folders = CurrentProgramFolders();
        state.codes = CurrentRecordCodes();
        state.geometry = CurrentGeometrySettings();
        state.activeView = ActiveViewMapping();
        state.host = &DocumentHost::Get();
        state.tool = DocumentHost::Get().CurrentTool();
        state.text = CurrentTextSettings();
        state.printQuality = PrintQualityFlag;
        state.printWithValues = PrintWithValues;
        state.renderingForOutput = RenderingForOutput;
        state.printScale = PrintScale;
        return state;
    }
};

bool SameText(const TextSettings& a, const TextSettings& b)
{
    const TextStyleSettings& x = a.CurrentTextStyle;
    const TextStyleSettings& y = b.CurrentTextStyle;
    return a.CurrentTextFont.name == b.CurrentTextFont.name &&
           a.CurrentTextFont.kind == b.CurrentTextFont.kind &&
           std::memcmp(&a.CurrentTextFont.record, &b.CurrentTextFont.record,
                       sizeof a.CurrentTextFont.record) == 0 &&
           x.height == y.height && x.wordSpacing == y.wordSpacing && x.letterSpacing == y.letterSpacing &&
           x.lineSpacing == y.lineSpacing && x.condenseX == y.condenseX && x.condenseY == y.condenseY &&
           x.italic == y.italic && x.formatFlag == y.formatFlag && a.TextInsertToggle == b.TextInsertToggle &&
           a.GlobalMatrix.IsEqual(b.GlobalMatrix);
}

class ModelStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { start_ = ModelState::Now(); }
    // Runs before the result is printed (end events go to the listeners last to first), so the
    // failure is the test's own.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const ModelState end = ModelState::Now();
        EXPECT_EQ(std::memcmp(start_.settings, end.settings, sizeof end.settings), 0)
            << "the test left the preferences in force changed (ScopedSettings gives them back)";
        const std::pair<const char*, std::string ProgramFolders::*> folders[] = {
            {"ProgramFolder", &ProgramFolders::ProgramFolder},
            {"DocumentFolder", &ProgramFolders::DocumentFolder},
            {"DefaultDocumentFolder", &ProgramFolders::DefaultDocumentFolder},
            {"StrokeFontFolder", &ProgramFolders::StrokeFontFolder},
            {"FontShopFolder", &ProgramFolders::FontShopFolder},
            {"LogoFolder", &ProgramFolders::LogoFolder},
            {"DxfFolder", &ProgramFolders::DxfFolder},
            {"PltFolder", &ProgramFolders::PltFolder},
            {"PrnFolder", &ProgramFolders::PrnFolder},
            {"ImageFolder", &ProgramFolders::ImageFolder},
            {"EpsFolder", &ProgramFolders::EpsFolder},
            {"LogoDiscDrive", &ProgramFolders::LogoDiscDrive}};
        for (const auto& [name, folder] : folders)
            EXPECT_EQ(start_.folders.*folder, end.folders.*folder)
                << "the test left " << name << " changed (ScopedProgramFolders gives it back)";
        EXPECT_EQ(start_.codes.SaveAsCode, end.codes.SaveAsCode)
            << "SaveAsCode left changed (ScopedRecordCodes)";
        EXPECT_EQ(start_.codes.OldRecordsLatch, end.codes.OldRecordsLatch)
            << "OldRecordsLatch left changed (ScopedRecordCodes)";
        EXPECT_EQ(start_.codes.ReadRetryPass, end.codes.ReadRetryPass)
            << "ReadRetryPass left changed (ScopedRecordCodes)";
        EXPECT_EQ(start_.geometry.MeasureUnit, end.geometry.MeasureUnit)
            << "MeasureUnit left changed (ScopedGeometrySettings)";
        EXPECT_EQ(start_.geometry.CutResolution, end.geometry.CutResolution)
            << "CutResolution left changed (ScopedGeometrySettings)";
        EXPECT_EQ(start_.geometry.FitTolerance, end.geometry.FitTolerance)
            << "FitTolerance left changed (ScopedGeometrySettings)";
        EXPECT_EQ(start_.geometry.FitIterations, end.geometry.FitIterations)
            << "FitIterations left changed (ScopedGeometrySettings)";
        EXPECT_EQ(start_.geometry.FitFlatScale, end.geometry.FitFlatScale)
            << "FitFlatScale left changed (ScopedGeometrySettings)";
        EXPECT_EQ(start_.activeView, end.activeView) << "the active view mapping left changed (ActiveViewMappingScope)";
        EXPECT_EQ(start_.host, end.host) << "another document host left registered";
        EXPECT_EQ(start_.tool, end.tool) << "the tool in use left changed (ScopedCurrentTool)";
        EXPECT_TRUE(SameText(start_.text, end.text)) << "the current text left changed (ScopedTextSettings)";
        EXPECT_EQ(start_.printQuality, end.printQuality)
            << "PrintQualityFlag left changed (PrintQualityScope)";
        EXPECT_EQ(start_.printWithValues, end.printWithValues)
            << "PrintWithValues left changed (PrintWithValuesScope)";
        EXPECT_EQ(start_.renderingForOutput, end.renderingForOutput)
            << "RenderingForOutput left changed (OutputRenderingScope)";
        EXPECT_EQ(start_.printScale, end.printScale) << "PrintScale left changed (PrintScaleScope)";
    }

    ModelState start_{};
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModelStateCheck);
    return true;
}();

} // namespace
