/*
 * Edits the measure unit, the number of decimals, and the size, format and colour of the sign's
 * page. Width and height are held as numbers in the chosen unit, so a new unit or format
 * recomputes them, and typing a size by hand turns the format into the custom one. `showing_`
 * marks the moments when the page fills its own fields, so that this is not taken for typing. The
 * unit takes effect as soon as it is picked and is put back on cancel, while the other choices
 * reach the settings and the profile on OK.
 */
#include "dialogs/CPreference3.h"

#include "colours/window/CSetupPenBrush.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/system/Screen.h"
#include "platform/text/Text.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* Preference = "Preference";
// The index in this table is the unit number, from 0 for centimetres to 5 for millimetres.
// UnitTexts and the radio list in DoDataExchange use the same order, so the three have to change
// together.
constexpr std::array<int, 6> UnitButtons = {CPreference3::IDC_CM,    CPreference3::IDC_INCH,
                                            CPreference3::IDC_POINT, CPreference3::IDC_PICA,
                                            CPreference3::IDC_PIXEL, CPreference3::IDC_MM};
constexpr std::array<const char*, 6> UnitTexts = {"cm", "pouces", "points", "picas", "pixels", "mm"};
constexpr int InchUnit = 1;
constexpr int LastUnit = 5;
constexpr int LastDecimals = 6;
// String numbers of the format names, by format number.
constexpr std::array<int, 8> FormatNames = {2541, 2547, 2548, 2714, 2775, 2776, 2962, 3000};
constexpr double MaxWidth = 99999.0;
constexpr double MaxTypedHeight = 999999.0;

// The border resolution of the camera formats, dots per inch.
double BorderResolution()
{
    const int32_t dpi = plat::Profile::Application().GetInt("DC260", "Reso_Bord", 150);
    // NominalSize divides by this value, so a stored zero or negative number falls back to 150.
    return dpi > 0 ? dpi : 150.0;
}

// Nominal size of formats 1 to 7, in inches.
void NominalSize(int format, double& widthInches, double& heightInches)
{
    const double screen = plat::system::ScreenPixelsPerInchX();
    switch (format) {
    case 1:
        widthInches = 8.5, heightInches = 11.0;
        break;
    case 2:
        widthInches = 8.5, heightInches = 14.0;
        break;
    case 3:
        // Formats given in pixels depend on the screen: at 96 pixels per inch this one is about
        // 8.33 by 6.25 inches.
        widthInches = 800.0 / screen, heightInches = 600.0 / screen;
        break;
    case 4:
        // At the default 150 dots per inch this gives about 5.97 by 3.95 inches.
        widthInches = 896.0 / BorderResolution(), heightInches = 592.0 / BorderResolution();
        break;
    case 5:
        widthInches = 640.0 / BorderResolution(), heightInches = 480.0 / BorderResolution();
        break;
    case 6:
        widthInches = 96.0, heightInches = 48.0;
        break;
    case 7:
        widthInches = 48.0, heightInches = 96.0;
        break;
    default:
        // Other numbers leave both outputs untouched, which is why the caller starts them at zero.
        break;
    }
}

bool SameText(const std::string& a, const std::string& b)
{
    // Compared as Unicode text, so that accented letters also match whatever their case.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// The unit in force at construction is remembered here because OnUnitChange replaces it at once
// and OnCancel needs it back.
CPreference3::CPreference3()
    : PreferencePage(IDD, "Unité / Page", 215, 178), unitWhenBuilt(CurrentGeometrySettings().MeasureUnit)
{
}

int CPreference3::FormatFromName(const std::string& name)
{
    // Format 7 is looked at before format 6.
    for (int number : {1, 2, 3, 4, 5, 7, 6})
        if (SameText(name, FormatName(number)))
            return number;
    // A name that matches none of the formats, an empty one included, means a custom size.
    return CustomFormat;
}

std::string CPreference3::FormatName(int number)
{
    // Numbers outside the named formats share the custom name, so 0 and -3 read the same.
    if (number < 1 || number > LastFormat)
        number = CustomFormat;
    return plat::ui::LoadString(FormatNames[static_cast<std::size_t>(number)]);
}

double CPreference3::ConvertLength(double value, int fromUnit, int toUnit)
{
    double result = InternalToUnit(UnitToInternal(value, 1.0, fromUnit), 1.0, toUnit);
    // Points, picas and pixels are rounded to whole numbers, the other units to the display
    // precision in force. For example, 8.5 inches become 612 points, or 21.59 centimetres with two
    // decimals.
    const bool wholeUnits = toUnit >= 2 && toUnit <= 4;
    RoundToDecimals(result, wholeUnits ? 0 : CurrentSettings().displayPrecision);
    // A length that rounds to exactly zero becomes 1, so a tiny size does not turn into an empty
    // page: 0.3 points gives 1.
    return result == 0.0 ? 1.0 : result;
}

double CPreference3::MaxHeight(int unit)
{
    // OnOK stores the height as a 32-bit count of document units. This is the largest whole height
    // in the given unit that still fits, and it is capped further by the limit for typed heights.
    const double fits =
        std::floor(InternalToUnit(std::numeric_limits<int32_t>::max(), DocUnitsPerInch, unit));
    return fits > 0.0 ? std::min(MaxTypedHeight, fits) : MaxTypedHeight;
}

void CPreference3::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();

    QGroupBox* measure = MakeGroup("Mesure", 4521);
    auto* measureLayout = new QGridLayout(measure);
    for (std::size_t i = 0; i < UnitButtons.size(); ++i) {
        MakeRadio(UnitButtons[i], UnitTexts[i], i == 0);
        // Fills a grid of three rows column by column: pixels, at index 4, land in row 1 of column
        // 1.
        measureLayout->addWidget(GetDlgItem(UnitButtons[i]), static_cast<int>(i % 3),
                                 static_cast<int>(i / 3));
        OnCommand(UnitButtons[i], [this] { OnUnitChange(); });
    }
    QComboBox* decimalsList = MakeCombo(IDC_DECIMALS);
    decimalsList->addItems({"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"});
    measureLayout->addWidget(decimalsList, 0, 2);
    layout->addWidget(measure);

    QGroupBox* page = MakeGroup("Page de l'enseigne", 3728);
    auto* pageLayout = new QGridLayout(page);
    pageLayout->addWidget(MakeLabel("L :"), 0, 0);
    pageLayout->addWidget(MakeEdit(IDC_WIDTH), 0, 1);
    pageLayout->addWidget(MakeLabel("H :"), 1, 0);
    pageLayout->addWidget(MakeEdit(IDC_HEIGHT), 1, 1);
    OnChange(IDC_WIDTH, [this] { OnSizeChange(); });
    OnChange(IDC_HEIGHT, [this] { OnSizeChange(); });
    QComboBox* formats = MakeCombo(IDC_FORMAT, true);
    // QComboBox emits activated for the user's choices and not for setCurrentIndex, so showing the
    // fields does not run the format change again.
    QObject::connect(formats, &QComboBox::activated, formats, [this] {
        Dispatch dispatch(*this);
        OnFormatChange();
    });
    pageLayout->addWidget(formats, 2, 0, 1, 2);
    QWidget* printer = MakeCheck(IDC_PRINTER_PAGE, "Page de l'imprimante");
    OnCommand(IDC_PRINTER_PAGE, [this] { OnPrinterPage(); });
    pageLayout->addWidget(printer, 0, 2);
    pageLayout->addWidget(MakeButton(IDC_COLOUR, "&Couleur"), 1, 2);
    OnCommand(IDC_COLOUR, [this] { OnColour(); });
    // An empty frame that only reserves the place; OnPaint draws the colour over it.
    auto* swatch = new QFrame(Content());
    swatch->setMinimumSize(UnitsX(30), UnitsY(12));
    AddControl(IDC_SWATCH, swatch);
    pageLayout->addWidget(swatch, 2, 2);
    layout->addWidget(page);

    auto* lower = new QHBoxLayout;
    QGroupBox* justify = MakeGroup("Utiliser la justification sur la page ", 4192);
    auto* justifyLayout = new QVBoxLayout(justify);
    justifyLayout->addWidget(MakeRadio(IDC_JUSTIFY_SIGN, "Enseigne", true));
    justifyLayout->addWidget(MakeRadio(IDC_JUSTIFY_PRINTER, "Imprimante"));
    lower->addWidget(justify);
    QGroupBox* trueType = MakeGroup("TrueType Police hauteur", 4194);
    auto* trueTypeLayout = new QVBoxLayout(trueType);
    trueTypeLayout->addWidget(MakeRadio(IDC_CAPITALS, "Majuscule", true));
    trueTypeLayout->addWidget(MakeRadio(IDC_CAPITALS_SMALL, "Majuscule/Minuscule"));
    lower->addWidget(trueType);
    layout->addLayout(lower);
    layout->addWidget(MakeResetButton(), 0, Qt::AlignRight);
}

void CPreference3::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The unit is exchanged before the sizes because the limit for the height depends on it.
    dx.Radio({IDC_CM, IDC_INCH, IDC_POINT, IDC_PICA, IDC_PIXEL, IDC_MM}, unit);
    // No unit button on: the unit in force stays, never a unit number that means nothing.
    if (dx.Saving() && (unit < 0 || unit > LastUnit))
        unit =
            (CurrentGeometrySettings().MeasureUnit >= 0 && CurrentGeometrySettings().MeasureUnit <= LastUnit)
                ? CurrentGeometrySettings().MeasureUnit
                : InchUnit;
    dx.Text(IDC_WIDTH, width, 1.0, MaxWidth);
    dx.Text(IDC_HEIGHT, height, 1.0, MaxHeight(unit));
    dx.Check(IDC_PRINTER_PAGE, printerPage);
    dx.Radio({IDC_JUSTIFY_SIGN, IDC_JUSTIFY_PRINTER}, justification);
    dx.Radio({IDC_CAPITALS, IDC_CAPITALS_SMALL}, lowerCaseHeight);
    // After a failed field the two lists are not touched, so `decimals` and `formatName` keep
    // their earlier values.
    if (dx.Failed())
        return;
    auto* decimalsList = Item<QComboBox>(IDC_DECIMALS);
    auto* formats = Item<QComboBox>(IDC_FORMAT);
    if (dx.Saving()) {
        if (decimalsList && decimalsList->currentIndex() >= 0)
            decimals = decimalsList->currentIndex();
        if (formats)
            formatName = formats->currentText().toStdString();
    } else {
        if (decimalsList)
            decimalsList->setCurrentIndex(std::clamp(decimals, 0, LastDecimals));
        if (formats)
            formats->setCurrentIndex(formats->findText(QString::fromStdString(formatName)));
    }
    if (decimals < 0 || decimals > LastDecimals)
        decimals = std::clamp(CurrentSettings().displayPrecision, 0, LastDecimals);
    SetToolTip(IDC_DECIMALS, plat::ui::LoadString(2793));
}

void CPreference3::ShowFields()
{
    // Writing the edits sets off OnSizeChange. Without this flag it would read the page back while
    // it is partly filled and could turn a named format into the custom one.
    showing_ = true;
    UpdateData(false);
    showing_ = false;
}

void CPreference3::EnablePageSize(bool enabled)
{
    EnableItem(IDC_WIDTH, enabled);
    EnableItem(IDC_HEIGHT, enabled);
    EnableItem(IDC_FORMAT, enabled);
}

bool CPreference3::OnInitDialog()
{
    // A number of decimals outside 0 to 6 is replaced by the display precision in force, itself
    // held to that range.
    if (decimals < 0 || decimals > LastDecimals)
        decimals = std::clamp(CurrentSettings().displayPrecision, 0, LastDecimals);
    formatName = FormatName(formatNumber);
    // Set before the window exists and cleared after the base class is done, so that no change
    // made while opening the page counts as typing.
    showing_ = true;
    const bool made = EnsureWindow();
    if (made) {
        // The list is filled only when empty, so it gets no duplicates if this runs again. Items
        // are added in order of format number.
        if (auto* formats = Item<QComboBox>(IDC_FORMAT); formats && formats->count() == 0)
            for (int number = 0; number <= LastFormat; ++number)
                formats->addItem(QString::fromStdString(FormatName(number)));
        // Width, height and format can be edited only while the printer's page is not in use.
        EnablePageSize(printerPage == 0);
        plat::Profile& profile = plat::Profile::Application();
        justification = profile.GetInt(Preference, "Justification", 0) != 0 ? 1 : 0;
        // The profile and the radio index run opposite ways: a stored 1, for capitals, selects
        // button 0, and a stored 0 selects button 1. OnOK turns it round again.
        lowerCaseHeight = profile.GetInt(Preference, "TrueType Height", 1) != 0 ? 0 : 1;
        for (int button : UnitButtons)
            SetToolTip(button, plat::ui::LoadString(2790));
        SetTips({{IDC_COLOUR, 2795},
                 {IDC_WIDTH, 2791},
                 {IDC_HEIGHT, 2792},
                 {IDC_FORMAT, 2794},
                 {IDC_DECIMALS, 2793},
                 {IDC_PRINTER_PAGE, 2796}});
    }
    PreferencePage::OnInitDialog();
    showing_ = false;
    return made;
}

void CPreference3::OnFormatChange()
{
    if (auto* formats = Item<QComboBox>(IDC_FORMAT))
        formatName = formats->currentText().toStdString();
    formatNumber = FormatFromName(formatName);
    const int toUnit = (unit >= 0 && unit <= LastUnit) ? unit : CurrentGeometrySettings().MeasureUnit;
    // A custom size has no nominal value, so the present numbers are converted from the unit in
    // force to the chosen one: 8.5 by 11 inches become 215.9 by 279.4 millimetres. If both units
    // are the same, only the rounding is applied.
    if (formatNumber == CustomFormat) {
        height = ConvertLength(height, CurrentGeometrySettings().MeasureUnit, toUnit);
        width = ConvertLength(width, CurrentGeometrySettings().MeasureUnit, toUnit);
    } else {
        double widthInches = 0.0, heightInches = 0.0;
        NominalSize(formatNumber, widthInches, heightInches);
        // A named format starts again from its size in inches, so rounding does not build up over
        // several unit changes. Format 1 in points is 612 by 792.
        height = ConvertLength(heightInches, InchUnit, toUnit);
        width = ConvertLength(widthInches, InchUnit, toUnit);
    }
    ShowFields();
}

void CPreference3::OnUnitChange()
{
    if (!UpdateData(true)) {
        // The sizes stay in the unit they were typed in: so does the unit shown.
        const int shown =
            (CurrentGeometrySettings().MeasureUnit >= 0 && CurrentGeometrySettings().MeasureUnit <= LastUnit)
                ? CurrentGeometrySettings().MeasureUnit
                : InchUnit;
        for (std::size_t i = 0; i < UnitButtons.size(); ++i)
            CheckDlgButton(UnitButtons[i], static_cast<int>(i) == shown);
        return;
    }
    // The sizes are converted while the old unit is still in force, as OnFormatChange reads it
    // from the settings. With the two calls swapped, 8.5 inches would be taken for 8.5
    // millimetres.
    OnFormatChange();
    SetMeasureUnit(unit);
}

void CPreference3::OnSizeChange()
{
    // Ignores the page's own writes, and leaves the format alone while the entry cannot be read or
    // is out of range.
    if (showing_ || !UpdateData(true))
        return;
    // The fields are shown again only on the step from a named format to the custom one; further
    // typing does not rewrite them.
    if (!SameText(formatName, FormatName(CustomFormat))) {
        formatName = FormatName(CustomFormat);
        formatNumber = CustomFormat;
        ShowFields();
    }
}

void CPreference3::OnPrinterPage()
{
    // Brings `printerPage` in line with the box before the size fields are enabled or disabled.
    UpdateData(true);
    EnablePageSize(!IsDlgButtonChecked(IDC_PRINTER_PAGE));
}

void CPreference3::OnColour()
{
    plat::ui::ColorRequest request;
    request.initial = pageColour;
    // Without a choice the colour stays. A new one is kept in the page until OnOK, and the repaint
    // makes the swatch show it.
    if (const auto chosen = plat::ui::ChooseColor(request)) {
        pageColour = *chosen;
        if (QDialog* window = Window())
            window->update();
    }
}

void CPreference3::OnPaint(plat::gdi::DC& dc)
{
    PreferencePage::OnPaint(dc);
    QWidget* swatch = GetDlgItem(IDC_SWATCH);
    QDialog* window = Window();
    if (!swatch || !window)
        return;
    // The swatch lies inside nested layouts, so its corner is mapped to window coordinates before
    // drawing.
    const QPoint corner = swatch->mapTo(window, QPoint(0, 0));
    const plat::Rect place{corner.x(), corner.y(), corner.x() + swatch->width(),
                           corner.y() + swatch->height()};
    const plat::gdi::BrushRecord previous = dc.SelectBrush({plat::gdi::brush::Solid, pageColour, 0});
    dc.Rectangle(place);
    // The earlier brush is selected again so that later drawing on the same context is not filled
    // with the page colour.
    dc.SelectBrush(previous);
}

bool CPreference3::OnOK()
{
    if (!UpdateData(true))
        return false;
    EditSettings().usePrinterPage = printerPage;
    SetMeasureUnit(unit);
    EditSettings().displayPrecision = decimals;
    // The number is worked out again from the name, since the exchange has just read the name from
    // the list and not the number.
    formatNumber = FormatFromName(formatName);
    // The sizes are stored as whole document units, independent of the measure unit, with any
    // fraction dropped.
    const int32_t heightUnits = TruncateToInt(UnitToInternal(height, DocUnitsPerInch, unit));
    const int32_t widthUnits = TruncateToInt(UnitToInternal(width, DocUnitsPerInch, unit));
    // If the pen and brush window exists, its width is refreshed once the new unit and precision
    // are in force.
    if (PenBrushWindow)
        PenBrushWindow->RefreshWidth();
    const int32_t capitals = lowerCaseHeight == 0 ? 1 : 0;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "U_P_P", CurrentSettings().usePrinterPage);
    profile.WriteInt(Preference, "Measure", unit);
    profile.WriteInt(Preference, "UnitFont", unit);
    profile.WriteInt(Preference, "Precision", decimals);
    profile.WriteUInt(Preference, "PageC", pageColour);
    profile.WriteInt(Preference, "PageH", heightUnits);
    profile.WriteInt(Preference, "PageW", widthUnits);
    profile.WriteInt(Preference, "PageF", formatNumber);
    // A negative index, meaning that no button is on, is stored as the first choice.
    profile.WriteInt(Preference, "Justification", justification < 0 ? 0 : justification);
    profile.WriteInt(Preference, "TrueType Height", capitals);
    EditSettings().TrueTypeHeightMode = capitals;
    EditSettings().TrueTypeHeightOption = capitals;
    return true;
}

void CPreference3::OnCancel()
{
    // Undoes what OnUnitChange or OnReset applied at once. The other choices have not left the
    // page, so they need no undoing.
    SetMeasureUnit(unitWhenBuilt);
}

void CPreference3::OnReset()
{
    printerPage = 0;
    unit = InchUnit;
    // Applied at once, like a click on a unit button, because later conversions start from the
    // unit in force and the sizes below are in inches.
    SetMeasureUnit(InchUnit);
    decimals = 3;
    height = 11.0;
    width = 8.5;
    pageColour = 0xFFFFFF;
    // Format 1 has the nominal size set above, 8.5 by 11 inches, so the name and the numbers
    // agree.
    formatNumber = 1;
    formatName = FormatName(1);
    EnablePageSize(true);
    ShowFields();
}
