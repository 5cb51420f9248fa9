// "Community logo": the checks of "Partage ce logo", and "Envoyer a un ami" and Cancel, which
// end the dialog without them.

#include "logos/window/Dlglogosharing.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace {

using plat::ui::Dialog;

// Each case starts from a new dialog with an empty responder, so a refusal text can come only from
// that case's click. The "é" case fixes the unit of length: it takes two bytes in UTF-8 but is
// refused like "m", so the check counts characters, not bytes.
TEST(CommunityLogoDialog, ShareNeedsAnEmailOfTwoCharactersThenAnAuthor)
{
    const struct {
        const char* email;
        const char* author;
        const char* refusal; // null: the dialog ends with OK
    } cases[] = {
        {"", "Marie", "Please write a valide Email"},
        {"m", "Marie", "Please write a valide Email"},
        {"é", "Marie", "Please write a valide Email"},
        {"m@", "", "Please write a valide Author"},
        {"m@", "Marie", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.email) + "/" + c.author);
        Dlglogosharing dialog;
        // A value other than 0 and 1 is planted first, so the 0 expected below shows that
        // OnInitDialog resets the flag.
        dialog.sendToFriend = 5;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.sendToFriend, 0);
        dialog.SetDlgItemText(Dlglogosharing::IDC_EMAIL, c.email);
        dialog.SetDlgItemText(Dlglogosharing::IDC_AUTHOR, c.author);
        dialog.SetDlgItemText(Dlglogosharing::IDC_KEYWORD1, "Sapin");
        plat::ui::ScriptedResponder responder;
        dialog.ClickButton(Dialog::IDOK);
        if (c.refusal) {
            EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.refusal});
            // After a refusal the result is still 0, so the dialog has not ended and the user can
            // correct the field.
            EXPECT_EQ(dialog.GetResult(), 0);
        } else {
            EXPECT_TRUE(responder.Texts().empty());
            EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
            EXPECT_EQ(dialog.keyword1, "Sapin");
            EXPECT_EQ(dialog.author, "Marie");
        }
    }
}

// Both fields are left as OnInitDialog set them, and no message may appear. Sharing and sending to
// a friend both end with IDOK, so a caller must read sendToFriend to tell them apart.
TEST(CommunityLogoDialog, SendToFriendAndCancelEndWithoutChecks)
{
    const struct {
        int button;
        int result;
        int flag;
    } cases[] = {
        {Dlglogosharing::IDC_SEND_TO_FRIEND, Dialog::IDOK, 1},
        {Dialog::IDCANCEL, Dialog::IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        Dlglogosharing dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        plat::ui::ScriptedResponder responder;
        dialog.ClickButton(c.button);
        EXPECT_TRUE(responder.Texts().empty());
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.sendToFriend, c.flag);
    }
}

} // namespace
