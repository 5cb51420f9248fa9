#pragma once
// One entry of the cart of library logos, shared by the logo collection (CDlgNewLogo) and the
// keyword search (CDlgKeyWord).

#include <cstdint>
#include <string>

// One entry of the cart.
struct SAchatLogo {
    int32_t logoNumber = 0; // from 1
    std::string groupFilePath;
    double logoPrice = 0.0;
    double groupPrice = 0.0;
    uint8_t wholeGroup = 0;
    uint8_t secondOrder = 0;
    std::string firstLogoName;
    std::string further;
};
