/*
 * Gathers the wedges of a pie chart, with a value, colour and legend for each, and the options of
 * the chart. The row texts, `colours` and `legends` run in parallel: index i is the same wedge in
 * each, so adding and deleting must touch all three. While the dialog is open a wedge's value
 * lives only in its row's text, and OnOK reads those texts into `values`. The swatch and the
 * legend edit always work on the selected row. GetData hands the three lists out afterwards.
 */
#include "tools/CDlgMakeTarte.h"

#include "dialoghelpers/CDialog3d.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/text/Text.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The colour swatch: the dialog paints it; the widget only hands its clicks to the dialog.
class Swatch : public QWidget {
public:
    Swatch(QWidget* parent, CDlgMakeTarte& dialog) : QWidget(parent), dialog_(dialog) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dialog_.OnLButtonDown(ToClient(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dialog_.OnLButtonUp(ToClient(event));
    }

private:
    plat::Point ToClient(QMouseEvent* event) const
    {
        // The dialog keeps the swatch rectangle in the parent's coordinates, so the point is moved
        // there: a click 5 pixels into a swatch whose left edge is at 150 arrives as x = 155.
        const QPoint p = mapToParent(event->position().toPoint());
        return {p.x(), p.y()};
    }
    CDlgMakeTarte& dialog_;
};

bool Inside(const plat::Rect& r, plat::Point p)
{
    // The right and bottom edges lie outside, which fits a rectangle made from left plus width.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

double Leading(const std::string& text)
{
    // Takes the number at the start of a text and ignores the rest; a text without one gives 0.
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

CDlgMakeTarte::CDlgMakeTarte(QWidget* parent)
    : Dialog(IDD, "Création d'un graphique circulaire", 323, 131, parent)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_CHANGE, [this] { OnModify(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(IDC_INCLUDE_VALUES, [this] { OnIncludeValues(); });
    OnCommand(IDC_INCLUDE_LEGEND, [this] { OnIncludeLegend(); });
    // Each radio button passes its own state first and the other's second; Toggle changes only the
    // first.
    OnCommand(IDC_PERCENT, [this] { Toggle(percent, numeric); });
    OnCommand(IDC_NUMERIC, [this] { Toggle(numeric, percent); });
    OnChange(IDC_LEGEND, [this] { OnLegendChanged(); });
}

void CDlgMakeTarte::BuildControls()
{
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    place(MakeGroup("Titre du graphique"), 6, 4, 200, 28);
    place(MakeEdit(IDC_TITLE), 12, 14, 188, 13);
    place(MakeGroup("Données"), 6, 34, 200, 92);
    auto* list = new QListWidget(Content());
    AddControl(IDC_LIST, list);
    place(list, 12, 45, 80, 76);
    // itemClicked comes from the user's clicks alone, so code that moves the selection must
    // refresh the fields itself.
    QObject::connect(list, &QListWidget::itemClicked, list, [this] { OnSelect(); });
    auto* swatch = new Swatch(Content(), *this);
    AddControl(IDC_SWATCH, swatch);
    place(swatch, 98, 45, 30, 20);
    place(MakeButton(IDC_CHANGE, "Modif."), 134, 45, 66, 14);
    place(MakeButton(IDC_DELETE, "Effacer"), 134, 62, 66, 14);
    place(MakeEdit(IDC_VALUE), 98, 90, 50, 13);
    place(MakeButton(IDC_ADD, "<< Ajout.", true), 152, 90, 48, 14);
    place(MakeGroup("Légende"), 212, 4, 105, 28);
    place(MakeEdit(IDC_LEGEND), 218, 14, 93, 13);
    place(MakeGroup("Options"), 212, 34, 105, 72);
    // Labels that our font makes wider than their place keep to it.
    const auto fitted = [&place](QAbstractButton* button, int x, int y, int width) {
        place(button, x, y, width, 10);
        plat::ui::FitTextToWidth(button);
    };
    fitted(MakeCheck(IDC_INCLUDE_VALUES, "Inclure les valeurs"), 218, 44, 95);
    fitted(MakeRadio(IDC_NUMERIC, "Numérique", true), 226, 55, 58);
    fitted(MakeRadio(IDC_PERCENT, "%", true), 286, 55, 26);
    fitted(MakeCheck(IDC_FRAME, "Encadrer le graphique"), 218, 67, 95);
    fitted(MakeCheck(IDC_INCLUDE_LEGEND, "Inclure une légende"), 218, 79, 95);
    place(MakeButton(IDOK, "Accepter"), 212, 110, 50, 14);
    place(MakeButton(IDCANCEL, "Annuler"), 267, 110, 50, 14);
}

void CDlgMakeTarte::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_VALUE, value);
    dx.Check(IDC_INCLUDE_VALUES, includeValues);
    dx.Text(IDC_LEGEND, legendText);
    dx.Check(IDC_INCLUDE_LEGEND, includeLegend);
    // Each button is exchanged as a group of one, so the two are independent: 0 means on and -1
    // off, and both may be on.
    dx.Radio({IDC_NUMERIC}, numeric);
    dx.Radio({IDC_PERCENT}, percent);
    dx.Text(IDC_TITLE, title);
    dx.Check(IDC_FRAME, frame);
}

void CDlgMakeTarte::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    // The colour is drawn here and not by the swatch widget; with no row selected nothing is
    // filled.
    const int row = SelectedRow();
    if (row >= 0 && static_cast<std::size_t>(row) < colours.size())
        dc.FillSolidRect(swatch, colours[static_cast<std::size_t>(row)]);
}

bool CDlgMakeTarte::OnInitDialog()
{
    const bool result = Dialog::OnInitDialog();
    if (QWidget* control = GetDlgItem(IDC_SWATCH)) {
        const QRect r = control->geometry();
        // Built from width and height because QRect::right() is the last pixel inside: left 10 and
        // width 30 give 40 here, where right() would give 39.
        swatch = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    for (int id : {IDC_DELETE, IDC_CHANGE, IDC_LEGEND, IDC_INCLUDE_LEGEND})
        EnableItem(id, false);
    EnableItem(IDC_NUMERIC, true);
    EnableItem(IDC_PERCENT, true);
    return result;
}

void CDlgMakeTarte::OnAdd()
{
    // A failed reading or a value of zero or less adds nothing, so each wedge starts with a
    // positive size.
    if (!UpdateData(true) || value <= 0.0)
        return;
    auto* list = Item<QListWidget>(IDC_LIST);
    if (!list)
        return;
    // The row's text becomes the stored value, so the display precision also sets how many digits
    // the chart receives. A negative precision counts as 0.
    list->addItem(
        QString::fromStdString(FormatNumber(value, std::max(CurrentSettings().displayPrecision, 0))));
    colours.push_back(NewColour);
    if (QWidget* edit = GetDlgItem(IDC_VALUE))
        edit->setFocus();
    // The count already includes the new row, so the first wedge is named "Légende 1".
    legends.push_back(plat::text::Format("Légende %d", list->count()));
    // The new row is selected before the controls are refreshed: should writing the legend edit
    // raise its change handler, the text lands in this wedge and not in the one selected before.
    list->setCurrentRow(list->count() - 1);
    legendText = legends.back();
    EnableItem(IDC_INCLUDE_LEGEND, true);
    // legendText was set just above, after the reading at the top, so this shows the new legend in
    // place of the old one.
    UpdateData(false);
    EnableItem(IDC_DELETE, true);
    EnableItem(IDC_CHANGE, true);
    RepaintSwatch();
}

void CDlgMakeTarte::OnSelect()
{
    ShowSelected();
    RepaintSwatch();
}

void CDlgMakeTarte::ShowSelected()
{
    auto* list = Item<QListWidget>(IDC_LIST);
    const int row = SelectedRow();
    if (!list || row < 0)
        return;
    // Taken back from the row's text, the only place that holds the value.
    value = Leading(list->item(row)->text().toStdString());
    legendText = static_cast<std::size_t>(row) < legends.size() ? legends[static_cast<std::size_t>(row)] : "";
    // Only these two: what the user typed elsewhere stays until it is read.
    SetDlgItemText(IDC_VALUE, plat::ui::DataExchange::ShowNumber(value));
    SetDlgItemText(IDC_LEGEND, legendText);
}

void CDlgMakeTarte::OnLegendChanged()
{
    // Typing goes straight into the selected wedge's legend, so no button is needed to keep it.
    const int row = SelectedRow();
    if (row >= 0 && static_cast<std::size_t>(row) < legends.size())
        legends[static_cast<std::size_t>(row)] = GetDlgItemText(IDC_LEGEND);
}

void CDlgMakeTarte::OnModify()
{
    auto* list = Item<QListWidget>(IDC_LIST);
    const int row = SelectedRow();
    // A wedge must have a size: the value obeys the rule of "<< Ajout.".
    if (!list || row < 0 || !UpdateData(true) || value <= 0.0)
        return;
    // Only the text changes, as OnOK takes the value from there; "%f" turns 12.5 into "12.500000".
    // Colour and legend keep their places.
    list->item(row)->setText(QString::fromStdString(plat::text::Format("%f", value)));
    list->setCurrentRow(row);
}

void CDlgMakeTarte::OnDelete()
{
    auto* list = Item<QListWidget>(IDC_LIST);
    const int row = SelectedRow();
    if (!list || row < 0)
        return;
    // The item belongs to the caller once taken. The same index is then erased from both vectors,
    // or the later wedges would get their neighbour's colour and legend.
    delete list->takeItem(row);
    const auto index = static_cast<std::size_t>(row);
    if (index < legends.size())
        legends.erase(legends.begin() + row);
    if (index < colours.size())
        colours.erase(colours.begin() + row);
    // Without wedges there is nothing to label, so the legend option is unticked and its edit
    // emptied. The list is already empty by then, so OnLegendChanged finds no row to write to.
    if (list->count() == 0) {
        EnableItem(IDC_INCLUDE_LEGEND, false);
        EnableItem(IDC_LEGEND, false);
        legendText.clear();
        includeLegend = 0;
        SetDlgItemText(IDC_LEGEND, "");
        CheckDlgButton(IDC_INCLUDE_LEGEND, false);
        EnableItem(IDC_DELETE, false);
        EnableItem(IDC_CHANGE, false);
    } else {
        // Selecting a row from code raises no click, hence the explicit ShowSelected.
        list->setCurrentRow(0);
        ShowSelected();
    }
    RepaintSwatch();
}

void CDlgMakeTarte::OnIncludeValues()
{
    const bool on = IsDlgButtonChecked(IDC_INCLUDE_VALUES);
    EnableItem(IDC_NUMERIC, on);
    EnableItem(IDC_PERCENT, on);
}

void CDlgMakeTarte::OnIncludeLegend()
{
    EnableItem(IDC_LEGEND, IsDlgButtonChecked(IDC_INCLUDE_LEGEND));
}

void CDlgMakeTarte::Toggle(int& clicked, const int& other)
{
    // With numeric 0 and percent -1, a click on percent gives 0 and 0, both on. A further click on
    // numeric makes it -1; one more on percent would make that -1 too, but numeric is off, so
    // percent goes back to 0.
    clicked = clicked == 0 ? -1 : 0;
    // One of the two always stays chosen.
    if (other != 0)
        clicked = 0;
    // The marks are set from the members, so a click that was undone above is also undone on
    // screen.
    CheckDlgButton(IDC_NUMERIC, numeric == 0);
    CheckDlgButton(IDC_PERCENT, percent == 0);
}

void CDlgMakeTarte::OnLButtonDown(plat::Point point)
{
    if (Inside(swatch, point))
        pressed = 1;
}

void CDlgMakeTarte::OnLButtonUp(plat::Point point)
{
    // A click counts only when press and release both fall in the swatch.
    if (!pressed || !Inside(swatch, point))
        return;
    pressed = 0;
    const int row = SelectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= colours.size())
        return;
    plat::ui::ColorRequest request;
    request.initial = colours[static_cast<std::size_t>(row)];
    // Cancelling the chooser gives no value and leaves the wedge's colour as it was.
    if (const std::optional<plat::gdi::Color> chosen = plat::ui::ChooseColor(request)) {
        colours[static_cast<std::size_t>(row)] = *chosen;
        RepaintSwatch();
    }
}

bool CDlgMakeTarte::OnOK()
{
    if (!UpdateData(true))
        return false;
    // Read in row order, so values[i] belongs with colours[i] and legends[i].
    if (auto* list = Item<QListWidget>(IDC_LIST))
        for (int i = 0; i < list->count(); ++i)
            values.push_back(Leading(list->item(i)->text().toStdString()));
    EndDialog(IDOK);
    // The single tick is split into two flags once the controls have been read: afterwards
    // includeValues means plain numbers and `percentages` means percentages. Ticked with numeric
    // -1 and percent 0, the result is includeValues 0 and percentages 1; with both on, both are 1.
    if (includeValues != 0) {
        percentages = percent == 0 ? 1 : 0;
        includeValues = numeric == 0 ? 1 : 0;
    } else {
        percentages = 0;
    }
    return true;
}

void CDlgMakeTarte::OnCancel()
{
    // After a cancel GetData hands out no colours; the legends are left as they are.
    colours.clear();
    Dialog::OnCancel();
}

void CDlgMakeTarte::GetData(std::vector<double>& valuesOut, std::vector<plat::gdi::Color>& coloursOut,
                            std::vector<std::string>& legendsOut) const
{
    valuesOut = values;
    coloursOut = colours;
    legendsOut = legends;
}

int CDlgMakeTarte::SelectedRow() const
{
    auto* list = Item<QListWidget>(IDC_LIST);
    // A current item that is not selected counts as none, and callers take -1 as no wedge.
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return -1;
    return list->currentRow();
}

void CDlgMakeTarte::RepaintSwatch()
{
    // Only asks for a repaint of that rectangle; OnPaint then picks the colour from the row
    // selected at that time.
    if (QDialog* window = Window())
        window->update(swatch.left, swatch.top, swatch.Width(), swatch.Height());
}
