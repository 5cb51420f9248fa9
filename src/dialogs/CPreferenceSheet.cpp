#include "dialogs/CPreferenceSheet.h"

#include "app/AppSettings.h"
#include "fonts/AntialiasFlag.h"
#include "geometry/Units.h"
#include "platform/ui/StringTable.h"
#include "tools/ToolList.h"

namespace {
constexpr int SheetCaption = 2037;
} // namespace

CPreferenceSheet::CPreferenceSheet(double width, double height, uint32_t colour, int32_t format,
                                   QWidget* parent)
    : PropertySheet(0, plat::ui::LoadString(SheetCaption), 230, 260)
{
    parent_ = parent;

    m_document.copyRuler = CopyGaugeletToRegion;
    m_document.printerImages = PrinterHandlesPrint;
    m_document.moveTolerance = PointTolerance;
    m_document.imageUndo = BitmapUndoImages;
    m_document.regionOutlines = ShowRegionOutlines;
    m_document.copyComment = CopyCommentToRegion;
    m_document.undoLevels = UndoLevels;
    m_document.mouseTemplate = DragEnabled;
    m_document.enhancedDisplay = AntialiasFlag ? 1 : 0;
    m_document.grid = static_cast<float>(InternalToUnit(GridStep, 1.0, MeasureUnit));
    m_document.shownUnit = MeasureUnit;

    m_saving.compressImages = CompressImages;
    m_saving.embedFonts = EmbedFonts;
    m_saving.compressionLevel = CompressionLevel;

    m_unit.printerPage = UsePrinterPage;
    m_unit.height = height;
    m_unit.width = width;
    m_unit.pageColour = colour;
    m_unit.formatNumber = format;
    m_unit.unit = MeasureUnit;
    m_unit.decimals = DisplayPrecision;

    m_vector.vectorOn = ToolOptions.vectorOn;
    m_vector.useClean = ToolOptions.useClean;
    m_vector.cleanTolerance = ToolOptions.cleanTolerance;
    m_vector.arcTolerance = ArcTolerance;
    m_vector.segmentTolerance = SegmentTolerance;

    m_snap.autoSnap = SnapMode;
    m_snap.snapGrid = SnapGrid;
    m_snap.snapTolerance = SnapTolerance;

    for (plat::ui::PropertyPage* page :
         std::initializer_list<plat::ui::PropertyPage*>{&m_document, &m_saving, &m_unit, &m_vector, &m_snap})
        AddPage(page);
}
