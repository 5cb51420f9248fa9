// A sign exported through the export command in every vector format, and printed, as other
// programs read the files: Ghostscript (EPS with its bounding box, the printed PDF), libwmf
// (Windows metafile), a player of the enhanced metafile's published records, ezdxf (DXF) and
// hp2xx (HP-GL). Each reading is laid over the program's own PNG export of the same sign: the
// ink must agree and be of the same size. The sign holds lettering in Liberation Sans with a
// contour round it, lettering in a shipped single-line font, and a ring with a hole made of
// curves.

#include "support/PlainColours.h"
#include "generated/CommandIds.h"
#include "view/ShippedLetteringTest.h"
#include "support/ExportReaders.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/SignPictures.h"

#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "imaging/window/CMyPropertyContour.h"
#include "io/CPrn.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace er = export_readers;
using plat::ui::Dialog;

constexpr int GroupWithTransparencyCommand = 33223;

// A circle of four curves (the usual quarter-circle handles).
std::unique_ptr<EPath> CurveCircle(int32_t cx, int32_t cy, int32_t r)
{
    const int32_t k = static_cast<int32_t>(r * 0.5523);
    return MakePath({PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier},
                    {{cx + r, cy},
                     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},
                     {cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy},
                     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
                     {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}},
                    true);
}

class ExportReaders : public ShippedLetteringTest {
protected:
    ExportReaders() : ShippedLetteringTest("calquerix-export-readers") {}

    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        EditSettings().currentBrushColour = Black;
        doc.pageWidth = 120000;
        doc.pageHeight = 80000;
        doc.pageColour = 0xFFFFFF;
    }
    void TearDown() override
    {
        ActiveContourPage = nullptr;
        view.contourList.clear();
        ShippedLetteringTest::TearDown();
    }

    // Lettering as a user writes it: the font dialog, then quick write; the new line.
    ETextLine* Letter(const std::string& strokeFile, const std::string& family, const std::string& text)
    {
        doc.DeselectAllElements();
        doc.RecomputeSelectionKinds(doc.elements);
        ChooseFont(strokeFile, family, "1");
        QuickWrite(text, Black);
        ETextLine* line = nullptr;
        for (auto& element : doc.elements)
            if (element->m_deleted == 0 && element->IsTextLine())
                line = static_cast<ETextLine*>(element.get());
        return line;
    }

    void SelectOnly(std::initializer_list<SElem*> chosen)
    {
        doc.DeselectAllElements();
        for (SElem* element : chosen)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    void MoveBy(SElem& element, int32_t dx, int32_t dy)
    {
        SelectOnly({&element});
        doc.MoveSelection(0, 0, dx, dy, false);
    }

    // The sign: Liberation Sans lettering with a contour 3 mm outside it, single-line lettering
    // under it, a ring of curves with a hole at its side and a frame round it all.
    void BuildSign(bool truetype, bool stroke, bool ring, bool frame, bool picture = false)
    {
        if (truetype) {
            ETextLine* line = Letter("", "Liberation Sans", "OPEN 24H");
            ASSERT_NE(line, nullptr);
            MoveBy(*line, 20000 - line->GetBoundRect(false).left, 50000 - line->GetBoundRect(false).top);
            CMyPropertyContour page;
            page.thickness = 3.0 / 25.4;
            page.count = 1;
            page.outside = 1;
            page.inside = 0;
            page.colour = Black;
            ActiveContourPage = &page;
            SelectOnly({line});
            view.ApplyContour(true);
            ActiveContourPage = nullptr;
        }
        if (stroke) {
            ETextLine* line = Letter("ROMAN.VEX", "", "OPEN 24H");
            ASSERT_NE(line, nullptr);
            MoveBy(*line, 20000 - line->GetBoundRect(false).left, 30000 - line->GetBoundRect(false).top);
        }
        if (ring) {
            SElem* outer = Add(CurveCircle(90000, 20000, 8000), true);
            SElem* inner = Add(CurveCircle(90000, 20000, 4000), true);
            for (SElem* element : {outer, inner}) {
                auto& path = static_cast<EPath&>(*element);
                path.m_pen.style = plat::gdi::pen::Null;
                path.m_brush = {plat::gdi::brush::Solid, Black, 0};
                path.Recalc(0);
            }
            SelectOnly({outer, inner});
            view.Handle(GroupWithTransparencyCommand);
        }
        if (picture) {
            // A sign picture of two inches by one (200 dots an inch), imported as a user
            // imports it, set under the lettering at the left.
            const SignPicture sign = MakeSignPicture(SignPictureKind::Flat, 400, 200);
            QImage image(int(sign.width), sign.height, QImage::Format_RGB32);
            for (int y = 0; y < sign.height; ++y)
                for (int x = 0; x < int(sign.width); ++x) {
                    const uint8_t* p = &sign.rgb[(std::size_t(y) * sign.width + x) * 3];
                    image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
                }
            image.setDotsPerMeterX(7874);
            image.setDotsPerMeterY(7874);
            const std::string file = (folder / "panneau.png").string();
            ASSERT_TRUE(image.save(QString::fromStdString(file)));
            doc.DeselectAllElements();
            FileChoice choice(file);
            view.Handle(cmd::Import);
            SElem* added = nullptr;
            for (auto& element : doc.elements)
                if (element->m_deleted == 0 && element->IsBitmap())
                    added = element.get();
            ASSERT_NE(added, nullptr) << "the picture came in";
            const IRect box = added->GetBoundRect(false);
            const IRect r = NormalizedRect(box.left, box.top, box.right, box.bottom);
            MoveBy(*added, 60000 - r.left, 12000 - std::min(r.top, r.bottom));
        }
        if (frame) {
            // A frame round the sign in a pen a tenth of an inch wide with mitred corners: its
            // outer half lies outside every outline.
            SElem* border = Add(MakeRect(16000, 9000, 101000, 61000), true);
            auto& path = static_cast<EPath&>(*border);
            path.m_pen = {plat::gdi::pen::Solid, 1000, 1000, Black};
            path.m_brush.style = plat::gdi::brush::Null;
            path.m_lineJoin = 0x2000;
            path.Recalc(0);
        }
        doc.DeselectAllElements();
        doc.RecomputeSelectionKinds(doc.elements);
    }

    // The export command on the file named, nothing selected; what it said.
    std::vector<std::string> Export(const std::string& name)
    {
        FileChoice choice((folder / name).string());
        plat::ui::ScriptedResponder responder;
        Dialog::SetModalRunner(Dialog::RunnerFor<CExportImage>([](CExportImage& dialog) {
            dialog.OnInitDialog();
            dialog.resolutionX = dialog.resolutionY = er::DotsPerInch;
            dialog.borderX = dialog.borderY = 40;
            return int(Dialog::IDOK);
        }));
        view.Handle(cmd::Export);
        Dialog::SetModalRunner(nullptr);
        doc.DeselectAllElements();
        doc.RecomputeSelectionKinds(doc.elements);
        EXPECT_TRUE(fs::exists(folder / name)) << name;
        return responder.Texts();
    }

    // The program's own picture of the sign, in full or as outlines (the draft display).
    QImage OwnPicture(bool outlines)
    {
        const bool saved = CurrentSettings().WireFrameMode;
        EditSettings().WireFrameMode = outlines;
        Export(outlines ? "propre-contours.png" : "propre.png");
        EditSettings().WireFrameMode = saved;
        return QImage(QString::fromStdString((folder / (outlines ? "propre-contours.png" : "propre.png")).string()));
    }

    // The printed sheet, as a PDF.
    fs::path Print()
    {
        const fs::path pdf = folder / "feuille.pdf";
        auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 600, 12.0, 8.0);
        EXPECT_EQ(view.PrintDocument(*printer, false), 1);
        return pdf;
    }

    // The reading laid over the program's picture: ink that agrees, of the same size.
    static void ExpectSameInk(const er::Ink& own, const er::Ink& read, const std::string& what, int reach = 1)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(read.Empty()) << "nothing read";
        EXPECT_NEAR(read.WidthUnits() / own.WidthUnits(), 1.0, 0.005)
            << read.WidthUnits() << " wide, the program's picture " << own.WidthUnits();
        EXPECT_NEAR(read.HeightUnits() / own.HeightUnits(), 1.0, 0.005)
            << read.HeightUnits() << " high, the program's picture " << own.HeightUnits();
        EXPECT_GE(er::Overlap(own, read, reach), 0.98);
    }

    TestFolder folder{"export-readers"};
};

TEST_F(ExportReaders, EveryFilledExportReadsAsTheProgramDrawsTheSign)
{
    BuildSign(true, true, true, true, true);
    const er::Ink own = er::InkOf(OwnPicture(false));
    ASSERT_FALSE(own.Empty());

    Export("enseigne.eps");
    ExpectSameInk(own, er::InkOf(er::RenderWithGhostscript(folder / "enseigne.eps", folder.Path(), true)),
                  "EPS through gs -dEPSCrop");

    const fs::path pdf = Print();
    ExpectSameInk(own, er::InkOf(er::RenderWithGhostscript(pdf, folder.Path(), false)), "printed PDF");

    Export("enseigne.wmf");
    er::WindowsPlayer windowsPlayer;
    const QImage windowsPlayed = windowsPlayer.Play(folder.Read("enseigne.wmf"));
    EXPECT_TRUE(windowsPlayer.error.empty()) << windowsPlayer.error;
    EXPECT_EQ(windowsPlayer.unknown, 0);
    ExpectSameInk(own, er::InkOf(windowsPlayed), "WMF records");
    // libwmf draws wide pens a few pixels narrow and scales a little short: its picture agrees
    // within its own precision, counters and holes open.
    const er::Ink libwmf = er::InkOf(er::RenderWindowsMetafile(folder / "enseigne.wmf", folder.Path()));
    ASSERT_FALSE(libwmf.Empty());
    EXPECT_NEAR(libwmf.WidthUnits() / own.WidthUnits(), 1.0, 0.015);
    EXPECT_NEAR(libwmf.HeightUnits() / own.HeightUnits(), 1.0, 0.015);
    EXPECT_GE(er::Overlap(own, libwmf, 2), 0.92);

    Export("enseigne.emf");
    er::EnhancedPlayer player;
    const QImage played = player.Play(folder.Read("enseigne.emf"));
    EXPECT_TRUE(player.error.empty()) << player.error;
    EXPECT_EQ(player.unknown, 0);
    ExpectSameInk(own, er::InkOf(played), "EMF records");
}

TEST_F(ExportReaders, CutFilesReadAsTheOutlinesOfTheSign)
{
    BuildSign(true, true, true, true);
    // The draft display draws outlines as hairlines and TrueType letters filled: the edges of
    // its ink are the outlines a cut file holds.
    const er::Ink own = er::EdgesOf(er::InkOf(OwnPicture(true), true));
    ASSERT_FALSE(own.Empty());

    Export("enseigne.dxf");
    std::string entities;
    const QImage dxf = er::RenderDxfWithEzdxf(folder / "enseigne.dxf", folder.Path(), &entities);
    ExpectSameInk(own, er::InkOf(dxf, true), "DXF through ezdxf: " + entities, 2);
    EXPECT_NE(entities.find("ARC"), std::string::npos) << "curves go out as arcs: " << entities;
    // With everything selected the same entities are written.
    const std::string whole = folder.Read("enseigne.dxf");
    doc.SelectAll();
    doc.RecomputeSelectionKinds(doc.elements);
    {
        FileChoice choice((folder / "selection.dxf").string());
        view.Handle(cmd::Export);
    }
    EXPECT_EQ(folder.Read("selection.dxf"), whole);
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);

    Export("enseigne.plt");
    // The export writes a thousand units an inch, the unit the program's own import takes.
    const QImage hpgl = er::RenderHpglWithHp2xx(folder / "enseigne.plt", folder.Path(), 1000.0);
    ExpectSameInk(own, er::InkOf(hpgl, true), "HP-GL through hp2xx", 2);
}

// The paths that came in with an import, groups opened.
std::vector<EPath*> ImportedPaths(SDoc& doc)
{
    std::vector<EPath*> paths;
    std::function<void(SElem&)> visit = [&](SElem& element) {
        if (element.IsPicture()) {
            auto& group = static_cast<EPicture&>(element);
            for (int32_t i = 0; i < group.GetChildCount(); ++i)
                visit(*group.GetChild(i));
        } else if (element.IsPath()) {
            paths.push_back(static_cast<EPath*>(&element));
        }
    };
    for (auto& element : doc.elements)
        if (element->m_deleted == 0)
            visit(*element);
    return paths;
}

// The program's EPS of single-line lettering, and a file another producer wrote, read back by
// the import command: a stroke that the file leaves open stays open (the "2" of "OPEN 24H"
// came back closed, "OPEN&4H").
TEST_F(ExportReaders, OpenStrokesOfAnEpsFileComeBackOpen)
{
    BuildSign(false, true, false, false);
    ETextLine* line = nullptr;
    for (auto& element : doc.elements)
        if (element->IsTextLine())
            line = static_cast<ETextLine*>(element.get());
    ASSERT_NE(line, nullptr);
    ASSERT_GT(line->m_chars.size(), 5u);
    const IRect two = NormalizedRect(line->m_chars[5].m_box.left, line->m_chars[5].m_box.top,
                                     line->m_chars[5].m_box.right, line->m_chars[5].m_box.bottom);
    Export("lettres.eps");

    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return int(Dialog::IDOK); }));
    const auto import = [&](const fs::path& path) {
        doc.elements.clear();
        FileChoice chooser(path.string());
        plat::ui::ScriptedResponder responder;
        view.Handle(33033); // File > Import > EPS, AI
        EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
        return ImportedPaths(doc);
    };
    int inTwo = 0;
    for (EPath* path : import(folder / "lettres.eps")) {
        const IRect r = path->GetBoundRect(false);
        const bool inside = std::min(r.left, r.right) >= two.left - 300 && std::max(r.left, r.right) <= two.right + 300 &&
                            std::min(r.top, r.bottom) >= std::min(two.top, two.bottom) - 300 &&
                            std::max(r.top, r.bottom) <= std::max(two.top, two.bottom) + 300;
        if (!inside)
            continue;
        ++inTwo;
        EXPECT_EQ(path->m_closed, 0) << "a stroke of the 2 came back closed";
    }
    EXPECT_GE(inTwo, 1) << "the 2 came back";

    // Another producer: Ghostscript's PostScript writer, read through Ghostscript's flattening.
    // A closed triangle and an open stroke after it in one path.
    const fs::path program = folder / "trait.ps";
    std::ofstream(program) << "%!PS\nnewpath 100 100 moveto 200 100 lineto 200 200 lineto closepath\n"
                              "300 100 moveto 400 200 lineto 500 100 lineto 4 setlinewidth stroke showpage\n";
    const fs::path written = folder / "trait-ps2write.ps";
    ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ps2write -sOutputFile='" + written.string() +
                           "' '" + program.string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    std::vector<int32_t> closed;
    for (EPath* path : import(written))
        closed.push_back(path->m_closed != 0 ? 1 : 0);
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<int32_t>{0, 1})) << "the triangle closed, the stroke after it open";
    Dialog::SetModalRunner(nullptr);
}

} // namespace
