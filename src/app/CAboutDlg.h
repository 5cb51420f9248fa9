#pragma once
// The about box: the product and version line, the maker's web address as a link, and the
// notice of ownership and trademarks.

#include "platform/ui/Dialog.h"

#include <string>

class CAboutDlg : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2013;
    static constexpr int IDC_VERSION = 3641;
    static constexpr int IDC_LINK = 3758;
    static constexpr int IDC_NOTICE = 4219;
    // The maker's home page; the link opens nothing else.
    static constexpr const char* HomePage = "https://www.calquerix.example/";
    // The product and version line; picture files the program writes name it too.
    static constexpr const char* VersionText = "Calquerix version 2007";

    explicit CAboutDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The pointer over the link (true) or off it: the link's colour follows.
    void OnHoverLink(bool over);
    // A click on the link opens the home page in the web browser.
    void OnClickLink();
    // The link's colour, 0x00BBGGRR: green while hovered, dark blue otherwise.
    uint32_t LinkColour() const;

    std::string notice;
    int hover = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
