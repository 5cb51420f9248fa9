#pragma once
// The web picture dialog: the picture's borders, whether it goes to a file, whether an HTML
// page shows it and where that page goes; and the writer of that page, one image on the page
// colour.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class CDlgWebExport : public ShadedDialog {
public:
    static constexpr int IDD = 2227;
    static constexpr int IDC_BROWSE = 4057;
    static constexpr int IDC_CREATE_HTML = 4060;
    static constexpr int IDC_BORDER_Y = 4061;
    static constexpr int IDC_IMAGE_PATH = 4062;
    static constexpr int IDC_TO_FILE = 4063;
    static constexpr int IDC_BORDER_X = 4099;
    static constexpr int IDC_HTML_PATH = 4101;

    explicit CDlgWebExport(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The two check boxes, called with the field still holding the state before the click.
    void OnToFile();
    void OnCreateHtml();
    // Chooses the page's file: its name (always ending in ".html") and its folder.
    void OnBrowse();

    // Writes the page showing `imagePath` (its backslashes become slashes) at that size in
    // pixels with those spaces around it, on `pageColour` (0x00BBGGRR). Lines end in CR LF; an
    // existing page is replaced. False, with nothing written, when the file cannot be made.
    static bool WriteHtmlPage(const std::string& htmlPath, const std::string& imagePath, int32_t height,
                              int32_t width, int32_t horizontalSpace, int32_t verticalSpace,
                              uint32_t pageColour);

    std::string htmlName = "Web.html";
    std::string imageName = "Web.jpg";
    // Ends with one folder separator.
    std::string outputFolder;
    int borderX = 0;
    int borderY = 0;
    int toFile = 1;
    int createHtml = 0;
    std::string htmlPath;
    std::string imagePath;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
