#pragma once
// How a drawing becomes a picture: resolution, border, colour depth, JPG compression and the
// texts written into the file. The export commands and the conversion of the selection into a
// picture open it; the picture's size in pixels follows from its values (PictureSize).

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class CExportImage : public ShadedDialog {
public:
    static constexpr int IDD = 2131;
    static constexpr int IDC_RESET = 3207;
    static constexpr int IDC_LINK = 3277;
    static constexpr int IDC_RESOLUTION_X = 3281;
    static constexpr int IDC_RESOLUTION_Y = 3282;
    static constexpr int IDC_BITS_1 = 3283;
    static constexpr int IDC_BITS_8 = 3285;
    static constexpr int IDC_BITS_16 = 3290;
    static constexpr int IDC_BITS_24 = 3292;
    static constexpr int IDC_BITS_ALPHA = 3295;
    static constexpr int IDC_FINAL_SIZE = 3358;
    static constexpr int IDC_BORDER_X = 3765;
    static constexpr int IDC_BORDER_Y = 3766;
    static constexpr int IDC_BITS_4 = 3989;
    static constexpr int IDC_INFO = 3990;
    static constexpr int IDC_COMPRESSION = 4075;
    static constexpr int IDC_FRAME = 4572;
    static constexpr int IDC_FILE_NAME = 4580;
    static constexpr int IDC_CHANGE_FILE_NAME = 4588;

    // Format codes set by the caller.
    static constexpr int32_t Bmp = 0;
    static constexpr int32_t Jpg = 1;
    static constexpr int32_t Png = 3;
    static constexpr int32_t Tif = 4;

    explicit CExportImage(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    // The depth buttons, "Réinitialiser", "Info" and "Change FileName".
    void OnBits(int32_t bits);
    void OnBitsAlpha();
    void OnReset();
    void OnInfo();
    void OnChangeFileName();

    int32_t formatCode = Bmp;
    int32_t bitsPerPixel = 24;
    int32_t compression = 2; // JPG quality: 2 (best picture) to 255
    int32_t alpha = 0;
    int32_t compact = 1; // 1: the file-name part is hidden
    std::string author, copyright, description, title;
    uint32_t resolutionX = 150; // pixels per inch
    uint32_t resolutionY = 150;
    int32_t linkXY = 1;
    int32_t borderY = 75; // pixels added on each side
    int32_t borderX = 75;
    std::string fileName;
    float finalSize = 0.0f;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // A resolution edit changed: the other follows it while "X = Y" is ticked.
    void OnResolutionChanged(bool fromX);
    bool following_ = false;
    QWidget* filePart_ = nullptr;
};
