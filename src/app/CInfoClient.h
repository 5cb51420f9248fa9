#pragma once
// The customer job card dialog: edits the card of a document (who the work is for, where it
// goes, the dates, transport, terms, price and comments) and prints it as a fixed page of
// text lines.

#include "dialoghelpers/ShadedDialog.h"
#include "document/ClientInfo.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace plat {
class Archive;
}
namespace plat::gdi {
class PrinterDC;
}

class CInfoClient : public ShadedDialog {
public:
    static constexpr int IDD = 2137;
    static constexpr int IDC_NAME = 3306;
    static constexpr int IDC_EMAIL = 3307;
    static constexpr int IDC_TELEPHONE = 3308;
    static constexpr int IDC_FAX = 3309;
    static constexpr int IDC_CONTACT = 3310;
    static constexpr int IDC_END_DATE = 3311;
    static constexpr int IDC_START_DATE = 3312;
    static constexpr int IDC_TERMS = 3313;
    static constexpr int IDC_PRICE = 3314;
    static constexpr int IDC_ADDRESS = 3315;
    static constexpr int IDC_POSTAL_CODE = 3316;
    static constexpr int IDC_CITY = 3317;
    static constexpr int IDC_COUNTRY = 3318;
    static constexpr int IDC_PRINT = 3484;
    static constexpr int IDC_DELIVERY_DATE = 3490;
    static constexpr int IDC_TRANSPORT = 3491;
    static constexpr int IDC_VOICE_NOTE = 3940;

    explicit CInfoClient(QWidget* parent = nullptr);

    // The card into the dialog's texts; the price as "%f".
    void SetFromRecord(const ClientInfo& record);
    // The card the dialog's texts hold; a price text that is not a number gives 0.
    ClientInfo GetRecord() const;
    // Writes or reads the dialog's card as the document file stores it.
    void Serialize(plat::Archive& archive);

    bool OnInitDialog() override;
    bool OnOK() override;
    // Asks for a printer and prints the card as the controls hold it; nothing without one.
    void OnPrint();

    // One printed line: its height above the page centre (1000 units are half the page
    // width), its text and its colour.
    struct CardLine {
        int32_t y = 0;
        std::string text;
        plat::gdi::Color colour = 0;
        friend bool operator==(const CardLine&, const CardLine&) = default;
    };
    // The printed page: the framed fields, then the comments one line each.
    std::vector<CardLine> CardLines() const;
    // Prints the card as one page of a document named "Info client"; false when the
    // printer cannot take it.
    bool PrintCard(plat::gdi::PrinterDC& dc) const;

    // The card's texts (comment lines end in CR LF, as the document file keeps them); while
    // the dialog is open its price is the text below.
    ClientInfo texts;
    std::string priceText;
    int32_t voiceNote = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // The comments as the editor holds them, or the stored ones before the window exists.
    std::string EditorComments() const;

    QPlainTextEdit* commentsEditor_ = nullptr;
};
