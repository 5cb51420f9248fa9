#include "app/CDlgBaseLine.h"

#include "dialoghelpers/CDialog3d.h"
#include "document/FrameBlock.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

namespace {

constexpr plat::gdi::Color NewXColour = 0x000000;
constexpr plat::gdi::Color NewYColour = 0x800000;

int Decimals()
{
    return CurrentSettings().displayPrecision >= 0 && CurrentSettings().displayPrecision <= 5
               ? CurrentSettings().displayPrecision
               : 2;
}

double Rounded(double value)
{
    RoundToDecimals(value, Decimals());
    return value;
}

QString Text(double value)
{
    return QString::fromStdString(FormatNumber(value, Decimals()));
}

// Draws the window's lines with NOT-XOR: twice leaves the screen as it was. The view's child
// frame draws them.
void XorBaseLines(SView* view)
{
    if (!view)
        return;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    if (!dc)
        return;
    const int old = dc->SetROP2(plat::gdi::rop::NotXorPen);
    ViewWindowHost::Get().DrawBaseLines(*view, *dc);
    dc->SetROP2(old);
}

} // namespace

CDlgBaseLine::CDlgBaseLine(FrameBlock* frame, SView* view, QWidget* parent)
    : Dialog(IDD, "Configuration des lignes guides.", 244, 108, parent), frame_(frame), view_(view)
{
    OnCommand(IDC_X_ADD, [this] { Add(true); });
    OnCommand(IDC_Y_ADD, [this] { Add(false); });
    OnCommand(IDC_X_REMOVE, [this] { Remove(true); });
    OnCommand(IDC_Y_REMOVE, [this] { Remove(false); });
    OnCommand(IDC_X_MOVE, [this] { Move(true); });
    OnCommand(IDC_Y_MOVE, [this] { Move(false); });
    OnCommand(IDC_COLOUR, [this] { OnColour(); });
    OnCommand(IDC_RESET, [this] { OnReset(); });
}

void CDlgBaseLine::AddBaseLine(int kind, double position, plat::gdi::Color colour)
{
    (kind == 1 ? xLines : yLines).push_back({colour, position});
}

bool CDlgBaseLine::GetBaseLine(int kind, int index, double& position, plat::gdi::Color& colour) const
{
    const std::vector<BaseLine>& lines = kind == 1 ? xLines : yLines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return false;
    position = lines[static_cast<std::size_t>(index)].position;
    colour = lines[static_cast<std::size_t>(index)].colour;
    return true;
}

void CDlgBaseLine::ClearLists()
{
    xLines.clear();
    yLines.clear();
}

void CDlgBaseLine::BuildControls()
{
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    const auto side = [&](bool xSide, int left) {
        place(MakeGroup(xSide ? "Selon X" : "Selon Y"), left, 4, 82, 100);
        place(MakeButton(xSide ? IDC_X_ADD : IDC_Y_ADD, "+"), left + 5, 14, 16, 12);
        place(MakeButton(xSide ? IDC_X_REMOVE : IDC_Y_REMOVE, "-"), left + 23, 14, 16, 12);
        place(MakeButton(xSide ? IDC_X_MOVE : IDC_Y_MOVE, "Déplace"), left + 41, 14, 36, 12);
        place(MakeEdit(xSide ? IDC_X_VALUE : IDC_Y_VALUE), left + 5, 29, 72, 12);
        auto* list = new QListWidget(Content());
        AddControl(xSide ? IDC_X_LIST : IDC_Y_LIST, list);
        place(list, left + 5, 44, 72, 56);
        QObject::connect(list, &QListWidget::itemClicked, list, [this, xSide] { OnSelect(xSide); });
    };
    side(true, 4);
    side(false, 90);
    place(MakeButton(IDOK, "Accepter", true), 176, 8, 49, 14);
    place(MakeButton(IDCANCEL, "Annuler"), 176, 25, 49, 14);
    place(MakeButton(IDC_RESET, "Réinitialiser"), 176, 42, 49, 14);
    place(MakeButton(IDC_COLOUR, "Couleur"), 176, 59, 49, 14);
    QCheckBox* magneticBox = MakeCheck(IDC_MAGNETIC, "Ligne magnétique");
    place(magneticBox, 172, 80, 68, 14);
    plat::ui::FitTextToWidth(magneticBox);
}

void CDlgBaseLine::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_X_VALUE, xValue);
    dx.Text(IDC_Y_VALUE, yValue);
    dx.Check(IDC_MAGNETIC, magnetic);
}

void CDlgBaseLine::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

bool CDlgBaseLine::OnInitDialog()
{
    const bool result = Dialog::OnInitDialog();
    const auto fill = [this](std::vector<BaseLine>& lines, int listId, int select) {
        auto* list = Item<QListWidget>(listId);
        for (BaseLine& line : lines) {
            line.position = Rounded(line.position);
            if (list)
                list->addItem(Text(line.position));
        }
        if (list && list->count() > 0)
            list->setCurrentRow(std::min(select, list->count() - 1));
    };
    fill(xLines, IDC_X_LIST, selectX_);
    fill(yLines, IDC_Y_LIST, selectY_);
    return result;
}

void CDlgBaseLine::Add(bool xSide)
{
    if (!UpdateData(true))
        return;
    std::vector<BaseLine>& lines = xSide ? xLines : yLines;
    const double value = Rounded(xSide ? xValue : yValue);
    for (const BaseLine& line : lines)
        if (line.position == value)
            return;
    lines.push_back({xSide ? NewXColour : NewYColour, value});
    if (auto* list = Item<QListWidget>(xSide ? IDC_X_LIST : IDC_Y_LIST))
        list->addItem(Text(value));
    ApplyPreview();
}

void CDlgBaseLine::Remove(bool xSide)
{
    auto* list = Item<QListWidget>(xSide ? IDC_X_LIST : IDC_Y_LIST);
    std::vector<BaseLine>& lines = xSide ? xLines : yLines;
    const int row = list ? list->currentRow() : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= lines.size())
        return;
    delete list->takeItem(row);
    lines.erase(lines.begin() + row);
    ApplyPreview();
}

void CDlgBaseLine::Move(bool xSide)
{
    auto* list = Item<QListWidget>(xSide ? IDC_X_LIST : IDC_Y_LIST);
    const int row = list ? list->currentRow() : -1;
    if (row < 0 || !UpdateData(true))
        return;
    std::vector<BaseLine>& lines = xSide ? xLines : yLines;
    const double value = xSide ? xValue : yValue;
    if (row < list->count())
        list->item(row)->setText(Text(value));
    else
        list->addItem(Text(value));
    list->setCurrentRow(row);
    if (static_cast<std::size_t>(row) < lines.size())
        lines[static_cast<std::size_t>(row)].position = value;
    else
        lines.push_back({xSide ? NewXColour : NewYColour, value});
}

void CDlgBaseLine::OnSelect(bool xSide)
{
    auto* list = Item<QListWidget>(xSide ? IDC_X_LIST : IDC_Y_LIST);
    if (!list || !list->currentItem())
        return;
    const double value = std::strtod(list->currentItem()->text().toStdString().c_str(), nullptr);
    (xSide ? xValue : yValue) = value;
    UpdateData(false);
    ApplyPreview();
}

void CDlgBaseLine::OnColour()
{
    plat::ui::ColorRequest request;
    request.initial = 0;
    const std::optional<plat::gdi::Color> chosen = plat::ui::ChooseColor(request);
    if (!chosen)
        return;
    const auto recolour = [&](int listId, std::vector<BaseLine>& lines) {
        auto* list = Item<QListWidget>(listId);
        if (!list || !list->currentItem())
            return;
        const double value = std::strtod(list->currentItem()->text().toStdString().c_str(), nullptr);
        for (BaseLine& line : lines)
            if (line.position == value) {
                line.colour = *chosen;
                return;
            }
    };
    recolour(IDC_X_LIST, xLines);
    recolour(IDC_Y_LIST, yLines);
}

void CDlgBaseLine::OnReset()
{
    EmptyListBoxes();
    ClearLists();
    UpdateData(false);
    selectX_ = selectY_ = 0;
    ApplyPreview();
}

void CDlgBaseLine::ApplyPreview()
{
    if (!frame_ || !view_)
        return;
    XorBaseLines(view_);
    frame_->verticalBaseLines.clear();
    frame_->horizontalBaseLines.clear();
    for (const BaseLine& line : xLines)
        frame_->verticalBaseLines.push_back(
            {line.colour, static_cast<int32_t>(view_->FromDisplayUnits(line.position))});
    for (const BaseLine& line : yLines)
        frame_->horizontalBaseLines.push_back(
            {line.colour, static_cast<int32_t>(view_->FromDisplayUnits(line.position))});
    XorBaseLines(view_);
}

void CDlgBaseLine::EmptyListBoxes()
{
    for (int id : {IDC_X_LIST, IDC_Y_LIST})
        if (auto* list = Item<QListWidget>(id))
            list->clear();
}

bool CDlgBaseLine::OnOK()
{
    EmptyListBoxes();
    if (!Dialog::OnOK())
        return false;
    plat::Profile::Application().WriteInt("Preference", "LineMag", magnetic);
    return true;
}

void CDlgBaseLine::OnCancel()
{
    EmptyListBoxes();
    ClearLists();
    Dialog::OnCancel();
}

void EditBaseLines(FrameBlock& frame, SView* view)
{
    // What the window had before: "Annuler" puts it back, whatever the preview showed.
    const std::vector<FrameBlock::BaseLine> vertical = frame.verticalBaseLines;
    const std::vector<FrameBlock::BaseLine> horizontal = frame.horizontalBaseLines;

    CDlgBaseLine dialog(&frame, view);
    dialog.magnetic = CurrentSettings().magneticGuides;
    for (const FrameBlock::BaseLine& line : vertical)
        dialog.AddBaseLine(1, view->ToDisplayUnits(line.position), line.colour);
    for (const FrameBlock::BaseLine& line : horizontal)
        dialog.AddBaseLine(0, view->ToDisplayUnits(line.position), line.colour);

    if (dialog.DoModal() == plat::ui::Dialog::IDOK) {
        EditSettings().magneticGuides = dialog.magnetic;
        frame.verticalBaseLines.clear();
        frame.horizontalBaseLines.clear();
        for (const CDlgBaseLine::BaseLine& line : dialog.xLines)
            frame.verticalBaseLines.push_back(
                {line.colour, static_cast<int32_t>(view->FromDisplayUnits(line.position))});
        for (const CDlgBaseLine::BaseLine& line : dialog.yLines)
            frame.horizontalBaseLines.push_back(
                {line.colour, static_cast<int32_t>(view->FromDisplayUnits(line.position))});
        dialog.ClearLists();
        return;
    }
    dialog.ClearLists();
    if (frame.verticalBaseLines == vertical && frame.horizontalBaseLines == horizontal)
        return;
    XorBaseLines(view);
    frame.verticalBaseLines = vertical;
    frame.horizontalBaseLines = horizontal;
    XorBaseLines(view);
}
