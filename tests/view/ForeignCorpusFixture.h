#pragma once
// The import's acceptance measure, shared by the corpora of foreign files: each file goes
// through its import command on a program folder filled from data/, and the program's own PNG
// export of what came in is laid over Ghostscript's rendering of the producer's drawing (an EPS
// file on its box, a PDF page on its crop box, a PostScript file on the page it sets; the pages
// of a file of several pages side by side, half an inch apart, as the import lays them): the
// inked pixels must agree (overlap at least 0.95) and the drawing be of the same size within
// half a percent.

#include "view/ShippedLetteringTest.h"
#include "support/ExportReaders.h"
#include "support/FileChoice.h"

#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "elements/EPicture.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace foreign_corpus {

namespace fs = std::filesystem;
namespace er = export_readers;

constexpr int ExportCommand = 33027;
constexpr int PostScriptImportCommand = 33033;
// DXF files and metafiles.
constexpr int VectorImportCommand = 33032;
constexpr int PictureImportCommand = 33038;

// Dxf and Metafile come in through the vector import, the others through the PostScript one.
enum class Kind { Eps, Ps, Pdf, Dxf, Metafile };

struct CorpusFile {
    std::string producer;
    std::string file;
    Kind kind;
    int dpi;
    std::string make;      // the shell command that writes `file` (and the reference where it is another file)
    std::string reference; // the file Ghostscript renders as the producer's drawing
    // How many times its size the producer's own header makes the drawing (a header that
    // contradicts the drawing, read as every reader reads it): the reference is drawn so.
    double headerScale = 1.0;
};

// One file's measure.
struct Measure {
    double overlap = 0.0, wide = 0.0, high = 0.0;
    bool ok = false;
    std::string said;
};

class ForeignCorpus : public ShippedLetteringTest {
protected:
    ForeignCorpus() : ShippedLetteringTest("calquerix-foreign-corpus") {}
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        SetActiveView(&view);
        doc.pageWidth = 20000;
        doc.pageHeight = 20000;
        doc.pageColour = 0xFFFFFF;
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        ShippedLetteringTest::TearDown();
    }

    // The file through its import command: the vector question answered "vectors", the pages
    // question (a file of several pages) "all"; false when nothing came in.
    bool Import(const CorpusFile& c, std::string& said)
    {
        using plat::ui::Dialog;
        plat::ui::ScriptedResponder responder;
        responder.Script({plat::ui::Answer::Yes});
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return Dialog::IDOK; }));
        const std::size_t before = doc.elements.size();
        FileChoice chooser((folder.Path() / c.file).string());
        view.Handle(c.kind == Kind::Dxf || c.kind == Kind::Metafile ? VectorImportCommand : PostScriptImportCommand);
        Dialog::SetModalRunner(nullptr);
        for (const std::string& text : responder.Texts())
            said += (said.empty() ? "" : " / ") + text;
        return doc.elements.size() > before;
    }

    // The program's own picture of the document at the resolution given.
    QImage OwnPicture(const std::string& name, int dpi)
    {
        using plat::ui::Dialog;
        doc.DeselectAllElements();
        doc.RecomputeSelectionKinds(doc.elements);
        FileChoice choice((folder.Path() / name).string());
        plat::ui::ScriptedResponder responder;
        Dialog::SetModalRunner(Dialog::RunnerFor<CExportImage>([dpi](CExportImage& dialog) {
            dialog.OnInitDialog();
            dialog.resolutionX = dialog.resolutionY = uint32_t(dpi);
            dialog.borderX = dialog.borderY = 10;
            return int(Dialog::IDOK);
        }));
        view.Handle(ExportCommand);
        Dialog::SetModalRunner(nullptr);
        return QImage(QString::fromStdString((folder.Path() / name).string()));
    }

    // Ghostscript's picture of the producer's drawing: an EPS file on its box, a PDF page on its
    // crop box, a PostScript file on the page it sets; the inked part of each page beside the one
    // before, half an inch apart, their bottoms level.
    QImage Reference(const CorpusFile& c)
    {
        const std::string ext = fs::path(c.reference).extension().string();
        const std::string pattern = (folder.Path() / (c.file + "-gs-%d.png")).string();
        const std::string command = std::string("gs -q -dSAFER -dBATCH -dNOPAUSE ") + (ext == ".eps" ? "-dEPSCrop " : "") +
                                    (ext == ".pdf" ? "-dUseCropBox " : "") +
                                    "-sDEVICE=png16m -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -r" + std::to_string(c.dpi * c.headerScale) +
                                    " -sOutputFile='" + pattern + "' '" + (folder.Path() / c.reference).string() + "'";
        if (!er::RunQuietly(command, folder.Path() / "gs.log"))
            return {};
        std::vector<QImage> pages;
        for (int page = 1;; ++page) {
            const fs::path file = folder.Path() / (c.file + "-gs-" + std::to_string(page) + ".png");
            if (!fs::exists(file))
                break;
            pages.emplace_back(QString::fromStdString(file.string()));
        }
        if (pages.size() == 1)
            return pages.front();
        const int gap = int(std::lround(c.dpi / 2.0));
        int width = 20, height = 0;
        std::vector<er::Ink> inks;
        for (const QImage& page : pages) {
            inks.push_back(er::InkOf(page, true));
            height = std::max(height, page.height());
            if (!inks.back().Empty())
                width += inks.back().right - inks.back().left + 1 + gap;
        }
        QImage whole(width, height + 20, QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        int x = 10;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const er::Ink& ink = inks[i];
            if (ink.Empty())
                continue;
            const QRect part(ink.left, ink.top, ink.right - ink.left + 1, ink.bottom - ink.top + 1);
            painter.drawImage(QPoint(x, 10 + height - pages[i].height() + ink.top), pages[i], part);
            x += part.width() + gap;
        }
        painter.end();
        return whole;
    }

    // The file made, imported and laid over its reference.
    Measure MeasureFile(const CorpusFile& c)
    {
        Measure m;
        if (!er::RunQuietly(c.make, folder.Path() / "make.log")) {
            ADD_FAILURE() << c.make;
            return m;
        }
        const er::Ink reference = er::InkOf(Reference(c), true);
        if (reference.Empty()) {
            ADD_FAILURE() << "Ghostscript drew nothing of " << c.reference;
            return m;
        }
        doc.elements.clear();
        const bool came = Import(c, m.said);
        // Nothing invisible comes in: a group that holds nothing cannot be seen, picked or cut.
        int emptyGroups = 0;
        const std::function<void(SElem&)> count = [&](SElem& element) {
            if (auto* group = dynamic_cast<EPicture*>(&element)) {
                emptyGroups += group->GetChildCount() == 0 ? 1 : 0;
                for (int32_t i = 0; i < group->GetChildCount(); ++i)
                    count(*group->GetChild(i));
            }
        };
        for (auto& element : doc.elements)
            count(*element);
        EXPECT_EQ(emptyGroups, 0) << c.file;
        er::Ink own;
        if (came)
            own = er::InkOf(OwnPicture(c.file + "-own.png", c.dpi), true);
        m.overlap = came ? er::Overlap(reference, own, 1) : 0.0;
        m.wide = own.Empty() ? 0.0 : double(own.right - own.left + 1) / (reference.right - reference.left + 1);
        m.high = own.Empty() ? 0.0 : double(own.bottom - own.top + 1) / (reference.bottom - reference.top + 1);
        m.ok = m.overlap >= 0.95 && std::abs(m.wide - 1.0) <= 0.005 && std::abs(m.high - 1.0) <= 0.005;
        doc.elements.clear();
        return m;
    }

    // Every file of the corpus measured, each failure reported, but for the files `unmended`
    // names with the reason they do not come in right yet (one of them that does is reported,
    // so that it leaves the list); the table and the count printed. The share of files that
    // come in right, of the DXF files and of the others.
    struct Shares {
        double dxf = 1.0, others = 1.0;
    };
    Shares MeasureCorpus(const std::vector<CorpusFile>& corpus, const std::map<std::string, std::string>& unmended = {})
    {
        int passed = 0, dxf = 0, dxfPassed = 0;
        std::ostringstream table;
        for (const CorpusFile& c : corpus) {
            SCOPED_TRACE(c.producer + " " + c.file);
            const Measure m = MeasureFile(c);
            passed += m.ok;
            if (c.kind == Kind::Dxf)
                ++dxf, dxfPassed += m.ok;
            char line[600];
            std::snprintf(line, sizeof line, "%-16s %-30s overlap %.3f  width %.4f  height %.4f  %s  %s\n",
                          c.producer.c_str(), c.file.c_str(), m.overlap, m.wide, m.high, m.ok ? "ok" : "FAIL",
                          m.said.c_str());
            table << line;
            if (const auto known = unmended.find(c.file); known != unmended.end())
                EXPECT_FALSE(m.ok) << "comes in right now, take it off the list of those that do not (" << known->second
                                   << "): " << line;
            else
                EXPECT_TRUE(m.ok) << line;
        }
        std::printf("%s%d of %zu files come in as their producers draw them\n", table.str().c_str(), passed,
                    corpus.size());
        const int others = int(corpus.size()) - dxf;
        return {dxf > 0 ? double(dxfPassed) / dxf : 1.0, others > 0 ? double(passed - dxfPassed) / others : 1.0};
    }

    TestFolder folder{"foreign-corpus"};
};

} // namespace foreign_corpus
