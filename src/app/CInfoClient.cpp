#include "app/CInfoClient.h"

#include "document/FrameBlock.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PrintDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Characters, not bytes: a line of the card is so many characters wide.
std::size_t CharCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string FirstChars(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end)
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count)
            break;
    return text.substr(0, end);
}

std::string PadTo(std::string text, std::size_t width)
{
    const std::size_t count = CharCount(text);
    if (count < width)
        text.append(width - count, ' ');
    return text;
}

// The left half of a two-field line: exactly 38 characters.
std::string FitHalf(const std::string& text)
{
    return PadTo(FirstChars(text, 38), 38);
}

std::string Pad(const std::string& text)
{
    return PadTo(text, 71);
}

// A body of 72 characters stays whole; a longer one loses all from the 72nd on.
std::string Cut(const std::string& text)
{
    return CharCount(text) > 72 ? FirstChars(text, 71) : text;
}

std::string Framed(const std::string& body)
{
    return Cut(Pad(body)) + "|";
}

std::string Framed(const std::string& left, const std::string& right)
{
    return Framed(FitHalf(left) + right);
}

// The editor shows plain line feeds; the card keeps CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::string WithoutCr(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

// The printer's own font: 12 points, fixed pitch, so that the framed lines keep their bars
// one above the other.
plat::gdi::FontRecord PrinterFont(const plat::gdi::DC& dc)
{
    const int dotsPerInch = dc.GetDeviceCaps().pixelsPerInchY;
    const plat::Point top = dc.DPtoLP(plat::Point{0, 0});
    const plat::Point bottom = dc.DPtoLP(plat::Point{0, dotsPerInch / 6});
    plat::gdi::FontRecord font;
    font.height = -std::max(1, std::abs(bottom.y - top.y));
    font.weight = 400;
    font.pitchAndFamily = 0x31; // fixed pitch, modern family
    std::strncpy(font.faceName, "Courier New", sizeof font.faceName - 1);
    return font;
}

constexpr plat::gdi::Color Black = plat::gdi::MakeColor(0, 0, 0);
constexpr plat::gdi::Color CommentColour = plat::gdi::MakeColor(128, 0, 0);

} // namespace

CInfoClient::CInfoClient(QWidget* parent)
    : ShadedDialog(IDD, "Information sur le client", 365, 210, 8, 3, parent)
{
    OnCommand(IDC_PRINT, [this] { OnPrint(); });
}

void CInfoClient::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    const auto addRows = [this](QGridLayout* grid, std::initializer_list<std::pair<int, const char*>> rows) {
        int row = grid->rowCount();
        for (const auto& [id, label] : rows) {
            grid->addWidget(MakeLabel(label), row, 0);
            grid->addWidget(MakeEdit(id), row, 1);
            ++row;
        }
    };

    auto* left = new QVBoxLayout;
    QGroupBox* client = MakeGroup("Client");
    auto* clientGrid = new QGridLayout(client);
    addRows(
        clientGrid,
        {{IDC_NAME, "Nom :"}, {IDC_TELEPHONE, "Téléphone :"}, {IDC_FAX, "Fax :"}, {IDC_EMAIL, "Courriel :"}});
    left->addWidget(client);
    QGroupBox* location = MakeGroup("Location");
    auto* locationGrid = new QGridLayout(location);
    addRows(locationGrid, {{IDC_ADDRESS, "Adresse :"},
                           {IDC_CITY, "Ville :"},
                           {IDC_COUNTRY, "Pays :"},
                           {IDC_POSTAL_CODE, "Code Postal :"}});
    left->addWidget(location);
    columns->addLayout(left, 3);

    auto* right = new QGridLayout;
    addRows(right, {{IDC_CONTACT, "Contact :"},
                    {IDC_START_DATE, "Date début :"},
                    {IDC_END_DATE, "Date fin :"},
                    {IDC_DELIVERY_DATE, "Date de    \nLivraison :"},
                    {IDC_TRANSPORT, "Transport :"},
                    {IDC_TERMS, "Termes :"},
                    {IDC_PRICE, "Prix :"}});
    right->setRowStretch(right->rowCount(), 1);
    columns->addLayout(right, 2);

    main->addWidget(MakeLabel("Commentaires :"));
    commentsEditor_ = new QPlainTextEdit(Content());
    commentsEditor_->setTabChangesFocus(true);
    commentsEditor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsEditor_->setMinimumHeight(UnitsY(40));
    main->addWidget(commentsEditor_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCheck(IDC_VOICE_NOTE, ""));
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDC_PRINT, "Imprimer"));
    buttons->addLayout(MakeOkCancel("OK", "Annuler"));
    main->addLayout(buttons);
}

void CInfoClient::DoDataExchange(plat::ui::DataExchange& dx)
{
    static constexpr std::pair<int, std::string ClientInfo::*> TextControls[] = {
        {IDC_NAME, &ClientInfo::customerName},
        {IDC_EMAIL, &ClientInfo::email},
        {IDC_TELEPHONE, &ClientInfo::telephone},
        {IDC_FAX, &ClientInfo::fax},
        {IDC_CONTACT, &ClientInfo::contact},
        {IDC_END_DATE, &ClientInfo::endDate},
        {IDC_START_DATE, &ClientInfo::startDate},
        {IDC_TERMS, &ClientInfo::terms},
        {IDC_ADDRESS, &ClientInfo::address},
        {IDC_POSTAL_CODE, &ClientInfo::postalCode},
        {IDC_CITY, &ClientInfo::city},
        {IDC_COUNTRY, &ClientInfo::country},
        {IDC_DELIVERY_DATE, &ClientInfo::deliveryDate},
        {IDC_TRANSPORT, &ClientInfo::transport},
    };
    for (const auto& [id, field] : TextControls)
        dx.Text(id, texts.*field);
    dx.Text(IDC_PRICE, priceText);
    dx.Check(IDC_VOICE_NOTE, voiceNote);
}

void CInfoClient::SetFromRecord(const ClientInfo& record)
{
    texts = record;
    priceText = plat::text::Format("%f", record.price);
}

ClientInfo CInfoClient::GetRecord() const
{
    ClientInfo record = texts;
    if (!plat::text::ParseDouble(priceText, record.price))
        record.price = 0.0;
    return record;
}

void CInfoClient::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring())
        FrameBlock::WriteJobCard(archive, GetRecord());
    else
        SetFromRecord(FrameBlock::ReadJobCard(archive));
}

bool CInfoClient::OnInitDialog()
{
    if (!plat::ui::Dialog::OnInitDialog())
        return false;
    if (commentsEditor_)
        commentsEditor_->setPlainText(QString::fromStdString(WithoutCr(texts.comments)));
    // The card keeps no voice note: the box stays out of reach.
    if (QWidget* voice = GetDlgItem(IDC_VOICE_NOTE)) {
        voice->setEnabled(false);
        voice->hide();
    }
    return true;
}

std::string CInfoClient::EditorComments() const
{
    return commentsEditor_ ? WithCrLf(commentsEditor_->toPlainText().toStdString()) : texts.comments;
}

bool CInfoClient::OnOK()
{
    if (!UpdateData(true))
        return false;
    texts.comments = EditorComments();
    EndDialog(IDOK);
    return true;
}

void CInfoClient::OnPrint()
{
    if (!UpdateData(true))
        return;
    texts.comments = EditorComments();
    QPrinter printer(QPrinter::HighResolution);
    if (!plat::ui::RunPrintDialog(printer, 1, 1, 1, 1))
        return;
    auto dc = plat::gdi::PrinterDC::ForPrinter(printer);
    PrintCard(*dc);
}

std::vector<CInfoClient::CardLine> CInfoClient::CardLines() const
{
    const ClientInfo& card = texts;
    const std::string dashes(72, '-');
    std::vector<CardLine> lines = {
        {0, dashes, Black},
        {60, Framed("| Nom du client: " + card.customerName, " Correspondant : " + card.contact), Black},
        {110, Pad("| Prix : " + priceText + " $") + "|", Black},
        {160, Pad("|") + "|", Black},
        {210, Framed("| Num Téléphone : " + card.telephone, " Numéro Fax : " + card.fax), Black},
        {260, Framed("| EMail : " + card.email), Black},
        {320, dashes, Black},
        {370, Framed("| Adresse : " + card.address), Black},
        {420, Framed("| Ville : " + card.city, " Pays : " + card.country), Black},
        {470, Framed("| Code postal : " + card.postalCode), Black},
        {530, dashes, Black},
        {580, Framed("| Date de création : " + card.startDate, " Date Finale: " + card.endDate), Black},
        {630, Framed("| Date de livraison : " + card.deliveryDate, " Type de Transports : " + card.transport),
         Black},
        {680, Framed("| Termes : " + card.terms), Black},
        {740, dashes, Black},
        {790, "Commentaires : ", Black},
    };
    const std::string& comments = card.comments;
    int32_t y = 840;
    std::size_t start = 0;
    for (std::size_t feed = comments.find('\n'); feed != std::string::npos;
         start = feed + 1, feed = comments.find('\n', start)) {
        // Only a carriage return before the feed belongs to the line end.
        std::size_t end = feed;
        if (end > start && comments[end - 1] == '\r')
            --end;
        lines.push_back({y, comments.substr(start, end - start), CommentColour});
        y += 50;
    }
    if (start < comments.size())
        lines.push_back({y, comments.substr(start), CommentColour});
    return lines;
}

bool CInfoClient::PrintCard(plat::gdi::PrinterDC& dc) const
{
    if (!dc.StartDoc("Info client"))
        return false;
    if (!dc.StartPage()) {
        dc.AbortDoc();
        return false;
    }
    // Logical y grows upward from the page centre; 1000 units are half the page width.
    const plat::gdi::DeviceCaps caps = dc.GetDeviceCaps();
    dc.SetMapMode(plat::gdi::mapmode::Isotropic);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(caps.width / 2, -caps.height / 2);
    dc.SetViewportOrg(caps.width / 2, caps.height / 2);
    dc.SetTextAlign(plat::gdi::textalign::Center | plat::gdi::textalign::Baseline);
    dc.SelectFont(PrinterFont(dc));
    for (const CardLine& line : CardLines()) {
        dc.SetTextColor(line.colour);
        dc.TextOut(0, line.y, line.text);
    }
    dc.EndPage();
    return dc.EndDoc();
}
