#pragma once
// The pie chart's data: a title, positive values each with its colour and legend text, and what
// the chart shows. The caller builds the chart from what it reads after OK.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class CDlgMakeTarte : public plat::ui::Dialog {
public:
    enum {
        IDD = 2241,
        IDC_LIST = 4096,
        IDC_SWATCH = 3223,
        IDC_CHANGE = 3871,
        IDC_DELETE = 4121,
        IDC_VALUE = 3354,
        IDC_ADD = 4098,
        IDC_LEGEND = 4109,
        IDC_INCLUDE_VALUES = 3844,
        IDC_NUMERIC = 4171,
        IDC_PERCENT = 3954,
        IDC_FRAME = 4175,
        IDC_INCLUDE_LEGEND = 3867,
        IDC_TITLE = 3997,
    };
    static constexpr plat::gdi::Color NewColour = 0x808080;

    explicit CDlgMakeTarte(QWidget* parent = nullptr);

    void GetData(std::vector<double>& valuesOut, std::vector<plat::gdi::Color>& coloursOut,
                 std::vector<std::string>& legendsOut) const;

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;
    // A press and a release of the left button in client coordinates: a click on the swatch
    // chooses the colour of the selected line.
    void OnLButtonDown(plat::Point point);
    void OnLButtonUp(plat::Point point);

    std::vector<double> values;
    std::vector<plat::gdi::Color> colours;
    std::vector<std::string> legends;
    int pressed = 0;
    plat::Rect swatch;
    int percentages = 0;
    double value = 0.0;
    int includeValues = 1;
    std::string legendText;
    int includeLegend = 0;
    int numeric = 0;  // 0 chosen, -1 not
    int percent = -1; // 0 chosen, -1 not
    std::string title;
    int frame = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void OnAdd();
    void OnSelect();
    void OnLegendChanged();
    void OnModify();
    void OnDelete();
    void OnIncludeValues();
    void OnIncludeLegend();
    void Toggle(int& clicked, const int& other);
    int SelectedRow() const;
    // The value and legend of the selected line into their edits.
    void ShowSelected();
    void RepaintSwatch();
};
