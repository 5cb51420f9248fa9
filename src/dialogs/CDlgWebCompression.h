#pragma once
// "Compression d'un image": the picture as it is beside the picture as a JPG of the chosen
// quality (or a PNG) would show it, with the size of that file, and a button that writes the
// file where the user chooses. The picture itself is never changed.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

class QTemporaryDir;

class CDlgWebCompression : public ShadedDialog {
public:
    static constexpr int IDD = 33423;
    static constexpr int IDC_JPG = 1001;
    static constexpr int IDC_PNG = 1002;
    static constexpr int IDC_QUALITY = 1003;      // slider, 2 (best picture) to 255 (smallest file)
    static constexpr int IDC_QUALITY_TEXT = 1004; // the slider's value
    static constexpr int IDC_ORIGINAL = 1005;     // preview of the picture as it is
    static constexpr int IDC_COMPRESSED = 1006;   // preview of the compressed picture
    static constexpr int IDC_FILE_SIZE = 1007;
    static constexpr int IDC_SAVE = IDOK;

    enum class Format { Jpg, Png };
    static constexpr int32_t LowestQuality = 255;
    static constexpr int32_t BestQuality = 2;

    // The dialog works on its own copy of the picture.
    explicit CDlgWebCompression(const plat::imaging::Bitmap& picture, QWidget* parent = nullptr);
    ~CDlgWebCompression() override;

    bool OnInitDialog() override;
    // "Enregistrer...": asks where, writes the file and closes; stays open when the user
    // cancels the file choice or the file cannot be written (told with a message).
    bool OnOK() override;

    // ---- The user's choices ----------------------------------------------------------------------
    void SetFormat(Format format);
    void SetQuality(int32_t quality);

    Format GetFormat() const { return format_; }
    int32_t Quality() const { return quality_; }
    // The size in bytes of the file the settings give; -1 when it could not be made.
    int64_t CompressedSize() const { return compressedSize_; }
    // The picture read back from that file.
    const plat::imaging::Bitmap& Compressed() const { return compressed_; }
    const plat::imaging::Bitmap& Original() const { return original_; }
    // Where the last save wrote (empty until a save succeeded).
    const std::string& SavedPath() const { return savedPath_; }

protected:
    void BuildControls() override;

private:
    // Writes the picture with the settings into the scratch folder and reads it back.
    void Recompress();
    void ShowSettings();
    int32_t FileFormat() const;
    int32_t FileDepth() const;

    plat::imaging::Bitmap original_;
    plat::imaging::Bitmap compressed_;
    Format format_ = Format::Jpg;
    int32_t quality_ = BestQuality;
    int64_t compressedSize_ = -1;
    std::string savedPath_;
    std::unique_ptr<QTemporaryDir> scratch_;
};
