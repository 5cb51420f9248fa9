// The font dialog: its controls, its lists of TrueType and stroke fonts, the other stroke-font
// folders and the catalogue, and its result. The sample areas are in CDlgPolicePreview.cpp.

#include "fonts/window/CDlgPolice.h"

#include "elements/DocumentHost.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "io/CFichierImp.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Each stroke-font folder may hold this INI file. Its section maps a font's file name to the name
// shown in the list, and a font without an entry is shown under its file name.
constexpr const char* NameFile = "WinFile.NAM";
constexpr const char* NameSection = "FILE";
// The rows of the stroke list carry their file name under this role, because the visible text may
// be a display name that two files share.
constexpr int FileRole = Qt::UserRole;

std::string Upper(std::string text)
{
    // The cast to unsigned char matters for accented CP1252 bytes: toupper is undefined for the
    // negative values a signed char would give.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Upper(a) == Upper(b);
}

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    // The length is compared first, so the subtraction that gives the start of the tail cannot
    // wrap around on a text shorter than the tail.
    return text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail);
}

template <std::size_t N> std::string Field(const char (&field)[N])
{
    // strnlen stops at N, so a field that fills its whole array without a terminating zero is
    // still read within its bounds.
    return std::string(field, strnlen(field, N));
}

// The dialog keeps its names as CP1252 bytes while Qt holds Unicode. Text crosses through UTF-8
// here, and FromQ is the way back.
QString ToQ(const std::string& cp1252)
{
    return QString::fromStdString(plat::text::Cp1252ToUtf8(cp1252));
}

std::string FromQ(const QString& text)
{
    return plat::text::Utf8ToCp1252(text.toStdString());
}

std::string WithSeparator(std::string folder)
{
    // An empty folder becomes "/", and a folder that already ends with the separator is left
    // alone, so a file name can be appended directly to the result.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string WithoutSeparator(std::string folder)
{
    // All trailing separators go, but a lone "/" stays, so the root folder does not turn into an
    // empty path.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The first row at or after the top whose text begins with the prefix, case ignored; -1 for none.
int FindPrefix(const QListWidget& list, const std::string& prefix)
{
    const QString wanted = ToQ(prefix);
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().startsWith(wanted, Qt::CaseInsensitive))
            return row;
    return -1;
}

// The images of the decoration buttons: a letter S underlined or crossed, dark ground when off.
QPixmap DecorationImage(bool strike, bool on)
{
    QPixmap pixmap(16, 16);
    // The light ground marks a decoration that is on. UpdateDecorationImages redraws the icon
    // after each toggle.
    pixmap.fill(on ? QColor(192, 192, 192) : QColor(128, 128, 128));
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, "S");
    if (strike)
        painter.drawLine(2, 8, 13, 8);
    else
        painter.drawLine(2, 14, 13, 14);
    return pixmap;
}

// Ctrl+letter keys and typed characters reach the dialog before its controls.
class KeyFilter : public QObject {
public:
    explicit KeyFilter(CDlgPolice& dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Every key with Ctrl is settled here and never reaches the typed-character branch. A
        // letter that OnCtrlKey takes returns true, which stops the event, and other keys return
        // false and go on to the window.
        if (key->modifiers() & Qt::ControlModifier)
            return key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z && dialog_.OnCtrlKey(key->key());
        if (watched == dialog_.Window() && !key->text().isEmpty()) {
            // Only the first CP1252 byte of the key's text is used. Values below 32, such as Enter
            // or Escape, are not sample characters. The event is still passed on afterwards, so
            // such keys keep their usual effect.
            const std::string bytes = FromQ(key->text());
            if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 32)
                dialog_.OnCharTyped(static_cast<unsigned char>(bytes[0]));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CDlgPolice& dialog_;
};

} // namespace

// The folder from the program settings serves until SetInitialFont replaces it.
CDlgPolice::CDlgPolice(QWidget* parent)
    : ShadedDialog(IDD, "Police", 341, 206, 12, 3, parent),
      m_folder(WithSeparator(CurrentProgramFolders().StrokeFontFolder))
{
}

CDlgPolice::~CDlgPolice() = default;

// Must run before the dialog opens: the height is stored in inches here, and OnInitDialog then
// converts it to the display unit. Calling it while the window is open would mix the two units.
void CDlgPolice::SetInitialFont(double heightInches, int32_t trueType, const std::string& sample,
                                const std::string& fontName, const std::string& folder, int displayUnit)
{
    height = heightInches;
    sampleText = sample;
    // Only the first byte of the sample is kept, followed by a newline: "Abc" gives "A\n", and an
    // empty sample gives the newline alone.
    sampleCharacter = sample.empty() ? std::string("\n") : sample.substr(0, 1) + "\n";
    m_folder = WithSeparator(folder);
    unit = displayUnit;
    // The flag is turned round: a non-zero trueType gives kind 0 and zero gives kind 1, which is
    // also the order of the radio buttons.
    fontKind = trueType != 0 ? 0 : 1;
    // For a stroke font this may be a full path. SelectStrokeRow later reduces it to the bare file
    // name of the chosen row.
    selectedName = fontName;
}

void CDlgPolice::GetSelectedFont(double& heightOut, int32_t& trueType, std::string& name,
                                 plat::gdi::FontRecord& font) const
{
    // An untouched height is returned exactly as it came in. The displayed one has been rounded,
    // so converting it back could turn 0.12345 into a slightly different height although the user
    // changed nothing.
    heightOut = m_heightEdited ? ConvertLength(height, unit, 1) : openingHeight;
    if (fontKind == 0) {
        trueType = 1;
        name = selectedName;
        font = logFont;
    } else {
        trueType = 0;
        // While the dialog runs, selectedName is a bare file name for stroke fonts, so the folder
        // is put in front here. OnOK must have settled m_folder first, because a catalogue font
        // may just have been copied.
        name = m_folder + selectedName;
    }
    // These two bytes are written for both kinds. For a stroke font they are the only part of the
    // caller's record that changes.
    font.underline = static_cast<uint8_t>(underline);
    font.strikeOut = static_cast<uint8_t>(strikeOut);
}

double CDlgPolice::ConvertLength(double value, int fromUnit, int toUnit)
{
    // Units outside 0 to 5 are replaced by 1, the inch. ConvertLength(2.0, 9, 1) therefore treats
    // the value as inches and gives 2.0 back, apart from rounding in the conversion.
    const auto known = [](int u) { return u >= 0 && u <= 5 ? u : 1; };
    return InternalToUnit(UnitToInternal(value, 1.0, known(fromUnit)), 1.0, known(toUnit));
}

// ---- Controls --------------------------------------------------------------------------------

void CDlgPolice::BuildControls()
{
    QWidget* parent = Content();
    // Positions are given in dialog units and scaled to pixels by UnitsX and UnitsY, so the
    // numbers below are not pixels.
    const auto place = [](QWidget* w, int x, int y, int cx, int cy) {
        w->setGeometry(UnitsX(x), UnitsY(y), UnitsX(cx), UnitsY(cy));
    };
    place(MakeGroup("Police", IDC_FONT_GROUP), 17, 3, 146, 119);
    QRadioButton* trueType = MakeRadio(IDC_TRUETYPE, "TrueType", true);
    place(trueType, 21, 11, 54, 14);
    place(MakeRadio(IDC_STROKE, "Découpe"), 78, 11, 50, 14);
    auto* fonts = new QListWidget(parent);
    // Sorting means that a row number does not follow the order of insertion. Code that needs the
    // file or the family of a row must ask the row itself.
    fonts->setSortingEnabled(true);
    AddControl(IDC_FONT_LIST, fonts);
    place(fonts, 21, 27, 138, 58);
    auto* styleList = new QListWidget(parent);
    AddControl(IDC_STYLE_LIST, styleList);
    place(styleList, 80, 86, 77, 30);
    QCheckBox* strike = MakeCheck(IDC_STRIKEOUT, "");
    strike->setToolTip("Surligné");
    place(strike, 26, 93, 20, 17);
    QCheckBox* under = MakeCheck(IDC_UNDERLINE, "");
    under->setToolTip("Souligne");
    place(under, 51, 93, 20, 17);
    place(MakeCheck(IDC_FAST_DISPLAY, "Affichage Rapide"), 76, 97, 84, 11);
    place(MakeGroup("Hauteur", IDC_HEIGHT_GROUP), 30, 122, 119, 27);
    place(MakeEdit(IDC_HEIGHT), 71, 130, 30, 15);
    place(MakeLabel("unité", IDC_UNIT), 107, 130, 40, 15);
    place(MakeButton(IDC_SEARCH, "&Recherche"), 21, 156, 61, 14);
    place(MakeButton(IDC_CATALOGUE, "&Catalogue"), 93, 156, 61, 14);
    place(MakeButton(IDOK, "Accepter", true), 21, 175, 89, 14);
    place(MakeButton(IDCANCEL, "Annuler"), 115, 175, 40, 14);
    place(MakeGroup("Visualiser", IDC_SAMPLE_GROUP), 167, 3, 157, 185);
    for (const auto& [id, y, cy] : {std::tuple{IDC_SAMPLE1, 17, 104}, std::tuple{IDC_SAMPLE2, 141, 38}}) {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        AddControl(id, frame);
        place(frame, 173, y, 145, cy);
    }
    place(MakeButton(IDC_UPPER, "Majuscule"), 174, 126, 46, 13);
    place(MakeButton(IDC_LOWER, "Minuscule"), 224, 126, 46, 13);
    place(MakeButton(IDC_DIGITS, "Chiffre"), 274, 126, 44, 13);
    // The group boxes are siblings of the controls they surround, so they go to the bottom of the
    // stacking order. Otherwise one created after its contents would lie over them.
    for (int id : {IDC_SAMPLE_GROUP, IDC_FONT_GROUP, IDC_HEIGHT_GROUP})
        GetDlgItem(id)->lower();

    OnCommand(IDC_TRUETYPE, [this] { OnTrueTypeKind(); });
    OnCommand(IDC_STROKE, [this] { OnStrokeKind(); });
    OnCommand(IDC_UNDERLINE, [this] { OnUnderline(); });
    OnCommand(IDC_STRIKEOUT, [this] { OnStrikeOut(); });
    OnCommand(IDC_SEARCH, [this] { OnSearchFolder(); });
    OnCommand(IDC_CATALOGUE, [this] { OnCatalogue(); });
    OnCommand(IDC_FAST_DISPLAY, [this] { OnFastDisplay(); });
    for (int id : {IDC_UPPER, IDC_LOWER, IDC_DIGITS})
        OnCommand(id, [this, id] { OnCharacterSet(id); });
    OnChange(IDC_HEIGHT, [this] { OnHeightEdited(); });
    // Row -1 means that nothing is current, for instance in an emptied list, and is not a
    // selection. The fill methods block this signal while they set the current row themselves.
    QObject::connect(fonts, &QListWidget::currentRowChanged, fonts, [this](int row) {
        if (row >= 0)
            OnFontSelected(row);
    });
    // This list is not sorted, so its row is also the index into styles that OnStyleSelected uses.
    QObject::connect(styleList, &QListWidget::currentRowChanged, styleList, [this](int row) {
        if (row >= 0)
            OnStyleSelected(row);
    });
    // The window is the filter's parent and deletes it, so the filter does not outlive the window
    // it watches.
    Window()->installEventFilter(new KeyFilter(*this, Window()));
}

void CDlgPolice::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_HEIGHT, height);
    dx.Text(IDC_UNIT, unitName);
    // The order of the ids defines fontKind: the first button stands for 0 and the second for 1.
    dx.Radio({IDC_TRUETYPE, IDC_STROKE}, fontKind);
    dx.Check(IDC_UNDERLINE, underline);
    dx.Check(IDC_STRIKEOUT, strikeOut);
}

QListWidget* CDlgPolice::FontList() const
{
    return Item<QListWidget>(IDC_FONT_LIST);
}

QListWidget* CDlgPolice::StyleList() const
{
    return Item<QListWidget>(IDC_STYLE_LIST);
}

void CDlgPolice::ShowStyleList(bool shown)
{
    if (QListWidget* list = StyleList())
        list->setVisible(shown);
    EnableItem(IDC_STYLE_LIST, shown);
}

void CDlgPolice::UpdateDecorationImages()
{
    if (auto* box = Item<QCheckBox>(IDC_UNDERLINE))
        box->setIcon(DecorationImage(false, underline != 0));
    if (auto* box = Item<QCheckBox>(IDC_STRIKEOUT))
        box->setIcon(DecorationImage(true, strikeOut != 0));
}

// ---- Opening ---------------------------------------------------------------------------------

bool CDlgPolice::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // OnFastDisplay changes the program setting at once, so its value is kept here for ReleaseAll
    // to put back. The check box shows the inverse: fast display is on when AntialiasFlag is off.
    m_fullDrawingAtOpening = CurrentSettings().AntialiasFlag;
    CheckDlgButton(IDC_FAST_DISPLAY, !CurrentSettings().AntialiasFlag);
    setView = false;
    setFirst = 'A';
    setLast = 'Z';
    setRows = 1;
    EnableItem(IDC_SEARCH, true);
    ReadSampleAreas();

    // The height in inches is saved before the next two lines convert and round it. Swapping them
    // would make GetSelectedFont return a display value as inches.
    openingHeight = height;
    height = ConvertLength(height, 1, unit);
    RoundToDecimals(height, CurrentSettings().displayPrecision);
    unitName = GetUnitName(unit);
    UpdateDecorationImages();

    // If the wanted kind has no fonts, the other kind is tried and fontKind follows it. If both
    // fail, the kind stays as it was and the dialog still opens.
    if (fontKind == 0) {
        if (!FillTrueTypeList() && FillStrokeFontList()) {
            fontKind = 1;
            ShowStyleList(false);
        }
    } else if (FillStrokeFontList()) {
        ShowStyleList(false);
    } else if (FillTrueTypeList()) {
        fontKind = 0;
    }
    SetVisibleFastDisplay(fontKind == 1);
    if (QListWidget* list = FontList())
        list->setFocus();
    // Written only after the kind, the height and the unit name are settled, so that the radio
    // buttons show the kind actually listed.
    UpdateData(false);
    // Cleared last, so that a change raised while the height box is being filled does not count as
    // an edit by the user.
    m_heightEdited = false;
    return true;
}

bool CDlgPolice::FillTrueTypeList()
{
    CFichierImp working;
    working.ShowProgress(Window());
    SetVisibleFastDisplay(false);
    // The installed fonts are copied once and reused when the user switches between the kinds.
    // ReleaseAll empties the copy at closing.
    if (installedFonts.empty())
        DocumentHost::Get().CopyInstalledFonts(installedFonts);
    if (installedFonts.empty()) {
        working.HideProgress();
        plat::ui::ShowMessage(IDS_NO_TRUETYPE, plat::ui::Buttons::Ok);
        LogEvent("Aucune police TrueType d'installée");
        return false;
    }
    QListWidget* list = FontList();
    if (!list)
        return false;
    // Without the blocker, setting the current row below would run OnFontSelected, which takes the
    // family's first style and would lose the style named by selectedName.
    const QSignalBlocker block(list);
    list->clear();
    std::string target;
    for (const FontEntry& entry : installedFonts) {
        const std::string face = Field(entry.logFont.faceName);
        // The installed list holds every style; the list shows each family once.
        if (face.empty() || !list->findItems(ToQ(face), Qt::MatchExactly).isEmpty())
            continue;
        list->addItem(ToQ(face));
        // The comparison ignores case, but target takes the spelling of the installed font,
        // because the search for an entry without styles further down compares exactly.
        if (EqualNoCase(face, Field(logFont.faceName)))
            target = face;
    }
    int row = FindPrefix(*list, target);
    if (row < 0) {
        row = 0;
        target = list->count() > 0 ? FromQ(list->item(0)->text()) : std::string();
    }
    list->setCurrentRow(row);

    DocumentHost::Get().EnumerateFontFamily(plat::text::Cp1252ToUtf8(target), styles);
    QListWidget* styleList = StyleList();
    const QSignalBlocker blockStyles(styleList);
    styleList->clear();
    // When the family reports no styles, the first installed entry of that face is taken and the
    // style list stays empty.
    if (styles.empty()) {
        for (const FontEntry& entry : installedFonts)
            if (Field(entry.logFont.faceName) == target) {
                TakeStyle(entry);
                break;
            }
    } else {
        // The style whose full name equals selectedName is chosen. If none does, as after a change
        // from a stroke font, index 0 stands.
        int chosen = 0;
        for (std::size_t i = 0; i < styles.size(); ++i) {
            styleList->addItem(ToQ(Field(styles[i].style)));
            if (EqualNoCase(Field(styles[i].fullName), selectedName))
                chosen = static_cast<int>(i);
        }
        styleList->setCurrentRow(chosen);
        TakeStyle(styles[static_cast<std::size_t>(chosen)]);
    }
    return true;
}

void CDlgPolice::TakeStyle(const FontEntry& entry)
{
    selectedName = Field(entry.fullName);
    logFont = entry.logFont;
    // The whole record has just been replaced, so the dialog's own underline and strike-out flags
    // are written back into it. Without this, each change of style would drop them from the sample
    // and the result.
    logFont.underline = static_cast<uint8_t>(underline);
    logFont.strikeOut = static_cast<uint8_t>(strikeOut);
}

std::string CDlgPolice::FileOfRow(int row) const
{
    QListWidget* list = FontList();
    if (!list || row < 0 || row >= list->count())
        return {};
    return list->item(row)->data(FileRole).toString().toStdString();
}

bool CDlgPolice::FillStrokeFontList()
{
    const std::string folder = GetFontFolder();
    nameToFile.clear();
    pathToName.clear();
    QListWidget* list = FontList();
    if (!list)
        return false;
    CFichierImp working;
    working.ShowProgress(Window());
    const QSignalBlocker block(list);
    list->clear();
    // GetString returns its default when a name is missing, and the file name is passed as that
    // default below.
    const plat::IniFile names(PathInFolder(folder, NameFile));
    std::error_code error;
    bool anyFile = false;
    // The error-code overloads keep a missing or unreadable folder from throwing. The loop then
    // finds nothing, and the method ends with the message and false.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (!EndsWithNoCase(file, ".vex") || !it->is_regular_file(error))
            continue;
        anyFile = true;
        // Index files end with ".vex" as well, so they are left out here and are not listed as
        // fonts.
        if (EndsWithNoCase(file, "ind.vex"))
            continue;
        // The index of "Roman.vex" is looked up as "Romanind.Vex" in any mix of case. A font
        // without its index is not listed.
        const std::string index = FindFileNoCase(folder, file.substr(0, file.size() - 4) + "ind.Vex");
        if (index.empty())
            continue;
        const std::string display = names.GetString(NameSection, file, file, 60);
        nameToFile[display] = file;
        // The key is the full path in upper case, so lookups must also go through Upper.
        pathToName[Upper(folder + file)] = display;
        // Each row keeps its own file: two fonts of one display name stay two choices.
        auto* item = new QListWidgetItem(ToQ(display));
        item->setData(FileRole, QString::fromStdString(file));
        list->addItem(item);
    }
    working.HideProgress();
    // A folder that has .vex files but no font with an index fails as well. The list is already
    // cleared by then, so the caller has to fill it with the other kind.
    if (!anyFile || list->count() == 0) {
        LogEvent("Aucune police Ardoval d'installer");
        plat::ui::ShowMessage(IDS_NO_STROKE_FOLDER, plat::ui::Buttons::Ok);
        return false;
    }
    SelectStrokeRow(selectedName);
    return true;
}

void CDlgPolice::SelectStrokeRow(const std::string& fontPath)
{
    QListWidget* list = FontList();
    const QSignalBlocker block(list);
    int row = -1;
    // A bare name is taken to lie in the current folder: with "/fonts/" open, "Roman.vex" is
    // sought as "/fonts/Roman.vex". A name containing a separator is used as it is.
    const std::string wanted = fontPath.find('/') == std::string::npos ? m_folder + fontPath : fontPath;
    for (int r = 0; r < list->count() && row < 0; ++r)
        if (EqualNoCase(m_folder + FileOfRow(r), wanted))
            row = r;
    // A font that is not in this folder ends at row 0. OpenStrokeFolder relies on this when it
    // clears selectedName to get the first font.
    if (row < 0) {
        const auto found = pathToName.find(Upper(wanted));
        row = found == pathToName.end() ? 0 : std::max(0, FindPrefix(*list, found->second));
    }
    list->setCurrentRow(row);
    selectedName = FileOfRow(row);
}

// ---- Handlers --------------------------------------------------------------------------------

void CDlgPolice::SetVisibleFastDisplay(bool shown)
{
    if (QWidget* box = GetDlgItem(IDC_FAST_DISPLAY))
        box->setVisible(shown);
}

void CDlgPolice::OnTrueTypeKind()
{
    EnableItem(IDC_SEARCH, true);
    SetVisibleFastDisplay(false);
    if (QListWidget* list = FontList())
        list->setFocus();
    // The list is refilled only on a real change of kind, so clicking the button that is already
    // active keeps the current selection.
    if (fontKind == 1) {
        fontKind = 0;
        if (FillTrueTypeList()) {
            ShowStyleList(true);
            InvalidateSamples(true, true);
        } else {
            // With no TrueType font to show, the kind goes back to stroke, and the radio buttons
            // are set to match below.
            fontKind = 1;
        }
    }
    CheckRadioButton(IDC_TRUETYPE, IDC_STROKE, fontKind == 0 ? IDC_TRUETYPE : IDC_STROKE);
}

void CDlgPolice::OnStrokeKind()
{
    EnableItem(IDC_SEARCH, true);
    if (QListWidget* list = FontList())
        list->setFocus();
    if (fontKind == 0) {
        fontKind = 1;
        if (FillStrokeFontList()) {
            ShowStyleList(false);
            InvalidateSamples(true, true);
        } else {
            // The kind must be 1 at this point, because OnTrueTypeKind refills the list only when
            // it leaves the stroke kind. The failed fill may have left the list empty.
            fontKind = 1;
            OnTrueTypeKind();
            ShowStyleList(true);
        }
    }
    CheckRadioButton(IDC_TRUETYPE, IDC_STROKE, fontKind == 0 ? IDC_TRUETYPE : IDC_STROKE);
    SetVisibleFastDisplay(fontKind == 1);
}

void CDlgPolice::OnFontSelected(int row)
{
    QListWidget* list = FontList();
    if (!list || row < 0 || row >= list->count())
        return;
    if (fontKind == 0) {
        const std::string face = FromQ(list->item(row)->text());
        DocumentHost::Get().EnumerateFontFamily(plat::text::Cp1252ToUtf8(face), styles);
        QListWidget* styleList = StyleList();
        // The blocker keeps setCurrentRow(0) from calling OnStyleSelected. The first style is
        // taken directly instead, and the samples are invalidated once at the end.
        const QSignalBlocker block(styleList);
        styleList->clear();
        if (styles.empty()) {
            for (const FontEntry& entry : installedFonts)
                if (EqualNoCase(Field(entry.logFont.faceName), face)) {
                    TakeStyle(entry);
                    break;
                }
        } else {
            for (const FontEntry& style : styles)
                styleList->addItem(ToQ(Field(style.style)));
            styleList->setCurrentRow(0);
            TakeStyle(styles.front());
        }
    } else if (const std::string file = FileOfRow(row); !file.empty()) {
        selectedName = file;
    }
    InvalidateSamples(true, true);
}

void CDlgPolice::OnStyleSelected(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= styles.size())
        return;
    TakeStyle(styles[static_cast<std::size_t>(row)]);
    InvalidateSamples(true, true);
}

void CDlgPolice::OnUnderline()
{
    InvalidateSamples(true, false);
    // The flag decides, not the box: it is toggled here, and then the check mark, the icon and the
    // font record are all set from it.
    underline = underline ? 0 : 1;
    CheckDlgButton(IDC_UNDERLINE, underline != 0);
    UpdateDecorationImages();
    logFont.underline = static_cast<uint8_t>(underline);
    InvalidateSamples(true, true);
}

void CDlgPolice::OnStrikeOut()
{
    strikeOut = strikeOut ? 0 : 1;
    CheckDlgButton(IDC_STRIKEOUT, strikeOut != 0);
    UpdateDecorationImages();
    logFont.strikeOut = static_cast<uint8_t>(strikeOut);
    InvalidateSamples(true, true);
}

void CDlgPolice::OnSearchFolder()
{
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_SEARCH_TITLE);
    request.folder = WithoutSeparator(m_folder);
    request.filter = "File Vex (*.vex *.VEX *.Vex)";
    request.defaultExtension = "vex";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen)
        return;
    // Only the folder of the picked file counts. The file itself is not selected, since
    // OpenStrokeFolder starts at the first font.
    const std::string folder = fs::path(*chosen).parent_path().string();
    if (folder.empty())
        return;
    OpenStrokeFolder(folder);
    // With the mode off, ReleaseAll does not put savedStrokeFolder back, so the picked folder
    // stays the program's stroke-font folder even after Cancel.
    catalogueMode = false;
}

void CDlgPolice::OpenStrokeFolder(const std::string& folder)
{
    FontList()->clear();
    nameToFile.clear();
    m_folder = WithSeparator(folder);
    // The program setting changes at once, not on OK. That is why OnCatalogue saves the old folder
    // before it calls this method.
    EditProgramFolders().StrokeFontFolder = WithoutSeparator(folder);
    // The first font of the new folder is selected, and the list shows stroke fonts.
    selectedName.clear();
    // OnStrokeKind fills the list only when it comes from the TrueType kind. Setting 0 first
    // forces a refill even if stroke fonts are already shown.
    fontKind = 0;
    OnStrokeKind();
}

void CDlgPolice::OnCatalogue()
{
    std::string catalogue;
    // The first disc with a folder named VEX, in any case, is used. The name is cleared after each
    // miss, so an empty string after the loop means that no disc fits.
    for (const std::string& disc : strokefont::OpticalDiscFolders()) {
        catalogue = FindFileNoCase(disc, "VEX");
        if (!catalogue.empty() && fs::is_directory(catalogue))
            break;
        catalogue.clear();
    }
    if (catalogue.empty()) {
        plat::ui::ShowMessage(IDS_INSERT_DISC, plat::ui::Buttons::Ok);
        return;
    }
    // Saved only on entering the mode. On a second click the setting already points to the disc,
    // and saving it again would lose the user's own folder.
    if (!catalogueMode)
        savedStrokeFolder = CurrentProgramFolders().StrokeFontFolder;
    OpenStrokeFolder(catalogue);
    catalogueMode = true;
}

void CDlgPolice::OnFastDisplay()
{
    // The setting itself is switched and the check box is then set from it, inverted, so the two
    // cannot drift apart.
    EditSettings().AntialiasFlag = !CurrentSettings().AntialiasFlag;
    CheckDlgButton(IDC_FAST_DISPLAY, !CurrentSettings().AntialiasFlag);
    if (Window())
        Window()->update();
}

bool CDlgPolice::OnCtrlKey(int virtualKey)
{
    // Qt's codes for the letter keys equal the ASCII capitals, so the key code can be compared
    // with 'A' to 'Z' and stored as the character.
    if (virtualKey < 'A' || virtualKey > 'Z')
        return false;
    sampleCharacter = std::string(1, static_cast<char>(virtualKey));
    InvalidateSamples(true, false);
    return true;
}

void CDlgPolice::OnCharTyped(int code)
{
    sampleCharacter = std::string(1, static_cast<char>(code));
    InvalidateSamples(true, false);
}

// ---- Closing ---------------------------------------------------------------------------------

bool CDlgPolice::CopyFontFromCatalogue()
{
    // OnOK must already have restored the user's folder in the settings, while m_folder must still
    // point to the disc. Otherwise source and target would be the same folder.
    const std::string local = WithoutSeparator(CurrentProgramFolders().StrokeFontFolder);
    const std::string sourceFont = m_folder + selectedName;
    // "Roman.vex" leads to "RomanInd.vex". A name shorter than four characters leaves an empty
    // stem, so the subtraction cannot wrap around.
    const std::string sourceIndex = FindFileNoCase(
        WithoutSeparator(m_folder),
        selectedName.substr(0, selectedName.size() >= 4 ? selectedName.size() - 4 : 0) + "Ind.vex");
    if (sourceIndex.empty())
        return false;
    const std::string targetFont = local + "/" + selectedName;
    const std::string targetIndex = local + "/" + strokefont::BaseName(sourceIndex);
    std::error_code error;
    // An existing file is never overwritten: it makes the copy fail, just as a copying error does.
    if (fs::exists(targetFont, error) || !fs::copy_file(sourceFont, targetFont, error) || error)
        return false;
    if (fs::exists(targetIndex, error) || !fs::copy_file(sourceIndex, targetIndex, error) || error) {
        // The font copied a moment ago is removed again, because without its index
        // FillStrokeFontList would not list it.
        fs::remove(targetFont, error);
        return false;
    }
    const std::string catalogueNames = FindFileNoCase(WithoutSeparator(m_folder), NameFile);
    if (!catalogueNames.empty()) {
        const std::string display =
            plat::IniFile(catalogueNames).GetString(NameSection, selectedName, selectedName, 256);
        // The display name goes into the names file of the user's folder, so the font is listed
        // there as it was in the catalogue. Without an entry on the disc, the file name is
        // written.
        plat::IniFile(PathInFolder(local, NameFile)).WriteString(NameSection, selectedName, display);
    }
    return true;
}

void CDlgPolice::ReleaseAll()
{
    FreeStrokeFontHeader();
    // This takes effect on Cancel. OnOK restores the folder itself and clears the mode before it
    // calls this method.
    if (catalogueMode)
        EditProgramFolders().StrokeFontFolder = savedStrokeFolder;
    nameToFile.clear();
    pathToName.clear();
    installedFonts.clear();
    styles.clear();
    EditSettings().AntialiasFlag = m_fullDrawingAtOpening;
}

bool CDlgPolice::OnOK()
{
    // The base class may refuse to close. Nothing has been released or restored by then, so the
    // dialog can go on.
    if (!plat::ui::Dialog::OnOK())
        return false;
    installedFonts.clear();
    styles.clear();
    FreeStrokeFontHeader();
    if (catalogueMode) {
        // The order matters: CopyFontFromCatalogue reads its target from this setting. Only after
        // a successful copy does m_folder move to the user's folder, so that GetSelectedFont names
        // the local file.
        EditProgramFolders().StrokeFontFolder = savedStrokeFolder;
        if (CopyFontFromCatalogue())
            m_folder = WithSeparator(CurrentProgramFolders().StrokeFontFolder);
        catalogueMode = false;
    }
    // A zero or negative height typed by the user becomes 0.1 in the display unit. An unedited
    // height is not touched, since GetSelectedFont returns the opening height in that case.
    if (m_heightEdited && height <= 0.0)
        height = 0.1;
    ReleaseAll();
    return true;
}

void CDlgPolice::OnCancel()
{
    // Runs while catalogueMode is still set, because ReleaseAll checks it to decide whether to put
    // the user's stroke-font folder back.
    ReleaseAll();
    catalogueMode = false;
    plat::ui::Dialog::OnCancel();
}
