#pragma once
// What the logo sharing command needs before it sends the user's drawing as a shared logo:
// author, e-mail address, two keywords and a message, or the choice to send the drawing to a
// friend instead. The caller fills the author and the address before showing it and reads
// the fields after OK.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

class Dlglogosharing : public ShadedDialog {
public:
    static constexpr int IDD = 10;
    static constexpr int IDC_SEND_TO_FRIEND = 33370;
    static constexpr int IDC_KEYWORD1 = 4763;
    static constexpr int IDC_KEYWORD2 = 4764;
    static constexpr int IDC_EMAIL = 4860;
    static constexpr int IDC_AUTHOR = 4859;
    static constexpr int IDC_MESSAGE = 4786;

    explicit Dlglogosharing(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // "Partage ce logo": ends with OK once an address and an author are given.
    bool OnOK() override;
    // "Envoyer a un ami": ends with OK at once, the entries unchecked.
    void OnSendToFriend();
    void DoDataExchange(plat::ui::DataExchange& dx) override;

    std::string m_keyword1;
    std::string m_keyword2;
    std::string m_email;
    std::string m_author;
    std::string m_message;
    int32_t m_sendToFriend = 0;

protected:
    void BuildControls() override;
};
