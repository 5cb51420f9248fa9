#pragma once
// The Ghostscript road's files as a user brings them in, shared by its tests: a file through the
// import command on a program folder filled from data/ (the vector question answered
// "vectors"), the program's own PNG export of what came in, and Ghostscript's rendering of the
// same file to lay it over; the files written by hand or by cairo (rsvg-convert).

#include "view/ShippedLetteringTest.h"
#include "support/ExportReaders.h"
#include "support/FileChoice.h"

#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "elements/EPicture.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

class GhostscriptRoadFiles : public ShippedLetteringTest {
protected:
    GhostscriptRoadFiles(const char* programFolder, const char* scratch, int dpi)
        : ShippedLetteringTest(programFolder), folder(scratch), dpi_(dpi)
    {
    }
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
        plat::ui::Dialog::SetModalRunner(nullptr);
        SetActiveView(nullptr);
        ShippedLetteringTest::TearDown();
    }

    // The file through the import command; the group it gave, and what the import said.
    EPicture* Import(const std::string& path, std::vector<std::string>& said)
    {
        using plat::ui::Dialog;
        plat::ui::ScriptedResponder responder;
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return Dialog::IDOK; }));
        const std::size_t before = doc.elements.size();
        FileChoice chooser(path);
        view.Handle(PostScriptImportCommand);
        Dialog::SetModalRunner(nullptr);
        said = responder.Texts();
        if (doc.elements.size() != before + 1)
            return nullptr;
        return dynamic_cast<EPicture*>(doc.elements.back().get());
    }

    // The program's own picture of the document.
    QImage OwnPicture(const std::string& name)
    {
        using plat::ui::Dialog;
        doc.DeselectAllElements();
        doc.RecomputeSelectionKinds(doc.elements);
        FileChoice choice((folder.Path() / name).string());
        plat::ui::ScriptedResponder responder;
        const int dpi = dpi_;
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

    // Ghostscript's picture of the file: an EPS file on its box, a PDF page on its crop box.
    QImage Reference(const std::string& file)
    {
        const std::filesystem::path out = folder.Path() / (file + "-gs.png");
        const bool eps = file.size() > 4 && file.substr(file.size() - 4) == ".eps";
        const std::string command = std::string("gs -q -dSAFER -dBATCH -dNOPAUSE ") + (eps ? "-dEPSCrop " : "-dUseCropBox ") +
                                    "-sDEVICE=png16m -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -r" + std::to_string(dpi_) +
                                    " -sOutputFile='" + out.string() + "' '" + (folder.Path() / file).string() + "'";
        if (!export_readers::RunQuietly(command, folder.Path() / "gs.log"))
            return {};
        return QImage(QString::fromStdString(out.string()));
    }

    // A hand-written EPS file 400 by 300 points.
    static std::string Eps(const std::string& body)
    {
        return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n" + body + "\nshowpage\n";
    }

    // cairo's EPS or PDF (by the name's extension unless told) of an SVG drawing 400 by 300 points.
    bool Cairo(const std::string& svgBody, const std::string& name, const char* format = nullptr)
    {
        if (!format)
            format = name.substr(name.size() - 3) == "pdf" ? "pdf" : "eps";
        const std::string svg = folder.Write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='400pt' "
                                                            "height='300pt' viewBox='0 0 400 300'>" +
                                                                svgBody + "</svg>");
        return export_readers::RunQuietly(std::string("rsvg-convert -f ") + format + " -o '" +
                                              (folder.Path() / name).string() + "' '" + svg + "'",
                                          folder.Path() / "rsvg.log");
    }

    static constexpr int ExportCommand = 33027;
    static constexpr int PostScriptImportCommand = 33033;
    TestFolder folder;

private:
    int dpi_;
};
