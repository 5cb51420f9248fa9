// Output lists, images of the selection and the colour-matching choices of the page.

#include "document/OutputRendering.h"
#include "document/SDoc.h"
#include "document/elements/SpecialOutput.h"

#include "settings/EventLog.h"
#include "elements/CLignesCotes.h"
#include "elements/CSuperPath.h"
#include "elements/CTemplate.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "elements/ViewMapping.h"
#include "settings/EventLog.h"

#include <algorithm>
#include <climits>
#include <vector>

// Prepares what is sent to output: a picture with its mapping between document units and pixels, a
// list of copies of the selected elements, and a drawing of the selection into a bitmap.
// Allocating the picture sets its size, resolution and margin but leaves its area empty, so the
// area has to be filled in before either mapping is used. The drawing reads the element list as it
// stands, so it works on the copies once they have taken the place of the originals. The
// colour-matching choices are kept apart from this, in the application profile.
int32_t RenderingForOutput = 0;
SpecialOutputPicture SpecialOutput;
bool PrintPreviewMode = false;

// The earlier picture is freed before the arguments are checked, so a failed call leaves no valid
// picture behind, not even the old one.
bool AllocateSpecialOutput(int32_t width, int32_t height, int32_t dotsPerInch)
{
    FreeSpecialOutput();
    if (dotsPerInch <= 0 || width <= 0 || height <= 0)
        return false;
    // Sizes are in ten-thousandths of an inch, and one inch of margin is added at both ends: a
    // width of 20000 at 300 dots per inch gives 600 + 600 = 1200 columns.
    const int64_t columns = static_cast<int64_t>(width) * dotsPerInch / 10000 + 2 * dotsPerInch;
    const int64_t rows = static_cast<int64_t>(height) * dotsPerInch / 10000 + 2 * dotsPerInch;
    // A pixel takes 3 bytes at 24 bits, so this limit keeps the bytes of a row within 32 bits as
    // well as the casts below.
    if (columns > INT32_MAX / 3 || rows > INT32_MAX / 3)
        return false;
    plat::imaging::Bitmap& bitmap = SpecialOutput.bitmap;
    if (plat::imaging::CreateBitmap(bitmap, static_cast<int32_t>(columns), static_cast<int32_t>(rows), 24) !=
        plat::imaging::status::Success)
        return false;
    bitmap.viewPerspective = plat::imaging::perspective::TopLeft;
    bitmap.xResolution = bitmap.yResolution = dotsPerInch;
    SpecialOutput.margin = dotsPerInch;
    SpecialOutput.valid = true;
    return true;
}

void FreeSpecialOutput()
{
    if (plat::imaging::IsAllocated(SpecialOutput.bitmap))
        plat::imaging::FreeBitmap(SpecialOutput.bitmap);
    SpecialOutput.valid = false;
    // Clearing the area keeps the position of an old picture from shifting the mapping of the next
    // one.
    SpecialOutput.area = {};
}

// The picture's rows run from the top while document y grows upward; the area's top is its
// smaller y.
IRect SpecialOutputPixels(const IRect& r)
{
    const plat::imaging::Bitmap& bitmap = SpecialOutput.bitmap;
    // The lower limit of 1 prevents a division by zero while the picture has no resolution.
    const double units = 10000.0 / std::max(bitmap.xResolution, 1);
    const double unitsY = 10000.0 / std::max(bitmap.yResolution, 1);
    const IRect& area = SpecialOutput.area;
    const int32_t margin = SpecialOutput.margin;
    // At 200 dots per inch a pixel covers 50 units, so with an area starting at 0 and a margin of
    // 200, x = 10000 lands on column 400. A larger y gives a smaller row, which swaps top and
    // bottom; normalizing puts them back in order.
    return NormalizedRect(TruncateToInt((r.left - area.left) / units + margin),
                          TruncateToInt(bitmap.height - margin - (r.top - area.top) / unitsY),
                          TruncateToInt((r.right - area.left) / units + margin),
                          TruncateToInt(bitmap.height - margin - (r.bottom - area.top) / unitsY));
}

// The inverse of SpecialOutputPixels: with the same numbers, column 400 gives (400 - 200) * 50 =
// 10000. Both directions drop fractions, so a round trip can differ slightly from the starting
// rectangle.
IRect SpecialOutputArea(const IRect& p)
{
    const plat::imaging::Bitmap& bitmap = SpecialOutput.bitmap;
    const double units = 10000.0 / std::max(bitmap.xResolution, 1);
    const double unitsY = 10000.0 / std::max(bitmap.yResolution, 1);
    const IRect& area = SpecialOutput.area;
    const int32_t margin = SpecialOutput.margin;
    return NormalizedRect(TruncateToInt((p.left - margin) * units + area.left),
                          TruncateToInt((bitmap.height - margin - p.top) * unitsY + area.top),
                          TruncateToInt((p.right - margin) * units + area.left),
                          TruncateToInt((bitmap.height - margin - p.bottom) * unitsY + area.top));
}

namespace {

constexpr const char* Preference = "Preference";
// The colour-matching record holds each name in 260 characters with its terminator.
constexpr std::size_t ProfileNameLength = 259;

std::string ReadName(const plat::Profile& profile, const char* key, const std::string& fallback)
{
    std::string name = profile.GetString(Preference, key, fallback);
    // The fallback is cut to the same length as a stored name.
    if (name.size() > ProfileNameLength)
        name.resize(ProfileNameLength);
    return name;
}

} // namespace

// Puts copies of the live selected elements in the list, in their stacking order, while the
// originals wait in exportAside.
void SDoc::PreparePrintList()
{
    if (elements.empty())
        return;
    // This has to come before the swap, which would otherwise turn a list still set aside into the
    // current one and mix the new copies with it.
    RestoreOutputList();
    exportAside.swap(elements);
    for (auto& owned : exportAside) {
        if (owned->m_deleted || !owned->IsSelected())
            continue;
        // An element that yields no copy is left out of the output.
        if (std::unique_ptr<SElem> clone = owned->Clone()) {
            clone->m_undoLevel = 0;
            // The copies must be selected because RenderSelectionToImage skips unselected elements
            // unless RenderingForOutput is set.
            clone->Select(true);
            elements.push_back(std::move(clone));
        }
    }
    RecomputeSelectionKinds(elements);
}

// Selection plays no part here: an unselected shadow counts too. Groups and templates are asked
// about themselves, since what calls for special output may lie inside them.
bool SDoc::HasSpecialElements()
{
    for (auto& element : elements) {
        if (element->IsShadow() && !element->m_deleted)
            return true;
        if (element->IsPicture())
            if (auto* group = dynamic_cast<EPicture*>(element.get()); group && group->ContainsShadow())
                return true;
        if (element->IsTemplate())
            if (auto* placeholder = dynamic_cast<CTemplate*>(element.get());
                placeholder && placeholder->NeedsSpecialOutput())
                return true;
    }
    return false;
}

bool SDoc::RenderSelectionToImage(ViewMapping* view, plat::imaging::Bitmap& bitmap, const IRect& rect,
                                  int32_t marginX, int32_t marginY)
{
    if (!plat::imaging::IsAllocated(bitmap))
        return false;
    // These are borrowed pointers; the elements and their parts keep ownership, so the list must
    // not change until the drawing ends.
    std::vector<SElem*> drawn;
    for (auto& owned : elements) {
        SElem* element = owned.get();
        if (element->m_deleted || !(element->IsSelected() || RenderingForOutput != 0))
            continue;
        if (element->IsSuperPath()) {
            auto* composite = static_cast<CSuperPath*>(element);
            // The text is queued before the path, so the path is drawn over it. A part that is
            // absent is skipped.
            if (composite->m_shownText)
                drawn.push_back(composite->m_shownText.get());
            if (composite->m_path)
                drawn.push_back(composite->m_path.get());
        } else if (element->IsLignesCotes() && !element->IsPicture()) {
            // The dimension line keeps owning the paths of its drawing.
            if (auto* dimension = dynamic_cast<CLignesCotes*>(element))
                dimension->BuildPaths(drawn);
        } else {
            drawn.push_back(element);
        }
    }
    if (drawn.empty())
        return false;

    std::unique_ptr<plat::imaging::BitmapDC> dc = plat::imaging::BitmapDC::Open(bitmap);
    if (!dc) {
        LogEvent("Erreur de création du HDC lors de l'exportation de l'image");
        return true;
    }
    std::unique_ptr<ProgressWindow> progress;
    if (view) {
        progress = std::make_unique<ProgressWindow>();
        progress->Create(nullptr);
        progress->SetPos(0);
        // The range counts queued parts and not elements: a composite with both text and path
        // takes two steps.
        progress->SetRange(0, static_cast<int32_t>(drawn.size()));
    }
    bool cancelled = false;
    for (SElem* element : drawn) {
        if (progress) {
            progress->StepIt();
            if (progress->CheckCancelButton()) {
                // Leaving the loop instead of returning lets the context and the progress window
                // be closed below. The bitmap keeps the parts already drawn, and the result is
                // false.
                cancelled = true;
                break;
            }
        }
        OutputRenderingScope scope;
        // A shadow reads the pixels under it from the picture: what was drawn so far must be
        // in it.
        if (element->IsShadow() || element->IsPicture() || element->IsTemplate())
            dc->Close();
        element->DrawThumbnail(0, bitmap, dc.get(), rect, marginX, marginY, 0, 0);
    }
    dc->Close();
    if (progress)
        progress->DestroyWindow();
    return !cancelled;
}

// The keys must stay identical to those in LoadColorMatching, or a saved choice would not be found
// again.
void SDoc::SaveColorMatching()
{
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteUInt(Preference, "UseColorProfiledwFlags", colorMatchSetup.flags);
    profile.WriteUInt(Preference, "UseColorProfileRender", colorMatchSetup.renderIntent);
    profile.WriteUInt(Preference, "UseColorProfileProofingIntent", colorMatchSetup.proofingIntent);
    profile.WriteString(Preference, "UseColorProfilestMonitorProfile", colorMatchSetup.monitorProfile);
    profile.WriteString(Preference, "UseColorProfilestPrinterProfile", colorMatchSetup.printerProfile);
    // The doubled "st" is the key's own spelling.
    profile.WriteString(Preference, "UseColorProfileststTargetProfile", colorMatchSetup.targetProfile);
}

void SDoc::LoadColorMatching()
{
    const plat::Profile& profile = plat::Profile::Application();
    // A missing number becomes 0, whereas a missing profile name keeps the value already in
    // memory.
    colorMatchSetup.flags = profile.GetUInt(Preference, "UseColorProfiledwFlags", 0);
    colorMatchSetup.renderIntent = profile.GetUInt(Preference, "UseColorProfileRender", 0);
    colorMatchSetup.proofingIntent = profile.GetUInt(Preference, "UseColorProfileProofingIntent", 0);
    colorMatchSetup.monitorProfile =
        ReadName(profile, "UseColorProfilestMonitorProfile", colorMatchSetup.monitorProfile);
    colorMatchSetup.printerProfile =
        ReadName(profile, "UseColorProfilestPrinterProfile", colorMatchSetup.printerProfile);
    colorMatchSetup.targetProfile =
        ReadName(profile, "UseColorProfileststTargetProfile", colorMatchSetup.targetProfile);
    // Set even when the profile held none of the keys, so it tells that reading took place, not
    // that choices were stored.
    colorMatchSetup.loaded = true;
}
