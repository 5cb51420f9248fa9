// Writes the seed corpora of the fuzz targets with the program's own writers, and the
// reproducers of the faults the fuzzers found:
//   fuzz_seeds <corpus folder> <regressions folder>
// Documents, exchange records and element records come from sample elements saved at each
// save-as code; INI text and the profile file from the settings writers; text files from the
// quick text editor's save. The program writes metafiles by drawing elements for export; the
// other metafile seeds are built record by record as the import tests build them.

#include "FuzzElements.h"

#include "cutting/CPointDrille.h"
#include "cutting/CRegistre.h"
#include "dialogs/SDlgFastTexte.h"
#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "elements/CLignesCotes.h"
#include "elements/CShadow.h"
#include "elements/CTemplate.h"
#include "elements/CoordinateLimit.h"
#include "elements/EBitmap.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/SGradient.h"
#include "fonts/FontSignatureMaker.h"
#include "fonts/FontSignatureWriter.h"
#include "imaging/ClutTables.h"
#include "io/CDxf.h"
#include "io/CLun.h"
#include "io/CPlt.h"
#include "io/CPrn.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/CInfoweb.h"
#include "logos/CLogo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/imaging/ImageFile.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileDC.h"
#include "platform/metafile/WindowsMetafileWriter.h"
#include "platform/settings/IniDocument.h"
#include "platform/settings/Profile.h"
#include "platform/sound/WaveFile.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/CDlgGaugelet.h"
#include "view/TemplateLayoutFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path corpus;
fs::path regressions;

void WriteInto(const fs::path& root, const std::string& target, const std::string& name,
               const std::vector<uint8_t>& bytes)
{
    const fs::path folder = root / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    WriteInto(corpus, target, name, bytes);
}

// A closed outline of a line, a curve and an arc; an ellipse; a circle; a group of a path.
SElem::ElemList SampleElements()
{
    SElem::ElemList list;
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathBezier, PathArc, PathLineTo};
    path->m_points = {{0, 0},         {20000, 0}, {25000, 5000},  {25000, 10000}, {20000, 15000},
                      {20000, 20000}, {1, 0},     {15000, 20000}, {0, 0}};
    path->m_closed = 1;
    path->Recalc(1);
    list.push_back(std::move(path));
    list.push_back(std::make_unique<EEllipse>(30000, 0, 50000, 10000));
    list.push_back(std::make_unique<ECircle>(0, 30000, 10000, 40000));
    auto group = std::make_unique<EPicture>();
    auto line = std::make_unique<EPath>(5000, 5000, 15000, 25000);
    line->m_pen.style = 7; // a cutting line style: drawn dashed
    group->AddChildCopy(*line, nullptr);
    group->Recalc(0);
    list.push_back(std::move(group));
    return list;
}

void WriteDocuments()
{
    for (int32_t code : {80, 90, 100, 103, 105, 107}) {
        EditRecordCodes().SaveAsCode = code;
        SDoc doc;
        for (auto& element : SampleElements())
            doc.elements.push_back(std::move(element));
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Flush();
        Write("Document", "sample-" + std::to_string(code) + ".cqx", file.Data());
    }
}

void WriteExchangeRecords()
{
    for (int32_t code : {90, 100, 105, 107}) {
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile file;
        WriteExchangeRecords(file, SampleElements());
        Write("ExchangeStream", "sample-" + std::to_string(code) + ".bin", file.Data());
        Write("ExchangeFile", "sample-" + std::to_string(code) + ".tmp", file.Data());
    }
}

struct MarkSample {
    std::string name;
    std::unique_ptr<SElem> element;
    uint8_t choice;
};

// A free star mark moved and scaled, a corner of a print-and-cut frame, a drill point.
std::vector<MarkSample> MarkSamples()
{
    std::vector<MarkSample> samples;
    auto star = std::make_unique<CRegistre>();
    star->BuildShape(4, {}, {});
    star->Move(2500, 2500, 30000, 10000);
    star->ScaleAbout(30000, 10000, 1.5, 0);
    samples.push_back({"mark-free", std::move(star), 9});
    auto corner = std::make_unique<CRegistre>(CRegistre::CornerMark);
    corner->BuildFrameShape(3);
    corner->m_markBrush = {plat::gdi::brush::Solid, 0, 0};
    corner->m_frameHeight = 4.0;
    corner->m_frameWidth = 6.0;
    corner->m_referencePoint = {1000, 2000};
    corner->Translate(0, 0, 1000, 2000);
    samples.push_back({"mark-corner", std::move(corner), 9});
    auto drill = std::make_unique<CPointDrille>();
    drill->Setup(15000, -5000, 0.25);
    drill->SetEngraveDepth({0.25, 3, 0});
    samples.push_back({"drill", std::move(drill), 11});
    return samples;
}

// A diagonal dimension moved and scaled, and an angle measured clockwise, in the shipped
// stroke font.
std::vector<MarkSample> DimensionSamples()
{
    EditProgramFolders().StrokeFontFolder = std::string(CALQUERIX_SOURCE_DIR) + "/data/VEX";
    std::vector<MarkSample> samples;
    auto linear = std::make_unique<CLignesCotes>();
    linear->m_kind = CLignesCotes::Diagonal;
    linear->SetTextFont(0, CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", {});
    linear->SetLinear(0, 0, 0, -2000, 25450, 3000, 25450, 1000, 5, 1, 2, 1);
    linear->Move(0, 0, 1000, 2000);
    linear->ScaleAbout(0, 0, 1.5, 0);
    samples.push_back({"dimension-linear", std::move(linear), 6});
    auto angle = std::make_unique<CLignesCotes>();
    angle->SetTextFont(0, CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", {});
    angle->SetAngular(10000, 10000, 15000, 10000, 20000, 10000, 10000, 15000, 10000, 20000, 1, 1, 1, 1, 1);
    samples.push_back({"dimension-angle", std::move(angle), 6});
    return samples;
}

// A text placeholder with two lines, a code and protection; a drawing placeholder filled with a
// group; an empty image placeholder; a ticked choice.
std::vector<MarkSample> TemplateSamples()
{
    std::vector<MarkSample> samples;
    auto text = std::make_unique<CTemplate>(1.0, 1.0, 4.0, 2.0);
    text->m_type = CTemplate::Text;
    text->m_text = "Soldes\nLundi";
    text->m_textStyle.alignment = 1;
    text->m_textStyle.fontSize = 36;
    std::strncpy(text->m_textStyle.logFont.faceName, "Liberation Sans", 31);
    text->m_textStyle.faceName = "Liberation Sans";
    text->m_idCode = "NOM";
    text->m_lock = 1;
    samples.push_back({"template-text", std::move(text), 10});
    auto drawing = std::make_unique<CTemplate>(0.0, 0.0, 2.0, 2.0);
    drawing->m_type = CTemplate::Drawing;
    drawing->m_textStyle.fontSize = 10;
    EPicture group;
    EPath square(0, 0, 5000, 10000, 1);
    group.AddChildCopy(square, nullptr);
    group.Recalc(0);
    drawing->CopyFrom(group);
    samples.push_back({"template-drawing", std::move(drawing), 10});
    auto image = std::make_unique<CTemplate>(5.0, 1.0, 7.0, 3.0);
    image->m_type = CTemplate::Image;
    samples.push_back({"template-image", std::move(image), 10});
    auto choice = std::make_unique<CTemplate>(0.0, 0.0, 0.1, 0.08);
    choice->m_type = CTemplate::Choice;
    choice->ToggleChoice(nullptr);
    samples.push_back({"template-choice", std::move(choice), 10});
    return samples;
}

// The clipboard stream of the placeholders, with and without their text block.
void WriteTemplateExchangeRecords()
{
    for (int32_t code : {102, 105}) {
        EditRecordCodes().SaveAsCode = code;
        SElem::ElemList placeholders;
        for (auto& sample : TemplateSamples())
            placeholders.push_back(std::move(sample.element));
        plat::MemoryFile file;
        WriteExchangeRecords(file, placeholders);
        Write("ExchangeStream", "templates-" + std::to_string(code) + ".bin", file.Data());
    }
}

void WriteElementRecords()
{
    // The order of the target's table of codes.
    const int32_t codes[] = {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107};
    for (std::size_t c = 0; c < std::size(codes); ++c) {
        EditRecordCodes().SaveAsCode = codes[c];
        SDoc doc;
        for (auto& element : SampleElements()) {
            plat::MemoryFile file;
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            element->Serialize(archive);
            archive.Flush();
            const int32_t kind = ElementKindCode(*element);
            std::vector<uint8_t> bytes{static_cast<uint8_t>(kind - 1), static_cast<uint8_t>(c)};
            const std::vector<uint8_t>& record = file.Data();
            bytes.insert(bytes.end(), record.begin(), record.end());
            Write("ElementRecord", "kind" + std::to_string(kind) + "-" + std::to_string(codes[c]) + ".bin",
                  bytes);
        }
        // Records of the samples from the oldest code that has a form for them, after the class
        // choice byte and the code's index.
        auto writeSamples = [&](std::vector<MarkSample> samples, int32_t oldestCode) {
            for (auto& [name, element, choice] : samples) {
                if (codes[c] < oldestCode)
                    continue;
                // As a save does: objects inside the record are tagged with the code.
                element->SetSchema(static_cast<uint32_t>(codes[c]) | plat::VersionableSchema);
                plat::MemoryFile file;
                plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
                element->Serialize(archive);
                archive.Flush();
                std::vector<uint8_t> bytes{choice, static_cast<uint8_t>(c)};
                const std::vector<uint8_t>& record = file.Data();
                bytes.insert(bytes.end(), record.begin(), record.end());
                Write("ElementRecord", name + "-" + std::to_string(codes[c]) + ".bin", bytes);
            }
        };
        // Dimension lines (exchange kind 7) have records from code 80 on.
        writeSamples(DimensionSamples(), 80);
        // Registration marks of each kind and a drill point: the first byte 9 chooses the mark's
        // exchange kind, 11 the drill point. Below 100 these elements write nothing.
        writeSamples(MarkSamples(), 100);
        // Template placeholders (exchange kind 11) have records from code 72 on.
        writeSamples(TemplateSamples(), 72);
    }
}

void WriteSettings()
{
    plat::IniDocument ini = plat::IniDocument::Parse("; settings\n");
    ini.SetValue("Preference", "Unit", "1");
    ini.SetValue("Preference", "Name", "Atelier");
    ini.SetValue("Cutter", "Port", "/dev/ttyUSB0");
    const std::string text = ini.ToText();
    Write("Ini", "settings.ini", std::vector<uint8_t>(text.begin(), text.end()));
    const std::string crlf = plat::IniDocument::Parse("[A]\r\nk=v\r\n").ToText();
    Write("Ini", "crlf.ini", std::vector<uint8_t>(crlf.begin(), crlf.end()));

    const fs::path file = fs::temp_directory_path() / "calquerix-fuzz-seed-profile.ini";
    fs::remove(file);
    {
        plat::Profile profile(file);
        profile.WriteInt("Preference", "Unit", 2);
        profile.WriteString("Preference", "Folder", "/home/atelier/documents");
        profile.WriteUInt("Colours", "Page", 0xFFFFFFFFu);
    }
    std::ifstream in(file, std::ios::binary);
    Write("Profile", "profile.ini",
          std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    fs::remove(file);
}

// Text files as the quick text editor saves them.
void WriteTextFiles()
{
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"empty.txt", ""},
        {"lines.txt", "Boulangerie\nPâtisserie fine\n\n  Ouvert le dimanche  \n"},
        {"signs.txt", "Prix : 12,50 €\n« Soldes » – 30 %\nœuvre ☃ ✂"},
    };
    for (const auto& file : files) {
        const std::string bytes = SDlgFastTexte::TextToFile(file.text);
        Write("QuickTextFile", file.name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

struct Bytes {
    std::vector<uint8_t> data;
    Bytes& U16(uint16_t v) { return Raw(&v, 2); }
    Bytes& U32(uint32_t v) { return Raw(&v, 4); }
    Bytes& I32(int32_t v) { return Raw(&v, 4); }
    Bytes& Raw(const void* p, std::size_t n)
    {
        data.insert(data.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return *this;
    }
};

// Word lists for the dictionary as the quick text editor saves them.
void WriteWordLists()
{
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"french.txt", "l'été arrive\nBonjour le maison aujourd'hui\n"},
        {"spanish.txt", "señor está «año» niño\r\n"},
        {"mixed.txt", "3D a Élan\tÂge ÉTÉ élève\n\nœuvre – 12,50 €"},
    };
    for (const auto& file : files) {
        const std::string bytes = SDlgFastTexte::TextToFile(file.text);
        Write("WordImport", file.name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

void WriteMetafiles()
{
    // Enhanced: header, a pen and a brush, a polygon, an ellipse, an end.
    Bytes records;
    auto record = [&records](uint32_t type, const Bytes& parameters) {
        records.U32(type).U32(static_cast<uint32_t>(8 + parameters.data.size()));
        records.data.insert(records.data.end(), parameters.data.begin(), parameters.data.end());
    };
    Bytes header;
    header.I32(0).I32(0).I32(100).I32(100).I32(0).I32(0).I32(2000).I32(2000);
    header.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(3).U16(0).U32(0).U32(0).U32(0);
    header.I32(1024).I32(768).I32(320).I32(240);
    record(1, header);
    record(38, Bytes().U32(1).U32(0).I32(10).I32(0).U32(0x0000FF)); // CreatePen
    record(39, Bytes().U32(2).U32(0).U32(0x00FF00).U32(0));         // CreateBrushIndirect
    record(37, Bytes().U32(1));                                     // SelectObject
    record(37, Bytes().U32(2));
    record(3, Bytes().I32(0).I32(0).I32(0).I32(0).U32(3).I32(10).I32(10).I32(90).I32(10).I32(50).I32(80));
    record(42, Bytes().I32(20).I32(20).I32(60).I32(50)); // Ellipse
    record(40, Bytes().U32(1));                          // DeleteObject
    record(14, Bytes().U32(0).U32(16).U32(20));          // Eof
    std::vector<uint8_t> emf = records.data;
    const uint32_t size = static_cast<uint32_t>(emf.size()), count = 9;
    std::memcpy(emf.data() + 48, &size, 4);
    std::memcpy(emf.data() + 52, &count, 4);
    Write("Metafile", "shapes.emf", emf);

    // Windows: placeable header, a pen, a polyline, a rectangle, an end.
    Bytes wmf;
    wmf.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(1000).U16(1000).U16(1000).U32(0).U16(0);
    Bytes wrecords;
    auto wrecord = [&wrecords](uint16_t function, const std::vector<uint8_t>& parameters) {
        wrecords.U32(static_cast<uint32_t>(3 + parameters.size() / 2)).U16(function);
        wrecords.data.insert(wrecords.data.end(), parameters.begin(), parameters.end());
    };
    wrecord(0x02FA, Bytes().U16(0).U16(10).U16(0).U32(0x0000FF).data);
    wrecord(0x012D, Bytes().U16(0).data);
    wrecord(0x0325, Bytes().U16(3).U16(10).U16(10).U16(500).U16(10).U16(250).U16(400).data);
    wrecord(0x041B, Bytes().U16(900).U16(900).U16(600).U16(600).data);
    wrecord(0x01F0, Bytes().U16(0).data);
    wrecord(0x0000, {});
    const uint32_t words = static_cast<uint32_t>((18 + wrecords.data.size()) / 2);
    wmf.U16(1).U16(9).U16(0x300).U32(words).U16(1).U32(8).U16(0);
    wmf.data.insert(wmf.data.end(), wrecords.data.begin(), wrecords.data.end());
    Write("Metafile", "lines.wmf", wmf.data);

    // The sample elements as the metafile export draws them.
    plat::metafile::MetafileDC exported("Fichier CALQUERIX ");
    exported.SetMapMode(plat::gdi::mapmode::HiEnglish);
    const IRect everywhere{-1000000000, -1000000000, 1000000000, 1000000000};
    for (auto& element : SampleElements())
        element->DrawForExport(nullptr, &exported, everywhere, plat::gdi::rop::CopyPen);
    const plat::Rect drawn = exported.DrawnBounds();
    const std::vector<uint8_t> exportedEmf = exported.Finish(
        {drawn.left * 254 / 100, drawn.top * 254 / 100, drawn.right * 254 / 100, drawn.bottom * 254 / 100});
    Write("Metafile", "exported.emf", exportedEmf);
    // The same drawing as the Windows metafile export writes it.
    Write("Metafile", "exported.wmf",
          plat::metafile::ToWindowsMetafile(plat::metafile::Metafile::FromBytes(exportedEmf)));
}

// ---- Reproducers of faults the fuzzers found, made by the same writers from damaged elements ----

void WriteRegression(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    WriteInto(regressions, target, name, bytes);
}

std::vector<uint8_t> DocumentBytes(SElem::ElemList elements)
{
    EditRecordCodes().SaveAsCode = 105;
    SDoc doc;
    for (auto& element : elements)
        doc.elements.push_back(std::move(element));
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
    doc.Serialize(archive);
    archive.Flush();
    return file.Data();
}

std::vector<uint8_t> ExchangeBytes(const SElem::ElemList& elements)
{
    EditRecordCodes().SaveAsCode = 105;
    plat::MemoryFile file;
    WriteExchangeRecords(file, elements);
    return file.Data();
}

// A path as it stands, without the recalculation that would judge it: the writers take it as
// a damaged file would hold it.
std::unique_ptr<EPath> RawPath(std::vector<int32_t> kinds, PointList points, IRect bounds,
                               uint32_t brushStyle = 1)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = std::move(kinds);
    path->m_points = std::move(points);
    path->m_bounds = bounds;
    path->m_deleted = 0;
    path->m_brush.style = brushStyle;
    return path;
}

SElem::ElemList One(std::unique_ptr<SElem> element)
{
    SElem::ElemList list;
    list.push_back(std::move(element));
    return list;
}

std::unique_ptr<SElem> NestedGroups(int levels)
{
    std::unique_ptr<SElem> inner = std::make_unique<EPath>(0, 0, 10000, 10000);
    for (int i = 0; i < levels; ++i) {
        auto group = std::make_unique<EPicture>();
        group->m_children.push_back(std::move(inner));
        group->m_bounds = {0, 0, 10000, 10000};
        inner = std::move(group);
    }
    return inner;
}

// Picture files as the kit writes them: a 16-colour TIF with its texts, a JPG with its comment
// and a 16-bit BMP; and a 16-bit BMP of 5-6-5 masks, as other programs write them.
// Ghostscript's messages as Ghostscript writes them, on programs that stop on an error, one
// of them printing a line made to look like one.
void WriteGhostscriptMessages()
{
    const fs::path scratch = fs::temp_directory_path() / ("calquerix-seed-gs-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::pair<const char*, const char*> programs[] = {
        {"undefined.txt", "%!PS\nnotanoperator\n"},
        {"printed.txt", "%!PS\n(Error: /made-up in ici) print flush\n1 0 div\n"},
        {"fileaccess.txt", "%!PS\n(/etc/passwd) (w) file\n"},
        {"stackunderflow.txt", "%!PS\npop pop\n"},
        {"syntaxerror.txt", "%!PS\n( unclosed\n"},
    };
    for (const auto& [name, program] : programs) {
        std::ofstream(scratch / "in.ps", std::ios::binary | std::ios::trunc) << program;
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage -sstdout=%stderr -f'" +
                                    (scratch / "in.ps").string() + "' 2> '" + (scratch / "out.txt").string() + "'";
        if (std::system(command.c_str()) < 0)
            continue;
        std::ifstream in(scratch / "out.txt", std::ios::binary);
        Write("GhostscriptMessages", name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
    fs::remove_all(scratch);
}

// The Ghostscript road: ps2ai's flattenings of clipped, even-odd clipped and gradient drawings
// for the import (first byte 0: read as .ai), a cairo PDF with opacities for the transparency
// count (and the same with its object streams compressed), and clips with strokes and pictures as the road's target reads them (16-bit points).
void WriteGhostscriptRoad()
{
    const fs::path scratch = fs::temp_directory_path() / ("calquerix-seed-road-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::pair<const char*, const char*> drawings[] = {
        {"clipped-strokes.ai", "gsave newpath 100 100 200 100 rectclip 8 setlinewidth 0 150 moveto 400 150 lineto stroke "
                               "newpath 100 150 50 0 360 arc closepath stroke grestore"},
        {"even-odd-clip.ai", "gsave newpath 50 50 moveto 350 50 lineto 350 250 lineto 50 250 lineto closepath 150 100 "
                             "moveto 250 100 lineto 250 200 lineto 150 200 lineto closepath eoclip 0 0 1 setrgbcolor 0 "
                             "130 400 40 rectfill 10 setlinewidth 200 0 moveto 200 300 lineto stroke grestore"},
        {"gradient.ai", "gsave 20 20 moveto 180 20 lineto 180 180 lineto 20 180 lineto closepath clip << /ShadingType 2 "
                        "/ColorSpace /DeviceRGB /Coords [20 0 180 0] /Function << /FunctionType 2 /Domain [0 1] /C0 "
                        "[1 0 0] /C1 [0 0 1] /N 1 >> >> shfill grestore"},
    };
    for (const auto& [name, drawing] : drawings) {
        std::ofstream(scratch / "in.eps", std::ios::binary | std::ios::trunc)
            << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n" << drawing << "\nshowpage\n";
        const std::string flatten = "gs -q -dSAFER -dBATCH -dNOPAUSE -dNoOutputFonts -sDEVICE=ps2write -dEPSCrop "
                                    "-sOutputFile='" + (scratch / "plain.ps").string() + "' '" +
                                    (scratch / "in.eps").string() + "' && cd '" + scratch.string() +
                                    "' && gs -q -dSAFER -dBATCH -dNOPAUSE -dNODISPLAY ps2ai.ps -fplain.ps > flat.ai";
        if (std::system(flatten.c_str()) != 0)
            continue;
        std::ifstream in(scratch / "flat.ai", std::ios::binary);
        std::vector<uint8_t> bytes{0};
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), {});
        Write("EpsImport", name, bytes);
    }
    std::ofstream(scratch / "opacity.svg", std::ios::trunc)
        << "<svg xmlns='http://www.w3.org/2000/svg' width='400pt' height='300pt'><rect x='20' y='20' width='160' "
           "height='160' fill='#ff0000'/><rect x='100' y='100' width='160' height='160' fill='#0000ff' "
           "fill-opacity='0.5'/><circle cx='300' cy='150' r='60' fill='#00a000' opacity='0.4'/></svg>";
    if (std::system(("rsvg-convert -f pdf -o '" + (scratch / "opacity.pdf").string() + "' '" +
                     (scratch / "opacity.svg").string() + "'")
                        .c_str()) == 0) {
        std::ifstream in(scratch / "opacity.pdf", std::ios::binary);
        Write("GhostscriptRoad", "opacity.pdf", std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        // The same with its graphics states in compressed object streams, as qpdf writes them.
        if (std::system(("qpdf --object-streams=generate '" + (scratch / "opacity.pdf").string() + "' '" +
                         (scratch / "opacity-objstm.pdf").string() + "'")
                            .c_str()) == 0) {
            std::ifstream packed(scratch / "opacity-objstm.pdf", std::ios::binary);
            Write("GhostscriptRoad", "opacity-objstm.pdf",
                  std::vector<uint8_t>(std::istreambuf_iterator<char>(packed), {}));
        }
    }
    fs::remove_all(scratch);
    // A ring clip (counts of outlines and points less their minimum), a bent stroke across it,
    // and a red to blue ramp for the picture.
    std::vector<uint8_t> geometry;
    const auto point = [&](int x, int y) {
        for (int v : {x, y}) {
            geometry.push_back(uint8_t(v & 0xFF));
            geometry.push_back(uint8_t((v >> 8) & 0xFF));
        }
    };
    geometry.push_back(1);
    geometry.push_back(1);
    point(-20000, -20000), point(20000, -20000), point(20000, 20000), point(-20000, 20000);
    geometry.push_back(1);
    point(-8000, -8000), point(-8000, 8000), point(8000, 8000), point(8000, -8000);
    geometry.push_back(1);
    point(-30000, 0), point(0, 12000), point(30000, -3000);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            geometry.insert(geometry.end(), {uint8_t(255 - x * 16), 0, uint8_t(x * 16)});
    Write("GhostscriptRoad", "ring-and-ramp.bin", geometry);
}

void WritePictureFiles()
{
    namespace imaging = plat::imaging;
    std::vector<imaging::PaletteEntry> palette(16);
    for (uint8_t i = 0; i < 16; ++i)
        palette[i] = {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16), 40, 0};
    imaging::Bitmap picture;
    imaging::CreateBitmap(picture, 9, 4, 4, imaging::order::Bgr, imaging::perspective::TopLeft, &palette);
    for (uint8_t x = 0; x < 9; ++x) {
        const auto green = static_cast<uint8_t>(255 - x * 16), blue = static_cast<uint8_t>(x * 16);
        picture.SetPixelColor(x, x % 4, plat::gdi::MakeColor(40, green, blue));
    }
    const imaging::FileComments comments{"Calquerix", "Auteur", "Droits", "Enseigne"};
    const fs::path scratch = fs::temp_directory_path() / ("calquerix-seed-" + std::to_string(getpid()));
    const struct {
        const char* name;
        int32_t format, bits;
    } files[] = {{"palette16.tif", imaging::format::Tif, 4},
                 {"comment.jpg", imaging::format::Jpg, 24},
                 {"rgb555.bmp", imaging::format::Bmp, 16}};
    for (const auto& file : files) {
        if (imaging::SaveFile(scratch.string(), picture, file.format, file.bits, 2, comments) !=
            imaging::status::Success)
            continue;
        std::ifstream in(scratch, std::ios::binary);
        Write("PictureFile", file.name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
    fs::remove(scratch);
    // 3 by 2 pixels, rows of 8 bytes bottom first, masks after the 40-byte header (coding 3).
    std::vector<uint8_t> bmp565 = {'B', 'M', 82, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0,
                                   0, 0, 1, 0, 16, 0, 3, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    for (const uint16_t word : {0xF800, 0x07E0, 0x001F, 0, 0xFFFF, 0x8410, 0x1234, 0, 0})
        bmp565.insert(bmp565.end(), {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)});
    bmp565.resize(82);
    Write("PictureFile", "rgb565.bmp", bmp565);
}

// Pattern lists as the publish writes them, from a folder of group files.
void WritePatternLists()
{
    const fs::path folder = fs::temp_directory_path() / ("calquerix-seeds-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"TSPic1.pic", "TSPic2.Pic", "USpic7.PIC"})
        std::ofstream(folder / name, std::ios::binary) << name;
    if (CInfoweb::WriteList(folder.string() + "/")) {
        std::ifstream in(folder / CInfoweb::ListFileName, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Write("PatternList", "three.ini", std::vector<uint8_t>(text.begin(), text.end()));
    }
    fs::remove_all(folder);
}

void WriteRegressions()
{
    constexpr int32_t far = 2000000000;
    // Far coordinates: a path reaching past the drawable range.
    const auto farPath = [] {
        return RawPath({PathMoveTo, PathLineTo, PathLineTo}, {{0, 0}, {far, 10}, {0, 20000}},
                       {0, 0, far, 20000});
    };
    WriteRegression("Document", "far-coordinate.cqx", DocumentBytes(One(farPath())));
    WriteRegression("ExchangeStream", "far-coordinate.bin", ExchangeBytes(One(farPath())));
    {
        auto ellipse = std::make_unique<EEllipse>(-far, -far, far, far);
        WriteRegression("ExchangeStream", "far-ellipse.bin", ExchangeBytes(One(std::move(ellipse))));
    }

    // Groups nested far deeper than anything the program makes.
    WriteRegression("Document", "nested-groups.cqx", DocumentBytes(One(NestedGroups(2000))));
    WriteRegression("ExchangeStream", "nested-groups.bin", ExchangeBytes(One(NestedGroups(2000))));
    {
        // The oldest group record: kind, child count, child code, and at the end the element
        // base's record version; 16 bytes a level.
        Bytes record;
        record.data = {5, 12}; // the group class, the oldest schema
        const int levels = 3000;
        for (int i = 0; i < levels; ++i)
            record.I32(3).I32(1).I32(EPicture::CodePicture);
        record.I32(3).I32(0);
        for (int i = 0; i <= levels; ++i)
            record.I32(0);
        WriteRegression("ElementRecord", "old-form-nested-groups.bin", record.data);
    }
    {
        // A picture placeholder of the oldest layout holding a picture one unit wide whose
        // centre and placement lie at opposite ends of the drawable range: fitting it into the
        // placeholder scales both to the ends of the coordinate range, and centring the
        // placement on the centre then went past them.
        EditRecordCodes().SaveAsCode = 80;
        SDoc doc;
        CTemplate image(5.0, 1.0, 7.0, 3.0);
        image.m_type = CTemplate::Image;
        auto picture = std::make_unique<EBitmap>(0, 0, 1, 1);
        constexpr int32_t edge = CoordinateLimit;
        picture->m_cornersFlag = 1;
        picture->m_centre = {-edge, -edge};
        picture->m_placementRect = {edge - 1000, edge - 1000, edge, edge};
        image.m_content = std::move(picture);
        image.SetSchema(80u | plat::VersionableSchema);
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        image.Serialize(archive);
        archive.Flush();
        std::vector<uint8_t> bytes{10, 2}; // the template class; the code 80
        bytes.insert(bytes.end(), file.Data().begin(), file.Data().end());
        WriteRegression("ElementRecord", "template-picture-at-opposite-ends.bin", bytes);
    }

    // Long lines of a cutting line style, each dashed over its whole length.
    {
        constexpr int32_t reach = CoordinateLimit;
        SElem::ElemList lines;
        for (int32_t i = 0; i < 200; ++i) {
            auto line = RawPath({PathMoveTo, PathLineTo}, {{-reach, i * 100}, {reach, i * 100 + 50}},
                                {-reach, i * 100, reach, i * 100 + 50}, 0);
            line->m_pen.style = 7;
            lines.push_back(std::move(line));
        }
        WriteRegression("Document", "dashed-long-lines.cqx", DocumentBytes(std::move(lines)));
    }

    // Hit tests of a pasted filled path and a pasted filled ellipse that reach across the range,
    // the path with the small bounds of a damaged stream.
    {
        constexpr int32_t reach = CoordinateLimit;
        WriteRegression(
            "ExchangeStream", "hit-wide-path.bin",
            ExchangeBytes(One(RawPath({PathMoveTo, PathLineTo, PathLineTo, PathLineTo},
                                      {{-reach, -reach}, {reach, -reach}, {0, reach}, {-reach, -reach}},
                                      {0, 0, 1000, 1000}, 0))));
        // A whole circle of one arc: its outline in pixels has many points.
        WriteRegression(
            "ExchangeStream", "hit-wide-arc.bin",
            ExchangeBytes(One(RawPath({PathMoveTo, PathArc}, {{reach, 0}, {0, 0}, {0, 0}, {reach, 0}},
                                      {0, 0, 1000, 1000}, 0))));
        auto ellipse = std::make_unique<EEllipse>(-reach, -reach, reach, reach);
        ellipse->m_brush.style = 0;
        WriteRegression("ExchangeStream", "hit-wide-ellipse.bin", ExchangeBytes(One(std::move(ellipse))));
        auto circle = std::make_unique<ECircle>(-reach, -reach, reach, reach);
        circle->m_brush.style = 0;
        WriteRegression("ExchangeStream", "hit-wide-circle.bin", ExchangeBytes(One(std::move(circle))));
    }

    // Arc direction items other than clockwise and counter-clockwise.
    WriteRegression("ExchangeStream", "arc-direction.bin",
                    ExchangeBytes(One(RawPath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {7, 0}, {0, 10000}},
                                              {0, 0, 10000, 10000}))));

    // Paths that start with a line, and a segment of an unknown kind.
    const auto startsWithLine = [] {
        return RawPath({PathLineTo, PathLineTo}, {{0, 0}, {10000, 10000}}, {0, 0, 10000, 10000});
    };
    WriteRegression("Document", "path-starts-with-line.cqx", DocumentBytes(One(startsWithLine())));
    WriteRegression("ExchangeStream", "path-starts-with-line.bin", ExchangeBytes(One(startsWithLine())));
    WriteRegression("ExchangeStream", "unknown-segment-kind.bin",
                    ExchangeBytes(One(RawPath({PathMoveTo, 9, PathLineTo}, {{0, 0}, {10000, 10000}},
                                              {0, 0, 10000, 10000}))));

    // A Windows metafile that creates 45,000 pens and deletes none.
    {
        Bytes records;
        for (int i = 0; i < 45000; ++i)
            records.U32(8).U16(0x02FA).U16(0).U16(10).U16(0).U32(0x0000FF);
        records.U32(3).U16(0);
        Bytes wmf;
        const uint32_t words = static_cast<uint32_t>((18 + records.data.size()) / 2);
        wmf.U16(1).U16(9).U16(0x300).U32(words).U16(0xFFFF).U32(8).U16(0);
        wmf.data.insert(wmf.data.end(), records.data.begin(), records.data.end());
        WriteRegression("Metafile", "object-table.wmf", wmf.data);
    }
}

// Ruler lists as the ruler choice writes them, and one ruler file (a record without a count).
void WriteRulerLists()
{
    const auto list = [](const std::vector<SGaugelet>& rulers, const SGaugelet* extra) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WriteRulerList(archive, rulers, extra);
        archive.Close();
        return file.Detach();
    };
    const SGaugelet metre{"Mètre pliant", 39.37007874015748, 3, 0};
    const SGaugelet longName{std::string(300, 'r'), 60.0 / 2.54, 2, 0};
    Write("RulerList", "empty.drv", list({}, nullptr));
    Write(
        "RulerList", "defaults.drv",
        list({{"Gaugelet Bleu défaut", 24.0, 0, 0}, {"Gaugelet Rouge Défaut", 60.0 / 2.54, 2, 0}}, nullptr));
    Write("RulerList", "installed.drv", list({metre}, &longName));
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WriteRulerRecord(archive, metre);
        archive.Close();
    }
    Write("RulerList", "metre.dgl", file.Detach());
}

// Template layouts as the layout command writes them: empty, one entry of each kind with a
// TrueType and a stroke-font text, and the same entries under the older downward version 3.
void WriteTemplateLayouts()
{
    const auto bytes = [](const TemplateLayout& layout) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WriteTemplateLayout(archive, layout);
        archive.Close();
        return file.Detach();
    };
    TemplateLayout layout;
    layout.pageWidth = 10.0;
    layout.pageHeight = 5.0;
    Write("TemplateLayout", "empty.tav", bytes(layout));
    TemplateLayoutEntry image{TemplateLayoutEntry::Image, 1.0, 2.0, 2.0, 2.0};
    image.lock = 1;
    TemplateLayoutEntry drawing{TemplateLayoutEntry::Drawing, 0.5, 0.5, 3.0, 1.0};
    drawing.idCode = "logo";
    TemplateLayoutEntry text{TemplateLayoutEntry::Text, 4.0, 1.0, 5.0, 1.5};
    text.size = 0.75;
    text.font.kind = 1;
    text.font.name = "Liberation Sans";
    std::strncpy(text.font.logFont.faceName, "Liberation Sans", sizeof text.font.logFont.faceName - 1);
    text.font.logFont.weight = 700;
    text.font.logFont.escapement = text.font.logFont.orientation = 300;
    text.text = "Nom\rPrénom";
    text.colour = 0x0000FF;
    TemplateLayoutEntry stroke = text;
    stroke.font.kind = 0;
    stroke.font.name = "HELVE.VEX";
    TemplateLayoutEntry choice{TemplateLayoutEntry::Choice, 9.0, 4.0, 0.5, 0.5};
    layout.entries = {image, drawing, text, stroke, choice};
    std::vector<uint8_t> all = bytes(layout);
    Write("TemplateLayout", "kinds.tav", all);
    all[0] = 3;
    Write("TemplateLayout", "kinds-downward.tav", all);
}

// Font signature libraries: the empty one the program creates, and one of two installed fonts
// as the library maker writes it.
void WriteFontLibraries()
{
    Write("FontLibrary", "empty.fff", EncodeFontLibrary({}));
    std::vector<std::vector<uint8_t>> entries;
    for (const char* family : {"Liberation Serif", "DejaVu Sans"}) {
        plat::gdi::FontRecord font{};
        font.weight = 400;
        std::snprintf(font.faceName, sizeof font.faceName, "%s", family);
        FontSignature signature;
        if (MakeFontSignature(font, std::string(family) + ".ttf", signature)) {
            // Four letters keep the seed small; the others are stored without paths.
            for (std::size_t k = 0; k < signature.letters.size(); ++k)
                if (k != 0 && k != 17 && k != 51 && k != 61)
                    signature.letters[k].clear();
            entries.push_back(EncodeFontEntry(signature));
        }
    }
    Write("FontLibrary", "two-fonts.fff", EncodeFontLibrary(entries));
}

// Sound files as the sound box records them, in the formats it shows, and one cut short.
void WriteWaveFiles()
{
    const auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    const std::string stereo = plat::sound::WaveFileBytes({2, 44100, 176400, 16}, std::string(64, '\x10'));
    Write("WaveHeader", "stereo.wav", bytes(stereo));
    Write("WaveHeader", "mono.wav",
          bytes(plat::sound::WaveFileBytes({1, 11025, 11025, 8}, std::string(16, '\x80'))));
    Write("WaveHeader", "recorded.wav", bytes(plat::sound::WaveFileBytes({}, std::string(32, '\0'))));
    Write("WaveHeader", "short.wav", bytes(stereo.substr(0, 40)));
}

} // namespace

// Small pictures of each depth class with a crop region, as document records (the first byte
// chooses the layout of BitmapRecordFuzz) and as clipboard streams.
void WriteBitmapRecords()
{
    struct Sample {
        const char* name;
        int32_t bitsPerPixel;
    };
    const Sample samples[] = {{"grey", 8}, {"colour", 24}, {"mono", 1}};
    struct Layout {
        int32_t code;
        uint8_t choice;
    };
    const Layout layouts[] = {{105, 0}, {90, 4}, {80, 5}, {72, 6}, {71, 7}};
    for (const Sample& sample : samples) {
        EBitmap element(0, 0, 5000, 3000);
        plat::imaging::Bitmap& bitmap = element.m_imageData->bitmap;
        plat::imaging::CreateBitmap(bitmap, 5, 3, sample.bitsPerPixel);
        bitmap.SetPixelColor(4, 2, 0xFFFFFF);
        element.m_imageData->sourceText = "seed.png";
        element.m_imageData->imagePixelSize = {5, 3};
        auto region = std::make_unique<EPicture>();
        EPath outline;
        outline.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
        outline.m_points = {{0, 0}, {4000, 0}, {4000, 2000}, {0, 0}};
        outline.Recalc(1);
        region->AddChildCopy(outline, nullptr);
        region->Recalc(1);
        element.m_regionGroup = region.release();
        element.m_regionFlag = 1;
        for (const Layout& layout : layouts) {
            EditRecordCodes().SaveAsCode = layout.code;
            plat::MemoryFile file;
            plat::Archive archive(file, plat::Archive::Mode::Store);
            element.Serialize(archive);
            archive.Flush();
            std::vector<uint8_t> bytes{layout.choice};
            bytes.insert(bytes.end(), file.Data().begin(), file.Data().end());
            Write("BitmapRecord", std::string(sample.name) + "-" + std::to_string(layout.code) + ".bin",
                  bytes);
            plat::MemoryFile stream;
            element.WriteRawStream(stream, 0);
            if (layout.code == 105 || layout.code == 71)
                Write("BitmapStream", std::string(sample.name) + "-" + std::to_string(layout.code) + ".bin",
                      stream.Data());
        }
        EditRecordCodes().SaveAsCode = 105;
    }
}

// Shadows of a path, an ellipse and a dimension line as clipboard streams (first byte 0) and
// as document records (the byte that makes ShadowFuzz read that layout).
void WriteShadowRecords()
{
    EPath path(0, 2000, 5000, 0, 1);
    EEllipse ellipse(0, 2000, 4000, 0);
    CLignesCotes line;
    line.SetLinear(0, 0, 0, -2000, 10000, 0, 10000, -2000, 1, 1, 2, 1);
    line.Recalc(0);
    struct Sample {
        const char* name;
        SElem* source;
    };
    const Sample samples[] = {{"path", &path}, {"ellipse", &ellipse}, {"dimension", &line}};
    for (const Sample& sample : samples) {
        CShadow shadow(sample.source, 1000, -500, 0x7D7D7D);
        EditRecordCodes().SaveAsCode = 105;
        plat::MemoryFile stream;
        shadow.WriteRawStream(stream, 0);
        std::vector<uint8_t> bytes{0};
        bytes.insert(bytes.end(), stream.Data().begin(), stream.Data().end());
        Write("Shadow", std::string(sample.name) + "-stream.bin", bytes);
        for (const auto& [code, choice] : {std::pair{105, uint8_t{1}}, std::pair{100, uint8_t{5}}}) {
            EditRecordCodes().SaveAsCode = code;
            plat::MemoryFile file;
            plat::Archive archive(file, plat::Archive::Mode::Store);
            shadow.Serialize(archive);
            archive.Flush();
            std::vector<uint8_t> record{choice};
            record.insert(record.end(), file.Data().begin(), file.Data().end());
            Write("Shadow", std::string(sample.name) + "-" + std::to_string(code) + ".bin", record);
        }
        EditRecordCodes().SaveAsCode = 105;
    }
}

// Our gradient records and clipboard blocks: the default gradient and a picture gradient, each
// behind the byte that makes the fuzz target read it at that version or as a block.
void WriteGradientRecords()
{
    const int32_t versions[] = {105, 104, 90, 106, 80, 72, 71, 7, 6, 5, 1, 0};
    SGradient plain;
    plain.angle = 30;
    SGradient picture;
    picture.model = 5;
    picture.tileWidth = 2000;
    plat::imaging::CreateBitmap(picture.image, 5, 3, 8);
    picture.image.SetPixelColor(1, 1, 0xFFFFFF);
    for (auto [name, gradient] : {std::pair{"plain", &plain}, std::pair{"picture", &picture}}) {
        for (uint8_t choice : {uint8_t{0}, uint8_t{4}}) {
            EditRecordCodes().SaveAsCode = versions[choice];
            plat::MemoryFile file;
            plat::Archive archive(file, plat::Archive::Mode::Store);
            gradient->Serialize(archive);
            archive.Flush();
            std::vector<uint8_t> bytes{choice};
            bytes.insert(bytes.end(), file.Data().begin(), file.Data().end());
            Write("GradientRecord",
                  std::string(name) + "-" + std::to_string(CurrentRecordCodes().SaveAsCode) + ".bin", bytes);
        }
        EditRecordCodes().SaveAsCode = 105;
        plat::MemoryFile block;
        gradient->WriteRawStream(block, 0);
        std::vector<uint8_t> bytes{static_cast<uint8_t>(std::size(versions))};
        bytes.insert(bytes.end(), block.Data().begin(), block.Data().end());
        Write("GradientRecord", std::string(name) + "-block.bin", bytes);
    }
    // Old records, as older versions of the program wrote them: angle, two colours, level, model.
    const uint8_t old[] = {9, 45, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    Write("GradientRecord", "old-5.bin", std::vector<uint8_t>(std::begin(old), std::end(old)));
}

// Our DXF writer's files: lines, arcs, a circle and a curve cut into lines.
void WriteDxfFiles()
{
    SDoc doc;
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathBezier, PathArc};
    path->m_points = {{0, 0},     {15000, 0}, {20000, 5000}, {25000, 5000},
                      {30000, 0}, {40000, 0}, {1, 0},        {40000, -10000}};
    doc.AddElement(std::move(path), false);
    doc.AddElement(std::make_unique<ECircle>(10000, 20000, 30000, 40000), false);
    const fs::path file = fs::temp_directory_path() / "calquerix-dxf-seed.dxf";
    {
        CDxf writer(file.string(), 0);
        writer.Export(nullptr, doc, false);
    }
    std::ifstream in(file, std::ios::binary);
    Write("Dxf", "drawing.dxf", std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    fs::remove(file);
}

// HP-GL as our writer makes it from the sample elements (also the comma dialect, which the
// reader meets as well), and a point list and text in the form the readers expect.
void WriteCommandFiles()
{
    SDoc doc;
    for (auto& element : SampleElements())
        doc.AddElementNoUndo(std::move(element));
    const fs::path scratch = fs::temp_directory_path() / ("calquerix-seeds-" + std::to_string(::getpid()));
    const auto written = [&scratch] {
        std::ifstream in(scratch, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        CPlt writer(scratch.string(), 0);
        writer.Export(nullptr, &doc, false);
    }
    Write("Hpgl", "samples.plt", written());
    {
        CLun writer(scratch.string(), 0);
        writer.Export(nullptr, &doc, false);
    }
    Write("Hpgl", "samples.lun", written());
    fs::remove(scratch);
    const std::string hpgl =
        "IN;SP1;PU0,0;PD1000,0,1000,1000;PR-500,0;PA0,0;PU2000,2000;CI500,5;SP17;PU;PD10,10;";
    Write("Hpgl", "commands.plt", std::vector<uint8_t>(hpgl.begin(), hpgl.end()));
    const std::string points = "(0,0 1,0 1,1 0,1 0,0)\r\n(-1.5,2.25 3e2,4;5 S 6)\r\n";
    Write("PointList", "square.txt", std::vector<uint8_t>(points.begin(), points.end()));
    const std::string text = "Un\r\n\r\n  Deux  \nTrois";
    Write("PointList", "lines.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

// Our EPS and Illustrator writers' files of the sample elements, for the interpreter and the
// import driver.
void WritePostscriptFiles()
{
    SDoc doc;
    for (auto& element : SampleElements())
        doc.AddElementNoUndo(std::move(element));
    for (const bool illustrator : {false, true}) {
        CPrn writer;
        if (illustrator)
            writer.ExportAi(nullptr, &doc, false);
        else
            writer.ExportEps(nullptr, &doc, false);
        const std::vector<uint8_t> bytes(writer.Text().begin(), writer.Text().end());
        const char* name = illustrator ? "samples.ai" : "samples.eps";
        Write("PostscriptInterpreter", name, bytes);
        // The import target's first byte chooses the extension (0 .ai, 1 .eps) and the AI mode,
        // which the creator test gives our files.
        std::vector<uint8_t> chosen{static_cast<uint8_t>(illustrator ? 0 : 1)};
        chosen.insert(chosen.end(), bytes.begin(), bytes.end());
        Write("EpsImport", name, chosen);
    }
}

// Look-up curve files: the identity state, and bent curves with a vertical step and a
// repeated point on a graph that does not start at the origin.
void WriteLookupTableFiles()
{
    const auto bytes = [](const ClutTables& clut) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        clut.Write(archive);
        archive.Close();
        return file.Detach();
    };
    Write("LookupTableFile", "identity.lut", bytes(ClutTables({0, 0, 255, 255})));
    ClutTables bent({12, 30, 412, 230});
    bent.CurveOf(ClutTables::Cyan) = {{12, 230}, {100, 150}, {100, 100}, {412, 30}};
    bent.CurveOf(ClutTables::Black) = {{12, 230}, {200, 200}, {200, 200}, {300, 40}, {412, 30}};
    for (int channel = ClutTables::Cyan; channel <= ClutTables::Black; ++channel)
        bent.RebuildTable(channel);
    Write("LookupTableFile", "bent.lut", bytes(bent));
}

// Logo groups as the program writes them: plain with a thumbnail, marked, new and empty, and a
// header of the oldest owner layout.
void WriteLogoGroups()
{
    EditRecordCodes().SaveAsCode = 105;
    SDoc doc;
    const auto written = [&](const auto& write) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        write(archive);
        archive.Flush();
        return file.Data();
    };
    CLogo group(&doc);
    for (auto& element : SampleElements())
        if (dynamic_cast<EPicture*>(element.get()))
            group.m_logos.push_back(std::move(element));
    auto second = std::make_unique<EPicture>();
    EPath line(0, 0, 1000, 2000);
    second->AddChildCopy(line, nullptr);
    second->Recalc(0);
    group.m_logos.push_back(std::move(second));
    group.m_keywordCounts = {2, 1};
    group.m_keywords = {"ROUGE", "AUTO", "CAMION"};
    plat::imaging::CreateBitmap(group.m_thumbnail, 10, 3, 24);
    for (std::size_t i = 0; i < group.m_thumbnail.data.size(); ++i)
        group.m_thumbnail.data[i] = static_cast<uint8_t>(i);
    const auto plain = written([&](plat::Archive& archive) { group.WriteGroup(archive, false); });
    const auto marked =
        written([&](plat::Archive& archive) { group.WriteMarkedGroup(archive, CLogo::MarkUser, false); });
    const auto owner = written([&](plat::Archive& archive) {
        archive << int32_t{3} << int32_t{1} << int32_t{0} << "Atelier"
                << "0123" << 12.5 << int32_t{0};
        archive.WriteCount(0);
        archive.WriteCount(0);
        archive.WriteCount(0);
    });
    for (const char* target : {"LogoGroup", "LogoPeek"}) {
        Write(target, "group.pic", plain);
        Write(target, "marked.pic", marked);
        Write(target, "owner.pic", owner);
    }
    EditRecordCodes().SaveAsCode = 105;
}

// A group file with its thumbnail and presentation files of each version the library reads.
void WriteLogoLibraryFiles()
{
    const auto written = [](const auto& write) {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        write(archive);
        archive.Flush();
        return file.Data();
    };
    Write("LogoLibraryFiles", "thumbnail.pic", written([](plat::Archive& archive) {
              archive << int32_t{3} << int32_t{3} << int32_t{2} << "Atelier" << "0123" << 12.5 << int32_t{1}
                      << int32_t{4} << int32_t{2} << int32_t{24} << int32_t{1} << int32_t{0};
              for (int i = 0; i < 2 * 12; ++i)
                  archive << static_cast<uint8_t>(i * 9);
          }));
    Write("LogoLibraryFiles", "sounds.msc", written([](plat::Archive& archive) {
              archive << int32_t{1} << int32_t{1} << "/media/tout.wav" << int32_t{1} << int32_t{0} << "/media/a.wav";
          }));
    Write("LogoLibraryFiles", "durations.msc", written([](plat::Archive& archive) {
              archive << int32_t{2} << int32_t{0} << "" << int32_t{0};
              archive.WriteCount(2);
              archive << int32_t{1500} << int32_t{6000};
          }));
    Write("LogoLibraryFiles", "backgrounds.msc", written([](plat::Archive& archive) {
              archive << int32_t{3} << int32_t{1};
              for (int32_t value : CDlgNewLogo::Def_BackGround().values)
                  archive << value;
              archive << int32_t{0} << "" << int32_t{0};
              archive.WriteCount(1);
              archive << int32_t{3000};
          }));
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <regressions folder>\n");
        return 2;
    }
    corpus = argv[1];
    regressions = argv[2];
    fuzz::QuietProgram();
    EditSettings().embedFonts = 0;
    WriteDocuments();
    WriteExchangeRecords();
    WriteElementRecords();
    WriteTemplateExchangeRecords();
    WriteSettings();
    WriteTextFiles();
    WriteWordLists();
    WriteMetafiles();
    WriteRulerLists();
    WriteTemplateLayouts();
    WriteFontLibraries();
    WriteWaveFiles();
    WriteBitmapRecords();
    WriteDxfFiles();
    WriteGradientRecords();
    WriteCommandFiles();
    WritePostscriptFiles();
    WriteLookupTableFiles();
    WriteLogoGroups();
    WriteLogoLibraryFiles();
    WritePatternLists();
    WritePictureFiles();
    WriteGhostscriptMessages();
    WriteGhostscriptRoad();
    WriteRegressions();
    WriteShadowRecords();
    return 0;
}
