// The dialog kit: modal runs and their runner, the data exchange with its standard refusals,
// spins held on the hand-driven timers, list boxes, property sheets, tool windows, dialog
// units and the choosers.

#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "platform/ui/ToolWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The standard messages, as the program's table has them.
const plat::ui::StringEntry kStandardMessages[] = {
    {61712, "Entrez un entier."},
    {61713, "Entrez un nombre."},
    {61714, "Entrez un entier compris entre %1 et %2."},
    {61715, "Entrez un nombre compris entre %1 et %2."},
    {61716, "Entrez au maximum %1 caractères."},
    {61718, "Entrez un entier compris entre 0 et 255."},
    {61719, "Entrez un entier positif."},
};

class DialogKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The refusal texts come from this table, so it must be in place before a dialog checks a
        // field. TearDown takes it out again, so that other tests do not find it installed.
        plat::ui::StringTable::InstallProgram(kStandardMessages, std::size(kStandardMessages));
    }
    void TearDown() override { plat::ui::StringTable::InstallProgram(nullptr, 0); }

    // Collects the texts of the messages shown. Tests that go through several cases call Clear
    // before each one, so that they compare only that case's message.
    plat::ui::ScriptedResponder messages;
};

// A number prompt asking for a whole number from 1 to 999.
class NumberPrompt : public plat::ui::Dialog {
public:
    static constexpr int IDC_NUMBER = 100;
    NumberPrompt() : Dialog(500, "Nombre", 100, 40) {}
    int32_t number = 1;
    // Tells the modal tests whether the dialog was really opened: it stays 0 when DoModal gives up
    // first.
    int initCount = 0;

    bool OnInitDialog() override
    {
        ++initCount;
        return Dialog::OnInitDialog();
    }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(Content());
        layout->addWidget(MakeEdit(IDC_NUMBER));
        layout->addLayout(MakeOkCancel());
    }
    // One routine serves both directions: it fills the edit when the dialog opens and reads it
    // back on OK. The bounds 1 and 999 are checked on reading and also appear in the message.
    void DoDataExchange(plat::ui::DataExchange& dx) override { dx.Text(IDC_NUMBER, number, 1, 999); }
};

TEST_F(DialogKit, NumberPromptRefusesValuesOutsideItsRangeAndStaysOpen)
{
    NumberPrompt prompt;
    ASSERT_TRUE(prompt.OnInitDialog());
    EXPECT_EQ(prompt.GetDlgItemText(NumberPrompt::IDC_NUMBER), "1");
    auto* edit = prompt.Item<QLineEdit>(NumberPrompt::IDC_NUMBER);
    ASSERT_NE(edit, nullptr);
    // The values just outside either end of the range 1 to 999.
    for (const char* refused : {"0", "1000"}) {
        messages.Clear();
        prompt.SetDlgItemText(NumberPrompt::IDC_NUMBER, refused);
        // A refused field stops the OK: no result is set, so GetResult stays 0, and number keeps
        // the value it had before the typing.
        EXPECT_FALSE(prompt.OnOK()) << refused;
        EXPECT_EQ(prompt.GetResult(), 0) << "the dialog stays open";
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Entrez un entier compris entre 1 et 999."});
        EXPECT_EQ(edit->selectedText().toStdString(), refused) << "the faulty field is selected";
        EXPECT_EQ(prompt.number, 1);
    }
    messages.Clear();
    prompt.SetDlgItemText(NumberPrompt::IDC_NUMBER, "5");
    EXPECT_TRUE(prompt.OnOK());
    EXPECT_EQ(prompt.GetResult(), plat::ui::Dialog::IDOK);
    EXPECT_EQ(prompt.number, 5);
    EXPECT_TRUE(messages.Texts().empty());
}

// One field of each kind, with bounds where the case gives them.
class AllKinds : public plat::ui::Dialog {
public:
    AllKinds() : Dialog(501, "Champs", 100, 100) {}
    // These starting values all lie within the bounds of the exchange, so a case can be refused
    // only for what it types. The refused cases expect to find them again unchanged.
    int32_t whole = 7;
    uint32_t positive = 7;
    uint8_t byte = 7;
    float single = 1.5f;
    double real = 7.0;
    std::string text = "abc";
    int check = 0;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(Content());
        // Makes the edits 101 to 106, the ids that DoDataExchange uses below.
        for (int id = 1; id <= 6; ++id)
            layout->addWidget(MakeEdit(100 + id));
        layout->addWidget(MakeCheck(200, "Case"));
    }
    void DoDataExchange(plat::ui::DataExchange& dx) override
    {
        // The order matters to the test: the whole number is read first and the check box last, so
        // a refusal in between shows whether earlier fields are restored and later ones left
        // alone.
        dx.Text(101, whole, -10, 10);
        dx.Text(102, positive);
        dx.Text(103, byte);
        dx.Text(104, single, 0.5f, 2.5f);
        dx.Text(105, real);
        // The limit counts characters, not bytes: "abcdé" is refused for its five characters,
        // though it takes six bytes in UTF-8.
        dx.Text(106, text, 4);
        dx.Check(200, check);
    }
};

TEST_F(DialogKit, DataExchangeRefusesEachKindWithItsStandardMessageAndChangesNoField)
{
    struct Case {
        int id;
        const char* text;
        const char* message; // empty: accepted
    };
    // Blanks around a number and a plus sign are accepted. A number too large for its type gets
    // the message for a malformed one, not the one for a range: 99999999999 does not fit 32 bits,
    // and 1e39 exceeds a float, while the double takes -1e300. The bounds themselves are accepted,
    // as -10 and 2.5 show.
    const Case cases[] = {
        {101, "-10", ""},
        {101, " +10 ", ""},
        {101, "11", "Entrez un entier compris entre -10 et 10."},
        {101, "1.5", "Entrez un entier."},
        {101, "", "Entrez un entier."},
        {101, "99999999999", "Entrez un entier."},
        {102, "4294967295", ""},
        {102, "-1", "Entrez un entier positif."},
        {103, "255", ""},
        {103, "256", "Entrez un entier compris entre 0 et 255."},
        {103, "x", "Entrez un entier compris entre 0 et 255."},
        {104, "2.5", ""},
        {104, "2.6", "Entrez un nombre compris entre 0.5 et 2.5."},
        {104, "1e39", "Entrez un nombre."},
        {105, "-1e300", ""},
        {105, "1,5", "Entrez un nombre."},
        {105, "nan", "Entrez un nombre."},
        {106, "abcd", ""},
        {106, "abcdé", "Entrez au maximum 4 caractères."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        messages.Clear();
        // A new dialog for each case, so that values accepted in one do not become the starting
        // values of the next.
        AllKinds dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        // The check box comes first in nothing: a change of it is only taken with the rest.
        dialog.CheckDlgButton(200, true);
        // A good value typed in an earlier field is given back when a later one is refused.
        if (c.id != 101)
            dialog.SetDlgItemText(101, "3");
        // The edit's own limit would stop a long text at the keyboard; here it is typed past.
        if (auto* edit = dialog.Item<QLineEdit>(c.id))
            edit->setMaxLength(100);
        // Comes after the limit was raised, since a QLineEdit cuts a text set beyond its maximum
        // length and the exchange would never see the fifth character.
        dialog.SetDlgItemText(c.id, c.text);
        const bool accepted = *c.message == '\0';
        // Passing true reads the controls into the fields. It returns false as soon as one of them
        // is refused.
        EXPECT_EQ(dialog.UpdateData(true), accepted);
        if (accepted) {
            EXPECT_TRUE(messages.Texts().empty());
            EXPECT_EQ(dialog.check, 1);
            continue;
        }
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // For the cases on a later field, 101 held a valid 3, so finding 7 here shows that the
        // whole exchange is taken or none of it.
        EXPECT_EQ(dialog.whole, 7);
        EXPECT_EQ(dialog.positive, 7u);
        EXPECT_EQ(dialog.byte, 7);
        EXPECT_FLOAT_EQ(dialog.single, 1.5f);
        EXPECT_DOUBLE_EQ(dialog.real, 7.0);
        EXPECT_EQ(dialog.text, "abc");
        EXPECT_EQ(dialog.check, 0);
    }
}

TEST_F(DialogKit, LoadingShowsTheFieldsAndLimitsTheTextLength)
{
    AllKinds dialog;
    // Set before OnInitDialog, because that is when the fields are copied into the controls.
    dialog.whole = -3;
    dialog.single = 0.1f;
    dialog.real = 1.0 / 3.0;
    dialog.check = 1;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetDlgItemText(101), "-3");
    // Printed as a double with 15 digits, 0.1f would read 0.100000001490116, so a float needs
    // fewer digits than the double below, which shows 15.
    EXPECT_EQ(dialog.GetDlgItemText(104), "0.1") << "a float shows the digits it holds";
    EXPECT_EQ(dialog.GetDlgItemText(105), "0.333333333333333");
    EXPECT_EQ(dialog.GetDlgItemText(106), "abc");
    EXPECT_TRUE(dialog.IsDlgButtonChecked(200));
    // Loading also gives the edit the limit of 4 from the exchange, so a longer text is stopped
    // while it is typed.
    EXPECT_EQ(dialog.Item<QLineEdit>(106)->maxLength(), 4);
}

TEST_F(DialogKit, ModalRunIsAnsweredByTheRunnerOrCancelledWithoutAScreen)
{
    {
        NumberPrompt prompt;
        // With neither a runner nor a screen, DoModal answers IDCANCEL at once: OnInitDialog is
        // not called and no window is made.
        EXPECT_EQ(prompt.DoModal(), plat::ui::Dialog::IDCANCEL);
        EXPECT_EQ(prompt.initCount, 0) << "nothing opened without a screen";
        EXPECT_FALSE(prompt.HasWindow());
    }
    struct Case {
        const char* typed;
        bool pressOk; // the runner presses OK itself
        int answer;
        int result;
        int32_t number;
    };
    const Case cases[] = {
        {"42", true, plat::ui::Dialog::IDOK, plat::ui::Dialog::IDOK, 42},
        // A refused OK keeps the dialog open; the runner then gives up.
        {"0", true, plat::ui::Dialog::IDCANCEL, plat::ui::Dialog::IDCANCEL, 1},
        // An answer without pressing OK takes the fields as they are, the typing unread.
        {"42", false, plat::ui::Dialog::IDOK, plat::ui::Dialog::IDOK, 1},
        {"42", false, plat::ui::Dialog::IDCANCEL, plat::ui::Dialog::IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pressOk ? " OK" : ""));
        // The runner stands in for the user: DoModal opens the dialog, hands it over and returns
        // the answer. It refers to the current case, so the previous runner is put back before the
        // loop moves on.
        auto previous = plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<NumberPrompt>([&](NumberPrompt& prompt) {
                EXPECT_EQ(prompt.initCount, 1) << "the runner gets an opened dialog";
                prompt.SetDlgItemText(NumberPrompt::IDC_NUMBER, c.typed);
                // The click goes through the same check as a real OK: "42" is stored in number
                // before the runner returns, while "0" is refused and leaves it at 1.
                if (c.pressOk)
                    prompt.ClickButton(plat::ui::Dialog::IDOK);
                return c.answer;
            }));
        NumberPrompt prompt;
        EXPECT_EQ(prompt.DoModal(), c.result);
        EXPECT_EQ(prompt.number, c.number);
        // A runner for one class cancels any other dialog.
        AllKinds other;
        // RunnerFor acts only on its own class, so an unexpected dialog ends with IDCANCEL instead
        // of waiting for an answer.
        EXPECT_EQ(other.DoModal(), plat::ui::Dialog::IDCANCEL);
        plat::ui::Dialog::SetModalRunner(previous);
    }
}

// Controls of every other kind the dialogs use.
class Gallery : public plat::ui::Dialog {
public:
    Gallery() : Dialog(503, "Galerie", 120, 80) {}
    int level = 30;
    int choice = 1;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(Content());
        layout->addWidget(MakeSlider(20));
        // The true starts a new group: 21 and 22 belong together, and 23 begins a group of its
        // own.
        layout->addWidget(MakeRadio(21, "Un", true));
        layout->addWidget(MakeRadio(22, "Deux"));
        layout->addWidget(MakeRadio(23, "Autre", true));
        layout->addWidget(MakePictureButton(24, ""));
        auto* tabs = new plat::ui::TabControl(Content());
        // The tab control is made by hand, so it has to be registered under its id before Item can
        // find it.
        AddControl(25, tabs);
        layout->addWidget(tabs);
        OnCommand(24, [this] { ++pressed; });
    }
    void DoDataExchange(plat::ui::DataExchange& dx) override
    {
        dx.Slider(20, level);
        // The value is the position in the list, not the id: choice 1 checks button 22, and 0
        // stands for 21.
        dx.Radio({21, 22}, choice);
    }

public:
    int pressed = 0;
};

TEST_F(DialogKit, SlidersRadioGroupsButtonsTabsAndTooltips)
{
    Gallery dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.Item<QSlider>(20)->value(), 30);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(22));
    // Radio buttons of different groups do not clear each other.
    dialog.CheckDlgButton(23, true);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(22));
    // A click, unlike setting the field, lets the group clear its other button. The OK below then
    // reads choice back as 0.
    dialog.Item<QRadioButton>(21)->click();
    EXPECT_FALSE(dialog.IsDlgButtonChecked(22)) << "one choice within a group";
    EXPECT_TRUE(dialog.IsDlgButtonChecked(23));
    dialog.Item<QSlider>(20)->setValue(70);
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.level, 70);
    EXPECT_EQ(dialog.choice, 0);

    dialog.Item<QPushButton>(24)->click();
    // The widget's own click and ClickButton must both reach the handler, which makes two presses.
    dialog.ClickButton(24);
    EXPECT_EQ(dialog.pressed, 2);
    // Still the IDOK of the earlier OnOK, not 24.
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK)
        << "a button with a handler does not end the dialog";

    dialog.SetToolTip(24, "Tourner");
    EXPECT_EQ(dialog.GetToolTip(24), "Tourner");
    // An unknown id gives an empty text, not an error.
    EXPECT_EQ(dialog.GetToolTip(999), "");
    dialog.EnableItem(24, false);
    EXPECT_FALSE(dialog.IsItemEnabled(24));

    auto* tabs = dialog.Item<plat::ui::TabControl>(25);
    ASSERT_NE(tabs, nullptr);
    tabs->InsertItem(0, "Document");
    tabs->InsertItem(1, "Unités");
    // Returns the tab selected before, here the first one. An index without a tab, such as 5 of 2,
    // gives -1 instead.
    EXPECT_EQ(tabs->SetCurSel(1), 0);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(tabs->SetCurSel(5), -1);
    EXPECT_EQ(tabs->GetItemCount(), 2);
}

TEST(Timers, DrivenByHandFireTheirCallbacksInOrder)
{
    // Made before the timers, so that they run on its clock instead of real time, and destroyed
    // after them.
    plat::ui::TimerDriver driver;
    std::vector<std::pair<int, int64_t>> calls;
    auto record = [&](int id) { calls.emplace_back(id, driver.Now()); };
    plat::ui::Timer fast(1, 100, record);
    plat::ui::Timer slow(2, 250, record);
    fast.Start();
    slow.Start();
    driver.Advance(99);
    EXPECT_TRUE(calls.empty());
    // Brings the clock from 99 to 500 in one go. Each callback still sees the time at which it was
    // due, not 500, and the two due together at 500 run with the fast timer first.
    driver.Advance(401);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int64_t>>{
                         {1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}, {2, 500}}));
    calls.clear();
    fast.Stop();
    driver.Advance(500);
    // The slow timer keeps its rhythm after the other stops: 500 + 250 and 500 + 500.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int64_t>>{{2, 750}, {2, 1000}}));
    // Calls the timer by hand although its next turn is due only at 1250, which makes the third
    // call.
    EXPECT_TRUE(driver.Fire(2));
    EXPECT_FALSE(driver.Fire(1)) << "a stopped timer is not fired";
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Timers, ACallbackMayStopItsOwnTimer)
{
    plat::ui::TimerDriver driver;
    int count = 0;
    // The callback needs the timer it is being passed to, which does not exist yet. The pointer is
    // set before Start, so no call finds it null.
    plat::ui::Timer* self = nullptr;
    plat::ui::Timer once(7, 50, [&](int id) {
        EXPECT_EQ(id, 7);
        ++count;
        self->Stop();
    });
    self = &once;
    once.Start();
    // Long enough for 20 calls at 50 ms, so a count of 1 shows that stopping from inside the
    // callback takes effect at once.
    driver.Advance(1000);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(once.IsActive());
}

class SpinDialog : public plat::ui::Dialog {
public:
    SpinDialog() : Dialog(502, "Spin", 60, 30) {}

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(Content());
        layout->addWidget(MakeEdit(10));
        // Ties spin 11 to edit 10, its buddy: a step starts from the number typed there and writes
        // the new one back.
        layout->addWidget(MakeSpin(11, 10, true));
    }
};

TEST(Spins, HeldThreeSecondsStepsByTheAccelerationTable)
{
    plat::ui::TimerDriver driver;
    SpinDialog dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    plat::ui::SpinButton& spin = *dialog.GetSpin(11);
    spin.SetRange(-1000, 1000);
    // Each pair is a time in seconds and the step used from then on.
    spin.SetAccel({{1, 1}, {3, 20}});
    spin.Hold(true);
    EXPECT_EQ(spin.GetPos(), 1) << "one step at the press";
    // Every 100 ms a step: 1 for the first three seconds, 20 once three have passed.
    driver.Advance(2999);
    // The press gives 1, and the repeats at 100 to 2900 ms add 29 steps of 1.
    EXPECT_EQ(spin.GetPos(), 1 + 29);
    // This millisecond completes the third second, so the repeat due at 3000 ms is the first to
    // add 20.
    driver.Advance(1);
    EXPECT_EQ(spin.GetPos(), 1 + 29 + 20);
    driver.Advance(200);
    EXPECT_EQ(spin.GetPos(), 1 + 29 + 20 + 40);
    spin.Release();
    driver.Advance(1000);
    // The 1 + 29 + 20 + 40 reached at the release; the further second adds nothing.
    EXPECT_EQ(spin.GetPos(), 90);
    EXPECT_EQ(dialog.GetDlgItemText(10), "90") << "the buddy shows the position";
}

TEST(Spins, StepFromTheTypedNumberWithinTheRangeOrRoundIt)
{
    struct Case {
        const char* typed;
        bool wrap, upper;
        const char* shown;
        int positionSeen; // what the notification saw before the step
    };
    // "7.9" counts as 7 and steps down to 6, and "x" counts as 0. At an end of the range a step
    // stays put, or with wrap goes to the other end: 10 becomes -10.
    const Case cases[] = {
        {"5", false, true, "6", 5},    {"7.9", false, false, "6", 7},   {"10", false, true, "10", 10},
        {"10", true, true, "-10", 10}, {"-10", true, false, "10", -10}, {"x", false, true, "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SpinDialog dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        plat::ui::SpinButton& spin = *dialog.GetSpin(11);
        spin.SetRange(-10, 10);
        spin.SetWrap(c.wrap);
        // Lies outside the range, so a handler that was not called cannot pass for one that saw a
        // position.
        int seen = 99;
        int delta = 0;
        // Called before the position changes, with the current position and the intended change;
        // returning false lets the step go on. It is told of a change of 1 even at 10 without
        // wrap, where the number then stays the same.
        spin.SetDeltaHandler([&](int position, int change) {
            seen = position;
            delta = change;
            return false;
        });
        dialog.SetDlgItemText(10, c.typed);
        spin.Step(c.upper);
        EXPECT_EQ(dialog.GetDlgItemText(10), c.shown);
        EXPECT_EQ(seen, c.positionSeen);
        EXPECT_EQ(delta, c.upper ? 1 : -1);
    }
    // The notification can refuse the step.
    SpinDialog dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    plat::ui::SpinButton& spin = *dialog.GetSpin(11);
    // Returning true refuses the step, so the position stays at 0.
    spin.SetDeltaHandler([](int, int) { return true; });
    spin.Step(true);
    EXPECT_EQ(spin.GetPos(), 0);
}

TEST(ListBoxes, SortSearchSelectAndKeepItemData)
{
    plat::ui::ListBox list(plat::ui::ListBox::Sorted);
    // AddString returns the place where sorting put the text, so the data goes to the right item.
    // Later insertions move items along, and each must keep its own data: "courier new" ends up at
    // 2 with its length, 11.
    for (const char* name : {"Helve", "arial", "Zapf", "Courier", "courier new"})
        list.SetItemData(list.AddString(name), static_cast<uint64_t>(std::string(name).size()));
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetText(i));
    EXPECT_EQ(texts, (std::vector<std::string>{"arial", "Courier", "courier new", "Helve", "Zapf"}));
    EXPECT_EQ(list.GetItemData(2), 11u);

    struct Case {
        int startAfter;
        const char* prefix;
        int found;
    };
    // The search begins after the given index and goes round past the end: from 2, "cour" comes
    // back to 1, and from 4, "a" finds 0. -1 starts at the top, and an empty prefix matches the
    // first item.
    const Case cases[] = {
        {-1, "COUR", 1}, {1, "cour", 2}, {2, "cour", 1} /* goes round */,
        {-1, "x", -1},   {-1, "", 0},    {4, "a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindString(c.startAfter, c.prefix), c.found) << c.startAfter << " " << c.prefix;
    // The whole text must match apart from case, so "courier new" does not count.
    EXPECT_EQ(list.FindStringExact(-1, "COURIER"), 1);
    EXPECT_EQ(list.SelectString(-1, "h"), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    // Returns how many items are left. The selection stays with its text: "Helve" moves from 3 to
    // 2 when the item above it goes.
    EXPECT_EQ(list.DeleteString(0), 4);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.DeleteString(9), -1);

    plat::ui::ListBox several(plat::ui::ListBox::MultipleSelection | plat::ui::ListBox::CheckBoxes);
    for (const char* name : {"b", "a", "c"})
        several.AddString(name);
    EXPECT_EQ(several.GetText(0), "b") << "unsorted lists keep the order of insertion";
    several.SetSel(0, true);
    several.SetSel(2, true);
    EXPECT_EQ(several.GetSelCount(), 2);
    EXPECT_EQ(several.GetSelItems(), (std::vector<int>{0, 2}));
    // Index -1 addresses all the items at once.
    several.SetSel(-1, false);
    EXPECT_EQ(several.GetSelCount(), 0);
    // Checks are kept apart from the selection: item 1 is checked although nothing is selected.
    several.SetCheck(1, 1);
    EXPECT_EQ(several.GetCheck(1), 1);
    EXPECT_EQ(several.GetCheck(0), 0);

    // The true asks for sorting, so "cm" comes first although "mm" was added before it.
    plat::ui::ComboBox combo(true);
    for (const char* name : {"mm", "cm", "Pica"})
        combo.AddString(name);
    EXPECT_EQ(combo.GetLBText(0), "cm");
    EXPECT_EQ(combo.SelectString(-1, "PI"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST(ListBoxes, TopIndexScrollsByWholeItems)
{
    plat::ui::ListBox list;
    // Far too low for 50 items, so the list has room to scroll and item 20 can really come to the
    // top.
    list.resize(120, 60);
    for (int i = 0; i < 50; ++i)
        list.AddString("item " + std::to_string(i));
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.SetTopIndex(20);
    EXPECT_EQ(list.GetTopIndex(), 20);
}

// A page that records when it is applied.
class RecordingPage : public plat::ui::PropertyPage {
public:
    // The pages of a sheet share one record, held by reference, so the vector must outlive them.
    RecordingPage(int number, std::vector<int>& applied)
        : PropertyPage(600 + number, "Page " + std::to_string(number), 80, 40), number_(number),
          applied_(applied)
    {
    }
    int32_t value = 0;
    bool OnOK() override
    {
        // Runs when the sheet applies the page, after its fields passed, so the order of the
        // numbers is the order of applying.
        applied_.push_back(number_);
        return true;
    }

protected:
    void BuildControls() override { (new QVBoxLayout(Content()))->addWidget(MakeEdit(10)); }
    void DoDataExchange(plat::ui::DataExchange& dx) override { dx.Text(10, value, 0, 100); }

private:
    int number_;
    std::vector<int>& applied_;
};

TEST_F(DialogKit, PropertySheetOkAppliesOnlyThePagesShownInOrder)
{
    std::vector<int> applied;
    // The sheet is given pointers to the pages, so they are declared before it and destroyed after
    // it.
    RecordingPage first(0, applied), second(1, applied), third(2, applied);
    plat::ui::PropertySheet sheet(700, "Préférences", 200, 120);
    for (RecordingPage* page : {&first, &second, &third})
        sheet.AddPage(page);
    ASSERT_TRUE(sheet.OnInitDialog());
    EXPECT_TRUE(first.WasShown());
    EXPECT_FALSE(third.HasWindow()) << "a page is made when it is first shown";

    // Goes straight to the third page and skips the second, which therefore never gets a window.
    ASSERT_TRUE(sheet.SetActivePage(2));
    third.SetDlgItemText(10, "55");
    // A refused field keeps its page in front.
    ASSERT_TRUE(sheet.SetActivePage(0));
    first.SetDlgItemText(10, "500");
    // Leaving a page reads its fields first. 500 is above the limit of 100, so the sheet stays on
    // page 0.
    EXPECT_FALSE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_FALSE(sheet.OnOK());
    // Page 2 holds a valid 55 but is not applied either: one refused page holds back the whole
    // sheet.
    EXPECT_TRUE(applied.empty());
    // One message for the refused change of page and one for the refused OK.
    EXPECT_EQ(messages.Texts().size(), 2u);

    first.SetDlgItemText(10, "5");
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(sheet.GetResult(), plat::ui::Dialog::IDOK);
    // Only the pages that were shown, by their place in the sheet. The second has no controls to
    // read.
    EXPECT_EQ(applied, (std::vector<int>{0, 2}));
    EXPECT_FALSE(second.WasShown());
    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(third.value, 55);
}

class Palette : public plat::ui::ToolWindow {
public:
    // The last three texts name the profile section and the two entries that keep the window's
    // position.
    Palette() : ToolWindow(800, "Palette", 60, 40, "Test", "PaletteX", "PaletteY") {}

protected:
    void BuildControls() override { (new QVBoxLayout(Content()))->addWidget(MakeEdit(10)); }
};

TEST(ToolWindows, TellTheirOwnerWhenTheyCloseAndReopenWhereTheyWere)
{
    int closed = 0;
    {
        Palette palette;
        palette.SetClosedHandler([&](plat::ui::ToolWindow&) { ++closed; });
        ASSERT_TRUE(palette.Create());
        EXPECT_FALSE(palette.Create()) << "one window at a time";
        palette.Window()->move(210, 140);
        // The close box closes it; the owner hears of it once the close is over.
        palette.Window()->close();
        EXPECT_FALSE(palette.IsWindowCreated());
        // The handler waits for the event loop, so the close has finished before the owner acts on
        // it.
        EXPECT_EQ(closed, 0);
        plat::ui::PumpEvents();
        EXPECT_EQ(closed, 1);
        // Nothing is left to destroy, so it returns false and the owner is not told a second time.
        EXPECT_FALSE(palette.DestroyWindow());
        EXPECT_EQ(closed, 1);
    }
    // Closing wrote the position, so a later window can read it back, even from another object.
    EXPECT_EQ(plat::Profile::Application().GetInt("Test", "PaletteX", 0), 210);
    // An owner may delete the tool window when it hears of the close.
    {
        // Made with new, because the handler deletes it.
        auto* owned = new Palette;
        owned->SetClosedHandler([&](plat::ui::ToolWindow& window) {
            ++closed;
            delete &window;
        });
        ASSERT_TRUE(owned->Create());
        owned->Window()->close();
        plat::ui::PumpEvents();
        EXPECT_EQ(closed, 2);
    }
    Palette palette;
    ASSERT_TRUE(palette.Create());
    // The window opened in between took the saved position and was closed without being moved, so
    // the saved position is still the one of the first.
    EXPECT_EQ(palette.Window()->pos(), QPoint(210, 140));
}

// A tool window whose edit box tells of the end of an edit through a connection of its own.
class EditPalette : public plat::ui::ToolWindow {
public:
    explicit EditPalette(int& finished)
        : ToolWindow(801, "Palette", 60, 40, "Test", "EditPaletteX", "EditPaletteY"), finished_(&finished)
    {
    }
    // Becomes null when the edit is destroyed, so the test can tell whether it is still there.
    QPointer<QLineEdit> edit;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(Content());
        edit = MakeEdit(10);
        layout->addWidget(edit);
        layout->addWidget(MakeButton(IDCANCEL, "Fermer"));
        // The lambda copies the pointer to the counter and not the dialog's own, so it can still
        // run once the dialog is deleted. A late signal is then counted and does not touch freed
        // memory.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [count = finished_] { ++*count; });
    }

private:
    int* finished_;
};

TEST(ToolWindows, AWindowClosedFromItsOwnButtonNoLongerCallsItsDialog)
{
    int finished = 0;
    auto* palette = new EditPalette(finished);
    // The owner deletes the tool window when it hears of the close.
    palette->SetClosedHandler([](plat::ui::ToolWindow& window) { delete &window; });
    ASSERT_TRUE(palette->Create());
    // A copy of its own, because the palette and its member are gone after the close.
    QPointer<QLineEdit> edit = palette->edit;
    ASSERT_TRUE(edit);
    // Sent while the window is open, to show that the connection works; otherwise the unchanged
    // count at the end would prove nothing.
    emit edit->editingFinished();
    EXPECT_EQ(finished, 1);
    // The window goes after the event of its button; a focus change may still reach its edit
    // box before then, when the dialog behind it is gone.
    palette->ClickButton(plat::ui::Dialog::IDCANCEL);
    plat::ui::PumpEvents();
    // The edit may or may not have been destroyed by now. If it is still there, its signal must no
    // longer reach the counter.
    if (edit)
        emit edit->editingFinished();
    EXPECT_EQ(finished, 1);
}

TEST(DialogUnits, HaveAFixedBase)
{
    // Four horizontal units make one base width of 6 pixels, and eight vertical units one base
    // height of 13. So 193 gives 193 * 6 / 4 = 289.5, rounded to 290, and 56 gives 56 * 13 / 8 =
    // 91.
    EXPECT_EQ(plat::ui::DialogUnits::ToPixelsX(4), 6);
    EXPECT_EQ(plat::ui::DialogUnits::ToPixelsY(8), 13);
    EXPECT_EQ(plat::ui::DialogUnits::ToPixelsX(193), 290);
    EXPECT_EQ(plat::ui::DialogUnits::ToPixelsY(56), 91);
    EXPECT_EQ(plat::ui::DialogUnits::ToPixelsX(-4), -6);
}

// Controls of a sheet and of its pages are drawn in a face whose average letter is as wide as
// the horizontal base and whose line is as high as the vertical one: texts sized in dialog
// units fit their boxes.
TEST_F(DialogKit, ControlsAreDrawnInTheFaceTheUnitsAreMeasuredIn)
{
    std::vector<int> applied;
    RecordingPage page(0, applied);
    plat::ui::PropertySheet sheet(700, "Préférences", 200, 120);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.OnInitDialog());
    const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // One control of the page and one of the sheet itself, since both have to use the face.
    for (QWidget* control : {page.GetDlgItem(10), sheet.GetDlgItem(plat::ui::Dialog::IDOK)}) {
        ASSERT_NE(control, nullptr);
        const QFontMetricsF metrics(control->font());
        // The width of all 52 letters divided by their number gives the average. A pixel of
        // difference is allowed here and for the height.
        EXPECT_NEAR(metrics.horizontalAdvance(letters) / letters.size(), plat::ui::DialogUnits::BaseX, 1.0);
        EXPECT_NEAR(metrics.height(), plat::ui::DialogUnits::BaseY, 1.0);
    }
}

class AnsweringChooser : public plat::ui::ChooserResponder {
public:
    // Keeps the initial colour it was asked with, so the test can see that the request arrived,
    // and answers with a different one.
    std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest& request) override
    {
        seenColor = request.initial;
        return plat::gdi::MakeColor(1, 2, 3);
    }
    std::optional<plat::ui::FontChoice> RespondFont(const plat::ui::FontRequest& request) override
    {
        // Starts from the requested font and changes only the weight, so the height of -16 must
        // come back from the request.
        plat::ui::FontChoice choice{request.initial, request.color};
        choice.font.weight = 700;
        return choice;
    }
    plat::gdi::Color seenColor = 0;
};

TEST(Choosers, AreAnsweredByTheResponderOrCancelledWithoutAScreen)
{
    // With no responder set and no screen, both choosers return an empty value, the same as a
    // cancel.
    EXPECT_FALSE(plat::ui::ChooseColor({}).has_value());
    EXPECT_FALSE(plat::ui::ChooseFont({}).has_value());
    AnsweringChooser responder;
    // The responder is a local object, so the previous one is put back before this one goes out of
    // scope.
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&responder);
    plat::ui::ColorRequest colour;
    colour.initial = plat::gdi::MakeColor(9, 8, 7);
    EXPECT_EQ(plat::ui::ChooseColor(colour), plat::gdi::MakeColor(1, 2, 3));
    EXPECT_EQ(responder.seenColor, plat::gdi::MakeColor(9, 8, 7));
    plat::ui::FontRequest font;
    font.initial.height = -16;
    const auto chosen = plat::ui::ChooseFont(font);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->font.weight, 700);
    EXPECT_EQ(chosen->font.height, -16);
    plat::ui::SetChooserResponder(previous);
}

} // namespace
