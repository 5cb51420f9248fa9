#pragma once
// "Options": the logo groups (sub-folders of the logo folder, and the logo folder itself as
// "Pic") that the keyword search looks in. An empty choice means every group.

#include "dialoghelpers/ShadedDialog.h"

#include <string>
#include <vector>

namespace plat::ui {
class ListBox;
}

class CDlgOptions : public ShadedDialog {
public:
    static constexpr int IDD = 3055;
    static constexpr int IDC_GROUPS = 4560;
    static constexpr int IDC_SELECT_ALL = 4562;
    static constexpr int IDC_SELECT_NONE = 4564;

    explicit CDlgOptions(QWidget* parent = nullptr);

    // Full paths of the listed groups, parallel to the list's items.
    std::vector<std::string> m_allFolders;
    // The chosen groups, given in and returned after OK; empty means every group.
    std::vector<std::string> m_selectedFolders;
    // The logo folder; given a trailing separator when the dialog opens.
    std::string m_strRootFolder;

    bool OnInitDialog() override;
    bool OnOK() override;
    void CheckAll(bool checked);

    // Index of the first entry equal to `path` without regard to case, or -1.
    static int FindFolder(const std::string& path, const std::vector<std::string>& folders);

protected:
    void BuildControls() override;

private:
    plat::ui::ListBox* Groups() const;
};
