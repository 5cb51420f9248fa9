// The frame of the EPS and Illustrator exports: header with the bounding box and the date, the
// prolog, the walk over the elements, which write themselves, and the trailer.

#include "elements/ViewMapping.h"
#include "io/CPrn.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

constexpr int IDS_OPERATION_FAILED = 2715; // "Opération non-réussie."

// The prolog's short names. S strokes the open paths as drawn: closing them would add an edge
// the drawing does not have.
constexpr const char* EpsProlog[] = {
    "%%EndComments\n",
    "%%BeginProlog\n",
    "/CADDDict dup 21 dict def load begin\n",
    "/bdef {bind def} bind def\n",
    "/l    /lineto load def\n",
    "/m    /moveto load def\n",
    "/s    /stroke load def\n",
    "/S    /stroke load def\n",
    "/f    /fill load def\n",
    "/c    /curveto load def\n",
    "/n    /newpath load def\n",
    "/cp   /closepath load def\n",
    "/slc  /setlinecap load def\n",
    "/slj  /setlinejoin load def\n",
    "/gs   /gsave load def\n",
    "/gr   /grestore load def\n",
    "/g    /grestore load def\n",
    "/k    /setcmykcolor load def\n",
    "/w   /setlinewidth load def\n",
    "end\n",
    "%%EndProlog\n",
    "%%BeginSetup\n",
    "%%EndSetup\n",
    "CADDDict begin\n",
};

constexpr const char* AiProlog[] = {
    "%AI5_FileFormat 2.0\n",
    "%AI3_ColorUsage: Color\n",
    "%AI3_DocumentPreview: None\n",
    "%%EndComments\n",
    "%%BeginProlog\n",
    "%%IncludeResource: procset Adobe_level2_AI5 1.2 0\n",
    "%%IncludeResource: procset Adobe_Illustrator_AI5 1.0 0\n",
    "%%EndProlog\n",
    "%%BeginSetup\n",
    "Adobe_level2_AI5 /initialize get exec\n",
    "Adobe_ColorImage_AI6 /initialize get exec\n",
    "Adobe_Illustrator_AI5 /initialize get exec\n",
    "%%EndSetup\n",
};

constexpr const char* AiTrailer[] = {
    "%%PageTrailer\n",
    "gsave annotatepage grestore showpage\n",
    "Adobe_Illustrator_AI5 /terminate get exec\n",
    "Adobe_ColorImage_AI6 /terminate get exec\n",
    "Adobe_level2_AI5 /terminate get exec\n",
    "%%EOF\n",
};

std::string CreationDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return {};
    // English names whatever the user's locale: readers of the comment expect them.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&local, "%A, %B %d, %Y");
    std::string text = out.str();
    if (text.size() > 127)
        text.resize(127);
    return text;
}

// Whole points that enclose the box, as document structuring readers require: the lower
// corner rounded down, the upper one up. A hair's breadth of floating error does not widen it.
std::string BoundingBoxLine(const IRect& box)
{
    constexpr double Hair = 1e-6;
    const auto down = [](int32_t v) {
        return static_cast<long long>(std::floor(v * CPrn::PointsPerUnit + Hair));
    };
    const auto up = [](int32_t v) {
        return static_cast<long long>(std::ceil(v * CPrn::PointsPerUnit - Hair));
    };
    return plat::text::Format("%%%%BoundingBox: %lld %lld %lld %lld\n", down(box.left), down(box.top),
                              up(box.right), up(box.bottom));
}

// The box holds all the ink, pens and mitres included: a reader that crops to it (Ghostscript's
// EPSCrop, an importing program) loses nothing.
IRect ExportBounds(SDoc& doc, bool selectedOnly)
{
    const IRect box = doc.GetInkBounds(selectedOnly);
    return NormalizedRect(box.left, box.top, box.right, box.bottom);
}

template <typename Paint> void WalkElements(SDoc& doc, bool selectedOnly, Paint paint)
{
    for (const auto& element : doc.elements) {
        if (element->m_deleted != 0 || (selectedOnly && !element->IsSelected()))
            continue;
        paint(*element);
    }
}

} // namespace

void CPrn::WriteEpsHeader(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    WriteString("%!PS-Adobe-2.0 EPSF-1.2\n");
    WriteString("%%Creator: CALQUERIX 10\n");
    WriteString("%%Title: UNTITLED\n");
    WriteString("%%CreationDate: " + CreationDate() + "\n");
    WriteString(BoundingBoxLine(NormalizedRect(left, top, right, bottom)));
    for (const char* line : EpsProlog)
        WriteString(line);
}

void CPrn::WriteAiHeader(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const IRect box = NormalizedRect(left, top, right, bottom);
    WriteString("%!PS-Adobe-3.0\n");
    WriteString("%%Creator: Ardoval Calquerix 11\n");
    WriteString("%%Title: Calquerix Ardoval Logo\n");
    WriteString("%%CreationDate: " + CreationDate() + "\n");
    WriteString(BoundingBoxLine(box));
    WriteString(plat::text::Format("%%%%AI3_TemplateBox: %f %f %f %f\n", box.left * PointsPerUnit,
                                   box.top * PointsPerUnit, box.right * PointsPerUnit,
                                   box.bottom * PointsPerUnit));
    for (const char* line : AiProlog)
        WriteString(line);
}

void CPrn::ExportEps(ViewMapping*, SDoc* doc, bool selectedOnly)
{
    if (!doc || !IsWriting())
        return;
    const IRect box = ExportBounds(*doc, selectedOnly);
    WriteEpsHeader(box.left, box.top, box.right, box.bottom);
    WalkElements(*doc, selectedOnly, [this](SElem& element) { element.WritePostScriptPaint(this, 1); });
    WriteString("end\n");
    WriteString("showpage\n");
    Close();
}

void CPrn::ExportAi(ViewMapping*, SDoc* doc, bool selectedOnly)
{
    if (!doc || !IsWriting())
        return;
    const IRect box = ExportBounds(*doc, selectedOnly);
    if (m_hasPath)
        ShowProgress();
    plat::ui::WaitCursor wait;
    WriteAiHeader(box.left, box.top, box.right, box.bottom);
    WalkElements(*doc, selectedOnly, [this](SElem& element) { element.WritePostScriptPath(this, 0); });
    for (const char* line : AiTrailer)
        WriteString(line);
    // The file takes the place of its target only once complete.
    Close();
}

void ExportPostScriptFile(ViewMapping* view, SDoc& doc, const std::string& path, bool illustrator,
                          bool selectedOnly)
{
    try {
        CPrn prn(path, 0);
        if (illustrator)
            prn.ExportAi(view, &doc, selectedOnly);
        else
            prn.ExportEps(view, &doc, selectedOnly);
    } catch (const plat::FileException& error) {
        LogEvent("Erreur lors de l'exportation du fichier " + path + " : " + error.what());
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
    }
}
