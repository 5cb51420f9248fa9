#pragma once
// The drill point page of the precision sheet: lists the page's drill points, adds one at a
// typed position and depth, erases one, or takes one back into the fields to be corrected.

#include "tools/PrecisionPage.h"

#include <cstdint>
#include <string>
#include <vector>

class CPointDrille;
namespace plat::ui {
class ListBox;
}

class CPointPresicion : public PrecisionPage {
public:
    enum {
        IDD = 3073,
        IDC_X = 4622,
        IDC_Y = 4621,
        IDC_DEPTH = 3291,
        IDC_LIST = 4619,
        IDC_ADD = 4620,
        IDC_ERASE = 4664,
        IDC_MODIFY = 4665,
        IDC_ERASE_ALL = 4668,
        IDC_ALL_DEPTHS = 4666,
    };

    CPointPresicion();

    bool OnInitDialog() override;
    void OnAdd();
    void OnErase();
    void OnModify();

    // The row a drill point is shown by: x, y and depth in the display unit.
    static std::string RowText(double x, double y, double depth);

    double m_x = 0.0;
    double m_y = 0.0;
    double m_depth = 0.0;
    // The document's drill points the page shows; the rows are those not deleted.
    std::vector<CPointDrille*> m_points;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    plat::ui::ListBox* List() const;
    // Erases the drill point of the selected row, in an undo level of its own, and removes the
    // row; null when no row is selected.
    CPointDrille* EraseSelected();
};
