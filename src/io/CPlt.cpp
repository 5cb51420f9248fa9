#include "io/CPlt.h"

#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "io/CommandFileSupport.h"
#include "io/OutputOutlines.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The pen moves of one command in plotter units, as read.
struct Pair {
    double x;
    double y;
};

} // namespace

// One pass over the file, holding the reader's state and the elements made so far.
class CPlt::Reader {
public:
    explicit Reader(CPlt& plt) : plt_(plt) {}

    void Run()
    {
        bool more = plt_.ReadChar(c_);
        while (more) {
            if (c_ == 'P') {
                if (!plt_.ReadChar(c_))
                    break;
                switch (c_) {
                case 'A':
                case 'a':
                    relative_ = false;
                    PairStep();
                    break;
                case 'R':
                case 'r':
                    relative_ = true;
                    PairStep();
                    break;
                case 'U':
                case 'u':
                    MoveStep();
                    penDown_ = false;
                    break;
                case 'D':
                case 'd':
                    LineStep();
                    penDown_ = true;
                    break;
                default:
                    // Not a pen command: this character is looked at afresh.
                    continue;
                }
                more = !atEnd_;
                continue;
            }
            if (c_ == 'C') {
                if (!plt_.ReadChar(c_))
                    break;
                if (c_ == 'I') {
                    CircleStep();
                    more = !atEnd_;
                }
                continue;
            }
            if (c_ == 'S') {
                if (!plt_.ReadChar(c_))
                    break;
                if (c_ == 'P') {
                    PenStep();
                    more = !atEnd_;
                }
                continue;
            }
            more = plt_.ReadChar(c_);
        }
    }

    std::vector<std::unique_ptr<EPath>> paths;
    std::vector<std::unique_ptr<ECircle>> circles;

private:
    // Reads the numbers of the current command up to a command break (left as the current
    // character) or the end of the file.
    std::vector<std::string> ReadTokens()
    {
        std::vector<std::string> tokens;
        atEnd_ = !plt_.ReadCommandNumbers(tokens, c_);
        return tokens;
    }

    static std::vector<Pair> Pairs(const std::vector<std::string>& tokens, bool whole)
    {
        std::vector<Pair> pairs;
        for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
            if (whole)
                pairs.push_back({static_cast<double>(ParseWholeToken(tokens[i])),
                                 static_cast<double>(ParseWholeToken(tokens[i + 1]))});
            else
                pairs.push_back({ParseRealToken(tokens[i]), ParseRealToken(tokens[i + 1])});
        }
        return pairs;
    }

    // The pen moves to the pair; returns where it lands, in plotter units.
    Pair MovePen(Pair pair)
    {
        const double x = relative_ ? plt_.penX + pair.x : pair.x;
        const double y = relative_ ? plt_.penY + pair.y : pair.y;
        plt_.lastX = ClampToInt32(pair.x);
        plt_.lastY = ClampToInt32(pair.y);
        plt_.penX = ClampToInt32(x);
        plt_.penY = ClampToInt32(y);
        return {x, y};
    }

    EPath& NewPath()
    {
        paths.push_back(std::make_unique<EPath>());
        EPath& path = *paths.back();
        // The pen chosen before the path starts draws it, whether or not a pen-up came between.
        if (penChosen_)
            path.SetPenColor(plt_.penColor, 0);
        colorPending_ = false;
        return path;
    }

    // Pen up: every pair of the command moves the pen; the new path starts where it lands.
    void MoveStep()
    {
        EPath& path = NewPath();
        const std::vector<Pair> pairs = Pairs(ReadTokens(), true);
        if (pairs.empty())
            return;
        Pair landed{};
        for (const Pair& pair : pairs)
            landed = MovePen(pair);
        path.m_kinds.push_back(PathMoveTo);
        path.m_points.push_back(plt_.PlotterToDoc(landed.x, landed.y));
    }

    // Pen down: the current path goes on with a line to each pair.
    void LineStep()
    {
        if (paths.empty())
            NewPath();
        EPath& path = *paths.back();
        if (colorPending_) {
            path.SetPenColor(plt_.penColor, 0);
            colorPending_ = false;
        }
        const std::vector<Pair> pairs = Pairs(ReadTokens(), false);
        if (pairs.empty())
            return;
        if (path.m_points.empty()) {
            // Drawing from where the pen stands: that is where the path starts.
            path.m_kinds.push_back(PathMoveTo);
            path.m_points.push_back(plt_.PlotterToDoc(plt_.penX, plt_.penY));
        }
        for (const Pair& pair : pairs) {
            const Pair landed = MovePen(pair);
            path.m_kinds.push_back(PathLineTo);
            path.m_points.push_back(plt_.PlotterToDoc(landed.x, landed.y));
        }
    }

    void PairStep()
    {
        if (penDown_)
            LineStep();
        else
            MoveStep();
    }

    void CircleStep()
    {
        circles.push_back(std::make_unique<ECircle>());
        ECircle& circle = *circles.back();
        const std::vector<std::string> tokens = ReadTokens();
        if (!tokens.empty()) {
            const double r = ParseWholeToken(tokens.front());
            const IPoint low = plt_.PlotterToDoc(plt_.penX - r, plt_.penY - r);
            const IPoint high = plt_.PlotterToDoc(plt_.penX + r, plt_.penY + r);
            circle.SetBoundRectRaw(low.x, low.y, high.x, high.y);
        }
        if (colorPending_ || penChosen_) {
            circle.SetPenColor(plt_.penColor, 0);
            colorPending_ = false;
        }
    }

    void PenStep()
    {
        for (const std::string& token : ReadTokens())
            plt_.penColor = CFichierImp::PenToColor(ParseWholeToken(token));
        colorPending_ = true;
        penChosen_ = true;
    }

    CPlt& plt_;
    char c_ = 0;
    bool atEnd_ = false;
    bool relative_ = false;
    bool penDown_ = false;
    bool colorPending_ = false;
    bool penChosen_ = false;
};

CPlt::CPlt(const std::string& path, int forReading) : CFichierImp(path, forReading) {}

CPlt::~CPlt() = default;

bool CPlt::IsNumberChar(char c) const
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

IPoint CPlt::PlotterToDoc(double x, double y) const
{
    // A point beyond the drawable range is held at its edge, as every reader does.
    return {ClampCoordinate(x / unitsPerInch * 10000.0), ClampCoordinate(y / unitsPerInch * 10000.0)};
}

bool CPlt::Import(SDoc* doc)
{
    if (!opened)
        return true;
    ShowProgress();
    Reader reader(*this);
    reader.Run();
    HideProgress();
    for (auto& path : reader.paths)
        if (FinishReadPath(*path) && doc)
            doc->AddElement(path->Clone(), false);
    for (auto& circle : reader.circles)
        if (doc)
            doc->AddElement(circle->Clone(), false);
    Close();
    return true;
}

void CPlt::Export(ViewMapping* view, SDoc* doc, bool selectedOnly)
{
    if (!opened || !doc)
        return;
    const std::vector<std::unique_ptr<EPath>> copies = CollectOutputOutlines(view, *doc, selectedOnly);
    plat::ui::WaitCursor wait;
    const auto toPlotter = [this](int32_t v) { return ClampToInt32(v / 10000.0 * unitsPerInch); };
    for (const auto& copy : copies) {
        const int pen = NearestPen(copy->GetPenColor());
        // Flattened copies hold one point per segment.
        const std::size_t count = std::min(copy->m_kinds.size(), copy->m_points.size());
        for (std::size_t index = 0; index < count; ++index) {
            const int32_t kind = copy->m_kinds[index];
            const IPoint point = copy->m_points[index];
            const std::string xy =
                std::to_string(toPlotter(point.x)) + " " + std::to_string(toPlotter(point.y));
            if (kind == PathMoveTo)
                WriteText("PU " + xy + ";\nSP " + std::to_string(pen) + ";\n");
            else if (kind == PathLineTo)
                WriteText("PD " + xy + ";\n");
        }
    }
    WriteText("\n");
    Close();
}
