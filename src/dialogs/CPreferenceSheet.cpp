/*
 * Gathers the current preferences into the five pages of the sheet and then adds the pages to it.
 * Values come from the general settings, the geometry settings, ToolOptions and the caller's
 * arguments. The pages work on these copies.
 */
#include "dialogs/CPreferenceSheet.h"

#include "geometry/Units.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "tools/ToolList.h"

namespace {
constexpr int SheetCaption = 2037;
} // namespace

CPreferenceSheet::CPreferenceSheet(double width, double height, uint32_t colour, int32_t format,
                                   QWidget* parent)
    : PropertySheet(0, plat::ui::LoadString(SheetCaption), 230, 260)
{
    parent_ = parent;

    m_document.copyRuler = CurrentSettings().copyGaugeletToRegion;
    m_document.printerImages = CurrentSettings().printerHandlesPrint;
    m_document.moveTolerance = CurrentSettings().pointTolerance;
    m_document.imageUndo = CurrentSettings().bitmapUndoImages;
    m_document.regionOutlines = CurrentSettings().showRegionOutlines;
    m_document.copyComment = CurrentSettings().copyCommentToRegion;
    m_document.undoLevels = CurrentSettings().undoLevels;
    m_document.mouseTemplate = CurrentSettings().dragEnabled;
    // Brought down to 0 or 1 for the page's field.
    m_document.enhancedDisplay = CurrentSettings().AntialiasFlag ? 1 : 0;
    // The grid step is stored in internal units and shown in the display unit. shownUnit records
    // which unit this figure is in, so the two must be set from the same MeasureUnit.
    m_document.grid = static_cast<float>(
        InternalToUnit(CurrentSettings().gridStep, 1.0, CurrentGeometrySettings().MeasureUnit));
    m_document.shownUnit = CurrentGeometrySettings().MeasureUnit;

    m_saving.compressImages = CurrentSettings().compressImages;
    m_saving.embedFonts = CurrentSettings().embedFonts;
    m_saving.compressionLevel = CurrentSettings().compressionLevel;

    m_unit.printerPage = CurrentSettings().usePrinterPage;
    // The page size, colour and format belong to the caller's document and not to the settings.
    // Width and height must already be in the current display unit, because the page labels them
    // with MeasureUnit and nothing is converted here.
    m_unit.height = height;
    m_unit.width = width;
    m_unit.pageColour = colour;
    m_unit.formatNumber = format;
    m_unit.unit = CurrentGeometrySettings().MeasureUnit;
    m_unit.decimals = CurrentSettings().displayPrecision;

    m_vector.vectorOn = ToolOptions.vectorOn;
    m_vector.useClean = ToolOptions.useClean;
    m_vector.cleanTolerance = ToolOptions.cleanTolerance;
    m_vector.arcTolerance = CurrentSettings().arcTolerance;
    m_vector.segmentTolerance = CurrentSettings().segmentTolerance;

    // The selection mode is not passed on here, as the snap page reads it from the profile itself.
    m_snap.autoSnap = CurrentSettings().snapMode;
    m_snap.snapGrid = CurrentSettings().snapGrid;
    m_snap.snapTolerance = CurrentSettings().snapTolerance;

    // The order fixes the page indexes: document 0, saving 1, unit 2, vectorisation 3, snap 4. The
    // pages are members of the sheet, so the list receives plain pointers and must not delete
    // them.
    for (plat::ui::PropertyPage* page :
         std::initializer_list<plat::ui::PropertyPage*>{&m_document, &m_saving, &m_unit, &m_vector, &m_snap})
        AddPage(page);
}
