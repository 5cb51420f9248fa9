// The sub-dialogs of the cutter setup: communication, USB device, speed commands, and the two
// settings sheets.

#include "cutlink/CActivePlotter.h"
#include "cutlink/CComDlg.h"
#include "cutlink/CConfigPlotter.h"
#include "cutlink/CCommandeSheet.h"
#include "cutlink/CDlgUsbPlotter.h"
#include "cutlink/CHardwareSheet.h"
#include "cutlink/CSpeedDlg.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <regex>

PInformation FilledRecord(const std::string& tag = "value");

namespace {

using plat::ui::Dialog;

// Installs a modal runner for the test's lifetime.
class Runner {
public:
    explicit Runner(Dialog::ModalRunner runner) : previous_(Dialog::SetModalRunner(std::move(runner))) {}
    ~Runner() { Dialog::SetModalRunner(std::move(previous_)); }

private:
    Dialog::ModalRunner previous_;
};

std::string Selected(const Dialog& dialog, int id)
{
    auto* combo = dialog.Item<plat::ui::ComboBox>(id);
    return combo->GetLBText(combo->GetCurSel());
}

// ---- communication ---------------------------------------------------------------------------

TEST(CommunicationDialog, ParityListShowsTheTextsAndStoresTheWordsTheCutterOutputKnows)
{
    struct Case {
        const char* stored;
        const char* shown;
        const char* storedOnOk;
    };
    const Case cases[] = {
        {"EVEN", "Paire", "EVEN"}, {"ODD", "Impaire", "ODD"}, {"NONE", "Aucune", "NONE"},
        {"MARK", "Marque", "MARK"}, {"space", "Espace", "space"}, // the record's text is kept
        {"Paire", "Paire", "EVEN"},                               // a line's text becomes its word
        {"Par", "Paire", "EVEN"}, {"Add", "Impaire", "ODD"},      // so do the older Spanish texts
        {"", "Aucune", "NONE"},                                   // nothing stored: the first line
        {"XYZ", "Aucune", "NONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PInformation record;
        record.parity = c.stored;
        CComDlg dialog;
        dialog.SetRecord(&record);
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Selected(dialog, CComDlg::IDC_PARITY), c.shown);
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(record.parity, c.storedOnOk);
    }
}

TEST(CommunicationDialog, ChoosingALineStoresItsWord)
{
    PInformation record;
    record.parity = "NONE";
    record.data_bits = "7";
    CComDlg dialog;
    dialog.SetRecord(&record);
    dialog.OnInitDialog();
    auto* parity = dialog.Item<plat::ui::ComboBox>(CComDlg::IDC_PARITY);
    EXPECT_EQ(parity->GetLBText(0), "Aucune"); // sorted
    EXPECT_EQ(parity->GetLBText(4), "Paire");
    parity->SetCurSel(4);
    dialog.OnSelchange(CComDlg::IDC_PARITY);
    auto* dataBits = dialog.Item<plat::ui::ComboBox>(CComDlg::IDC_DATA_BITS);
    EXPECT_EQ(Selected(dialog, CComDlg::IDC_DATA_BITS), "7");
    dataBits->SetCurSel(3);
    dialog.OnSelchange(CComDlg::IDC_DATA_BITS);
    dialog.OnOK();
    EXPECT_EQ(record.parity, "EVEN");
    EXPECT_EQ(record.data_bits, "8");
    // Lists left alone take their first line when the record matches none.
    EXPECT_EQ(record.stop_bits, "1");
    EXPECT_EQ(record.IRQ, "2"); // not sorted
}

TEST(CommunicationDialog, CheckBoxesAndXonXoff)
{
    PInformation record;
    record.dtr = "yes";
    record.rts = "NO";
    record.cts = "";
    record.tangentCmd = "xonxoff";
    CComDlg dialog;
    dialog.SetRecord(&record);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CComDlg::IDC_DTR));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CComDlg::IDC_RTS));
    // Only the exact word counts.
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CComDlg::IDC_XONXOFF));
    dialog.CheckDlgButton(CComDlg::IDC_CTS, true);
    dialog.OnOK();
    EXPECT_EQ(record.dtr, "YES");
    EXPECT_EQ(record.rts, "NO");
    EXPECT_EQ(record.cts, "YES");
    EXPECT_EQ(record.dsr, "NO");
    EXPECT_EQ(record.tangentCmd, "");

    CComDlg again;
    again.SetRecord(&record);
    again.OnInitDialog();
    again.CheckDlgButton(CComDlg::IDC_XONXOFF, true);
    again.OnOK();
    EXPECT_EQ(record.tangentCmd, "XONXOFF");
}

TEST(CommunicationDialog, CancelChangesNothing)
{
    PInformation record = FilledRecord();
    const PInformation before = record;
    CComDlg dialog;
    dialog.SetRecord(&record);
    dialog.OnInitDialog();
    dialog.CheckDlgButton(CComDlg::IDC_DTR, true);
    dialog.OnCancel();
    EXPECT_EQ(record, before);
}

// ---- USB devices -----------------------------------------------------------------------------

class UsbDevices : public ::testing::Test {
protected:
    void Use(std::vector<plat::comm::PrinterQueue> queues, std::vector<std::string> ftdi)
    {
        CDlgUsbPlotter::Sources sources;
        sources.printerQueues = [queues] { return queues; };
        sources.ftdiDescriptions = [ftdi] { return ftdi; };
        previous_ = CDlgUsbPlotter::SetSources(std::move(sources));
    }
    void TearDown() override { CDlgUsbPlotter::SetSources(std::move(previous_)); }

    plat::ui::ScriptedResponder messages;

private:
    CDlgUsbPlotter::Sources previous_;
};

TEST_F(UsbDevices, ListsUsbPrinterQueuesAndFtdiCutters)
{
    Use({{"Office", "ipp://printer.local/ipp"},
         {"Vinyl", "usb://Graphtec/CE6000?serial=1"},
         {"Shared", "socket://10.0.0.2"},
         {"Upper", "USB://Old/Style"}},
        {"FT232R Cutter", std::string(64, 'd')});
    CDlgUsbPlotter dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* list = dialog.Item<plat::ui::ListBox>(CDlgUsbPlotter::IDC_DEVICES);
    ASSERT_EQ(list->GetCount(), 3);
    // Sorted without regard to case.
    EXPECT_EQ(list->GetText(0), std::string(64, 'd'));
    EXPECT_EQ(list->GetText(1), "FT232R Cutter");
    EXPECT_EQ(list->GetText(2), "Vinyl");
    EXPECT_EQ(list->GetCurSel(), 0);
    list->SetCurSel(2);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetSelection(), "Vinyl");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(UsbDevices, NoDeviceSaysSoAndEndsCancelled)
{
    Use({{"Office", "ipp://printer.local/ipp"}}, {});
    CDlgUsbPlotter dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(dialog.GetSelection(), "");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Aucun découpeur n'a été détecté sur le port USB !"});
}

TEST_F(UsbDevices, CancelChoosesNothing)
{
    Use({}, {"FT232R Cutter"});
    CDlgUsbPlotter dialog;
    dialog.OnInitDialog();
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetSelection(), "");
}

// The real sources answer, with nothing plugged in, without failing.
TEST(UsbDeviceSources, AnswerWithoutAScheduler)
{
    setenv("CUPS_SERVER", "127.0.0.1:1", 1);
    EXPECT_TRUE(plat::comm::ListPrinterQueues().empty());
    unsetenv("CUPS_SERVER");
    for (const std::string& description : plat::comm::ListFtdiDescriptions())
        EXPECT_LE(description.size(), plat::comm::FtdiDescriptionLength);
}

// ---- speed commands --------------------------------------------------------------------------

class SpeedDialog : public ::testing::Test {
protected:
    void Open(PInformation& record)
    {
        dialog.SetRecord(&record);
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    CSpeedDlg dialog;
    plat::ui::ScriptedResponder messages;
};

TEST(PlainNumbers, AreDigitsWithAtMostOnePoint)
{
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {{"12", true},     {"12.5", true}, {".", true},   {"0.0000", true}, {"", false},
                          {"1.2.3", false}, {"-1", false},  {"+1", false}, {"1e3", false},   {" 1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainNumber(c.text), c.plain) << c.text;
}

TEST_F(SpeedDialog, OpensOnTheRecordAndStoresOnOk)
{
    PInformation record = FilledRecord();
    record.speedMin = "10";
    record.speedMax = "80";
    Open(record);
    EXPECT_EQ(dialog.GetDlgItemText(CSpeedDlg::IDC_OPTION4), "option4-value");
    EXPECT_EQ(dialog.GetDlgItemText(CSpeedDlg::IDC_SPEED_MAX), "80");
    // Showing the record is not typing: no message for its texts.
    EXPECT_TRUE(messages.Texts().empty());
    dialog.SetDlgItemText(CSpeedDlg::IDC_OPTION1, "Lent=VS5;");
    dialog.SetDlgItemText(CSpeedDlg::IDC_SPEED_CMD, "VS%p;");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(record.option1, "Lent=VS5;");
    EXPECT_EQ(record.speedCmd, "VS%p;");
    EXPECT_EQ(record.option6, "option6-value");
    EXPECT_EQ(record.speedMin, "10");
}

TEST_F(SpeedDialog, TypedSpeedsAreKeptInOrderAndBelowTheHighest)
{
    PInformation record;
    record.speedMin = "10";
    record.speedMax = "80";
    Open(record);
    dialog.SetDlgItemText(CSpeedDlg::IDC_SPEED_MAX, "2000");
    EXPECT_EQ(dialog.GetDlgItemText(CSpeedDlg::IDC_SPEED_MAX), "1000.000000");
    dialog.SetDlgItemText(CSpeedDlg::IDC_SPEED_MAX, "5");
    EXPECT_EQ(dialog.GetDlgItemText(CSpeedDlg::IDC_SPEED_MAX), "10.000000");
    dialog.SetDlgItemText(CSpeedDlg::IDC_SPEED_MIN, "50");
    EXPECT_EQ(dialog.GetDlgItemText(CSpeedDlg::IDC_SPEED_MIN), "10.000000");
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(record.speedMin, "10.000000");
    EXPECT_EQ(record.speedMax, "10.000000");
}

TEST_F(SpeedDialog, EmptiedSpeedIsReportedAtOnce)
{
    PInformation record;
    record.speedMin = "10";
    record.speedMax = "80";
    Open(record);
    dialog.SetDlgItemText(CSpeedDlg::IDC_SPEED_MIN, "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Entrez une valeur numérique."});
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].icon, plat::ui::Icon::Warning);
}

// A refused OK stores nothing: Cancel afterwards leaves the record as it was.
TEST_F(SpeedDialog, RefusedOkStoresNothing)
{
    PInformation record = FilledRecord();
    record.speedMin = "abc";
    record.speedMax = "80";
    const PInformation before = record;
    Open(record);
    dialog.SetDlgItemText(CSpeedDlg::IDC_OPTION1, "changed");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Entrez une valeur numérique."});
    dialog.OnCancel();
    EXPECT_EQ(record, before);
}

// ---- the sheets ------------------------------------------------------------------------------

TEST(CommandSheet, OkStoresEveryPageAlsoThoseNeverShown)
{
    PInformation record = FilledRecord();
    record.startcmd = "IN;PA; %p;";
    Runner runner(Dialog::RunnerFor<CCommandeSheet>([](CCommandeSheet& sheet) {
        // Only the first page is looked at.
        EXPECT_FALSE(sheet.AutrePage().WasShown());
        sheet.StdPage().SetDlgItemText(1033, "PU %x %y;");
        sheet.StdPage().SetDlgItemText(1036, "");
        return Dialog::IDOK;
    }));
    CCommandeSheet sheet;
    sheet.SetRecord(&record);
    EXPECT_EQ(sheet.RunModal(), Dialog::IDOK);
    PInformation expected = FilledRecord();
    expected.startcmd = "IN;PA; %p;";
    expected.movecmd = "PU %x %y;";
    expected.endcmd = "";
    EXPECT_EQ(record, expected);
}

TEST(CommandSheet, CancelLeavesTheRecord)
{
    PInformation record = FilledRecord();
    Runner runner(Dialog::RunnerFor<CCommandeSheet>([](CCommandeSheet& sheet) {
        for (int page = 0; page < sheet.GetPageCount(); ++page)
            sheet.SetActivePage(page);
        sheet.SpcPage().SetDlgItemText(1062, "SUMMA");
        sheet.StdPage().SetDlgItemText(1031, "x");
        // The library speaks the program's language, on its sheets' buttons too.
        EXPECT_EQ(sheet.GetDlgItemText(Dialog::IDCANCEL), "Annuler");
        return Dialog::IDCANCEL;
    }));
    CCommandeSheet sheet;
    sheet.SetRecord(&record);
    EXPECT_EQ(sheet.RunModal(), Dialog::IDCANCEL);
    EXPECT_EQ(record, FilledRecord());
}

TEST(HardwareSheet, YesNoFieldsAndTexts)
{
    PInformation record = FilledRecord();
    record.horizAxis = "yes";
    record.leftToRight = "YES";
    record.bottomToTop = "";
    record.AANGLE = "oui";
    record.OFFSET = "YES";
    Runner runner(Dialog::RunnerFor<CHardwareSheet>([](CHardwareSheet& sheet) {
        EXPECT_TRUE(sheet.SetActivePage(2));
        CAutre& other = sheet.OtherPage();
        other.SetDlgItemText(1440, "y");
        EXPECT_EQ(other.GetDlgItemText(1440), "Y");
        other.CheckDlgButton(1478, false);
        other.Item<QCheckBox>(1478)->click();
        other.Item<QCheckBox>(1478)->click();
        EXPECT_TRUE(sheet.SetActivePage(4));
        sheet.TangentPage().SetDlgItemText(1430, "");
        sheet.TangentPage().SetDlgItemText(1427, "");
        return Dialog::IDOK;
    }));
    CHardwareSheet sheet;
    sheet.SetRecord(&record);
    EXPECT_TRUE(sheet.PagePage().CheckOf(1420));
    EXPECT_EQ(sheet.PagePage().TextOf(1425), "hardwareHeight-value");
    EXPECT_EQ(sheet.RunModal(), Dialog::IDOK);
    // The page "Página" was never opened: its boxes store what they took at set-up.
    EXPECT_EQ(record.horizAxis, "YES");
    EXPECT_EQ(record.leftToRight, "YES");
    EXPECT_EQ(record.bottomToTop, "NO");
    EXPECT_EQ(record.hardwareHeight, "hardwareHeight-value");
    EXPECT_EQ(record.freeAxis, "Y");
    EXPECT_EQ(record.AANGLE, "NO");
    EXPECT_EQ(record.OFFSET, "NO");
    EXPECT_EQ(record.tangentMax, "");
    EXPECT_EQ(record.tangentCmd, "");
    EXPECT_EQ(record.pressureCmd, "pressureCmd-value");
    // Keys without a control are left alone.
    EXPECT_EQ(record.ANGLE, "ANGLE-value");
    EXPECT_EQ(record.width, "width-value");
    EXPECT_EQ(sheet.Caption(), "Réglages du matériel");
}

// ---- language ---------------------------------------------------------------------------------

// The set-up dialogs speak the program's language: no caption, label or button of theirs is
// left in Spanish.
TEST(SetupDialogs, SpeakFrench)
{
    // Words that only the Spanish texts had.
    const std::regex spanish("Rotulad|Comando|Agregar|Quitar|Anular|Cancelar|Salvar|Velocidad|Parámetro|"
                             "Comunicación|Puertos|datos|parada|Paridad|Seleccionar|Opci[oó]n|"
                             "Resoluci[oó]n|Página|Aceleraci[oó]n|Presi[oó]n|mínima|máxima|Origen|Límite|"
                             "Ancho|Largo|izquierda|abajo|Eje|Otros|partida|detenci[oó]n|vinilo");
    int scanned = 0;
    Runner runner([&](Dialog& dialog) {
        ++scanned;
        // Every page of a sheet is made.
        if (auto* sheet = dynamic_cast<plat::ui::PropertySheet*>(&dialog))
            for (int page = 0; page < sheet->GetPageCount(); ++page)
                sheet->SetActivePage(page);
        const QList<QWidget*> children = dialog.Window()->findChildren<QWidget*>();
        std::vector<QWidget*> widgets(children.begin(), children.end());
        widgets.push_back(dialog.Window());
        for (QWidget* w : widgets) {
            std::string text = w->windowTitle().toStdString();
            if (auto* label = qobject_cast<QLabel*>(w))
                text += label->text().toStdString();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text += button->text().toStdString();
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                text += group->title().toStdString();
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    text += tabs->tabText(i).toStdString() + " ";
            EXPECT_FALSE(std::regex_search(text, spanish)) << dialog.Caption() << ": " << text;
        }
        return Dialog::IDCANCEL;
    });
    CConfigPlotter setup;
    CActivePlotter addRemove;
    CComDlg communication;
    CSpeedDlg speeds;
    CCommandeSheet commands;
    CHardwareSheet hardware;
    PInformation record;
    commands.SetRecord(&record);
    hardware.SetRecord(&record);
    const struct {
        Dialog* dialog;
        const char* caption;
    } cases[] = {
        {&setup, "Configuration du découpeur"},
        {&addRemove, "Ajouter/Enlever le découpeur en cours"},
        {&communication, "Ports de communication"},
        {&speeds, "Commandes de vitesse"},
        {&commands, "Initialisation des commandes"},
        {&hardware, "Réglages du matériel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.dialog->Caption(), c.caption);
        if (auto* sheet = dynamic_cast<RecordSheet*>(c.dialog))
            sheet->RunModal();
        else
            c.dialog->DoModal();
    }
    EXPECT_EQ(scanned, 6);
    EXPECT_EQ(CDlgUsbPlotter().Caption(), "Choisir le découpeur USB");
}

} // namespace
