/*
 * Shows two tolerances in side-by-side groups and exchanges each with its member under its own
 * limits. The caller fills the members before the dialog runs and reads them after OK.
 */
#include "dialogs/PathTolerance.h"

#include "platform/ui/DataExchange.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <tuple>

PathTolerance::PathTolerance(QWidget* parent) : Dialog(IDD, "Tolérance Arc et Segment", 151, 64, parent) {}

void PathTolerance::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* groups = new QHBoxLayout;
    // Both tuples must have the same type for the braced list to serve as the loop's range.
    for (const auto& [title, groupId, editId] :
         {std::tuple{"Arc", IDC_ARC_GROUP, IDC_ARC}, std::tuple{"Segment", IDC_SEGMENT_GROUP, IDC_SEGMENT}}) {
        QGroupBox* group = MakeGroup(title, groupId);
        (new QVBoxLayout(group))->addWidget(MakeEdit(editId));
        groups->addWidget(group);
    }
    layout->addLayout(groups);
    layout->addLayout(MakeOkCancel());
}

void PathTolerance::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The lower limits differ: 1.5 is within the segment range but below the arc range.
    dx.Text(IDC_ARC, arcTolerance, 2.0, 400.0);
    dx.Text(IDC_SEGMENT, segmentTolerance, 1.0, 400.0);
}
