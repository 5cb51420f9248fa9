#include "app/ToolBarManagement.h"

#include "generated/CommandIds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/StringTable.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const std::array<ToolBarManagement::Line, 21>& ToolBarManagement::Lines()
{
    // The text, marks and pattern bars are shown by their tools only and have no line.
    static const std::array<Line, 21> lines = {
        {{3555, cmd::StandardBar},     {4032, cmd::ToolsBar},        {4023, cmd::SelectionBar},
         {4003, cmd::ManipulateBar},   {4007, cmd::SegmentBar},      {4009, cmd::ArcBar},
         {4011, cmd::BezierBar},       {11, cmd::CircleBar},         {12, cmd::PolygonBar},
         {13, cmd::EraseBar},          {14, cmd::ColourBar},         {4016, cmd::JustificationBar},
         {16, cmd::ZoomBar},           {18, cmd::FontCreationBar},   {17, cmd::BitmapToolsBar},
         {19, cmd::DimensionLinesBar}, {2744, cmd::GaugeletBar},     {20, cmd::CommentBar},
         {21, cmd::LogoSearchBar},     {22, cmd::ReferencePointBar}, {4012, cmd::WebBar}}};
    return lines;
}

ToolBarManagement::ToolBarManagement(plat::ui::MainFrame& frame, QWidget* parent)
    : plat::ui::Dialog(IDD, "ToolBar", 151, 156, parent), frame_(frame)
{
    OnCommand(IDC_RESET, [this] { PostToFrame(cmd::RedockToolbars); });
    OnCommand(IDC_DEFAULT, [this] { PostToFrame(cmd::DefaultToolbars); });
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
