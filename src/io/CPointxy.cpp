/*
 * Gathers the number pairs of the whole file into a single path, the first as a move and the rest
 * as lines, and adds a clone to the document if FinishReadPath accepts it.
 */
#include "io/CPointxy.h"

#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "io/CommandFileSupport.h"

CPointxy::CPointxy(const std::string& path, int forReading) : CFichierImp(path, forReading) {}

CPointxy::~CPointxy() = default;

bool CPointxy::IsNumberChar(char c) const
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

bool CPointxy::Import(SDoc* doc)
{
    if (!opened)
        return true;
    ShowProgress();
    EPath path;
    currentPath = &path;
    bool more = true;
    while (more) {
        // A pass ends at a command break; a lone number at its end has no partner.
        std::vector<std::string> tokens;
        char c = 0;
        // At the end of the file this returns false but may still have filled `tokens`, so the
        // pairs are taken before `more` is tested.
        more = ReadCommandNumbers(tokens, c);
        for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
            const double x = ParseRealToken(tokens[i]);
            const double y = ParseRealToken(tokens[i + 1]);
            lastX = ClampToInt32(x);
            lastY = ClampToInt32(y);
            path.m_kinds.push_back(path.m_points.empty() ? PathMoveTo : PathLineTo);
            path.m_points.push_back({ClampCoordinate(x * 10000.0), ClampCoordinate(y * 10000.0)});
        }
    }
    HideProgress();
    // `path` is local to this call, so the member must not keep pointing at it.
    currentPath = nullptr;
    if (FinishReadPath(path) && doc)
        doc->AddElement(path.Clone(), false);
    Close();
    return true;
}
