// Export of the document format in an older version: only the selection is written, in that
// version, while the open document keeps all its elements, its save-as code and its modified
// state; the export filter list and the import of a document into another.

#include "app/CCalquerixApp.h"
#include "dialogs/CDlgWmfToVec.h"
#include "document/MetafileImportTest.h"
#include "elements/EBitmap.h"
#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/CommandIds.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/RawStream.h"
#include "platform/metafile/Metafile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

namespace {

// Answers the file dialog with one path and one kind of file, and keeps the request.
class ChooseFile : public plat::ui::FileDialogResponder {
public:
    ChooseFile(std::string path, int filterIndex) : path_(std::move(path)), filterIndex_(filterIndex)
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~ChooseFile() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        requests.push_back(request);
        return path_;
    }
    std::optional<plat::ui::FileDialogAnswer>
    RespondFiles(const plat::ui::FileDialogRequest& request) override
    {
        requests.push_back(request);
        return plat::ui::FileDialogAnswer{{path_}, filterIndex_};
    }
    std::vector<plat::ui::FileDialogRequest> requests;

private:
    std::string path_;
    int filterIndex_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

int ExportedLiveCount(SDoc& document)
{
    int live = 0;
    for (auto& element : document.elements)
        live += element->m_deleted == 0;
    return live;
}

class ViewExport : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("calquerix-export-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 10; ++i)
            Add(MakeRect(1000 * i, 0, 1000 * i + 500, 500), true);
        doc.DeselectAllElements();
        int index = 0;
        for (auto& element : doc.elements)
            element->Select(index++ % 3 == 0 && index < 9); // elements 0, 3 and 6
        doc.RecomputeSelectionKinds(doc.elements);
        doc.SetModified(true);
        savedCode = CurrentRecordCodes().SaveAsCode;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        ViewDocumentTest::TearDown();
    }
    std::filesystem::path folder;
    int32_t savedCode = 0;

private:
    ScopedRecordCodes codes_;
};

TEST_F(ViewExport, Version9ExportOfThreeSelectedOfTenWritesOnlyThoseThree)
{
    const std::string path = (folder / "trois.cqx").string();
    ChooseFile chooser(path, 18); // "CQX 9.0 (*.cqx)"
    view.Handle(33027);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].saving);
    EXPECT_NE(chooser.requests[0].filter.find("CQX 9.0 (*.cqx)"), std::string::npos);

    // The open document keeps everything it had.
    EXPECT_EQ(doc.elements.size(), 10u);
    EXPECT_EQ(ExportedLiveCount(doc), 10);
    EXPECT_EQ(CurrentRecordCodes().SaveAsCode, savedCode);
    EXPECT_TRUE(doc.IsModified()); // an export is not a save of the user's document

    {
        plat::DiskFile file(path, plat::DiskFile::Mode::Read);
        plat::RawStream stream(file);
        EXPECT_EQ(stream.ReadInt32(), 9);
    }
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(ExportedLiveCount(reopened), 3);
    EXPECT_EQ(plat::Profile::Application().GetString("Preference", "Export", ""), "cqx");
}

TEST_F(ViewExport, WithoutSelectionTheWholeDrawingIsExported)
{
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    const std::string path = (folder / "tout.cqx").string();
    ChooseFile chooser(path, 23); // "CQX 14.0"
    view.Handle(33027);
    SDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(ExportedLiveCount(reopened), 10);
    EXPECT_EQ(doc.elements.size(), 10u);
}

TEST_F(ViewExport, TheSelectionExportsAsAnEnhancedMetafileThatImportsBackAtItsSize)
{
    const std::filesystem::path path = folder / "dessin.emf";
    {
        ChooseFile chooser(path.string(), 10);
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        ASSERT_EQ(chooser.requests.size(), 1u);
        EXPECT_NE(chooser.requests[0].filter.find("EMF (*.emf)"), std::string::npos);
        EXPECT_EQ(chooser.requests[0].filter.find("WMF"), std::string::npos);
        EXPECT_TRUE(responder.Texts().empty());
    }
    const plat::metafile::Metafile metafile = plat::metafile::Metafile::ReadFile(path);
    // Elements 0, 3 and 6 span 0 to 6500 across and 0 to 500 up, and their pens (30 units)
    // reach 15 outside: the frame surrounds that ink in 0.01 mm on the metafile's device, whose
    // y runs down.
    EXPECT_EQ(metafile.GetHeader().frame, (plat::Rect{-3, -130, 1654, 3}));
    int paths = 0;
    metafile.Play([&paths](const plat::metafile::Record& record) {
        paths += record.type == plat::metafile::emr::EndPath;
        return true;
    });
    EXPECT_EQ(paths, 3);

    EXPECT_EQ(doc.elements.size(), 10u);
    EXPECT_EQ(CurrentRecordCodes().SaveAsCode, savedCode);

    ChooseFile chooser(path.string(), 0);
    view.Handle(33167);
    ASSERT_EQ(doc.elements.size(), 11u);
    auto* group = dynamic_cast<EPicture*>(doc.elements.back().get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 3);
    const IRect imported = group->GetBoundRect(false);
    EXPECT_EQ(imported.right - imported.left, 6500);
    EXPECT_EQ(std::abs(imported.top - imported.bottom), 500);
}

TEST_F(ViewExport, AMetafileExportWithoutSelectionSelectsAndWritesEverything)
{
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    const std::filesystem::path path = folder / "tout.emf";
    ChooseFile chooser(path.string(), 10);
    view.Handle(33027);
    for (auto& element : doc.elements)
        EXPECT_TRUE(element->IsSelected());
    const plat::metafile::Metafile metafile = plat::metafile::Metafile::ReadFile(path);
    EXPECT_EQ(metafile.GetHeader().frame, (plat::Rect{-3, -130, 2416, 3}));
}

TEST_F(ViewExport, ATextLineExportsAsFilledGlyphOutlines)
{
    doc.DeselectAllElements();
    auto line = std::make_unique<ETextLine>();
    line->SetText("Ab", 0.1, 20000, 20000, nullptr, nullptr, "Arial", 1, {}, 0);
    for (CCaractere& c : line->m_chars) {
        c.m_brushStyle = plat::gdi::brush::Solid;
        c.m_brushColor = 0x0000FF;
    }
    ETextLine* text = Add(std::move(line), true);
    text->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const std::filesystem::path path = folder / "texte.emf";
    ChooseFile chooser(path.string(), 10);
    const double printScale = PrintScale;
    view.Handle(33027);
    EXPECT_EQ(PrintScale, printScale) << "the letters' drawing gives the printing scale back";
    const plat::metafile::Metafile metafile = plat::metafile::Metafile::ReadFile(path);
    int filled = 0;
    metafile.Play([&filled](const plat::metafile::Record& record) {
        filled += record.type == plat::metafile::emr::FillPath ||
                  record.type == plat::metafile::emr::StrokeAndFillPath;
        return true;
    });
    EXPECT_GE(filled, 2);
    // The letters lie where the line is: an inch is a thousand device units, y running down.
    const plat::Rect drawn = metafile.GetHeader().bounds;
    EXPECT_GE(drawn.left, 1990);
    EXPECT_LE(drawn.bottom, -1990);
}

TEST_F(ViewExport, AMetafileThatCannotBeWrittenIsToldAndLeavesNoFile)
{
    // Each in a folder of its own: the export makes the folder of the one before.
    for (const char* name : {"dessin.emf", "dessin.wmf"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = folder / (std::string("absent-") + name) / name;
        ChooseFile chooser(path.string(), 10);
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        ASSERT_EQ(responder.Texts().size(), 1u);
        EXPECT_EQ(responder.Texts()[0], "Opération non-réussie.");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(ViewExport, AWindowsMetafileIsPlaceableAndImportsBackAsTheEnhancedOneDoes)
{
    // Outlines, fills, curves and letters with holes, each in its own colours.
    namespace pen = plat::gdi::pen;
    namespace brush = plat::gdi::brush;
    SElem* outline = std::next(doc.elements.begin(), 0)->get();
    outline->SetPenColor(0x0000FF, 0);
    outline->SetPenWidth(60, 0);
    outline->SetBrushStyle(brush::Null, 0);
    SElem* area = std::next(doc.elements.begin(), 3)->get();
    area->SetPenStyle(pen::Null, 0);
    area->SetBrushStyle(brush::Solid, 0);
    area->SetBrushColor(0xFF0000, 0);
    SElem* both = std::next(doc.elements.begin(), 6)->get();
    both->SetPenColor(0x00FF00, 0);
    both->SetBrushStyle(brush::Solid, 0);
    both->SetBrushColor(0x00FFFF, 0);
    Add(std::make_unique<EEllipse>(2000, 3000, 5000, 1000), true)->Select(true);
    auto line = std::make_unique<ETextLine>();
    line->SetText("Ab", 0.1, 7000, 3000, nullptr, nullptr, "Arial", 1, {}, 0);
    for (CCaractere& c : line->m_chars) {
        c.m_brushStyle = brush::Solid;
        c.m_brushColor = 0x800080;
    }
    Add(std::move(line), true)->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    const std::size_t before = doc.elements.size();

    // Both exported, then both imported back: the group each import adds.
    for (const char* name : {"dessin.emf", "dessin.wmf"}) {
        ChooseFile chooser((folder / name).string(), 10);
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        EXPECT_TRUE(responder.Texts().empty());
    }
    // Each imported back as a drawing ("&Vectoriel").
    auto import = [&](const char* name) {
        ChooseFile chooser((folder / name).string(), 0);
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return plat::ui::Dialog::IDOK; }));
        view.Handle(33167);
        plat::ui::Dialog::SetModalRunner({});
        return dynamic_cast<EPicture*>(doc.elements.back().get());
    };
    EPicture* enhanced = import("dessin.emf");
    EPicture* windows = import("dessin.wmf");
    ASSERT_EQ(doc.elements.size(), before + 2);
    ASSERT_NE(enhanced, nullptr);
    ASSERT_NE(windows, nullptr);

    std::vector<uint8_t> bytes(22);
    std::ifstream(folder / "dessin.wmf", std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), 22);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24, 0x9AC6CDD7u);
    const plat::metafile::Metafile metafile = plat::metafile::Metafile::ReadFile(folder / "dessin.wmf");
    EXPECT_EQ(metafile.GetKind(), plat::metafile::Kind::PlaceableWindows);

    // The same elements, in the same colours and styles, at the same places within the
    // drawing (a Windows metafile keeps no position on the page: its box starts at 0, 0).
    ASSERT_EQ(windows->GetChildCount(), enhanced->GetChildCount());
    // Three rectangles, an ellipse, and the letters in as many pieces as their font gives.
    EXPECT_GE(enhanced->GetChildCount(), 6);
    const IRect enhancedAll = enhanced->GetBoundRect(false);
    const IRect windowsAll = windows->GetBoundRect(false);
    for (int32_t i = 0; i < enhanced->GetChildCount(); ++i) {
        SCOPED_TRACE(i);
        SElem* e = enhanced->GetChild(i);
        SElem* w = windows->GetChild(i);
        EXPECT_EQ(typeid(*w), typeid(*e));
        EXPECT_EQ(w->GetPenStyle(), e->GetPenStyle());
        EXPECT_EQ(w->GetBrushStyle(), e->GetBrushStyle());
        if (e->GetPenStyle() != pen::Null) {
            EXPECT_EQ(w->GetPenColor(), e->GetPenColor());
            EXPECT_EQ(w->GetPenWidth(), e->GetPenWidth());
        }
        if (e->GetBrushStyle() != brush::Null) {
            EXPECT_EQ(w->GetBrushColor(), e->GetBrushColor());
        }
        const IRect eb = e->GetBoundRect(false);
        const IRect wb = w->GetBoundRect(false);
        // A device unit is ten document units; curves become short lines.
        EXPECT_NEAR(wb.left - windowsAll.left, eb.left - enhancedAll.left, 20);
        EXPECT_NEAR(wb.right - windowsAll.left, eb.right - enhancedAll.left, 20);
        EXPECT_NEAR(wb.top - windowsAll.top, eb.top - enhancedAll.top, 20);
        EXPECT_NEAR(wb.bottom - windowsAll.top, eb.bottom - enhancedAll.top, 20);
    }
}

// The 7.1 version cuts a picture's rows to whole bytes: a 1-bit picture 5 pixels wide goes out
// as its size alone. Opened again (File > Open), that picture is left out with a message
// instead of being made up blank at the height the file declares, whatever that height is;
// rows that the file says it holds but does not are refused with the open's message. The file
// and the drawing that was open stay as they were.
TEST_F(ViewExport, APictureTheOldestVersionKeptNoPixelOfIsToldWhenItsDocumentIsOpened)
{
    using plat::imaging::CreateBitmap;
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    for (const int32_t width : {5, 13}) {
        auto picture = std::make_unique<EBitmap>(20000, 0, 20000 + 100 * width, 300);
        ASSERT_EQ(CreateBitmap(picture->m_imageData->bitmap, width, 3, 1), plat::imaging::status::Success);
        Add(std::move(picture));
    }
    const std::string written = (folder / "ancienne.cqx").string();
    {
        ChooseFile chooser(written, 12); // "CQX 7.1 (*.cqx)"
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        EXPECT_TRUE(responder.Texts().empty());
    }
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(written, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string leftOut = "pixels est laissée de côté : le document n'a gardé aucun de ses pixels.";
    struct Case {
        const char* name;
        int32_t width, height; // the picture whose height the file declares otherwise
        std::vector<std::string> texts;
        int live;
    };
    const Case cases[] = {
        {"ancienne.cqx", 5, 3, {"Une image de 5 x 3 " + leftOut}, 11},
        {"haute.cqx", 5, 50331647, {"Une image de 5 x 50331647 " + leftOut}, 11},
        {"coupee.cqx", 13, 50331647,
         {"Une image de 5 x 3 " + leftOut, "Warning File error some part of your file can be missing"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = bytes;
        if (c.height != 3) {
            const int32_t stored[] = {1, c.width, 3}, declared[] = {1, c.width, c.height};
            const auto* from = reinterpret_cast<const uint8_t*>(stored);
            const auto at = std::search(file.begin(), file.end(), from, from + sizeof stored);
            ASSERT_NE(at, file.end());
            std::memcpy(&*at, declared, sizeof declared);
        }
        const std::string path = (folder / c.name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        const std::size_t open = TheApp().DocumentCount();
        ChooseFile chooser(path, 1);
        plat::ui::ScriptedResponder responder;
        ASSERT_TRUE(TheApp().router.Execute(cmd::FileOpen));
        ASSERT_EQ(TheApp().DocumentCount(), open + 1);
        SDoc& opened = *TheApp().Document(open);
        EXPECT_EQ(responder.Texts(), c.texts);
        EXPECT_EQ(ExportedLiveCount(opened), c.live);
        int pictures = 0;
        for (const auto& element : opened.elements) {
            if (auto* picture = dynamic_cast<EBitmap*>(element.get())) {
                ++pictures;
                EXPECT_EQ(picture->m_imageData->bitmap.width, 13);
                EXPECT_EQ(picture->m_imageData->bitmap.height, 3);
            }
        }
        EXPECT_EQ(pictures, c.live - 10);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), file);
        TheApp().CloseAllDocuments();
    }
    EXPECT_EQ(ExportedLiveCount(doc), 12);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewExport, AnExportedDocumentImportsBackBesideTheDrawing)
{
    const std::string path = (folder / "trois.cqx").string();
    {
        ChooseFile chooser(path, 18);
        view.Handle(33027);
    }
    ChooseFile chooser(path, 27);
    const int32_t level = doc.docUndoLevel;
    view.Handle(33037);
    EXPECT_EQ(ExportedLiveCount(doc), 13);
    EXPECT_EQ(doc.docUndoLevel, level + 3); // each inserted element is its own undo step
    // The imported elements sit with their lower-left corner on the upper-right corner of the
    // drawing that was there.
    IRect imported{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    int index = 0;
    for (auto& element : doc.elements) {
        if (index++ < 10)
            continue;
        const IRect r = element->GetBoundRect(false);
        imported.left = std::min({imported.left, r.left, r.right});
        imported.top = std::min({imported.top, r.top, r.bottom});
    }
    EXPECT_EQ(imported.left, 9500);
    EXPECT_EQ(imported.top, 500);
}

TEST_F(ViewExport, ADamagedDocumentImportsNothingAndLeavesTheDrawingWhole)
{
    const std::filesystem::path path = folder / "abime.cqx";
    std::ofstream(path, std::ios::binary) << "pas un document";
    ChooseFile chooser(path.string(), 27);
    plat::ui::ScriptedResponder responder;
    SElem* front = doc.elements.front().get();
    view.Handle(33037);
    ASSERT_FALSE(responder.Texts().empty());
    EXPECT_EQ(responder.Texts().back(), "Fichier non compatible");
    EXPECT_EQ(doc.elements.size(), 10u);
    EXPECT_EQ(doc.elements.front().get(), front);
    EXPECT_TRUE(doc.stashList.empty());
}

} // namespace

namespace {

TEST_F(ViewExport, ImportDispatchTakesMetafilesPicturesAndRefusesUnreadableFiles)
{
    namespace emr = plat::metafile::emr;
    using metafile_test::EmfBuilder;
    const std::filesystem::path emf = folder / "dessin.emf";
    {
        const auto bytes =
            EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, 50}}).Bytes();
        std::ofstream(emf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    {
        ChooseFile chooser(emf.string(), 0);
        view.Handle(33167);
        ASSERT_EQ(chooser.requests.size(), 1u);
        EXPECT_TRUE(chooser.requests[0].multiple);
    }
    EXPECT_EQ(ExportedLiveCount(doc), 11);
    EXPECT_TRUE(doc.elements.back()->IsSelected());
    EXPECT_EQ(doc.elements.size(), 11u);

    // A DXF file that holds nothing adds nothing, and says so.
    const std::filesystem::path dxf = folder / "plan.dxf";
    std::ofstream(dxf) << "0\nEOF\n";
    {
        ChooseFile chooser(dxf.string(), 5);
        plat::ui::ScriptedResponder responder;
        view.Handle(33032);
        ASSERT_EQ(chooser.requests.size(), 1u);
        EXPECT_EQ(chooser.requests[0].filterIndex, 5);
        EXPECT_EQ(ExportedLiveCount(doc), 11);
        EXPECT_EQ(responder.Texts(),
                  std::vector<std::string>{"Le fichier plan.dxf n'a donné aucun dessin : aucune entité lisible."});
    }

    // Any other file is a picture: one that loads arrives as a picture element, selected.
    const std::filesystem::path png = folder / "photo.png";
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
        ChooseFile chooser(png.string(), 0);
        plat::ui::ScriptedResponder responder;
        view.Handle(33167);
        EXPECT_TRUE(responder.Texts().empty());
        ASSERT_EQ(ExportedLiveCount(doc), 12);
        EXPECT_TRUE(doc.elements.back()->IsBitmap());
        EXPECT_TRUE(doc.elements.back()->IsSelected());
    }

    // One that no reader takes adds nothing and says the format is wrong.
    const std::filesystem::path pcx = folder / "photo.pcx";
    std::ofstream(pcx) << "not read";
    ChooseFile chooser(pcx.string(), 0);
    plat::ui::ScriptedResponder responder;
    view.Handle(33167);
    EXPECT_EQ(ExportedLiveCount(doc), 12);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "Mauvais format de fichier.");
}

TEST_F(ViewExport, AFileOpenedThatIsNoDocumentIsImportedIntoTheActiveDocument)
{
    namespace emr = plat::metafile::emr;
    using metafile_test::EmfBuilder;
    // "CQX" in a folder's name does not make a drawing a document.
    const std::filesystem::path emf = folder / "CQXWORK" / "dessin.emf";
    std::filesystem::create_directories(emf.parent_path());
    {
        const auto bytes =
            EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, 50}}).Bytes();
        std::ofstream(emf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SetActiveView(&view);
    plat::ui::ScriptedResponder responder;
    EXPECT_EQ(TheApp().OpenDocumentFile(emf.string()), nullptr);
    SetActiveView(nullptr);
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_EQ(ExportedLiveCount(doc), 11);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
