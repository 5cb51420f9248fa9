#pragma once
// The texts written into an exported picture: title, author, description and copyright. The
// fields a format cannot hold are hidden: a JPG keeps only its description, a TIF no title.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class CDlgInfoImage : public ShadedDialog {
public:
    static constexpr int IDD = 2225;
    static constexpr int IDC_AUTHOR = 3991;
    static constexpr int IDC_DESCRIPTION = 3993;
    static constexpr int IDC_COPYRIGHT = 3995;
    static constexpr int IDC_TITLE = 3997;
    static constexpr int TextLimit = 4096;

    // The export's format code: 0 BMP, 1 JPG, 3 PNG, 4 TIF (others clamped into 0..4).
    explicit CDlgInfoImage(int32_t formatCode, QWidget* parent = nullptr);

    bool OnInitDialog() override;

    void SetTexts(const std::string& author, const std::string& copyright, const std::string& description,
                  const std::string& title);
    void GetTexts(std::string& author, std::string& copyright, std::string& description,
                  std::string& title) const;

    int32_t FormatCode() const { return formatCode_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    int32_t formatCode_;
    std::string author_, copyright_, description_, title_;
    // The labels beside the fields, hidden with them.
    QWidget* labels_[4] = {};
};
