#pragma once
// The start dialog: a new page, the open dialog, a recent file, the logo library, or working
// at once. The answer tells start-up what to do.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class OuvertureLogiciel : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2938;
    static constexpr int IDC_NEW = 4660;
    static constexpr int IDC_OPEN = 4303;
    static constexpr int IDC_TRAINING = 4301;
    static constexpr int IDC_HOVER = 4307;
    static constexpr int IDC_PRODUCT = 4658;
    static constexpr int IDC_LOGOS = 4394;
    static constexpr int IDC_RECENT = 4656;
    static constexpr int IDC_PICTURE = 4648;

    explicit OuvertureLogiciel(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The pointer over a hot spot shows its text; the answer follows what is pointed at, so
    // Enter does what the highlighted hot spot says.
    void OnHover(int hotSpot);
    // A double click on a recent file.
    void OnRecentFile(int index);
    // The maker's online training forum: a fixed https address, without any session key.
    static std::string TrainingAddress();

    std::string documentFolder;
    int answer = 1; // Enter at once: a new page
    std::string chosenFile;
    std::vector<std::string> recentFiles;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;
};
