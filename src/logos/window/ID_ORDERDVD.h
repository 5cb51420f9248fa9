#pragma once
// The offer of the maker's logo DVD, shown when the DVD collection is opened and its folder
// holds no groups. "Commander maintenant" opens the order page in the web browser; the address
// is a setting ("Internet", "OrderPage") and only a secure web address is ever opened.

#include "dialoghelpers/ShadedDialog.h"

#include <string>

class ID_ORDERDVD : public ShadedDialog {
public:
    static constexpr int IDD = 3080;
    static constexpr int IDC_ORDER_NOW = 4759;
    static constexpr const char* DefaultOrderPage = "https://www.calquerix.example/dvd";

    explicit ID_ORDERDVD(QWidget* parent = nullptr);

    // The order page from the settings.
    static std::string OrderPage();
    // Opens the order page; the dialog stays open. False when the address is not a secure web
    // address or nothing could open it.
    bool OnOrderNow();

protected:
    void BuildControls() override;
};
