#pragma once
// "Community logo": what the view's logo sharing needs before it sends the user's drawing as a
// shared logo (author, e-mail address, two keywords, a message), or the choice to send the
// drawing to a friend instead.

#include "platform/ui/Dialog.h"

#include <string>

class Dlglogosharing : public plat::ui::Dialog {
public:
    static constexpr int IDD = 10;
    static constexpr int IDC_KEYWORD1 = 4763;
    static constexpr int IDC_KEYWORD2 = 4764;
    static constexpr int IDC_EMAIL = 4860;
    static constexpr int IDC_AUTHOR = 4859;
    static constexpr int IDC_MESSAGE = 4786;
    static constexpr int IDC_SEND_TO_FRIEND = 33370;

    explicit Dlglogosharing(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // "Partage ce logo": ends with OK only for an e-mail address of two characters or more and
    // an author.
    bool OnOK() override;
    // "Envoyer a un ami": ends with OK at once, the flag set.
    void OnSendToFriend();

    std::string keyword1;
    std::string keyword2;
    std::string email;
    std::string author;
    std::string message;
    int sendToFriend = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
