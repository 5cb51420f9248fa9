// The dimension line: its measure and text, transforms, property lines, file record, clipboard
// block and output, set in the shipped stroke font.

#include "elements/ElementSamples.h"
#include "support/RecordingCutOutput.h"
#include "support/StrokeFontFolderScope.h"

#include "cutting/elements/CCutInfo.h"
#include "cutting/CPointDrille.h"
#include "cutting/CRegistre.h"
#include "cutting/elements/CutSettings.h"
#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "elements/CLignesCotes.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/archive/RawStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

class DimensionLine : public RecordSettings {
protected:
    void SetUp() override
    {
        RecordSettings::SetUp();
        EditRecordCodes().SaveAsCode = 105;
    }

    std::unique_ptr<CLignesCotes> Linear(IPoint a, IPoint b, int32_t unit, int32_t precision,
                                         int32_t kind = 0)
    {
        auto line = std::make_unique<CLignesCotes>();
        line->m_kind = kind;
        line->SetTextFont(0, folder.path + "/HELVE.VEX", {});
        line->SetLinear(a.x, a.y, a.x, a.y - 2000, b.x, b.y, b.x, b.y - 2000, unit, 1, precision, 1);
        return line;
    }

    // A right angle at (10000, 10000), arms along x and y, counter-clockwise arc from x to y.
    std::unique_ptr<CLignesCotes> Angle(int32_t direction = 0)
    {
        auto line = std::make_unique<CLignesCotes>();
        line->SetTextFont(0, folder.path + "/HELVE.VEX", {});
        line->SetAngular(10000, 10000, 15000, 10000, 20000, 10000, 10000, 15000, 10000, 20000, 1, 1, 1, 1,
                         direction);
        return line;
    }

    static std::vector<uint8_t> Record(CLignesCotes& line, int32_t code)
    {
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        line.Serialize(archive);
        archive.Flush();
        return file.Data();
    }

    static std::unique_ptr<CLignesCotes> FromRecord(const std::vector<uint8_t>& bytes, int32_t code)
    {
        auto line = std::make_unique<CLignesCotes>();
        line->m_schemaRead = code;
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        line->Serialize(archive);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return line;
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

} // namespace

TEST_F(DimensionLine, MeasureTextFollowsUnitAndPrecision)
{
    const struct {
        int32_t length;
        int32_t unit;
        int32_t precision;
        const char* number;
    } cases[] = {
        {10000, 1, 2, "1.00 "},  {20000, 5, 1, "50.8 "}, {25450, 1, 2, "2.55 "},
        {10000, 0, 3, "2.540 "}, {10000, 1, 9, "1.00 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto line = Linear({0, 0}, {c.length, 0}, c.unit, c.precision);
        EXPECT_DOUBLE_EQ(line->m_measure, c.length);
        EXPECT_EQ(line->m_measureText, c.number);
        ASSERT_NE(line->GetTextLine(), nullptr);
        EXPECT_EQ(line->GetTextLine()->GetPlainText(), std::string(c.number) + " " + GetUnitName(c.unit));
    }
}

TEST_F(DimensionLine, TextIsCentredOnTheMiddleAndBoundsHoldIt)
{
    auto line = Linear({0, 0}, {20000, 0}, 1, 2);
    const IRect text = line->GetTextLine()->GetBoundRect(false);
    EXPECT_NEAR((text.left + text.right) / 2, 10000, 1);
    EXPECT_NEAR((text.top + text.bottom) / 2, 0, 1);
    const IRect bounds = line->GetBoundRect(false);
    EXPECT_LE(bounds.left, std::min(0, text.left));
    EXPECT_GE(bounds.right, std::max(20000, text.right));
    EXPECT_LE(bounds.top, std::min(-2000, text.top));
    EXPECT_GE(bounds.bottom, text.bottom);
}

TEST_F(DimensionLine, TransformsChangeTheMatrixAndTheMeasure)
{
    auto line = Linear({0, 0}, {10000, 0}, 1, 2);
    line->ScaleAbout(3000, -7000, 2.0, 0);
    EXPECT_DOUBLE_EQ(line->m_measure, 20000.0);
    EXPECT_EQ(line->m_measureText, "2.00 ");
    EXPECT_EQ(line->m_a, (IPoint{0, 0})) << "the stored points never change";
    line->Rotate(0, 0, 0.7);
    EXPECT_NEAR(line->m_measure, 20000.0, 2.0);
    line->Move(0, 0, 5000, 5000);
    EXPECT_NEAR(line->m_measure, 20000.0, 2.0);

    // Without the dynamic flag a typed text survives a change of size.
    auto fixed = Linear({0, 0}, {10000, 0}, 1, 2);
    fixed->m_dynamic = 0;
    fixed->GetTextLine()->ReplaceText("A B", nullptr, nullptr, 0);
    fixed->ScaleAbout(0, 0, 3.0, 0);
    EXPECT_EQ(fixed->GetTextLine()->GetPlainText(), "A B");
    EXPECT_EQ(fixed->m_measureText, "A B");
}

TEST_F(DimensionLine, AngleFollowsTheArcDirectionAndMirroring)
{
    auto ccw = Angle(0);
    EXPECT_NEAR(ccw->m_measure, 90.0, 1e-9);
    EXPECT_EQ(ccw->m_measureText, "90.0 ");
    auto cw = Angle(1);
    EXPECT_NEAR(cw->m_measure, 270.0, 1e-9);
    // Mirrored, the arc keeps to the same side of the arms.
    ccw->Mirror(0, 0, 0, 100, 0, 0);
    EXPECT_EQ(ccw->m_arcDirection, 1);
    EXPECT_NEAR(ccw->m_measure, 90.0, 1e-9);
    EXPECT_EQ(ccw->Transformed(ccw->m_o), (IPoint{-10000, 10000}));
}

TEST_F(DimensionLine, RecalculatingLeavesTheCurrentTextFontAlone)
{
    const TextFontChoice saved = CurrentTextSettings().CurrentTextFont;
    const double height = CurrentTextSettings().CurrentTextStyle.height;
    auto angle = Angle();
    angle->SetTextFont(0, folder.path + "/HELVE.VEX", {});
    angle->Recalc(0);
    const TextSettings& current = CurrentTextSettings();
    EXPECT_EQ(current.CurrentTextFont.name, saved.name);
    EXPECT_EQ(current.CurrentTextFont.kind, saved.kind);
    EXPECT_EQ(std::memcmp(&current.CurrentTextFont.record, &saved.record, sizeof saved.record), 0);
    EXPECT_EQ(current.CurrentTextStyle.height, height);
}

TEST_F(DimensionLine, PropertyLinesNameKindFontAndMeasure)
{
    auto line = Linear({0, 0}, {10000, 0}, 0, 3);
    std::vector<std::string> lines;
    line->GetDescription(nullptr, lines);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Ligne-cote horizontale");
    EXPECT_EQ(lines[1], "Police de découpe");
    EXPECT_EQ(lines.back(), "Distance : 2.540  cm");

    std::vector<std::string> angle;
    Angle()->GetDescription(nullptr, angle);
    EXPECT_EQ(angle.front(), "Ligne-cote angulaire");
    EXPECT_EQ(angle.back(), "Angle : 90.0  Degrée");
}

TEST_F(DimensionLine, RecordKeepsEverythingAtTheCurrentCode)
{
    std::unique_ptr<CLignesCotes> samples[] = {Linear({0, 0}, {25450, 3000}, 5, 2, 2), Angle(1)};
    for (auto& line : samples) {
        line->Move(0, 0, 1000, -2000);
        const std::vector<uint8_t> bytes = Record(*line, 105);
        auto read = FromRecord(bytes, 105);
        for (auto [p, q] : {std::pair{read->m_a, line->m_a},
                            {read->m_b, line->m_b},
                            {read->m_c, line->m_c},
                            {read->m_d, line->m_d},
                            {read->m_o, line->m_o},
                            {read->m_t, line->m_t}})
            EXPECT_EQ(p, q);
        EXPECT_EQ(read->m_kind, line->m_kind);
        EXPECT_EQ(read->m_arcDirection, line->m_arcDirection);
        EXPECT_EQ(read->m_measure, line->m_measure);
        EXPECT_EQ(read->m_measureText, line->m_measureText);
        EXPECT_TRUE(read->m_matrix.IsEqual(line->m_matrix));
        EXPECT_EQ(read->m_fontName, line->m_fontName);
        EXPECT_EQ(read->m_needsRecalc, 1);
        ASSERT_NE(read->GetTextLine(), nullptr);
        EXPECT_EQ(read->GetTextLine()->GetPlainText(), line->GetTextLine()->GetPlainText());
        EXPECT_EQ(Record(*read, 105), bytes);
    }
}

TEST_F(DimensionLine, OldRecordsLackTextPlaceAndDirection)
{
    auto angle = Angle(1);
    auto read = FromRecord(Record(*angle, 90), 90);
    EXPECT_EQ(read->m_arcDirection, 0);
    EXPECT_EQ(read->m_scaleUnit, read->m_unit);
    EXPECT_TRUE(read->m_measureText.empty());
    // The text goes to C turned about O by half the measure, taken as radians.
    const double half = angle->m_measure / 2.0;
    EXPECT_NEAR(read->m_t.x, 10000 + 10000 * std::cos(half), 1.0);
    EXPECT_NEAR(read->m_t.y, 10000 + 10000 * std::sin(half), 1.0);

    auto linear = FromRecord(Record(*Linear({0, 0}, {8001, 4001}, 1, 2), 80), 80);
    EXPECT_EQ(linear->m_t, (IPoint{4000, 2000}));
    // Codes without fields of their own leave only the common record.
    auto plain = FromRecord(Record(*Linear({0, 0}, {8000, 0}, 1, 2), 106), 106);
    EXPECT_EQ(plain->GetTextLine(), nullptr);
    EXPECT_EQ(plain->m_b, (IPoint{0, 0}));
    // The oldest layouts have no form for it: nothing is written.
    EXPECT_TRUE(Record(*Linear({0, 0}, {8000, 0}, 1, 2), 72).empty());
}

TEST_F(DimensionLine, DamagedRecordsAreRefused)
{
    auto line = Linear({0, 0}, {10000, 0}, 1, 2);
    const std::vector<uint8_t> good = Record(*line, 105);
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    EXPECT_THROW(FromRecord(cut, 105), plat::ArchiveException);

    auto far = Linear({0, 0}, {10000, 0}, 1, 2);
    far->m_matrix.m02 = 1e12;
    EXPECT_THROW(FromRecord(Record(*far, 105), 105), plat::ArchiveException);
    auto nan = Linear({0, 0}, {10000, 0}, 1, 2);
    nan->m_matrix.m11 = std::nan("");
    EXPECT_THROW(FromRecord(Record(*nan, 105), 105), plat::ArchiveException);
}

TEST_F(DimensionLine, ClipboardBlockCarriesTheLineAndSkipsUnknownVersions)
{
    auto angle = Angle(1);
    angle->Move(0, 0, 300, 400);
    plat::MemoryFile file;
    angle->WriteRawStream(file, 0);
    file.Seek(0, plat::File::SeekFrom::Begin);
    CLignesCotes pasted;
    int32_t count = 0;
    pasted.ReadRawStream(file, count);
    EXPECT_EQ(file.BytesRemaining(), 0u);
    EXPECT_EQ(pasted.m_arcDirection, 1);
    EXPECT_EQ(pasted.m_o, angle->m_o);
    EXPECT_TRUE(pasted.m_matrix.IsEqual(angle->m_matrix));
    EXPECT_EQ(pasted.m_needsRecalc, 1);
    pasted.Recalc(0);
    ASSERT_NE(pasted.GetTextLine(), nullptr);
    EXPECT_EQ(pasted.GetTextLine()->GetPlainText(), angle->GetTextLine()->GetPlainText());
    EXPECT_EQ(pasted.GetBoundRect(false), angle->GetBoundRect(false));

    // A block of a version this program does not know is skipped by its size.
    EditRecordCodes().SaveAsCode = 105;
    plat::MemoryFile odd;
    CLignesCotes plain;
    plain.SElem::WriteRawStream(odd, 0);
    plat::RawStream stream(odd);
    stream.WriteMarker("DEB");
    stream.WriteInt32(77);
    stream.WriteInt32(4);
    stream.WriteInt32(123);
    stream.WriteMarker("FIN");
    odd.Seek(0, plat::File::SeekFrom::Begin);
    CLignesCotes skipped;
    skipped.ReadRawStream(odd, count);
    EXPECT_EQ(odd.BytesRemaining(), 0u);
    EXPECT_EQ(skipped.m_b, (IPoint{0, 0}));
}

TEST_F(DimensionLine, CopiesCarryTheTextLineOrNone)
{
    auto line = Linear({0, 0}, {10000, 0}, 1, 2);
    auto clone = line->Clone();
    auto& copy = dynamic_cast<CLignesCotes&>(*clone);
    ASSERT_NE(copy.GetTextLine(), nullptr);
    EXPECT_NE(copy.GetTextLine(), line->GetTextLine());
    EXPECT_EQ(copy.GetBoundRect(false), line->GetBoundRect(false));

    CLignesCotes bare;
    EXPECT_EQ(dynamic_cast<CLignesCotes&>(*bare.Clone()).GetTextLine(), nullptr);
    copy.CopyFrom(bare);
    EXPECT_EQ(copy.GetTextLine(), nullptr);
    EPath other;
    line->CopyFrom(other);
    EXPECT_NE(line->GetTextLine(), nullptr);
}

TEST_F(DimensionLine, CutJobGetsLinesArcAndText)
{
    RecordingCutOutput engine;
    CCutInfo every;
    every.colour = -1;
    auto angle = Angle();
    angle->AppendToCutJob(0, 0, &engine, &every);
    ASSERT_GE(engine.outputs.size(), 3u) << "lines, arc and text";
    EXPECT_EQ(
        engine.outputs[0].points,
        (PointList{
            {10000, 10000}, {20000, 10000}, {15000, 10000}, {10000, 10000}, {10000, 15000}, {10000, 20000}}));
    EXPECT_EQ(engine.outputs[1].points.front(), (IPoint{15000, 10000}));
    EXPECT_EQ(engine.outputs[1].points.back(), (IPoint{10000, 15000}));
}

TEST_F(DimensionLine, DocumentSavesReopensAndPastesBothKinds)
{
    SDoc doc;
    doc.AddElementNoUndo(Linear({0, 0}, {10000, 0}, 1, 2));
    doc.AddElementNoUndo(Angle(1));
    auto save = [](SDoc& d) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &d);
        d.Serialize(archive);
        archive.Flush();
        return file.Data();
    };
    const std::vector<uint8_t> bytes = save(doc);
    SDoc reopened;
    {
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load, &reopened);
        reopened.Serialize(archive);
    }
    ASSERT_EQ(reopened.elements.size(), 2u);
    EXPECT_EQ(save(reopened), bytes);

    SElem::ElemList copied;
    for (auto& element : doc.elements)
        copied.push_back(element->Clone());
    plat::MemoryFile clip;
    ASSERT_EQ(WriteExchangeRecords(clip, copied), 2);
    clip.Seek(0, plat::File::SeekFrom::Begin);
    SElem::ElemList pasted = ReadExchangeRecords(clip, 1);
    ASSERT_EQ(pasted.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto& from = dynamic_cast<CLignesCotes&>(*copied[i]);
        auto& to = dynamic_cast<CLignesCotes&>(*pasted[i]);
        to.Recalc(0);
        EXPECT_EQ(to.m_kind, from.m_kind);
        EXPECT_EQ(to.GetTextLine()->GetPlainText(), from.GetTextLine()->GetPlainText());
        EXPECT_EQ(to.GetBoundRect(false), from.GetBoundRect(false));
    }
}

// A line without its text line (a new or pasted one before its first drawing) is written with an
// empty one; read back, it builds its text anew when recalculated, in a reopened document too.
TEST_F(DimensionLine, ALineStoredWithoutTextGetsItsTextAnew)
{
    CLignesCotes bare;
    bare.SetTextFont(0, folder.path + "/HELVE.VEX", {});
    bare.m_b = {10000, 0};
    bare.m_c = {0, -2000};
    bare.m_d = {10000, -2000};
    bare.m_measure = 10000;
    ASSERT_EQ(bare.GetTextLine(), nullptr);
    auto read = FromRecord(Record(bare, 105), 105);
    EXPECT_EQ(read->GetTextLine(), nullptr);
    ASSERT_NO_THROW(read->Recalc(0));
    ASSERT_NE(read->GetTextLine(), nullptr);
    EXPECT_EQ(read->GetTextLine()->GetPlainText().rfind("1.000", 0), 0u);

    SDoc doc;
    doc.AddElementNoUndo(bare.Clone());
    plat::MemoryFile saved;
    {
        plat::Archive archive(saved, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Flush();
    }
    SDoc reopened;
    plat::MemoryFile file(saved.Data());
    plat::Archive archive(file, plat::Archive::Mode::Load, &reopened);
    reopened.Serialize(archive);
    ASSERT_EQ(reopened.elements.size(), 1u);
    ASSERT_NO_THROW(reopened.elements.front()->Recalc(0));
}

// A flat line at the end of the coordinate range still gets bounds one unit wide, inward.
TEST_F(DimensionLine, AFlatLineAtTheEndOfTheRangeHasOrderedBounds)
{
    auto line = Linear({INT32_MAX, 0}, {INT32_MAX, 0}, 1, 2);
    line->SetBoundRect(IRect{});
    line->Recalc(0);
    const IRect bounds = line->GetBoundRect(false);
    EXPECT_LT(bounds.left, bounds.right);
    EXPECT_LT(bounds.top, bounds.bottom);
}

TEST_F(DimensionLine, OlderLayoutsLeaveTheLinesOutAndKeepTheRest)
{
    SDoc doc;
    doc.AddElementNoUndo(std::make_unique<EPath>(0, 1000, 1000, 0, 1));
    doc.AddElementNoUndo(Linear({0, 0}, {10000, 0}, 1, 2));
    doc.AddElementNoUndo(Angle());
    auto drill = std::make_unique<CPointDrille>();
    drill->Setup(3000, 3000, 0.25);
    doc.AddElementNoUndo(std::move(drill));
    doc.AddElementNoUndo(std::make_unique<CRegistre>());
    doc.AddElementNoUndo(std::make_unique<EPath>(5000, 1000, 6000, 0, 1));
    const std::vector<IRect> paths = {doc.elements.front()->GetBoundRect(false),
                                      doc.elements.back()->GetBoundRect(false)};
    // Marks and drill points came after the dimension lines (code 100).
    for (int32_t code : {71, 72, 80, 90}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            doc.Serialize(archive);
            archive.Flush();
        }
        EditRecordCodes().SaveAsCode = 105;
        SDoc reopened;
        plat::MemoryFile saved(file.Data());
        plat::Archive archive(saved, plat::Archive::Mode::Load, &reopened);
        ASSERT_NO_THROW(reopened.Serialize(archive));
        std::vector<IRect> bounds;
        std::size_t lines = 0;
        for (auto& element : reopened.elements) {
            if (element->IsLignesCotes()) {
                ++lines;
                continue;
            }
            EXPECT_NE(dynamic_cast<EPath*>(element.get()), nullptr);
            bounds.push_back(element->GetBoundRect(false));
        }
        EXPECT_EQ(bounds, paths);
        EXPECT_EQ(lines, code < 80 ? 0u : 2u);
    }
    EXPECT_EQ(doc.elements.size(), 6u) << "the document itself keeps what it leaves out";
}

TEST(DimensionLinePrint, ArcSamplesFollowLengthRadiusAndResolution)
{
    const ScopedGeometrySettings settings;
    const struct {
        int resolution;
        double length, radius;
        int samples;
    } cases[] = {
        {5, 3000, 2000, 15},   {0, 3000, 2000, 9},   {0, 4000, 2000, 8},
        {2, 30000, 12000, 30}, {1, 30000, 7000, 20}, {5, 1e9, 2000, 1000},
    };
    for (const auto& c : cases) {
        EditGeometrySettings().CutResolution = c.resolution;
        EXPECT_EQ(CLignesCotes::PrintSampleCount(c.length, c.radius), c.samples)
            << c.length << " " << c.radius;
    }
}
