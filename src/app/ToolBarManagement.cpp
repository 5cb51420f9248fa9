#include "app/ToolBarManagement.h"

#include "platform/ui/Controls.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/StringTable.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Commands of the main window: the toolbars back to their docked places, the default layout.
constexpr int RedockCommand = 33246;
constexpr int DefaultLayoutCommand = 33264;

} // namespace

const std::array<ToolBarManagement::Line, 21>& ToolBarManagement::Lines()
{
    // The bars 3009, 3078 and 2322 are shown by their tools only and have no line.
    static const std::array<Line, 21> lines = {
        {{3555, 59392}, {4032, 2952}, {4023, 3002}, {4003, 2940}, {4007, 2994}, {4009, 2945}, {4011, 2967},
         {11, 2983},    {12, 3007},   {13, 2947},   {14, 2330},   {4016, 3021}, {16, 3027},   {18, 2317},
         {17, 2976},    {19, 2266},   {2744, 2267}, {20, 2268},   {21, 3087},   {22, 3040},   {4012, 3067}}};
    return lines;
}

ToolBarManagement::ToolBarManagement(plat::ui::MainFrame& frame, QWidget* parent)
    : plat::ui::Dialog(IDD, "ToolBar", 151, 156, parent), frame_(frame)
{
    OnCommand(IDC_RESET, [this] { PostToFrame(RedockCommand); });
    OnCommand(IDC_DEFAULT, [this] { PostToFrame(DefaultLayoutCommand); });
}

void ToolBarManagement::BuildControls()
{
    auto* layout = new QHBoxLayout(Content());
    auto* list = new plat::ui::ListBox(plat::ui::ListBox::CheckBoxes);
    AddControl(IDC_BARS, list);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { OnSelectionChanged(); });
    layout->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    buttons->addWidget(MakeButton(IDC_DEFAULT, "Default"));
    buttons->addWidget(MakeButton(IDC_RESET, "Reset"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

plat::ui::ListBox* ToolBarManagement::List() const
{
    return Item<plat::ui::ListBox>(IDC_BARS);
}

bool ToolBarManagement::OnInitDialog()
{
    plat::ui::Dialog::OnInitDialog();
    plat::ui::ListBox* list = List();
    if (!list)
        return true;
    const QSignalBlocker quiet(list);
    list->ResetContent();
    selected_ = -1;
    for (const Line& line : Lines()) {
        const int index = list->AddString(plat::ui::LoadString(line.textId));
        list->SetCheck(index, frame_.IsControlBarShown(line.barId) ? 1 : 0);
    }
    return true;
}

void ToolBarManagement::OnSelectionChanged()
{
    plat::ui::ListBox* list = List();
    const int line = list ? list->GetCurSel() : -1;
    // The list tells of a change only; the same line chosen again leaves its toolbar alone.
    if (line == selected_)
        return;
    selected_ = line;
    if (line < 0 || line >= static_cast<int>(Lines().size()))
        return;
    const int bar = Lines()[static_cast<std::size_t>(line)].barId;
    frame_.ShowControlBar(bar, !frame_.IsControlBarShown(bar));
}

void ToolBarManagement::PostToFrame(int command)
{
    QPointer<plat::ui::MainFrame> frame(&frame_);
    QTimer::singleShot(0, &frame_, [frame, command] {
        if (frame)
            frame->Execute(command);
    });
    EndDialog(IDOK);
}
