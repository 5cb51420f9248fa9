/*
 * Edits the settings for outlines drawn around shapes, with a colour source and a hue strip.
 * Numbers and check boxes pass through DoDataExchange, while the colour mode and the colour are
 * written to their members as soon as the user clicks. Every colour change ends in ShowColour,
 * which repaints the swatch from m_colour.
 */
#include "tools/SContourDlg.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// One row per radio button; the same table creates the buttons and later sets their checks, so a
// new mode needs a row here and a wider range test in ChooseColourMode.
struct ColourButton {
    int id;
    int32_t mode;
    const char* text;
    const char* tip;
};
constexpr ColourButton ColourButtons[] = {
    {SContourDlg::IDC_LINE_COLOUR, SContourDlg::ColourOfLine, "◯", "Couleur du trait"},
    {SContourDlg::IDC_FILL_COLOUR, SContourDlg::ColourOfFill, "⬤", "Couleur du remplissage"},
    {SContourDlg::IDC_CHOSEN_COLOUR, SContourDlg::ColourChosen, "◐", "Couleur choisie"},
};

// The hue strip: red to red across its width; a click or a drag picks the hue under the mouse.
class HueStrip : public QWidget {
public:
    // The callback gets a hue from 0 to 359 and is called without a test, so it must not be empty.
    explicit HueStrip(std::function<void(int)> picked) : picked_(std::move(picked))
    {
        setMinimumSize(120, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient hues(0, 0, width(), 0);
        // Seven stops 60 degrees apart; the last, 360, wraps to 0 so that the strip ends in red
        // again.
        for (int step = 0; step <= 6; ++step)
            hues.setColorAt(step / 6.0, QColor::fromHsv((step * 60) % 360, 255, 255));
        painter.fillRect(rect(),
                         isEnabled() ? QBrush(hues) : palette().brush(QPalette::Disabled, QPalette::Window));
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
        // the adjustment keeps them inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A press of any button picks, while a move picks only with the left button held.
    void mousePressEvent(QMouseEvent* event) override { Pick(event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            Pick(event);
    }

private:
    void Pick(QMouseEvent* event)
    {
        // During a drag Qt keeps sending moves from outside the widget, so x is held within the
        // strip.
        const int x = std::clamp(static_cast<int>(event->position().x()), 0, std::max(width() - 1, 0));
        // The last pixel gives 359: in a strip 121 wide, x = 60 gives 60 * 359 / 120 = 179 and x =
        // 120 gives 359. A width of 1 or less gives 0, which avoids dividing by zero.
        picked_(width() > 1 ? x * 359 / (width() - 1) : 0);
    }
    std::function<void(int)> picked_;
};

} // namespace

SContourDlg::SContourDlg(QWidget* parent) : Dialog(IDD, "Extérieur / Intérieur", 190, 140, parent) {}

void SContourDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Épaisseur : "), 0, 0);
    grid->addWidget(MakeEdit(IDC_THICKNESS), 0, 1);
    grid->addWidget(MakeLabel("Nombre : "), 1, 0);
    grid->addWidget(MakeEdit(IDC_COUNT), 1, 1);
    grid->addWidget(MakeCheck(IDC_OUTSIDE, "Extérieur"), 2, 0);
    grid->addWidget(MakeCheck(IDC_INSIDE, "Intérieur"), 2, 1);
    grid->addWidget(MakeCheck(IDC_OUTLINE, "Contour"), 3, 0);
    grid->addWidget(MakeCheck(IDC_GRADIENT, "Dégradé"), 3, 1);
    column->addLayout(grid);

    auto* modes = new QHBoxLayout;
    bool first = true;
    for (const ColourButton& button : ColourButtons) {
        modes->addWidget(MakeRadio(button.id, button.text, first));
        SetToolTip(button.id, button.tip);
        const int32_t mode = button.mode;
        OnCommand(button.id, [this, mode] { ChooseColourMode(mode); });
        first = false;
    }
    QLabel* swatch = MakeLabel("", IDC_SWATCH);
    swatch->setMinimumSize(24, 16);
    // The swatch shows its colour as the palette's window background, which is painted only with
    // this on.
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Box);
    modes->addWidget(swatch);
    column->addLayout(modes);

    // Registered under an id so that ChooseColourMode can enable and disable the strip like the
    // other controls.
    AddControl(IDC_HUE, new HueStrip([this](int hue) { PickHue(hue); }));
    column->addWidget(GetDlgItem(IDC_HUE));
    column->addLayout(MakeOkCancel("OK", "Annuler"));
}

bool SContourDlg::OnInitDialog()
{
    const bool result = Dialog::OnInitDialog();
    // The exchange does not cover the colour mode, so the mode set by the caller is put on the
    // buttons here, along with the state of the strip and the swatch.
    ChooseColourMode(m_colourMode);
    return result;
}

void SContourDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_THICKNESS, m_thickness, 0.0, MaxThickness);
    dx.Text(IDC_COUNT, m_count, 1u, MaxCount);
    dx.Check(IDC_OUTSIDE, m_outside);
    dx.Check(IDC_INSIDE, m_inside);
    dx.Check(IDC_OUTLINE, m_outline);
    dx.Check(IDC_GRADIENT, m_gradient);
}

void SContourDlg::ChooseColourMode(int32_t mode)
{
    // A mode outside 0 to 2, such as 7, falls back to the line's colour, and the corrected value
    // is what gets stored.
    if (mode < ColourOfLine || mode > ColourChosen)
        mode = ColourOfLine;
    m_colourMode = mode;
    // Each button is set explicitly, so the checks also agree with the mode when the call does not
    // come from a click.
    for (const ColourButton& button : ColourButtons)
        CheckDlgButton(button.id, button.mode == mode);
    // Only a chosen colour is picked here; the others come from each shape.
    EnableItem(IDC_HUE, mode == ColourChosen);
    EnableItem(IDC_SWATCH, mode == ColourChosen);
    ShowColour();
}

void SContourDlg::PickHue(int hue)
{
    // The % operator keeps the sign, hence the second step: -30 gives -30 + 360 = 330, and 725
    // gives 5 + 360 = 365, then 5. The colour mode is left as it is, so a picked colour does not
    // by itself select ColourChosen.
    const QColor colour = QColor::fromHsv(((hue % 360) + 360) % 360, 255, 255);
    m_colour = plat::gdi::MakeColor(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                                    static_cast<uint8_t>(colour.blue()));
    ShowColour();
}

void SContourDlg::ShowColour()
{
    auto* swatch = Item<QLabel>(IDC_SWATCH);
    // Without a swatch the colour still stands in m_colour, and OnInitDialog shows it through
    // ChooseColourMode.
    if (!swatch)
        return;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(plat::gdi::RedOf(m_colour), plat::gdi::GreenOf(m_colour),
                                              plat::gdi::BlueOf(m_colour)));
    swatch->setPalette(palette);
}
