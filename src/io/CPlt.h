#pragma once
// HP-GL plot files: the reader turns the pen moves (PA, PR, PU, PD), circles (CI) and pen
// selections (SP) of a file into path and circle elements; the writer writes the paths of a
// document as pen-up and pen-down moves with one pen selection per path.

#include "io/CFichierImp.h"

#include <cstdint>
#include <memory>
#include <vector>

class SDoc;
class ViewMapping;

class CPlt : public CFichierImp {
public:
    CPlt(const std::string& path, int forReading);
    ~CPlt() override;

    // Numbers of HP-GL files are separated by commas: only '-', '.' and digits belong to them.
    bool IsNumberChar(char c) const override;

    // Reads the whole file and adds its paths and circles to the document. True also when
    // the file is not open (there is then nothing to add).
    bool Import(SDoc* doc);
    // Writes the document's paths (only the selected ones with `selectedOnly`).
    void Export(ViewMapping* view, SDoc* doc, bool selectedOnly);

    // Plotter units to document units.
    IPoint PlotterToDoc(double x, double y) const;

    plat::gdi::Color penColor = 0;
    double unitsPerInch = 1000.0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t penX = 0;
    int32_t penY = 0;

private:
    class Reader;
};
