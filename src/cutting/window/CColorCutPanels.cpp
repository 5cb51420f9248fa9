// The cutting panel's cutter choice, speed presets, panels (tiles) of an oversized job, weeding
// frame, router controls, colour strip scrolling, colour names and zoom buttons.

#include "cutting/window/CColorCut.h"

#include "colours/window/CDlgColorSetting.h"
#include "cutting/elements/CCutInfo.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QDialog>
#include <QSignalBlocker>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdlib>

namespace {

// Default names of the six speed presets.
constexpr int PresetNames[] = {2846, 2839, 2840, 2841, 2842, 2843};

std::string* PresetField(PInformation& record, int preset)
{
    std::string* fields[] = {&record.option1, &record.option2, &record.option3,
                             &record.option4, &record.option5, &record.option6};
    return preset >= 0 && preset < 6 ? fields[preset] : nullptr;
}

// The palette that names the colours, loaded the first time a name is asked; it needs no window.
std::unique_ptr<CDlgColorSetting>& PalettePanel()
{
    static std::unique_ptr<CDlgColorSetting> panel;
    return panel;
}

} // namespace

double CColorCut::DisplayUnitFactor(int unit)
{
    return DisplayUnitsPerInch(unit);
}

int32_t CColorCut::PanelHeight() const
{
    const int32_t height = static_cast<int32_t>(GetMaterial() * 10000 /
                                                DisplayUnitFactor(CurrentGeometrySettings().MeasureUnit));
    return std::max(1, height);
}

void CColorCut::FillSpeedList(PInformation& record)
{
    auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS);
    speedLinePresets.clear();
    for (int preset = 0; preset < 6; ++preset) {
        std::string& field = *PresetField(record, preset);
        if (field.empty())
            continue;
        std::string name;
        if (const std::size_t equals = field.find('='); equals != std::string::npos) {
            name = field.substr(0, equals);
            field = field.substr(equals + 1);
        } else {
            name = plat::ui::LoadString(PresetNames[preset]);
        }
        speedLinePresets.push_back(preset);
        if (speeds)
            speeds->AddString(name);
    }
}

void CColorCut::StoreSpeedNames(PInformation& record)
{
    const auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS);
    if (!speeds)
        return;
    // Each line goes back to the preset it came from: with an empty preset in the middle, the
    // line number and the preset number differ.
    for (int line = 0; line < speeds->GetCount() && line < static_cast<int>(speedLinePresets.size()); ++line)
        if (std::string* field = PresetField(record, speedLinePresets[line]))
            *field = speeds->GetText(line) + "=" + *field;
}

int32_t CColorCut::SpeedPresetOfLine(int line) const
{
    return line >= 0 && line < static_cast<int>(speedLinePresets.size()) ? speedLinePresets[line] : -1;
}

int CColorCut::LineOfSpeedPreset(int32_t preset) const
{
    const auto found = std::find(speedLinePresets.begin(), speedLinePresets.end(), preset);
    return found == speedLinePresets.end() ? -1 : static_cast<int>(found - speedLinePresets.begin());
}

void CColorCut::OnCutterSelChange()
{
    auto* cutters = Item<plat::ui::ListBox>(IDC_CUTTERS);
    const int index = cutters ? cutters->GetCurSel() : -1;
    if (index < 0 || index >= static_cast<int>(cutterRecords.size()))
        return;
    ShowCutterCaption(cutterRecords[index]);
    if (index != cutterIndex) {
        if (cutterIndex >= 0 && cutterIndex < static_cast<int>(cutterRecords.size()))
            StoreSpeedNames(cutterRecords[cutterIndex]);
        if (auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS))
            speeds->ResetContent();
        cutterIndex = index;
        PInformation& record = cutterRecords[index];
        resolution = static_cast<int32_t>(std::atof(record.resolution.c_str()));
        SetRouterControls(false);
        cutLengthLimit = std::trunc(std::atof(record.hardwareWidth.c_str()));
        if (cutLengthLimit <= 0)
            cutLengthLimit = 10;
        FillSpeedList(record);
        if (auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS))
            speeds->SetCurSel(speedIndex);
    } else if (cutLengthLimit <= 0) {
        cutLengthLimit = 10;
    }
    ComputePanels(panelRows, panelColumns);
    if (view)
        view->InvalidateAll(true);
}

int32_t CColorCut::ComputePanels(int32_t& rows, int32_t& columns)
{
    if (GetMaterial() < 2)
        SetMaterial(2);
    const int32_t height = PanelHeight();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc)
        jobBox = doc->GetDocumentBounds(false, false);
    const int32_t width = static_cast<int32_t>(cutLengthLimit * 10000);
    if (view) {
        panelsRect = view->DocRectToClient(IRect{0, 0, width, height});
        panelsRect.right = std::min(panelsRect.right, 31000);
    }
    rows = height > 0 ? std::max(jobBox.top, jobBox.bottom) / height : 0;
    columns = width > 0 ? jobBox.right / width : 0;

    // The list is refilled only when the grid has changed, so that a repaint keeps the
    // panels the user has chosen.
    std::vector<std::string> labels;
    if (rows > 0 || columns > 0)
        for (int32_t r = 0; r <= rows; ++r)
            for (int32_t c = 0; c <= columns; ++c)
                labels.push_back(std::to_string(101 + 100 * r + c));
    if (auto* panels = Item<plat::ui::ListBox>(IDC_PANELS)) {
        std::vector<std::string> shown;
        for (int line = 0; line < panels->GetCount(); ++line)
            shown.push_back(panels->GetText(line));
        std::vector<std::string> wanted = labels;
        std::sort(wanted.begin(), wanted.end());
        std::sort(shown.begin(), shown.end());
        if (wanted != shown) {
            const QSignalBlocker quiet(panels);
            panels->ResetContent();
            for (const std::string& label : labels)
                panels->AddString(label);
            ChooseHeldPanels();
        }
    }
    ReadControlsQuietly();
    return rows * columns;
}

void CColorCut::ChooseHeldPanels()
{
    auto* panels = Item<plat::ui::ListBox>(IDC_PANELS);
    if (!panels)
        return;
    // Every panel that holds part of the job is chosen: a plain "Découper" cuts all of it, tile
    // by tile.
    const QSignalBlocker quiet(panels);
    panels->SetSel(-1, false);
    const std::set<int32_t> held = PanelsHoldingJob();
    for (int line = 0; line < panels->GetCount(); ++line)
        if (held.count(std::atoi(panels->GetText(line).c_str())) != 0)
            panels->SetSel(line, true);
    if (panels->GetSelCount() == 0 && panels->GetCount() > 0)
        panels->SetSel(0, true);
}

std::set<int32_t> CColorCut::PanelsHoldingJob()
{
    std::set<int32_t> held;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    const int32_t height = PanelHeight();
    const int64_t width = static_cast<int64_t>(cutLengthLimit * 10000);
    if (!doc || height <= 0 || width <= 0)
        return held;
    // Each element by its own bounds, so that panels in the gaps of a sparse drawing are not
    // cut empty; a part below or left of the origin falls in the first row or column.
    for (auto& item : doc->elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsPrintable())
            continue;
        const IRect raw = element.GetBoundRect(false);
        const IRect box = NormalizedRect(raw.left, raw.top, raw.right, raw.bottom);
        const int64_t firstRow = std::max<int64_t>(0, box.top / height);
        const int64_t lastRow = std::max<int64_t>(firstRow, box.bottom / height);
        const int64_t firstColumn = std::max<int64_t>(0, box.left / width);
        const int64_t lastColumn = std::max<int64_t>(firstColumn, box.right / width);
        for (int64_t r = firstRow; r <= lastRow && r <= 98; ++r)
            for (int64_t c = firstColumn; c <= lastColumn && c <= 98; ++c)
                held.insert(static_cast<int32_t>(101 + 100 * r + c));
    }
    return held;
}

void CColorCut::DrawPanels(int32_t rows, int32_t columns, plat::gdi::DC* dc)
{
    if ((rows > 0 || columns > 0) && view) {
        std::unique_ptr<plat::gdi::DC> own;
        if (!dc) {
            own = view->CreateClientDC();
            dc = own.get();
            PrepareXorDC(view, dc);
        }
        if (dc) {
            const int savedRop = dc->SetROP2(plat::gdi::rop::CopyPen);
            const plat::gdi::BrushRecord savedBrush = dc->SelectBrush({plat::gdi::brush::Null, 0, 0});
            const plat::gdi::PenRecord savedPen = dc->SelectPen({plat::gdi::pen::Solid, 0, 0, 0});
            const IRect panel =
                NormalizedRect(panelsRect.left, panelsRect.top, panelsRect.right, panelsRect.bottom);
            dc->Rectangle(panel);
            const int32_t panelWidth = panel.right - panel.left;
            const int32_t panelHeight = panel.bottom - panel.top;
            for (int32_t r = 0; r <= rows; ++r)
                for (int32_t c = 0; c <= columns; ++c) {
                    const IRect moved{panel.left + c * panelWidth, panel.top - r * panelHeight,
                                      panel.right + c * panelWidth, panel.bottom - r * panelHeight};
                    dc->Rectangle(moved);
                    dc->TextOut(moved.left, moved.top, std::to_string(101 + 100 * r + c));
                }
            dc->SelectPen(savedPen);
            dc->SelectBrush(savedBrush);
            dc->SetROP2(savedRop);
        }
    }
    UpdateSizeText();
    UpdateData(false);
}

void CColorCut::DrawOverlay(plat::gdi::DC* dc)
{
    if (cutterCount < 1)
        return;
    if (IsDlgButtonChecked(IDC_CONTOUR))
        DrawContourFrame(dc);
    if (panelOpen) {
        ComputePanels(panelRows, panelColumns);
        DrawPanels(panelRows, panelColumns, dc);
    }
}

void CColorCut::DrawContourFrame(plat::gdi::DC* dc)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const IRect bounds = doc->GetDocumentBounds(true, false);
    jobBox = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    const int32_t margin = static_cast<int32_t>(weedMargin * 10000);
    const IRect frame{jobBox.left - margin, jobBox.top - margin, jobBox.right + margin,
                      jobBox.bottom + margin};
    std::unique_ptr<plat::gdi::DC> own;
    if (!dc) {
        own = view->CreateClientDC();
        dc = own.get();
        PrepareXorDC(view, dc);
    }
    if (!dc)
        return;
    const int savedRop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::BrushRecord savedBrush = dc->SelectBrush({plat::gdi::brush::Null, 0, 0});
    const plat::gdi::PenRecord savedPen =
        dc->SelectPen({plat::gdi::pen::Dash, 1, 0, plat::gdi::MakeColor(0, 0, 128)});
    dc->Rectangle(view->DocRectToClient(frame));
    dc->SelectPen(savedPen);
    dc->SelectBrush(savedBrush);
    dc->SetROP2(savedRop);
}

void CColorCut::SetRouterControls(bool router)
{
    static constexpr int RouterControls[] = {IDC_BIT_SIZE,
                                             IDC_USE_OBJECT_DEPTH,
                                             IDC_ZSPEED_LABEL,
                                             IDC_XYSPEED_LABEL,
                                             IDC_ZSPEED,
                                             IDC_XYSPEED,
                                             IDC_ZU,
                                             IDC_ZD,
                                             IDC_ZU_LABEL,
                                             IDC_ZD_LABEL,
                                             IDC_BIT_SIZE_LABEL};
    if (router) {
        SetPressure(1);
        for (int id : RouterControls)
            ShowOrHide(id, true);
        ShowOrHide(IDC_SPEEDS, false);
        SetDlgItemText(IDC_PRESSURE_LABEL, "# steps:");
        EnableItem(IDC_PRESSURE, !IsDlgButtonChecked(IDC_USE_OBJECT_DEPTH));
        routerMode = true;
    } else {
        for (int id : RouterControls)
            ShowOrHide(id, false);
        ShowOrHide(IDC_SPEEDS, true);
        routerMode = false;
    }
}

void CColorCut::OnColoursLeft()
{
    if (firstSwatch > 0) {
        --firstSwatch;
        if (HasWindow())
            Window()->update();
    }
}

void CColorCut::OnColoursRight()
{
    if (firstSwatch < static_cast<int>(documentColours.size()) - 6) {
        ++firstSwatch;
        if (HasWindow())
            Window()->update();
    }
}

std::string CColorCut::ColourName(uint32_t colour)
{
    std::unique_ptr<CDlgColorSetting>& palette = PalettePanel();
    if (!palette) {
        palette = std::make_unique<CDlgColorSetting>();
        std::vector<PalInfo> entries;
        palette->GetSavedPalette(entries);
        palette->CopyPaletteToActiveFrame();
        paletteWindowCreated = 1;
    }
    return palette->GetColorName(colour);
}

void CColorCut::ClosePaletteWindow()
{
    PalettePanel().reset();
    paletteWindowCreated = 0;
}

void CColorCut::OnMouseMove(plat::Point point)
{
    const uint32_t colour = GetSwatchColorAt(point);
    const bool inArea = point.x >= swatchArea.left && point.x < swatchArea.right &&
                        point.y >= swatchArea.top && point.y < swatchArea.bottom;
    const auto showName = [this](const std::string& name, int32_t hovered) {
        ReadControlsQuietly();
        colourNameText = name;
        hoveredColour = hovered;
        UpdateData(false);
    };
    if (colour != 0 && inArea) {
        if (static_cast<int32_t>(colour) != hoveredColour)
            showName(ColourName(colour), static_cast<int32_t>(colour));
    } else if (!selectedColours.empty()) {
        showName(ColourName(selectedColours.front()), static_cast<int32_t>(colour));
    } else if (!inArea && !colourNameText.empty()) {
        showName("", -1);
    }
}

void CColorCut::OnZoomAll()
{
    if (view)
        view->OnZoomToDrawingMessage();
}

void CColorCut::OnZoomOut()
{
    if (view)
        view->OnZoomOutMessage();
}

void CColorCut::OnZoomIn()
{
    if (view)
        view->OnZoomInMessage();
}
