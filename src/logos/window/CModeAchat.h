#pragma once
// How the logos of the cart are ordered: by the internet member service or by telephone.
// The library reads the mode after the dialog closes; -1 means no choice was made.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>

class CModeAchat : public ShadedDialog {
public:
    static constexpr int IDD = 3025;
    static constexpr int IDC_INTERNET_MEMBER = 4344;
    static constexpr int IDC_TELEPHONE = 4371;
    static constexpr int IDC_INTERNET_ICON = 3029;
    static constexpr int IDC_TELEPHONE_ICON = 3028;

    static constexpr int32_t NoMode = -1;
    static constexpr int32_t InternetMember = 1;
    static constexpr int32_t Telephone = 2;

    explicit CModeAchat(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    int32_t mode = NoMode;

protected:
    void BuildControls() override;

private:
    void Choose(int32_t chosen);
};
