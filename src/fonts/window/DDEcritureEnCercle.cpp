/*
 * Asks for a radius and one of six placements for text written on a circle. One table drives both
 * sides: BuildControls makes a radio button from each row, and a click sends the button's id to
 * ChoosePlacement, which copies that row's four values into the members. The radius travels
 * separately, through DoDataExchange.
 */
#include "fonts/window/DDEcritureEnCercle.h"

#include "platform/ui/DataExchange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One button with the values it stands for; a new row is enough to add a placement.
struct Placement {
    int id;
    const char* text;
    int32_t turn, lower, reverse, heightStep;
};

// The dialog's picture of the six results is not drawn: each button says its result instead.
const Placement Placements[] = {
    {DDEcritureEnCercle::IDC_BELOW_OUTSIDE, "Dessous, extérieur", 1, 1, 1, +1},
    {DDEcritureEnCercle::IDC_ABOVE_OUTSIDE, "Dessus, extérieur", 0, 0, 0, 0},
    {DDEcritureEnCercle::IDC_TOP_INSIDE, "Dessus, intérieur", 0, 0, 0, -1},
    {DDEcritureEnCercle::IDC_BELOW_UPSIDE_DOWN, "Dessous, renversé", 1, 0, 0, 0},
    {DDEcritureEnCercle::IDC_BOTTOM_INSIDE_UPSIDE_DOWN, "Bas", 0, 1, 0, -1},
    {DDEcritureEnCercle::IDC_BOTTOM_INSIDE, "Bas, intérieur", 1, 1, 1, 0},
};

} // namespace

DDEcritureEnCercle::DDEcritureEnCercle(QWidget* parent)
    : ShadedDialog(IDD, "Écriture en cercle", 200, 120, 8, 3, parent)
{
}

// An id that is not in the table leaves the four values as they were.
void DDEcritureEnCercle::ChoosePlacement(int buttonId)
{
    for (const Placement& placement : Placements)
        if (placement.id == buttonId) {
            turn = placement.turn;
            lower = placement.lower;
            reverse = placement.reverse;
            heightStep = placement.heightStep;
        }
}

void DDEcritureEnCercle::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* radiusRow = new QHBoxLayout;
    radiusRow->addWidget(MakeLabel("Rayon:"));
    radiusRow->addWidget(MakeEdit(IDC_RADIUS));
    layout->addLayout(radiusRow);

    auto* grid = new QGridLayout;
    bool first = true;
    int index = 0;
    for (const Placement& placement : Placements) {
        QRadioButton* radio = MakeRadio(placement.id, placement.text, first);
        first = false;
        // Fills the grid column by column, three buttons high: index 4 lands in row 1, column 1.
        grid->addWidget(radio, index % 3, index / 3);
        // The id is copied into the handler, which runs long after the loop has ended.
        OnCommand(placement.id, [this, id = placement.id] { ChoosePlacement(id); });
        ++index;
    }
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
}

void DDEcritureEnCercle::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_RADIUS, radius);
}
