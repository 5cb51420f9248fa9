#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace plat::ui;

TEST(MessageBox, WithoutAScreenNothingWaitsAndTheAnswerIsSafe)
{
    struct Case {
        Buttons buttons;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::Ok, Answer::Ok},
        {Buttons::OkCancel, Answer::Cancel},
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel},
    };
    ASSERT_EQ(SetMessageResponder(nullptr), nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases)
        EXPECT_EQ(ShowMessage("Voulez-vous continuer ?", c.buttons, Icon::Question), c.answer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    Beep(); // does nothing, and does not block
}

TEST(MessageBox, ScriptedResponderRecordsAndAnswers)
{
    ScriptedResponder responder({Answer::Yes, Answer::Retry});
    EXPECT_EQ(ShowMessage("Il existe une police de même nom.", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(ShowMessage("Erreur", Buttons::RetryCancel, Icon::Error), Answer::Retry);
    // The script is used up: the safe answer.
    EXPECT_EQ(ShowMessage("Encore ?", Buttons::YesNoCancel), Answer::Cancel);
    Beep();
    Beep();

    const auto requests = responder.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].buttons, Buttons::YesNo);
    EXPECT_EQ(requests[0].icon, Icon::Question);
    EXPECT_EQ(requests[1].icon, Icon::Error);
    EXPECT_EQ(responder.Texts(),
              (std::vector<std::string>{"Il existe une police de même nom.", "Erreur", "Encore ?"}));
    EXPECT_EQ(responder.BeepCount(), 2);
    EXPECT_EQ(responder.Pending(), 0u);
}

TEST(MessageBox, ResponderIsRestoredWhenItEnds)
{
    ScriptedResponder outer({Answer::Ok});
    {
        ScriptedResponder inner({Answer::Cancel});
        EXPECT_EQ(ShowMessage("inner", Buttons::OkCancel), Answer::Cancel);
    }
    EXPECT_EQ(ShowMessage("outer", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
}

TEST(MessageBox, ShowsStringTableTextsByNumber)
{
    const StringEntry entries[] = {{2494, "Fichier non compatible"}};
    StringTable::InstallProgram(entries, 1);
    ScriptedResponder responder;
    ShowMessage(2494);
    StringTable::InstallProgram(nullptr, 0);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Fichier non compatible"});
}

TEST(MessageBox, WorkerThreadsReachTheResponder)
{
    ScriptedResponder responder({Answer::Yes});
    Answer answer = Answer::Cancel;
    std::thread worker([&] { answer = ShowMessage("from the worker", Buttons::YesNo); });
    worker.join();
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"from the worker"});
}
