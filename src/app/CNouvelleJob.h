#pragma once
// The new page dialog: the width and height of the page in cm, mm or inches, and a list of
// the sizes used recently, kept in the profile.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CNouvelleJob : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2964;
    static constexpr int IDC_RECENT = 4640;
    static constexpr int IDC_WIDTH = 4644;
    static constexpr int IDC_HEIGHT = 3321;
    static constexpr int IDC_CM = 4610;
    static constexpr int IDC_MM = 4611;
    static constexpr int IDC_INCH = 4612;

    explicit CNouvelleJob(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;
    // A choice in the list of recent sizes: "60cm x 60cm" fills both edits and the unit.
    void OnSelectRecent(int index);
    // The recent sizes text split at every letter F, pieces longer than one character.
    static std::vector<std::string> SplitRecentPages(const std::string& text);
    // The new recent sizes text with `entry` in front (cut before the first F from 200 on
    // when longer than 250 characters), or the old text when an entry begins with it.
    static std::string AddRecentPage(const std::string& text, const std::string& entry);

    uint8_t firstRun = 0;
    double height = 24.0;
    double width = 24.0;
    std::vector<std::string> recentPages;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
