// The cutter setup dialog: which cutters it lists, the port and speed of the current one, the
// add/remove step, and what saving and cancelling leave in the files.

#include "CutlinkTestFolder.h"

#include "cutlink/CActivePlotter.h"
#include "cutlink/CComDlg.h"
#include "cutlink/CConfigPlotter.h"
#include "cutlink/CDlgUsbPlotter.h"
#include "cutlink/Cutlink.h"
#include "cutlink/PrinterChoice.h"

#include "platform/settings/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using plat::ui::Dialog;

class CutterSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousRunner_ = Dialog::SetModalRunner([this](Dialog& dialog) {
            ++runs_[typeid(dialog).name()];
            return subRunner ? subRunner(dialog) : Dialog::IDCANCEL;
        });
    }
    void TearDown() override { Dialog::SetModalRunner(std::move(previousRunner_)); }

    void Open()
    {
        setup.SetFolder(folder.Folder());
        // The machine's devices: a folder of the test's own, empty unless a test fills it.
        setup.SetDeviceFolder((fs::path(folder.Folder()) / "dev").string());
        ASSERT_TRUE(setup.OnInitDialog());
    }
    std::string Shown(int id) const
    {
        auto* combo = setup.Item<plat::ui::ComboBox>(id);
        return combo->GetCurSel() < 0 ? std::string() : combo->GetLBText(combo->GetCurSel());
    }
    void Choose(int id, const std::string& text)
    {
        auto* combo = setup.Item<plat::ui::ComboBox>(id);
        ASSERT_GE(combo->SelectString(-1, text), 0);
        if (id == CConfigPlotter::IDC_PORT)
            setup.OnSelchangePort();
        else if (id == CConfigPlotter::IDC_SPEED)
            setup.OnSelchangeSpeed();
        else
            setup.OnSelchangePlotter();
    }
    bool UsbButtonShown() const { return !setup.GetDlgItem(CConfigPlotter::IDC_USB)->isHidden(); }
    int Runs(const std::type_info& type) { return runs_[type.name()]; }
    plat::IniFile List() const { return plat::IniFile(folder.ConfigPath()); }

    CutlinkTestFolder folder;
    CConfigPlotter setup;
    // Answers the sub-dialogs.
    Dialog::ModalRunner subRunner;
    plat::ui::ScriptedResponder messages;

private:
    Dialog::ModalRunner previousRunner_;
    std::map<std::string, int> runs_;
};

TEST_F(CutterSetup, ListsTheCuttersWhoseFilesExistAndSelectsTheSavedOne)
{
    folder.WriteCutter("a.cfg", "Alpha", "[Communication]\r\nport=LPT2\r\nbaud=19200\r\n");
    folder.WriteCutter("b.cfg", "BETA", "[Communication]\r\nport=COM3\r\nbaud=4800\r\n");
    folder.WriteList(
        {{"Alpha", "C:\\Old\\cfg\\a.cfg"}, {"GONE", "gone.cfg"}, {"absent", "b.cfg"}, {"BETA", "b.cfg"}}, 1);
    Open();
    auto* plotters = setup.Item<plat::ui::ComboBox>(CConfigPlotter::IDC_PLOTTERS);
    ASSERT_EQ(plotters->GetCount(), 2);
    EXPECT_EQ(plotters->GetLBText(0), "ALPHA");
    EXPECT_EQ(plotters->GetLBText(1), "BETA");
    EXPECT_EQ(setup.Current(), 1);
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "COM3");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_SPEED), "4800");
    Choose(CConfigPlotter::IDC_PLOTTERS, "ALPHA");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "LPT2");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_SPEED), "19200");
    EXPECT_FALSE(UsbButtonShown());
}

TEST_F(CutterSetup, SelectionBeyondTheListSelectsTheFirstCutterAndIsSavedSo)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteCutter("b.cfg", "BETA");
    folder.WriteList({{"ALPHA", "a.cfg"}, {"BETA", "b.cfg"}}, 5);
    Open();
    EXPECT_EQ(setup.Current(), 0);
    ASSERT_TRUE(setup.OnOK());
    EXPECT_EQ(setup.GetResult(), Dialog::IDOK);
    EXPECT_EQ(List().GetInt("Info", "Sel", -9), 0);
    EXPECT_EQ(List().GetInt("Info", "Count", -9), 2);
    // The list names the files only, never the folder they lie in.
    EXPECT_EQ(List().GetString("File", "File1", ""), "b.cfg");
    EXPECT_EQ(List().GetString("Plotter", "type1", ""), "BETA");
}

TEST_F(CutterSetup, WithoutACurrentCutterTheButtonsDoNothing)
{
    folder.WriteCutter("a.cfg", "ALPHA", "[Communication]\r\nport=LPT2\r\n");
    folder.WriteList({{"ALPHA", "a.cfg"}}, -1);
    Open();
    EXPECT_EQ(setup.Current(), -1);
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PLOTTERS), "");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "COM2");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_SPEED), "9600");
    for (int button : {CConfigPlotter::IDC_COMMUNICATION, CConfigPlotter::IDC_COMMANDS,
                       CConfigPlotter::IDC_SPEED_COMMANDS, CConfigPlotter::IDC_MATERIAL})
        setup.ClickButton(button);
    Choose(CConfigPlotter::IDC_PORT, "USB");
    EXPECT_EQ(Runs(typeid(CComDlg)), 0);
    EXPECT_EQ(setup.Entries()[0].record.port, "LPT2");
}

TEST_F(CutterSetup, PortChoicesAndTheirDeviceName)
{
    folder.WriteCutter("a.cfg", "ALPHA",
                       "[Communication]\r\nport=bad\r\nbaud=none\r\n[Tangent]\r\ntangentMax=Old\r\n");
    folder.WriteList({{"ALPHA", "a.cfg"}});
    Open();
    const PInformation& record = setup.Entries()[0].record;
    // Values that match no line become the first line.
    EXPECT_EQ(record.port, "COM1");
    EXPECT_EQ(record.baud, "75");

    Choose(CConfigPlotter::IDC_PORT, "USB");
    EXPECT_TRUE(UsbButtonShown());
    EXPECT_EQ(record.port, "USB");
    EXPECT_EQ(record.tangentMax, "");

    CDlgUsbPlotter::Sources sources;
    sources.printerQueues = [] {
        return std::vector<plat::comm::PrinterQueue>{{"Vinyl", "usb://Maker/Cutter"}};
    };
    sources.ftdiDescriptions = [] { return std::vector<std::string>{}; };
    const CDlgUsbPlotter::Sources previous = CDlgUsbPlotter::SetSources(sources);
    subRunner = [](Dialog& dialog) {
        dialog.OnOK();
        return Dialog::IDOK;
    };
    setup.ClickButton(CConfigPlotter::IDC_USB);
    CDlgUsbPlotter::SetSources(previous);
    EXPECT_EQ(record.tangentMax, "Vinyl");

    Choose(CConfigPlotter::IDC_PORT, "COM1");
    EXPECT_FALSE(UsbButtonShown());
    EXPECT_EQ(record.tangentMax, "");

    const PrinterChooser before = SetPrinterChooser([] { return std::nullopt; });
    Choose(CConfigPlotter::IDC_PORT, "Windows Port");
    EXPECT_EQ(record.port, "Windows Port");
    EXPECT_EQ(record.tangentMax, "");
    SetPrinterChooser([] { return std::optional<std::string>("Cutter_Queue"); });
    Choose(CConfigPlotter::IDC_PORT, "Windows Port");
    EXPECT_EQ(record.tangentMax, "Cutter_Queue");
    SetPrinterChooser(before);

    Choose(CConfigPlotter::IDC_SPEED, "115200");
    EXPECT_EQ(record.baud, "115200");
    ASSERT_TRUE(setup.OnOK());
    PInformation saved;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), saved);
    EXPECT_EQ(saved.port, "Windows Port");
    EXPECT_EQ(saved.baud, "115200");
    EXPECT_EQ(saved.tangentMax, "Cutter_Queue");
}

TEST_F(CutterSetup, SubDialogsChangeTheWorkingRecordOnlyOnOk)
{
    folder.WriteCutter("a.cfg", "ALPHA", "[Communication]\r\nparity=NONE\r\n");
    folder.WriteList({{"ALPHA", "a.cfg"}});
    Open();
    subRunner = [](Dialog& dialog) {
        dialog.CheckDlgButton(CComDlg::IDC_DTR, true);
        return Dialog::IDCANCEL;
    };
    setup.ClickButton(CConfigPlotter::IDC_COMMUNICATION);
    EXPECT_EQ(setup.Entries()[0].record.dtr, "");
    subRunner = [](Dialog& dialog) {
        dialog.CheckDlgButton(CComDlg::IDC_DTR, true);
        dialog.OnOK();
        return Dialog::IDOK;
    };
    setup.ClickButton(CConfigPlotter::IDC_COMMUNICATION);
    EXPECT_EQ(Runs(typeid(CComDlg)), 2);
    EXPECT_EQ(setup.Entries()[0].record.dtr, "YES");
    // Nothing reaches the file until the setup saves.
    PInformation onDisk;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), onDisk);
    EXPECT_EQ(onDisk.dtr, "");
    setup.OnCancel();
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), onDisk);
    EXPECT_EQ(onDisk.dtr, "");
}

TEST_F(CutterSetup, SavingWritesEachRecordToItsOwnFileAndTheListInListOrder)
{
    folder.WriteCutter("second.cfg", "ZED", "[Communication]\r\nport=COM4\r\n");
    folder.WriteCutter("first.cfg", "ALPHA", "[Communication]\r\nport=COM3\r\n");
    folder.WriteList({{"ZED", "second.cfg"}, {"ALPHA", "first.cfg"}});
    Open();
    Choose(CConfigPlotter::IDC_SPEED, "2400"); // ZED is current
    ASSERT_TRUE(setup.OnOK());
    EXPECT_EQ(List().GetString("Plotter", "type0", ""), "ZED");
    EXPECT_EQ(List().GetString("File", "File0", ""), "second.cfg");
    EXPECT_EQ(List().GetString("File", "File1", ""), "first.cfg");
    PInformation zed, alpha;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("second.cfg"), zed);
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("first.cfg"), alpha);
    EXPECT_EQ(zed.type, "ZED");
    EXPECT_EQ(zed.port, "COM4");
    EXPECT_EQ(zed.baud, "2400");
    EXPECT_EQ(alpha.type, "ALPHA");
    EXPECT_EQ(alpha.port, "COM3");
    EXPECT_EQ(alpha.baud, "9600");
    // What was saved opens again the same.
    EXPECT_EQ(GetNbPlotter(folder.Folder().c_str()), 2);
    CConfigPlotter again;
    again.SetFolder(folder.Folder());
    again.OnInitDialog();
    ASSERT_EQ(again.Entries().size(), 2u);
    EXPECT_EQ(again.Entries()[0].record, zed);
    EXPECT_EQ(again.Entries()[1].record, alpha);
}

// Saying "saved" after a failed write would lose the settings without a word.
TEST_F(CutterSetup, SaveThatCannotBeWrittenSaysSoAndStaysOpen)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteList({{"ALPHA", "a.cfg"}});
    Open();
    Choose(CConfigPlotter::IDC_SPEED, "300");
    // The cutter file cannot be replaced: a folder stands in its place.
    fs::remove(folder.CutterPath("a.cfg"));
    fs::create_directory(folder.CutterPath("a.cfg"));
    const std::string listBefore = AppTestFolder::Read(folder.ConfigPath());
    EXPECT_FALSE(setup.OnOK());
    EXPECT_EQ(setup.GetResult(), 0);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"La configuration des découpeurs n'a pas pu être enregistrée."});
    EXPECT_EQ(AppTestFolder::Read(folder.ConfigPath()), listBefore);
    // Once the file can be written, OK saves.
    fs::remove(folder.CutterPath("a.cfg"));
    EXPECT_TRUE(setup.OnOK());
    PInformation saved;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), saved);
    EXPECT_EQ(saved.baud, "300");
}

TEST_F(CutterSetup, NoListOpensEmptyAndSavesAnEmptyList)
{
    Open();
    EXPECT_EQ(setup.Current(), -1);
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "COM2");
    ASSERT_TRUE(setup.OnOK());
    EXPECT_EQ(List().GetInt("Info", "Count", -9), 0);
    EXPECT_EQ(List().GetInt("Info", "Sel", -9), -1);
}

TEST_F(CutterSetup, AddRemoveKeepsEveryCutterWithItsOwnFile)
{
    folder.WriteCutter("a.cfg", "alpha lower");
    folder.WriteCutter("b.cfg", "BETA");
    folder.WriteCutter("c.cfg", "GAMMA");
    folder.WriteList({{"alpha lower", "a.cfg"}, {"BETA", "b.cfg"}}, 1);
    Open();
    Choose(CConfigPlotter::IDC_SPEED, "300"); // BETA's working record
    subRunner = [](Dialog& dialog) {
        auto* available = dialog.Item<plat::ui::ListBox>(CActivePlotter::IDC_AVAILABLE);
        auto* installed = dialog.Item<plat::ui::ListBox>(CActivePlotter::IDC_INSTALLED);
        EXPECT_EQ(available->GetCount(), 1);
        EXPECT_EQ(installed->GetCount(), 2);
        dialog.OnOK();
        return Dialog::IDOK;
    };
    setup.ClickButton(CConfigPlotter::IDC_ADD_REMOVE);
    ASSERT_EQ(setup.Entries().size(), 2u);
    EXPECT_EQ(setup.Current(), 0);
    for (const CConfigPlotter::Entry& entry : setup.Entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.path.empty());
        EXPECT_TRUE(entry.name == "ALPHA LOWER" ? entry.record.type == "alpha lower"
                                                : entry.record.type == "BETA");
    }
    // The records installed before the step were written when it closed.
    PInformation beta;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("b.cfg"), beta);
    EXPECT_EQ(beta.baud, "300");

    // Adding GAMMA, then cancelling the setup: the list keeps what it held.
    const std::string listBefore = AppTestFolder::Read(folder.ConfigPath());
    subRunner = [](Dialog& dialog) {
        auto* available = dialog.Item<plat::ui::ListBox>(CActivePlotter::IDC_AVAILABLE);
        available->SetSel(0, true);
        dialog.ClickButton(CActivePlotter::IDC_ADD);
        dialog.OnOK();
        return Dialog::IDOK;
    };
    setup.ClickButton(CConfigPlotter::IDC_ADD_REMOVE);
    EXPECT_EQ(setup.Entries().size(), 3u);
    setup.OnCancel();
    EXPECT_EQ(setup.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(AppTestFolder::Read(folder.ConfigPath()), listBefore);
}

TEST_F(CutterSetup, AddRemoveListsCutterFilesByTheirType)
{
    folder.WriteCutter("one.cfg", "SAME");
    folder.WriteCutter("two.cfg", "SAME");
    folder.WriteCutter("other.CFG", "OTHER");
    folder.WriteCutter("notes.txt", "TEXT");
    folder.WriteCutter("absent.cfg", "absent");
    AppTestFolder::Write(folder.CutterPath("untyped.cfg"), "[Communication]\r\nport=COM1\r\n");
    CActivePlotter dialog;
    dialog.SetFolder(folder.Folder());
    dialog.SetInstalled({{"OTHER", folder.CutterPath("other.CFG")}});
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* available = dialog.Item<plat::ui::ListBox>(CActivePlotter::IDC_AVAILABLE);
    ASSERT_EQ(available->GetCount(), 2);
    EXPECT_EQ(available->GetText(0), "SAME");
    EXPECT_EQ(available->GetText(1), "SAME");
    // Both lines stand for the file listed last.
    available->SetSel(1, true);
    dialog.OnAdd();
    dialog.OnOK();
    CActivePlotter::NameToPath installed;
    EXPECT_EQ(dialog.GetInstalled(installed), 2);
    EXPECT_EQ(installed["SAME"], folder.CutterPath("two.cfg"));
    EXPECT_EQ(installed["OTHER"], folder.CutterPath("other.CFG"));
}

TEST_F(CutterSetup, SetupPlotterReportsSavedOrCancelled)
{
    folder.WriteCutter("a.cfg", "ALPHA");
    folder.WriteList({{"ALPHA", "C:\\Program Files\\cfg\\a.cfg"}});
    subRunner = [](Dialog& dialog) {
        dialog.OnOK();
        return Dialog::IDOK;
    };
    EXPECT_EQ(SetupPlotter(folder.Folder().c_str()), 1);
    EXPECT_EQ(List().GetString("File", "File0", ""), "a.cfg");
    subRunner = [](Dialog&) { return Dialog::IDCANCEL; };
    EXPECT_EQ(SetupPlotter(folder.Folder().c_str()), 2);
}

TEST_F(CutterSetup, ThePortListOffersTheMachinesSerialLinesAndPrinterPortsByTheirDeviceNames)
{
    const fs::path dev = fs::path(folder.Folder()) / "dev";
    fs::create_directories(dev / "usb");
    for (const char* node : {"ttyUSB0", "ttyACM1", "ttyS0", "lp0", "usb/lp0", "sda", "ttyUSB0.bak"})
        std::ofstream(dev / node) << "";
    folder.WriteCutter("a.cfg", "ALPHA", "[Communication]\r\nport=/dev/ttyUSB3\r\nbaud=9600\r\n");
    folder.WriteCutter("b.cfg", "BETA", "[Communication]\r\nport=COM2\r\nbaud=9600\r\n");
    folder.WriteList({{"ALPHA", "a.cfg"}, {"BETA", "b.cfg"}}, 0);
    Open();
    auto* ports = setup.Item<plat::ui::ComboBox>(CConfigPlotter::IDC_PORT);
    std::vector<std::string> lines;
    for (int i = 0; i < ports->GetCount(); ++i)
        lines.push_back(ports->GetLBText(i));
    // The record's names first, then the devices present; a stored device that is not plugged
    // in keeps its line and stays chosen.
    EXPECT_EQ(lines, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "LPT1",
                                               "LPT2", "LPT3", "LPT4", "Windows Port", "USB", "/dev/ttyS0",
                                               "/dev/ttyUSB0", "/dev/ttyACM1", "/dev/usb/lp0", "/dev/lp0",
                                               "/dev/ttyUSB3"}));
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "/dev/ttyUSB3");
    EXPECT_EQ(setup.Entries()[0].record.port, "/dev/ttyUSB3");
    Choose(CConfigPlotter::IDC_PORT, "/dev/ttyACM1");
    EXPECT_EQ(setup.Entries()[0].record.port, "/dev/ttyACM1");
    // A stored COMn keeps working.
    Choose(CConfigPlotter::IDC_PLOTTERS, "BETA");
    EXPECT_EQ(Shown(CConfigPlotter::IDC_PORT), "COM2");
    ASSERT_TRUE(setup.OnOK());
    PInformation saved;
    CConfigPlotter::ReadPlotterFile(folder.CutterPath("a.cfg"), saved);
    EXPECT_EQ(saved.port, "/dev/ttyACM1");
}

} // namespace
