#include "cutlink/CComDlg.h"

#include "cutlink/CutlinkStrings.h"
#include "cutlink/CutterFolder.h"

#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <QString>

#include <array>

namespace {

// The parity lines as the list shows them and the word each stands for in the cutter record.
// The record keeps the word, which is what the cutter output reads; a record written with a
// line's text, in French or as the Spanish lists of older setups wrote it ("Par", "Add"),
// still finds its line.
struct ParityLine {
    int stringId;
    const char* word;
    const char* olderText;
};
constexpr std::array<ParityLine, 5> ParityLines = {{
    {29, "NONE", "Ninguno"}, // "Aucune"
    {30, "EVEN", "Par"},     // "Paire"
    {31, "ODD", "Add"},      // "Impaire"
    {32, "MARK", "Mark"},    // "Marque"
    {33, "SPACE", "Space"},  // "Espace"
}};

struct ListLines {
    int id;
    int firstString;
    int lastString;
};

std::string ParityWordOfLine(const std::string& lineText)
{
    for (const ParityLine& line : ParityLines)
        if (CutlinkString(line.stringId) == lineText)
            return line.word;
    return lineText;
}

std::string ParityLineOfWord(const std::string& word)
{
    for (const ParityLine& line : ParityLines)
        if (plat::text::EqualNoCase(word, line.word))
            return CutlinkString(line.stringId);
    return {};
}

// The line of a parity stored as an older setup's text, or empty.
std::string ParityLineOfOlderText(const std::string& text)
{
    for (const ParityLine& line : ParityLines)
        if (plat::text::EqualNoCase(text, line.olderText))
            return CutlinkString(line.stringId);
    return {};
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

CComDlg::CComDlg() : ShadedDialog(104, "Ports de communication", 200, 150) {}

void CComDlg::SetRecord(PInformation* record)
{
    record_ = record;
}

void CComDlg::BuildControls()
{
    auto* lists = new QGridLayout;
    const std::array<std::pair<int, const char*>, 4> groups = {{
        {IDC_DATA_BITS, "Bits de données"},
        {IDC_STOP_BITS, "Bits d'arrêt"},
        {IDC_PARITY, "Parité"},
        {IDC_IRQ, "IRQ"},
    }};
    int column = 0;
    for (const auto& [id, title] : groups) {
        QGroupBox* group = MakeGroup(title);
        auto* inside = new QVBoxLayout(group);
        auto* combo = new plat::ui::ComboBox(id != IDC_IRQ, group);
        AddControl(id, combo);
        inside->addWidget(combo);
        QObject::connect(combo, &QComboBox::activated, combo, [this, id = id] {
            Dispatch dispatch(*this);
            OnSelchange(id);
        });
        lists->addWidget(group, 0, column++);
    }
    auto* checks = new QGridLayout;
    const std::array<std::pair<int, const char*>, 6> boxes = {{
        {IDC_DTR, "DTR"},
        {IDC_RTS, "RTS"},
        {IDC_DCD, "DCD"},
        {IDC_CTS, "CTS"},
        {IDC_DSR, "DSR"},
        {IDC_XONXOFF, "XONXOFF"},
    }};
    int index = 0;
    for (const auto& [id, text] : boxes) {
        checks->addWidget(MakeCheck(id, text), index / 3, index % 3);
        OnCommand(id, [this] { UpdateData(true); });
        ++index;
    }
    QBoxLayout* layout = MakeMainLayout();
    layout->addLayout(lists);
    layout->addLayout(checks);
    layout->addLayout(MakeOkCancel("OK", "Annuler"));
}

void CComDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_DTR, dtr);
    dx.Check(IDC_RTS, rts);
    dx.Check(IDC_DCD, dcd);
    dx.Check(IDC_CTS, cts);
    dx.Check(IDC_DSR, dsr);
    dx.Check(IDC_XONXOFF, xonXoff);
}

void CComDlg::FillList(int id, std::string& member, const std::string& recordValue)
{
    auto* combo = Item<plat::ui::ComboBox>(id);
    if (!combo)
        return;
    combo->ResetContent();
    static const std::array<ListLines, 4> lines = {{
        {IDC_DATA_BITS, 51, 54},
        {IDC_STOP_BITS, 48, 50},
        {IDC_PARITY, 29, 33},
        {IDC_IRQ, 34, 47},
    }};
    for (const ListLines& list : lines)
        if (list.id == id)
            for (int string = list.firstString; string <= list.lastString; ++string)
                combo->AddString(id == IDC_IRQ ? UpperAscii(CutlinkString(string)) : CutlinkString(string));

    // An empty value would begin every line: it counts as matching none.
    int line = -1;
    if (record_ && !recordValue.empty()) {
        std::string parityLine = id == IDC_PARITY ? ParityLineOfWord(recordValue) : std::string();
        if (id == IDC_PARITY && parityLine.empty())
            parityLine = ParityLineOfOlderText(recordValue);
        line = combo->FindString(-1, parityLine.empty() ? recordValue : parityLine);
    }
    if (line < 0) {
        combo->SetCurSel(0);
        const std::string text = combo->GetLBText(0);
        member = id == IDC_PARITY ? ParityWordOfLine(text) : text;
        return;
    }
    combo->SetCurSel(line);
    // A matching line keeps the record's own text ("MARK" stays "MARK"), except that a parity
    // stored as a line's text ("Paire", "Par") becomes the word of its line.
    const bool oldParityText = id == IDC_PARITY && ParityLineOfWord(recordValue).empty();
    member = oldParityText ? ParityWordOfLine(combo->GetLBText(line)) : recordValue;
}

bool CComDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    if (record_) {
        dtr = IsYes(record_->dtr) ? 1 : 0;
        rts = IsYes(record_->rts) ? 1 : 0;
        dcd = IsYes(record_->dcd) ? 1 : 0;
        cts = IsYes(record_->cts) ? 1 : 0;
        dsr = IsYes(record_->dsr) ? 1 : 0;
        xonXoff = record_->tangentCmd == "XONXOFF" ? 1 : 0;
    }
    const PInformation none;
    const PInformation& record = record_ ? *record_ : none;
    FillList(IDC_DATA_BITS, dataBits, record.data_bits);
    FillList(IDC_STOP_BITS, stopBits, record.stop_bits);
    FillList(IDC_PARITY, parity, record.parity);
    FillList(IDC_IRQ, irq, record.IRQ);
    return Dialog::OnInitDialog();
}

void CComDlg::OnSelchange(int id)
{
    auto* combo = Item<plat::ui::ComboBox>(id);
    if (!combo || combo->GetCurSel() < 0)
        return;
    const std::string text = combo->GetLBText(combo->GetCurSel());
    switch (id) {
    case IDC_DATA_BITS:
        dataBits = text;
        break;
    case IDC_STOP_BITS:
        stopBits = text;
        break;
    case IDC_PARITY:
        parity = ParityWordOfLine(text);
        break;
    case IDC_IRQ:
        irq = text;
        break;
    default:
        break;
    }
}

bool CComDlg::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (record_) {
        record_->cts = YesNoText(cts != 0);
        record_->dcd = YesNoText(dcd != 0);
        record_->dsr = YesNoText(dsr != 0);
        record_->dtr = YesNoText(dtr != 0);
        record_->rts = YesNoText(rts != 0);
        record_->stop_bits = stopBits;
        record_->IRQ = irq;
        record_->data_bits = dataBits;
        record_->parity = parity;
        record_->tangentCmd = xonXoff != 0 ? "XONXOFF" : "";
    }
    EndDialog(IDOK);
    return true;
}
