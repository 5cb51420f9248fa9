// The document's side of the font finder: the selected letter as a normalised reference, the
// search through the signature library, and the letter of a found font put into the drawing.

#include "fonts/FontFinderSearch.h"

#include "document/SDoc.h"

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "fonts/CListeFontFile.h"
#include "fonts/ListeFonte.h"
#include "fonts/MatchingPolygone.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::size_t MostLetterPaths = 50;
// Equals 2000 points, as many as the matcher's MaxLegs.
constexpr int32_t MostSegments = 1999;
constexpr std::size_t MostShownFonts = 25;
constexpr double MostShownScore = 2.0;

// Counts no closing leg; a path without points gives -1.
int32_t Segments(const EPath& path)
{
    return static_cast<int32_t>(path.m_points.size()) - 1;
}

} // namespace

// Appends copies, so that simplifying and normalising leave the drawing alone. On false, the
// copies gathered so far remain in referencePaths; an empty selection gives false without a
// message.
bool CaptureLetterPaths(SDoc& doc, std::vector<std::unique_ptr<EPath>>& referencePaths)
{
    int32_t largestSegments = 0;
    for (auto& element : doc.elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        std::unique_ptr<EPath> outline;
        // Borrowed, either from the element or from outline, which dies at the end of this pass;
        // hence the copy below.
        const EPath* used = nullptr;
        // Circles and ellipses take part as their outlines, for this search only.
        if (dynamic_cast<ECircle*>(element.get()) || dynamic_cast<EEllipse*>(element.get())) {
            outline = element->CreatePathCopy(0, 100);
            used = outline.get();
        } else if (element->IsPath()) {
            used = dynamic_cast<EPath*>(element.get());
        }
        if (!used)
            continue;
        auto copy = std::make_unique<EPath>();
        copy->CopyFrom(*used);
        copy->Recalc(0);
        largestSegments = std::max(largestSegments, Segments(*copy));
        referencePaths.push_back(std::move(copy));
    }
    if (referencePaths.size() > MostLetterPaths) {
        plat::ui::ShowMessage("Maximum path in selection for letter = 50");
        return false;
    }
    // One path over the limit sets off the simplifying of all of them, and their sum must then
    // fit. Paths of 1500 and 900 segments pass untouched; with 2100 and 900 the total must come
    // down to 1999.
    if (largestSegments > MostSegments) {
        int32_t total = 0;
        for (auto& path : referencePaths) {
            path->Simplify(true, true, true);
            total += Segments(*path);
        }
        if (total > MostSegments) {
            plat::ui::ShowMessage("Too manyu points in path , please simplyfi this path");
            doc.ClearSelection(nullptr);
            return false;
        }
    }
    if (referencePaths.empty())
        return false;
    MatchingPolygone::NormaliseLetterPaths(referencePaths);
    return true;
}

std::vector<FoundFont> RankFontsForLetter(std::vector<std::unique_ptr<EPath>> letterPaths, char character,
                                          const std::string& libraryPath, FontScanProgress* progress)
{
    MatchingPolygone matcher;
    matcher.referencePaths = std::move(letterPaths);
    // Needs the paths in place and must precede the scan, which compares against what is prepared
    // here.
    matcher.SetReferencePath();
    CListeFontFile library;
    library.Open(libraryPath);
    // This list outlives the call: the scan starts from what earlier searches left in it and
    // rewrites it.
    std::vector<ListeFonte>& candidates = FontFinderCandidates();
    matcher.ScanLibrary(static_cast<int32_t>(matcher.referencePaths.size()), character, candidates, library,
                        progress);
    // Equal scores keep the order the scan gave them.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ListeFonte& a, const ListeFonte& b) { return CompareFontScores(a, b) < 0; });
    // The cut is made in the lasting list, so a search that continues from it looks at 25 fonts at
    // most.
    if (candidates.size() > MostShownFonts)
        candidates.resize(MostShownFonts);
    std::vector<FoundFont> found;
    for (const ListeFonte& candidate : candidates) {
        // Fonts scoring 2.0 or more are left out of the result but stay among the candidates.
        if (candidate.score < MostShownScore) {
            char line[64];
            // A score of 0.37 is shown as 99.63.
            std::snprintf(line, sizeof line, "%.2f %%  ", 100.0 - candidate.score);
            found.push_back({line + candidate.fontName, candidate.fontName});
        }
    }
    return found;
}
