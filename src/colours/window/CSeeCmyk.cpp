/*
 * Averages the pixels around a point and shows the mean either as cyan, magenta, yellow and black
 * amounts or as three RGB figures. A mode handler sets the flag and the labels, and the next
 * SampleAt fills the fields by that flag; until then the earlier figures stay. SampleAt takes the
 * number of pixels from sampleIndex, which OnInitDialog reads from the profile and OnSampleChoice
 * writes back. The destructor clears ColourCodeWindow only if it points to the window being
 * destroyed.
 */
#include "colours/window/CSeeCmyk.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

CSeeCmyk* ColourCodeWindow = nullptr;

namespace {

std::string LabelText(int id)
{
    return plat::ui::LoadString(id) + " :";
}

} // namespace

CSeeCmyk::CSeeCmyk() : ToolWindow(IDD, "Code de couleur", 97, 129, "Settings", "SEE_X_CMYK", "SEE_Y_CMYK") {}

CSeeCmyk::~CSeeCmyk()
{
    if (ColourCodeWindow == this)
        ColourCodeWindow = nullptr;
}

bool CSeeCmyk::CreatePanel(QWidget* owner)
{
    // The members are reset before Create, so a panel opened a second time starts at zero and in
    // CMYK mode.
    first = second = third = 0;
    black = std::to_string(0);
    cmyk_ = true;
    modeIndex_ = 0;
    return Create(owner);
}

void CSeeCmyk::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* modes = new QHBoxLayout;
    modes->addWidget(MakeRadio(IDC_CMYK, "CMJN", true));
    modes->addWidget(MakeRadio(IDC_RGB, "RGB"));
    column->addLayout(modes);
    QGroupBox* colour = MakeGroup("Couleur");
    auto* grid = new QGridLayout(colour);
    const int labels[] = {IDC_FIRST_LABEL, IDC_SECOND_LABEL, IDC_THIRD_LABEL, IDC_BLACK_LABEL};
    const int fields[] = {IDC_FIRST, IDC_SECOND, IDC_THIRD, IDC_BLACK};
    const char* texts[] = {"Cyan :", "Magenta :", "Jaune :", "Noir :"};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(MakeLabel(texts[row], labels[row]), row, 0);
        QLineEdit* edit = MakeEdit(fields[row]);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        grid->addWidget(edit, row, 1);
    }
    column->addWidget(colour);
    QGroupBox* sample = MakeGroup("Échantillion");
    auto* samples = new QHBoxLayout(sample);
    samples->addWidget(MakeRadio(IDC_SAMPLE_1, "1", true));
    samples->addWidget(MakeRadio(IDC_SAMPLE_5, "5"));
    samples->addWidget(MakeRadio(IDC_SAMPLE_9, "9"));
    column->addWidget(sample);
    OnCommand(IDC_CMYK, [this] { OnModeCmyk(); });
    OnCommand(IDC_RGB, [this] { OnModeRgb(); });
    for (int id : {IDC_SAMPLE_1, IDC_SAMPLE_5, IDC_SAMPLE_9})
        OnCommand(id, [this] { OnSampleChoice(); });
}

void CSeeCmyk::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Radio({IDC_CMYK, IDC_RGB}, modeIndex_);
    // The position in this list is the sample index: 0 for one pixel, 1 for five, 2 for nine.
    dx.Radio({IDC_SAMPLE_1, IDC_SAMPLE_5, IDC_SAMPLE_9}, sampleIndex);
    dx.Text(IDC_FIRST, first, 0, 255);
    dx.Text(IDC_SECOND, second, 0, 255);
    dx.Text(IDC_THIRD, third, 0, 255);
    dx.Text(IDC_BLACK, black);
}

bool CSeeCmyk::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    SetDlgItemText(IDC_BLACK_LABEL, LabelText(2378));
    // A stored value outside the three choices is pulled to the nearest one: 7 becomes 2 and -1
    // becomes 0.
    sampleIndex = std::clamp(plat::Profile::Application().GetInt("Preference", "ReadPix", 0), 0, 2);
    return ToolWindow::OnInitDialog();
}

void CSeeCmyk::OnModeCmyk()
{
    cmyk_ = true;
    modeIndex_ = 0;
    // OnModeRgb hides the black row, so it has to be brought back here.
    for (int id : {IDC_BLACK, IDC_BLACK_LABEL})
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(true);
    SetDlgItemText(IDC_FIRST_LABEL, LabelText(2374));
    SetDlgItemText(IDC_SECOND_LABEL, LabelText(2375));
    SetDlgItemText(IDC_THIRD_LABEL, LabelText(2368));
}

void CSeeCmyk::OnModeRgb()
{
    cmyk_ = false;
    modeIndex_ = 1;
    for (int id : {IDC_BLACK, IDC_BLACK_LABEL})
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(false);
    SetDlgItemText(IDC_FIRST_LABEL, LabelText(2377));
    SetDlgItemText(IDC_SECOND_LABEL, LabelText(2381));
    SetDlgItemText(IDC_THIRD_LABEL, LabelText(2376));
}

void CSeeCmyk::OnSampleChoice()
{
    // UpdateData puts the clicked button into sampleIndex; if the exchange fails, the stored
    // preference stays as it was.
    if (!UpdateData(true))
        return;
    plat::Profile::Application().WriteInt("Preference", "ReadPix", sampleIndex);
}

void CSeeCmyk::SampleAt(const plat::gdi::DC& dc, int32_t x, int32_t y)
{
    std::vector<plat::Point> points;
    // Index 1 reads a plus sign, the point and its four direct neighbours; index 2 reads the full
    // 3 by 3 block; any other value reads the point alone.
    if (sampleIndex == 1) {
        points = {{x, y - 1}, {x - 1, y}, {x, y}, {x + 1, y}, {x, y + 1}};
    } else if (sampleIndex == 2) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                points.push_back({x + dx, y + dy});
    } else {
        points = {{x, y}};
    }
    int red = 0, green = 0, blue = 0;
    int count = 0;
    for (const plat::Point& point : points) {
        const plat::gdi::Color pixel = dc.GetPixel(point.x, point.y);
        // A pixel outside the view has no colour and is left out of the mean.
        if (pixel == plat::gdi::InvalidColor)
            continue;
        red += plat::gdi::RedOf(pixel);
        green += plat::gdi::GreenOf(pixel);
        blue += plat::gdi::BlueOf(pixel);
        ++count;
    }
    // With no readable pixel the last figures stay on show, and the divisions below never get a
    // zero count.
    if (count == 0)
        return;
    if (cmyk_) {
        // Each ink is 255 minus the mean of its channel, and the share common to all three moves
        // to black. One pixel of red 200, green 100 and blue 50 gives 55, 155 and 205; the
        // smallest, 55, becomes black and leaves 0, 100 and 150.
        const int c = (255 * count - red) / count;
        const int m = (255 * count - green) / count;
        const int yellow = (255 * count - blue) / count;
        const int k = std::min({c, m, yellow});
        black = std::to_string(k);
        first = c - k;
        second = m - k;
        third = yellow - k;
    } else {
        // In RGB mode first holds blue, second red and third green, so the labels set in OnModeRgb
        // have to follow that order.
        first = blue / count;
        second = red / count;
        third = green / count;
    }
    if (HasWindow())
        UpdateData(false);
}

void CSeeCmyk::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 12, 3);
}
