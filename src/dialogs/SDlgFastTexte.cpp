/*
 * Runs a modal-style editor for one multi-line text together with its font, colour, height and
 * alignment. OnInitDialog copies the caller's fields into the controls that BuildControls made,
 * the button handlers work on the edit box or on those fields, and OnOK turns the result back into
 * fields, while OnCancel only drops the font and closes what is open. The height is the delicate
 * part: m_height is a number in the unit m_unit, m_unitIndex is what the unit list shows, and
 * m_heightEdited decides whether OnOK returns the converted number or the one received. ShowFields
 * writes to the controls under m_showing so that this does not count as an edit. Text is UTF-8 in
 * the fields, QString in the edit box and Windows-1252 in files.
 */
#include "dialogs/SDlgFastTexte.h"

#include "elements/DocumentHost.h"
#include "fonts/window/CDlgFindText.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/RegularFile.h"
#include "platform/fontservice/FontService.h"
#include "platform/settings/Profile.h"
#include "platform/system/Screen.h"
#include "platform/text/Text.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Inches per unit of the unit list; the pixel's depends on the screen.
double InchesPerUnit(int unit)
{
    switch (unit) {
    case SDlgFastTexte::Centimetre:
        return 1.0 / 2.54;
    case SDlgFastTexte::Point:
        return 1.0 / 72.0;
    case SDlgFastTexte::Pica:
        return 1.0 / 6.0;
    case SDlgFastTexte::Pixel:
        return 1.0 / plat::system::ScreenPixelsPerInchX();
    case SDlgFastTexte::Millimetre:
        return 1.0 / 25.4;
    // Serves Inch and also an index outside the list, such as the -1 of an empty selection, so
    // such a height simply stays in inches.
    default:
        return 1.0;
    }
}

// Font records count their heights in pixels of a 96-pixel inch.
constexpr double FontRecordPixelsPerInch = 96.0;

// A text file larger than this is not put into the edit box.
constexpr std::uintmax_t LargestTextFile = 16u << 20;

// The length is passed explicitly, so the conversion does not stop at a NUL inside the string.
QString ToQ(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQ(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The edit box's selection as plain text with "\n" between lines.
QString PlainSelection(const QTextCursor& cursor)
{
    // Qt returns a selection with U+2029 between blocks and U+2028 at soft breaks, never "\n", so
    // both are replaced before the text is used as ordinary lines.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

// ---- The pictures of the buttons ------------------------------------------------------------

enum class Picture { Copy, Cut, Paste, Upper, Lower, Find, Left, Centre, Right };

// Paints one button picture on a transparent ground. The sizes differ from picture to picture, so
// the caller has to take the icon size from the pixmap returned.
QPixmap DrawPicture(Picture picture)
{
    const QSize size = picture == Picture::Find                                 ? QSize(23, 22)
                       : picture == Picture::Upper || picture == Picture::Lower ? QSize(15, 15)
                       : picture == Picture::Left || picture == Picture::Centre || picture == Picture::Right
                           ? QSize(20, 20)
                           : QSize(16, 16);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    switch (picture) {
    case Picture::Copy:
        painter.setBrush(Qt::white);
        painter.drawRect(1, 1, 9, 10);
        painter.drawRect(5, 4, 9, 10);
        break;
    case Picture::Cut:
        painter.drawLine(4, 1, 11, 10);
        painter.drawLine(11, 1, 4, 10);
        painter.drawEllipse(QPointF(3.5, 12.5), 2.5, 2.5);
        painter.drawEllipse(QPointF(12.5, 12.5), 2.5, 2.5);
        break;
    case Picture::Paste:
        painter.setBrush(QColor(200, 160, 90));
        painter.drawRect(2, 2, 10, 12);
        painter.setBrush(Qt::white);
        painter.drawRect(7, 6, 7, 9);
        break;
    case Picture::Upper:
    case Picture::Lower: {
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 11, 15), Qt::AlignCenter, picture == Picture::Upper ? "A" : "a");
        painter.drawLine(13, 2, 13, 13);
        break;
    }
    case Picture::Find:
        painter.setBrush(QColor(60, 60, 60));
        painter.drawEllipse(QPointF(6.5, 14.5), 5, 5);
        painter.drawEllipse(QPointF(16.5, 14.5), 5, 5);
        painter.drawRect(4, 4, 5, 8);
        painter.drawRect(14, 4, 5, 8);
        painter.drawRect(9, 9, 5, 3);
        break;
    case Picture::Left:
    case Picture::Centre:
    case Picture::Right:
        // Four text rows of alternating length 16 and 10, at y = 4, 8, 12 and 16. For a short row,
        // Left draws x from 2 to 12, Right from 8 to 18 and Centre from 5 to 15.
        for (int row = 0; row < 4; ++row) {
            const int length = row % 2 == 0 ? 16 : 10;
            const int left = picture == Picture::Left    ? 2
                             : picture == Picture::Right ? 18 - length
                                                         : (20 - length) / 2;
            painter.drawLine(left, 4 + 4 * row, left + length, 4 + 4 * row);
        }
        break;
    }
    return pixmap;
}

} // namespace

// ---- The dialog -------------------------------------------------------------------------------

SDlgFastTexte::SDlgFastTexte(QWidget* parent) : ShadedDialog(IDD, "Édition du texte", 449, 223, 8, 3, parent)
{
    // Holds only until OnInitDialog, which replaces it with the stored preference and uses this
    // same setting as the fallback.
    m_unit = CurrentGeometrySettings().MeasureUnit;
}

// Defined here, where CDlgFindText is a complete type; the header only declares that class, and
// the unique_ptr holding it could not delete it there.
SDlgFastTexte::~SDlgFastTexte() = default;

QPlainTextEdit* SDlgFastTexte::Edit() const
{
    return Item<QPlainTextEdit>(IDC_TEXT);
}

// Creates the controls, lays them out in dialog units through UnitsX and UnitsY, and ties their
// ids to the handlers. The texts, unit names and pictures are filled in later by OnInitDialog,
// which looks the controls up by the same ids.
void SDlgFastTexte::BuildControls()
{
    QWidget* content = Content();
    auto place = [](QWidget* control, int x, int y, int width, int height) {
        control->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    content->setMinimumSize(UnitsX(449), UnitsY(223));
    place(MakeGroup("", 3633), 349, 1, 87, 110);
    place(MakeGroup("", 3627), 349, 113, 87, 70);

    auto* edit = new QPlainTextEdit(content);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AddControl(IDC_TEXT, edit);
    place(edit, 11, 7, 333, 176);

    const struct {
        int id, x, y, width, height;
        const char* text;
    } buttons[] = {
        {IDC_COPY, 353, 11, 25, 19, ""},        {IDC_CUT, 380, 11, 25, 19, ""},
        {IDC_PASTE, 407, 11, 25, 19, ""},       {IDC_UPPER, 376, 35, 15, 12, ""},
        {IDC_LOWER, 394, 35, 15, 12, ""},       {IDC_FIND, 383, 74, 20, 16, ""},
        {IDC_OPEN, 356, 95, 36, 12, "Ouvrir"},  {IDC_SAVE, 394, 95, 36, 12, "Sauve"},
        {IDC_FONT, 361, 160, 65, 13, "Police"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(b.id, b.text);
        place(button, b.x, b.y, b.width, b.height);
        // Concerns just the buttons that show a picture instead of a caption: Copy, Cut and Paste
        // become flat, the case and find buttons stay raised.
        if (!*b.text)
            button->setFlat(b.id == IDC_COPY || b.id == IDC_CUT || b.id == IDC_PASTE);
    }
    const struct {
        int id, x;
    } radios[] = {{IDC_LEFT, 357}, {IDC_CENTRE, 382}, {IDC_RIGHT, 408}};
    for (const auto& r : radios) {
        QRadioButton* radio = MakeRadio(r.id, "", r.id == IDC_LEFT);
        // Drawn as push buttons: the picture alone shows the choice.
        radio->setStyleSheet("QRadioButton::indicator { width: 0; height: 0; }"
                             "QRadioButton { border: 1px solid gray; padding: 1px; }"
                             "QRadioButton:checked { background: #c0c0c0; border: 2px inset gray; }");
        place(radio, r.x, 52, 20, 16);
    }
    QLabel* heightLabel = MakeLabel("Hauteur", 3634);
    heightLabel->setAlignment(Qt::AlignCenter);
    place(heightLabel, 356, 125, 29, 14);
    place(MakeEdit(IDC_HEIGHT), 389, 125, 37, 14);
    QComboBox* units = MakeCombo(IDC_UNIT);
    place(units, 359, 142, 67, 14);
    // The activated signal comes from a choice by the user, not from setting the index in code, so
    // ShowFields can select a unit without starting a conversion. It also comes when the same
    // entry is picked again, which OnUnitCloseUp has to tolerate.
    QObject::connect(units, &QComboBox::activated, units, [this] {
        Dispatch dispatch(*this);
        OnUnitCloseUp();
    });
    place(MakeButton(IDOK, "Accepter", true), 57, 193, 95, 14);
    place(MakeButton(IDCANCEL, "Annuler"), 191, 193, 95, 14);

    OnCommand(IDC_COPY, [this] { OnCopy(); });
    OnCommand(IDC_CUT, [this] { OnCut(); });
    OnCommand(IDC_PASTE, [this] { OnPaste(); });
    OnCommand(IDC_FONT, [this] { OnFont(); });
    OnCommand(IDC_LOWER, [this] { OnLowerCase(); });
    OnCommand(IDC_UPPER, [this] { OnUpperCase(); });
    OnCommand(IDC_FIND, [this] { OnFind(); });
    OnCommand(IDC_OPEN, [this] { OnOpenText(); });
    OnCommand(IDC_SAVE, [this] { OnSaveText(); });
    OnChange(IDC_HEIGHT, [this] { OnHeightChange(); });
}

// Runs in both directions: saving reads the controls into the fields, otherwise the fields are
// shown. The order of the three radio ids fixes the meaning of m_alignment as 0, 1 and 2, which
// OnOK relies on.
void SDlgFastTexte::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_HEIGHT, m_height);
    if (auto* units = Item<plat::ui::ComboBox>(IDC_UNIT)) {
        if (dx.Saving())
            m_unitIndex = units->GetCurSel();
        else
            units->SetCurSel(m_unitIndex);
    }
    dx.Radio({IDC_LEFT, IDC_CENTRE, IDC_RIGHT}, m_alignment);
}

void SDlgFastTexte::ShowFields()
{
    // Writing the height into its edit field can raise the same change notice as typing does;
    // OnHeightChange ignores it while this flag is set.
    m_showing = true;
    UpdateData(false);
    m_showing = false;
}

double SDlgFastTexte::ConvertHeight(double value, int from, int to) const
{
    // Goes through inches: 12 points to millimetres is 12 / 72 / (1 / 25.4), about 4.233 before
    // rounding.
    double result = value * InchesPerUnit(from) / InchesPerUnit(to);
    RoundToDecimals(result,
                    to == Point || to == Pica || to == Pixel ? 0 : CurrentSettings().displayPrecision);
    // A small height can round away in the whole-number units: 0.1 mm is about 0.28 point, which
    // rounds to 0 and is returned as 1.
    return result == 0.0 ? 1.0 : result;
}

// Fills the controls in two passes. The first ShowFields runs while the unit list is empty and the
// height is still in inches; the second follows once the unit is known and the height converted.
bool SDlgFastTexte::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    ShowFields();
    LoadPictures();
    UseEditFont();
    FitEditBox();

    QPlainTextEdit* edit = Edit();
    QString text = ToQ(m_text);
    // CR LF has to go first. If lone CRs were replaced before it, each CR LF would turn into two
    // line breaks.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    edit->setPlainText(text);
    edit->setFocus();

    auto* units = Item<plat::ui::ComboBox>(IDC_UNIT);
    units->ResetContent();
    // The order must match the Unit enum, because the list index is used directly as the unit in
    // ConvertHeight.
    for (const char* name : {"Centimètre", "Pouce", "Point", "Picas", "Pixel", "mm"})
        units->AddString(name);
    m_unit =
        plat::Profile::Application().GetInt("Preference", "UnitFont", CurrentGeometrySettings().MeasureUnit);
    // The preference may hold any number. Outside 0 to 5 nothing is selected, and both m_unit and
    // m_unitIndex then stand for inches in ConvertHeight.
    units->SetCurSel(m_unit >= 0 && m_unit <= 5 ? m_unit : -1);
    m_unitIndex = units->GetCurSel();

    m_heightEdited = 0;
    // Kept before the conversion below, so that OnOK can return an untouched height exactly as
    // received, free of rounding.
    m_originalHeight = m_height;
    m_height = ConvertHeight(m_height, Inch, m_unitIndex);
    RoundToDecimals(m_height, CurrentSettings().displayPrecision);
    ShowFields();
    return true;
}

// Nothing is stored if the base class refuses. After that the edit box is still read, so its
// controls must outlive the base call.
bool SDlgFastTexte::OnOK()
{
    if (!Dialog::OnOK())
        return false;
    FreePictures();
    plat::Profile::Application().WriteInt("Preference", "UnitFont", m_unitIndex);
    CloseFindWindow();

    // The radio index and the code are numbered differently: 0, 1, 2 become 1 (left), 3 (centre)
    // and 2 (right).
    const uint16_t code = m_alignment == 1 ? AlignCentre : m_alignment == 2 ? AlignRight : AlignLeft;

    std::vector<std::string> lines;
    // Each block of the document is one line as typed; wrapping is off and would not create blocks
    // anyway.
    for (QTextBlock block = Edit()->document()->begin(); block.isValid(); block = block.next())
        lines.push_back(FromQ(block.text()));
    m_text = JoinEditLines(lines);
    m_alignments.push_back(code);
    m_texts.push_back(m_text);

    // Only an edited height is converted, from m_unit to the program's measure unit. With 12
    // points and centimetres that is 12 / 72 * 2.54, about 0.423. Zero and negative input is first
    // raised to 0.01 of the unit it was typed in.
    if (m_heightEdited == 1) {
        if (m_height <= 0.0)
            m_height = 0.01;
        m_height = ConvertHeight(m_height, m_unit, CurrentGeometrySettings().MeasureUnit);
    } else {
        m_height = m_originalHeight;
    }
    // This record carries the fixed edit box height of -20, not the size of the text; the real
    // size leaves the dialog in m_height. Without an edit font, m_logFont keeps the caller's
    // value.
    if (m_editFont) {
        m_logFont = *m_editFont;
        m_editFont.reset();
    }
    return true;
}

// m_logFont, m_texts and m_alignments are left as they were, since only OnOK writes them.
void SDlgFastTexte::OnCancel()
{
    FreePictures();
    m_editFont.reset();
    CloseFindWindow();
    Dialog::OnCancel();
}

std::string SDlgFastTexte::JoinEditLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line adds its CR without trimming, so empty lines in the middle and at the end
        // survive: "a", "", "b" gives "a\r\rb", and "a", "" gives "a\r".
        if (lines[i].empty()) {
            if (i != 0)
                text += '\r';
            continue;
        }
        if (i != 0)
            text += '\r';
        text += lines[i];
        // The search covers the whole text so far and counts CR as a blank. A line made only of
        // spaces therefore also takes away the breaks before it: "a", "  ", "b" gives "a\rb". If
        // nothing but blanks is left, the text becomes empty.
        const std::size_t kept = text.find_last_not_of(" \t\r\n\v\f");
        text.erase(kept == std::string::npos ? 0 : kept + 1);
    }
    return text;
}

std::string SDlgFastTexte::TextFromFile(std::string_view bytes)
{
    // "a\r\nb" comes out as "a\nb\n\n", and an empty file as a single "\n".
    std::string text;
    std::string line;
    auto endLine = [&] {
        text += plat::text::Cp1252ToUtf8(line);
        text += '\n';
        line.clear();
    };
    bool lineOpen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            endLine();
            lineOpen = false;
            continue;
        }
        if (c != '\0')
            line += c;
        // Set for a NUL too, so a last line holding nothing else still counts as a line. After a
        // final line break it is false, and no additional line is closed.
        lineOpen = true;
    }
    if (lineOpen)
        endLine();
    text += '\n';
    return text;
}

std::string SDlgFastTexte::TextToFile(std::string_view text)
{
    std::string bytes;
    // Leaves an eighth more room for the CRs added below; it is an estimate, and the string grows
    // if there are more breaks.
    bytes.reserve(text.size() + text.size() / 8);
    for (const char c : plat::text::Utf8ToCp1252(text)) {
        if (c == '\n')
            bytes += "\r\n";
        else
            bytes += c;
    }
    return bytes;
}

std::string SDlgFastTexte::GetSelectedText() const
{
    QPlainTextEdit* edit = Edit();
    if (!edit || edit->document()->isEmpty())
        return {};
    return FromQ(PlainSelection(edit->textCursor()));
}

void SDlgFastTexte::OnCopy()
{
    // The clipboard commands act only while the dialog is on screen; OnCut and OnPaste keep the
    // same condition.
    if (Window() && Window()->isVisible())
        Edit()->copy();
}

void SDlgFastTexte::OnCut()
{
    if (Window() && Window()->isVisible())
        Edit()->cut();
}

void SDlgFastTexte::OnPaste()
{
    if (Window() && Window()->isVisible())
        Edit()->paste();
}

void SDlgFastTexte::ChangeSelectionCase(bool upper)
{
    // Without a selection there is nothing to change, and the cursor is left alone.
    if (GetSelectedText().empty())
        return;
    QPlainTextEdit* edit = Edit();
    QTextCursor cursor = edit->textCursor();
    // Read before insertText, which replaces the selection and leaves the cursor behind the new
    // text. The two positions then serve to select the changed text again, so that the other case
    // button can be pressed straight away.
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    const QString selected = PlainSelection(cursor);
    cursor.insertText(upper ? selected.toUpper() : selected.toLower());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void SDlgFastTexte::OnUpperCase()
{
    ChangeSelectionCase(true);
}

void SDlgFastTexte::OnLowerCase()
{
    ChangeSelectionCase(false);
}

void SDlgFastTexte::OnFind()
{
    // Any earlier find window is closed first, so at most one exists. It is given the edit box to
    // work on, which is why OnOK and OnCancel close it as well.
    CloseFindWindow();
    m_findDialog = std::make_unique<CDlgFindText>(Window());
    m_findDialog->Open(Edit());
}

void SDlgFastTexte::CloseFindWindow()
{
    m_findDialog.reset();
}

void SDlgFastTexte::OnOpenText()
{
    plat::ui::FileDialogRequest request;
    request.filter = "TXT (*.txt)";
    request.defaultExtension = "txt";
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    if (!path)
        return;
    // Only a regular file within the budget: a pipe would hold the dialog, a device never end.
    std::string refusal;
    // The limit is 16 * 1024 * 1024 bytes. When no bytes come back, the reason in refusal goes
    // into the message and the edit box stays unchanged.
    const std::optional<std::string> bytes =
        plat::ReadRegularFile(*path, static_cast<int64_t>(LargestTextFile), &refusal);
    if (!bytes) {
        plat::ui::ShowMessage("Le fichier " + std::filesystem::path(*path).filename().string() + " n'est pas lu : " +
                                  refusal + ".",
                              plat::ui::Buttons::Ok);
        return;
    }
    // Inserts at the cursor and replaces the selection, if there is one; the rest of the text
    // stays.
    Edit()->textCursor().insertText(ToQ(TextFromFile(*bytes)));
}

void SDlgFastTexte::OnSaveText()
{
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.filter = "TXT (*.txt)";
    request.defaultExtension = "txt";
    const std::optional<std::string> path = plat::ui::AskFileName(request);
    if (!path)
        return;
    QPlainTextEdit* edit = Edit();
    const std::string bytes = TextToFile(FromQ(edit->toPlainText()));
    try {
        plat::AtomicFile::WriteWhole(*path, bytes.data(), bytes.size());
    } catch (const plat::FileException&) {
        return;
    }
    // Reached only after the write succeeded: the selection is dropped and the view returns to the
    // start of the text.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(0);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void SDlgFastTexte::OnUnitCloseUp()
{
    // A height typed in the old unit is what gets converted.
    double typed = 0.0;
    // Text that does not parse as a number leaves m_height at its last value, which is still in
    // m_unit.
    if (plat::ui::ParseReal(GetDlgItemText(IDC_HEIGHT), typed))
        m_height = typed;
    m_unitIndex = Item<plat::ui::ComboBox>(IDC_UNIT)->GetCurSel();
    // m_unit is moved on together with m_height, so the pair always fits: 1 inch becomes 72 when
    // Point is chosen. An unchanged or empty selection is skipped, which avoids another rounding.
    // Changing the unit does not mark the height as edited, so OnOK can still return the original.
    if (m_unitIndex >= 0 && m_unitIndex != m_unit) {
        m_height = ConvertHeight(m_height, m_unit, m_unitIndex);
        m_unit = m_unitIndex;
    }
    ShowFields();
}

// The mark stays once set, even if the old number is typed again; OnInitDialog is what clears it.
void SDlgFastTexte::OnHeightChange()
{
    // The dialog's own showing of the height is no edit.
    if (!m_showing)
        m_heightEdited = 1;
}

void SDlgFastTexte::OnFont()
{
    if (!Window() || !Window()->isVisible())
        return;
    // Fetches the height as typed, because the font request below is computed from m_height.
    if (!UpdateData(true))
        return;
    plat::ui::FontRequest request;
    request.color = m_color;
    const int tenths = static_cast<int>(ConvertHeight(m_height, m_unit, Point) * 10.0);
    if (m_editFont)
        request.initial = *m_editFont;
    // Points to pixels of a 96-pixel inch: 12 points are 120 tenths, 120 / 720 * 96 = 16, passed
    // as -16. The cast to int drops fractions.
    request.initial.height = -static_cast<int32_t>(tenths / 720.0 * FontRecordPixelsPerInch);
    const std::optional<plat::ui::FontChoice> choice = plat::ui::ChooseFont(request);
    if (!choice)
        return;
    m_fontChanged = 1;
    // The way back: a height of -16 gives 16 * 72 / 96 = 12 points. It must be taken from the
    // choice itself, since the copy below gets the fixed display height.
    const double points = std::abs(choice->font.height) * 72.0 / FontRecordPixelsPerInch;
    plat::gdi::FontRecord chosen = choice->font;
    chosen.height = -20;

    // Looks for the full name of the chosen font. Height, width and character set are copied from
    // the choice so that they cannot differ; the remaining fields before the face name must be
    // equal, and the names must agree over the length of the chosen one. The first match wins, and
    // without a match m_fontName keeps its value.
    std::vector<plat::fontservice::EnumRecord> faces;
    DocumentHost::Get().EnumerateFontFamily("", faces);
    const std::size_t faceLength = strnlen(chosen.faceName, sizeof chosen.faceName);
    for (const plat::fontservice::EnumRecord& face : faces) {
        plat::gdi::FontRecord candidate = face.logFont;
        candidate.height = chosen.height;
        candidate.width = chosen.width;
        candidate.charSet = chosen.charSet;
        if (std::memcmp(&candidate, &chosen, offsetof(plat::gdi::FontRecord, faceName)) == 0 &&
            std::strncmp(candidate.faceName, chosen.faceName, faceLength) == 0) {
            m_fontName = std::string(face.fullName, strnlen(face.fullName, sizeof face.fullName));
            break;
        }
    }
    m_editFont = chosen;
    Edit()->setFont(plat::ui::ToQFont(chosen));
    m_color = choice->color;
    // A size picked with the font counts as an edited height; otherwise OnOK would put the
    // original one back.
    m_heightEdited = 1;
    m_height = ConvertHeight(points, Point, m_unit);
    RoundToDecimals(m_height, 3);
    ShowFields();
}

// Brings the caller's font to a fixed display size without underline or strike-out. The changes
// are made in m_editFont itself, so they are also what OnOK hands on in m_logFont.
void SDlgFastTexte::UseEditFont()
{
    if (!m_editFont)
        return;
    m_editFont->height = -20;
    m_editFont->width = 0;
    m_editFont->underline = 0;
    m_editFont->strikeOut = 0;
    Edit()->setFont(plat::ui::ToQFont(*m_editFont));
}

// Shrinks the edit box towards the shape the text has in the document, scaled to the display
// height of 20. It starts from the current geometry as the upper bound, so it has to run after
// BuildControls has placed the box.
void SDlgFastTexte::FitEditBox()
{
    const int textWidth = m_textRect.right - m_textRect.left;
    const int textHeight = std::abs(m_textRect.bottom - m_textRect.top);
    // An empty rectangle gives no shape to follow, and a height of zero would be a divisor below.
    if (textWidth == 0 || textHeight == 0 || m_heightPoints <= 0)
        return;
    QPlainTextEdit* edit = Edit();
    const QRect r = edit->geometry();
    const double ppi = plat::system::ScreenPixelsPerInchX();
    // Width 20000 at 96 pixels per inch with m_heightPoints 40 gives 2 * 96 * 20 / 40 * 0.87 =
    // 83.52, cut to 83.
    const int wanted = static_cast<int>(std::abs(textWidth) / 10000.0 * ppi * 20.0 / m_heightPoints * 0.87);
    const int wantedHigh = static_cast<int>(textHeight / 10000.0 * ppi * 20.0 / m_heightPoints * 0.87);
    // Both sides fit: each gets 25 pixels of slack, but no more than the box has. With a box 500
    // wide, a wanted 83 gives 108 and a wanted 490 gives 500.
    if (wanted < r.width() && wantedHigh < r.height()) {
        edit->setGeometry(r.left(), r.top(), std::min(wanted + 25, r.width()),
                          std::min(wantedHigh + 25, r.height()));
        return;
    }
    // Never beyond the box of the template.
    int right = r.left() + wanted, bottom = r.top() + wantedHigh;
    // Text too wide takes the full width, and the height gets the slack if there is room. In a 500
    // by 300 box, a wanted 600 by 100 becomes 500 by 125. The next block does the same with the
    // sides exchanged.
    if (wanted > r.width()) {
        right = r.left() + r.width();
        if (bottom < r.top() + r.height())
            bottom = std::min(bottom + 25, r.top() + r.height());
    }
    if (wantedHigh > r.height()) {
        bottom = r.top() + r.height();
        if (right < r.left() + r.width())
            right = std::min(right + 25, r.left() + r.width());
    }
    edit->setGeometry(r.left(), r.top(), right - r.left(), bottom - r.top());
}

void SDlgFastTexte::LoadPictures()
{
    const struct {
        int id;
        Picture picture;
    } pictures[] = {
        {IDC_COPY, Picture::Copy},   {IDC_CUT, Picture::Cut},     {IDC_PASTE, Picture::Paste},
        {IDC_LOWER, Picture::Lower}, {IDC_UPPER, Picture::Upper}, {IDC_FIND, Picture::Find},
        {IDC_LEFT, Picture::Left},   {IDC_RIGHT, Picture::Right}, {IDC_CENTRE, Picture::Centre},
    };
    for (const auto& p : pictures) {
        auto* button = Item<QAbstractButton>(p.id);
        const QPixmap pixmap = DrawPicture(p.picture);
        button->setIcon(QIcon(pixmap));
        // Set for each button because the pictures range from 15 to 23 pixels; with a smaller
        // common icon size Qt would scale the larger ones down.
        button->setIconSize(pixmap.size());
    }
    m_picturesLoaded = true;
}

void SDlgFastTexte::FreePictures()
{
    // Makes a second call harmless, and a call before LoadPictures as well.
    if (!m_picturesLoaded)
        return;
    const int ids[] = {IDC_LOWER, IDC_UPPER, IDC_FIND, IDC_LEFT, IDC_RIGHT, IDC_CENTRE};
    for (const int id : ids)
        if (auto* button = Item<QAbstractButton>(id))
            button->setIcon(QIcon());
    m_picturesLoaded = false;
}
