#pragma once
// The customer job card of a document: who the work is for, where it goes, the dates of the
// job, transport, terms, price and free comments. Dates are free text; the program itself
// writes them as "%m/%d/%Y".

#include <string>

struct ClientInfo {
    std::string address;
    std::string city;
    std::string postalCode;
    std::string country;
    std::string endDate;
    std::string deliveryDate;
    std::string comments;
    double price = 0.0;
    std::string fax;
    std::string email;
    std::string transport;
    std::string customerName;
    std::string telephone;
    std::string startDate;
    std::string contact;
    std::string terms;

    friend bool operator==(const ClientInfo&, const ClientInfo&) = default;
};
