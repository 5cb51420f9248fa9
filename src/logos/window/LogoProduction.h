#pragma once
// The values of a run that files a whole folder of logos into numbered logo groups: the
// folder and kind of file, the size limit of a group, the stem of the group names, keywords
// and a rights line for every logo, and the picture options. The dialog only collects them;
// the view's command does the filing.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class LogoProduction : public ShadedDialog {
public:
    static constexpr int IDD = 3730;
    static constexpr int IDC_NAMES_AS_TITLES = 3997;
    static constexpr int IDC_VECTORIZE = 4762;
    static constexpr int IDC_KEYWORD2 = 4763;
    static constexpr int IDC_KEYWORD1 = 4764;
    static constexpr int IDC_GROUP_SIZE = 4766;
    static constexpr int IDC_FOLDER = 4767;
    static constexpr int IDC_FOLDER_TEXT = 4769;
    static constexpr int IDC_RIGHTS = 4771;
    static constexpr int IDC_START_NAME = 4792;
    static constexpr int IDC_BLACK_AND_WHITE = 4798;
    static constexpr int IDC_INTERPOLATION = 4799;

    explicit LogoProduction(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    std::string sourcePath; // a file of the source folder (or the folder itself, with its separator)
    std::string fileType;   // every file of this extension is filed
    std::string fileName;
    int useNamesAsTitles = 0;
    int32_t maxGroupSize = 2000; // kilobytes
    int vectorize = 0;
    std::string keyword2;
    std::string keyword1;
    std::string startGroupName = "Logo";
    std::string rightsLine;
    int32_t interpolation = 0;
    int blackAndWhite = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void OnChooseFolder();
    void ShowFolder(const std::string& folder);
};
