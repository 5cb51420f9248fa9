#pragma once
// "List logo": every window-film pattern in a table, narrowed by year, make and model, sorted by
// one of them, with the vehicles stored more than once, an export to a text file and the
// deletion of a pattern together with its file.

#include "logos/GlazoroDataBase.h"
#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class CMyListCtrl;

class CDlgListLogo : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3095;
    static constexpr int IDC_YEAR = 1004;
    static constexpr int IDC_MODEL = 1005;
    static constexpr int IDC_SEARCH = 1007;
    static constexpr int IDC_SAVE = 1009;
    static constexpr int IDC_DOUBLES = 1013;
    static constexpr int IDC_COUNT = 1014;
    static constexpr int IDC_SORT = 4746;
    static constexpr int IDC_LIST = 4748;
    static constexpr int IDC_MAKE = 4750;
    static constexpr int IDC_REFRESH = 4752;
    static constexpr int IDC_DELETE = 4757;

    // `folder` is the pattern folder (the program's own when empty).
    explicit CDlgListLogo(std::string folder = {}, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void RefreshList();
    void OnSearch();
    void OnRefresh();
    void OnListDouble();
    void OnDeleteSelected();
    void OnSaveToFile();

    // The export of these rows: heading, a rule, one line a row, in fixed columns.
    static std::string ExportText(const std::vector<GlazoroDataBase::Row>& rows);

    CMyListCtrl* List() const;
    const std::vector<GlazoroDataBase::Row>& ListedRows() const { return rows_; }
    const GlazoroDataBase::Filter& CurrentFilter() const { return filter_; }

protected:
    void BuildControls() override;

private:
    GlazoroDataBase base_;
    GlazoroDataBase::Filter filter_;
    std::vector<GlazoroDataBase::Row> rows_;
};
