#include "logos/window/CDlgNewLogo.h"

#include "logos/CLogo.h"
#include "logos/window/CModeAchat.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/FolderNames.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// The part of a path after its last separator; the whole text when it has none.
std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a control of the dialog template stands, in dialog units.
struct Place {
    int x, y, width, height;
};

// The glyph a button shows in place of an icon the program has no picture for.
std::string IconGlyph(int iconId)
{
    switch (iconId) {
    case CDlgNewLogo::IconNextPage: return ">";
    case CDlgNewLogo::IconNextGroup: return ">>|";
    case CDlgNewLogo::IconPreviousPage: return "<";
    case CDlgNewLogo::IconPreviousGroup: return "|<<";
    case CDlgNewLogo::IconLocked: return "Barré";
    case CDlgNewLogo::IconUnlocked: return "Libre";
    default: return {};
    }
}

// The template's size and the parts of it the layout treats on their own: the command column
// (every control from its left edge on) and the row of collection letters under the list.
constexpr int TemplateWidth = 468;
constexpr int TemplateHeight = 265;
constexpr int CommandColumnLeft = 350;
constexpr int LetterRowTop = 248;
constexpr int LetterRowHeight = 12;
// The most the command column widens, as a multiple of its width in the template.
constexpr double MaxColumnStretch = 2.5;
// Pixels kept free between the list and the command column, and around the letter row.
constexpr int Gap = 6;
// The side of a button's picture, in pixels.
constexpr int PictureSide = 24;
// Pixels kept free on each side of a button's text, inside its frame.
constexpr int TextPadding = 2;

// Pixels a control needs to show its text whole on one line; 0 when it shows none.
int WidthForText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty())
            return 0;
        // A push button's own size hint asks for a fixed least width, text or not.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               2 * (frame + TextPadding);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    return 0;
}

// How much a run of controls must widen for each to show its text: the largest ratio of what a
// control needs to its template width, never below 1.
template <class Controls> double StretchForTexts(const Controls& run)
{
    const double pixelsPerUnit = plat::ui::DialogUnits::ToPixelsX(4) / 4.0;
    double stretch = 1.0;
    for (const auto& [control, at] : run)
        if (const int needed = WidthForText(control); needed > 0 && at.width > 0)
            stretch = std::max(stretch, needed / (at.width * pixelsPerUnit));
    return stretch;
}

// Pixels of a horizontal place of the template in a run that begins at `origin` (template units)
// and is laid from `left` (pixels) on, widened by `stretch`.
int StretchedX(int units, int origin, int left, double stretch)
{
    const double pixelsPerUnit = plat::ui::DialogUnits::ToPixelsX(4) / 4.0;
    return left + static_cast<int>(std::lround((units - origin) * pixelsPerUnit * stretch));
}

// Places the controls made at their template places in pixels. The template's buttons were made
// for a narrower face and mostly showed pictures; here they show their texts in the program's
// font, so the command column widens evenly as much as its widest text asks, the label of the
// letter row gets the room its two lines take, and the letters after it widen as their texts
// ask. Everything keeps its order and its row; neighbours that touch in the template still touch.
void LayOutForFont(QWidget& window, const std::vector<std::pair<QWidget*, Place>>& placed)
{
    using plat::ui::DialogUnits;
    using Run = std::vector<std::pair<QWidget*, Place>>;
    Run column, row, rest;
    QLabel* rowLabel = nullptr;
    Place rowLabelPlace{};
    int leftPartRight = 0;
    for (const auto& entry : placed) {
        const Place& at = entry.second;
        if (at.x >= CommandColumnLeft) {
            column.push_back(entry);
        } else if (at.y == LetterRowTop) {
            if (auto* label = qobject_cast<QLabel*>(entry.first); label && !rowLabel) {
                rowLabel = label;
                rowLabelPlace = at;
            } else {
                row.push_back(entry);
            }
        } else {
            rest.push_back(entry);
            if (at.y < LetterRowTop)
                leftPartRight = std::max(leftPartRight, DialogUnits::ToPixelsX(at.x + at.width));
        }
    }

    const auto setPlace = [](QWidget* control, int left, int right, const Place& at) {
        const int top = DialogUnits::ToPixelsY(at.y);
        control->setGeometry(left, top, right - left, DialogUnits::ToPixelsY(at.y + at.height) - top);
    };

    // The command column, clear of the list.
    const double columnStretch = std::min(StretchForTexts(column), MaxColumnStretch);
    const int columnLeft = std::max(DialogUnits::ToPixelsX(CommandColumnLeft), leftPartRight + Gap);
    for (const auto& [control, at] : column)
        setPlace(control, StretchedX(at.x, CommandColumnLeft, columnLeft, columnStretch),
                 StretchedX(at.x + at.width, CommandColumnLeft, columnLeft, columnStretch), at);
    const int windowWidth = StretchedX(TemplateWidth, CommandColumnLeft, columnLeft, columnStretch);

    for (const auto& [control, at] : rest)
        setPlace(control, DialogUnits::ToPixelsX(at.x), DialogUnits::ToPixelsX(at.x + at.width), at);

    // The letter row: its label as wide and high as its lines, centred on the row, then the
    // letters, widened within the window.
    int rowOrigin = CommandColumnLeft;
    int rowEnd = 0;
    for (const auto& [control, at] : row) {
        rowOrigin = std::min(rowOrigin, at.x);
        rowEnd = std::max(rowEnd, at.x + at.width);
    }
    int rowLeft = DialogUnits::ToPixelsX(rowOrigin);
    if (rowLabel) {
        const QSize lines = rowLabel->fontMetrics().size(0, rowLabel->text());
        const int left = DialogUnits::ToPixelsX(rowLabelPlace.x);
        const int width = std::max(DialogUnits::ToPixelsX(rowLabelPlace.width), lines.width() + TextPadding);
        const int height = std::max(DialogUnits::ToPixelsY(rowLabelPlace.height), lines.height());
        const int rowMiddle = DialogUnits::ToPixelsY(LetterRowTop) + DialogUnits::ToPixelsY(LetterRowHeight) / 2;
        rowLabel->setGeometry(left, std::max(rowMiddle - height / 2, 0), width, height);
        rowLeft = std::max(rowLeft, left + width + Gap);
    }
    if (!row.empty()) {
        const double pixelsPerUnit = DialogUnits::ToPixelsX(4) / 4.0;
        const double roomy = (windowWidth - Gap - rowLeft) / ((rowEnd - rowOrigin) * pixelsPerUnit);
        const double rowStretch = std::max(1.0, std::min(StretchForTexts(row), roomy));
        for (const auto& [control, at] : row)
            setPlace(control, StretchedX(at.x, rowOrigin, rowLeft, rowStretch),
                     StretchedX(at.x + at.width, rowOrigin, rowLeft, rowStretch), at);
    }

    window.setMinimumSize(windowWidth, DialogUnits::ToPixelsY(TemplateHeight));
}

constexpr int ListBoxesHiddenOnClose[] = {CDlgNewLogo::IDC_KEYWORD_LINE, CDlgNewLogo::IDC_GROUP_BOXES};

} // namespace

CDlgNewLogo::SInfoLogo::SInfoLogo() = default;
CDlgNewLogo::SInfoLogo::~SInfoLogo() = default;
CDlgNewLogo::SInfoLogo::SInfoLogo(SInfoLogo&&) noexcept = default;
CDlgNewLogo::SInfoLogo& CDlgNewLogo::SInfoLogo::operator=(SInfoLogo&&) noexcept = default;

CDlgNewLogo::CDlgNewLogo(QWidget* parent, SView* ownerView, std::string collectionFolder)
    : ShadedDialog(IDD, "Logos Ardoval :", 468, 265, 8, 3, parent), ownerView(ownerView),
      collectionFolder(std::move(collectionFolder)),
      imagesFolder(CurrentProgramFolders().ProgramFolder + "/Images"),
      mediaFolder(CurrentProgramFolders().ProgramFolder + "/media")
{
    useDatabase = plat::Profile::Application().GetInt("Preference", "U_DAO", 1);
}

std::string CDlgNewLogo::GetGroupFilePath()
{
    if (currentGroupFile.empty())
        return {};
    if (dvdFolderRemembered && CurrentProgramFolders().LogoFolder.find("Brandvault ") != std::string::npos)
        EditProgramFolders().LogoFolder =
            dvdCollectionFolder + "/" + LastComponent(CurrentProgramFolders().LogoFolder);
    // The name comes from the database or a group file: it stays in the folder.
    return plat::system::PathInFolder(CurrentProgramFolders().LogoFolder, LastComponent(currentGroupFile));
}

CDlgNewLogo::~CDlgNewLogo() = default;

void CDlgNewLogo::SetStartGroup(const std::string& fileName)
{
    startGroup = 1;
    currentGroupFile = fileName;
}

// ---- Controls -----------------------------------------------------------------------------------

void CDlgNewLogo::BuildControls()
{
    std::vector<std::pair<QWidget*, Place>> placed;
    const auto place = [&placed](QWidget* control, Place at) {
        placed.emplace_back(control, at);
        return control;
    };
    const auto button = [&](int id, const std::string& text, Place at, bool isDefault = false) {
        place(MakeButton(id, text, isDefault), at);
    };
    const auto check = [&](int id, const std::string& text, Place at) { place(MakeCheck(id, text), at); };
    const auto group = [&](int id, const std::string& title, Place at) { place(MakeGroup(title, id), at); };
    const auto label = [&](int id, const std::string& text, Place at) {
        QLabel* made = MakeLabel(text, id);
        made->setWordWrap(true);
        // A text starts at the top left of its place, not centred in it.
        made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(made, at);
    };
    const auto edit = [&](int id, Place at) { place(MakeEdit(id), at); };
    const auto listBox = [&](int id, Place at) { AddControl(id, place(new plat::ui::ListBox(0, Content()), at)); };

    // Frames first, so that the controls inside them stay above.
    group(3510, "Commandes", {350, 0, 113, 245});
    group(4274, "Description", {360, 33, 100, 40});
    // Only the group order box shows in it: it ends above the page buttons.
    group(4326, "Group Price:", {362, 35, 96, 27});
    group(4494, "Total", {376, 218, 80, 24});
    group(4377, "Prix de ce logo", {360, 105, 98, 30});
    group(4375, "", {360, 136, 98, 30});

    // The page area: the rectangle the logos of the open group are painted in.
    edit(IDC_PAGE_AREA, {3, 0, 344, 243});

    auto* list = new QListWidget(Content());
    list->setViewMode(QListView::IconMode);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(48, 48));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    AddControl(IDC_GROUP_LIST, place(list, {6, 0, 346, 244}));
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
        if (row >= 0)
            OnGroupListItemChanged(row);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this](QListWidgetItem*) { OnGroupListDblClk(); });
    QObject::connect(list, &QListWidget::itemChanged, list, [this, list](QListWidgetItem* item) {
        // Only a label the user edited reports a change: the list is filled with signals blocked.
        OnBeginLabelEdit(list->row(item));
        const QString oldText = item->data(Qt::UserRole).toString();
        const std::string newText = item->text().toStdString();
        QSignalBlocker block(list);
        item->setText(oldText);
        OnEndLabelEdit(newText, false);
    });

    button(IDC_QUIT, "&Quitter", {394, 11, 30, 23});
    button(IDC_SEARCH, "Recherche", {358, 11, 30, 23});
    button(IDC_MENU, "&Menu", {428, 11, 30, 23});
    button(IDC_ROUGH_VIEW, "Brouillon", {393, 11, 30, 23}, true);
    button(IDC_REBUILD, "Mise à jour", {359, 41, 30, 23});
    button(IDC_LOCK, "Button1", {394, 41, 30, 23});
    button(IDC_DELETE, "&Effacer", {429, 40, 30, 23});
    button(IDC_CREATE, "Création", {360, 68, 44, 17});
    button(IDC_ADD, "&Ajouter", {412, 68, 44, 17});
    button(IDC_INSERT, "&Insérer", {383, 90, 44, 17});
    button(4135, "Changer", {360, 110, 44, 17});
    button(4136, "Conversion", {412, 110, 44, 17});
    button(IDC_PREVIOUS, "", {377, 65, 30, 23});
    button(IDC_NEXT, "", {410, 65, 30, 23});
    check(IDC_ZOOM, "&Zoom", {429, 195, 30, 21});
    check(IDC_VALIDATION, "Validation", {392, 195, 33, 21});
    check(IDC_PRESENTATION, "Présentation", {357, 195, 35, 21});
    button(3580, "Arrière-Plan", {394, 172, 30, 23});
    button(4282, "Mots clés", {360, 172, 30, 23});
    button(3456, "Musique", {427, 172, 30, 23});
    button(3455, "Impression", {377, 136, 30, 23});
    button(3207, "Réinitialise", {410, 136, 30, 23});
    button(3458, "Imprimer", {427, 217, 30, 23});
    check(IDC_CENTRE_ON_PAGE, "Centrer", {409, 108, 30, 21});
    check(IDC_PRINT_PAGE, "Page", {376, 108, 30, 21});
    edit(IDC_DURATION, {360, 218, 25, 12});
    edit(IDC_COPIES, {401, 217, 25, 12});
    auto* spin = MakeSpin(IDC_DURATION_SPIN, IDC_DURATION, true);
    place(spin, {386, 218, 10, 12});
    check(3457, "Tous", {360, 240, 50, 8});
    edit(3993, {364, 42, 92, 28});
    label(4272, "Prix:", {361, 25, 20, 10});
    edit(4269, {383, 23, 70, 12});
    for (int i = 0; i < 4; ++i) {
        static constexpr Place CartMarks[4] = {{138, 6, 40, 10}, {311, 6, 40, 10}, {138, 128, 40, 10}, {310, 128, 40, 10}};
        check(CartMarkIds[i], "Achat", CartMarks[i]);
    }
    check(4327, "Achat du groupe", {366, 45, 88, 10});
    edit(4329, {390, 58, 60, 12});
    label(4328, "Groupe", {366, 60, 24, 10});
    label(4321, "$", {380, 229, 8, 10});
    edit(4492, {390, 228, 60, 12});
    place(MakeRadio(4372, "Achat", true), {366, 116, 60, 10});
    button(4381, "Voir le groupe", {373, 151, 70, 14});
    label(4320, "Info", {361, 99, 97, 119});
    label(IDC_COLLECTION_PICTURE, "", {360, 76, 99, 46});
    label(4336, "Dernier Achat", {361, 181, 90, 10});
    listBox(4331, {360, 194, 98, 40});
    listBox(IDC_COLLECTIONS, {362, 130, 92, 38});
    listBox(IDC_KEYWORD_LINE, {14, 6, 328, 11});
    listBox(IDC_GROUP_BOXES, {12, 141, 75, 102});
    button(IDC_EXPORT, "Export", {387, 139, 44, 17});
    label(IDC_CART_ICON, "$", {317, 6, 20, 20});
    button(4667, "Change repertoire logo", {361, 203, 100, 16});
    static const char* const Letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int i = 0; i < 26; ++i)
        button(LetterButtonIds[i], Letters[i], {47 + 9 * i, 248, 9, 12});
    button(LetterButtonIds[26], "Autre", {282, 248, 38, 12});
    label(-1, "Brandvault\nDVD", {10, 248, 33, 15});
    button(IDC_TRANSLATION, "TRADUCTION", {330, 253, 40, 10});
    button(4487, "Database to File", {372, 253, 45, 10});
    button(4496, "Correction", {419, 253, 40, 10});
    LayOutForFont(*Window(), placed);

    // The page area is only a rectangle: hidden, never typed in.
    GetDlgItem(IDC_PAGE_AREA)->setEnabled(false);
    GetDlgItem(IDC_PAGE_AREA)->hide();
    // Hidden until the presentation or the validation shows them; "Tous" is never shown.
    for (int id : {3455, 3207, 3458, IDC_CENTRE_ON_PAGE, IDC_PRINT_PAGE, IDC_DURATION, IDC_COPIES, IDC_DURATION_SPIN,
                   3457})
        GetDlgItem(id)->hide();

    OnCommand(IDC_QUIT, [this] { OnCancel(); });
    OnCommand(IDC_MENU, [this] { OnMenu(); });
    OnCommand(IDC_NEXT, [this] { OnNext(); });
    OnCommand(IDC_PREVIOUS, [this] { OnPrevious(); });
    OnCommand(IDC_ZOOM, [this] { OnZoom(); });
    // The default button must not close the dialog on Enter: it toggles the rough display.
    OnCommand(IDC_ROUGH_VIEW, [] {});
    ConnectKeywordButtons();
    ConnectGroupFileButtons();
    ConnectCartControls();
    ConnectPresentationButtons();
}

void CDlgNewLogo::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(4269, price);
    dx.Text(3993, description);
    dx.Text(4492, cartTotal);
    dx.Text(4320, information);
    dx.Text(4329, groupPrice);
}

void CDlgNewLogo::SetButtonIcon(int id, int iconId)
{
    buttonIcons[id] = iconId;
    const std::string glyph = IconGlyph(iconId);
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    const QString file = ":/icons/" + QString::number(iconId);
    if (!button || !QFile::exists(file)) {
        // Without its picture the button says what it stands for.
        if (!glyph.empty())
            SetDlgItemText(id, glyph);
        return;
    }
    // A picture button: its mnemonic stays its key, and its word becomes its tip when it has no
    // tip of its own.
    const QString words = button->text();
    if (!words.isEmpty()) {
        // Emptying the text drops the key Qt made from its mnemonic: it is given back after.
        button->setText(QString());
        button->setShortcut(QKeySequence::mnemonic(words));
    }
    if (button->toolTip().isEmpty())
        button->setToolTip(glyph.empty() ? QString(words).remove('&') : QString::fromStdString(glyph));
    button->setIcon(QIcon(file));
    button->setIconSize(QSize(PictureSide, PictureSide));
}

void CDlgNewLogo::SetButtonWords(int id, const std::string& words)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (button && !button->icon().isNull()) {
        if (button->toolTip().isEmpty())
            button->setToolTip(QString::fromStdString(words));
    } else {
        SetDlgItemText(id, words);
    }
}

int CDlgNewLogo::GetButtonIcon(int id) const
{
    const auto it = buttonIcons.find(id);
    return it == buttonIcons.end() ? 0 : it->second;
}

void CDlgNewLogo::ShowItem(int id, bool show)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

bool CDlgNewLogo::IsItemVisible(int id) const
{
    const QWidget* control = GetDlgItem(id);
    return control && !control->isHidden();
}

// ---- The run ------------------------------------------------------------------------------------

bool CDlgNewLogo::OnInitDialog()
{
    currentGroupIndex = 0;
    nextJumpsGroup = 0;
    previousJumpsGroup = 0;
    blinkTimer.reset();
    logoCount = 0;
    editedLabelIndex = 0;
    openGroup.reset();
    initialWindowRect = {};
    savedPlacement = {};
    savedPageAreaPlacement = {};
    EditSettings().WireFrameMode = false;
    cart.clear();
    cartTotal = 0.0;
    groupPrice = 0.0;
    pricedGroup = 0;
    shopListing = 0;

    if (!EnsureWindow())
        return false;
    for (int id : {4487, 4496})
        ShowItem(id, false);
    ShadedDialog::OnInitDialog();
    InstallInputFilter();
    FillCollectionList();

    ShowTranslationButton();
    informationLines.assign(4, "Information");
    collectionRoot = CurrentProgramFolders().LogoFolder;
    collectionPath = CurrentProgramFolders().LogoFolder + "/Ardoval";

    for (int id : {4379, 4368, 4381, 4372, 4667, 4377, 4375, 4269, 4331, 4336, 4332, 4321, 4272, 3993,
                   4274, 4296, 4325, 4323, 4609, 4492, 4329, 4327, 4326, 4494, 4320, 4328, 4249, 4382})
        ShowItem(id, false);

    useDatabase = plat::Profile::Application().GetInt("Preference", "U_DAO", 1);
    static constexpr std::pair<int, int> Icons[] = {
        {IDC_QUIT, 2292}, {3455, 2102},           {3458, 2099},   {3453, 2084},   {3454, 2926},
        {3456, 2091},     {4282, 2189},           {3207, 2296},   {3580, 2191},   {3449, 2291},
        {3448, 2290},     {IDC_NEXT, IconNextPage}, {IDC_PREVIOUS, IconPreviousPage}, {4284, 2293},
        {4300, 2294},     {4249, 1},              {3450, 2295},   {3447, 2103},   {4817, 2299}};
    for (const auto& [id, icon] : Icons)
        SetButtonIcon(id, icon);
    // The collection picture and the hint of a priced group are pictures, not words.
    for (const auto& [id, picture] :
         {std::pair{IDC_COLLECTION_PICTURE, 4021}, std::pair{IDC_CART_ICON, 2102}}) {
        auto* label = qobject_cast<QLabel*>(GetDlgItem(id));
        const QString file = ":/icons/" + QString::number(picture);
        if (!label || !QFile::exists(file))
            continue;
        label->setText(QString());
        label->setAlignment(Qt::AlignCenter);
        const int side = id == IDC_CART_ICON ? 20 : 2 * PictureSide;
        label->setPixmap(QIcon(file).pixmap(side, side));
    }
    ShowItem(IDC_COLLECTION_PICTURE, true);
    SetButtonIcon(IDC_LOCK, IconUnlocked);

    if (plat::ui::SpinButton* spin = GetSpin(IDC_DURATION_SPIN)) {
        spin->SetRange(1, 15);
        spin->SetAccel({{0, 1}, {2, 5}});
        spin->SetPos(4);
    }

    presentationTimer.reset();
    SetViewLayout(0);
    if (QDialog* window = Window()) {
        const QRect frame = window->geometry();
        initialWindowRect = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    }

    listPending = 1;
    groups.clear();
    groupCount = 0;
    // When groups were found, the first paint loads the thumbnails and fills the list view.
    if (!ListGroupFiles()) {
        listPending = 0;
        RebuildGroupList();
    }

    if (startGroup) {
        zoomMode = 1;
        currentPage = 1;
        zoomLogo = 1;
        SetViewLayout(1);
        if (!openGroup) {
            int32_t ok = 0;
            int32_t pages = 0;
            try {
                openGroup = std::make_unique<CLogo>(GetGroupFilePath(), ok, pages, -1);
            } catch (const std::exception&) {
                ok = 0;
            }
            if (!ok) {
                openGroup.reset();
                startGroup = 0;
                return true;
            }
            pageCount = pages;
            CLogo reader;
            logoCount = reader.PeekGroup(GetGroupFilePath());
            OpenPresentation(GetGroupFilePath());
        }
        openGroup->m_prices.resize(static_cast<std::size_t>(std::max(logoCount, 0)));
        UpdatePageButtons();
        EnableItem(IDC_GROUP_LIST, false);
        groupViewReady = 1;
        CheckDlgButton(IDC_PRESENTATION, true);
        UpdateData(false);
        SetFullScreen(2);
    }

    if (pricedGroup && shopListing)
        ShowItem(IDC_COLLECTION_PICTURE, true);

    blinkTimer = std::make_unique<plat::ui::Timer>(BlinkTimerId, BlinkPeriod, [this](int id) { OnTimer(id); });
    blinkTimer->Start();

    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(fs::path(collectionFolder) / "Brandvault A", error)) {
        dvdCollectionFolder = collectionFolder;
        dvdFolderRemembered = 0;
    } else if (!CurrentProgramFolders().LogoDiscDrive.empty()) {
        dvdCollectionFolder = CurrentProgramFolders().LogoDiscDrive;
        dvdFolderRemembered = 1;
    } else {
        dvdFolderRemembered = 0;
    }

    if (startWithSearch)
        OnSearch();
    ShowItem(IDC_GROUP_BOXES, false);
    return true;
}

bool CDlgNewLogo::OnOK()
{
    for (int id : ListBoxesHiddenOnClose)
        ShowItem(id, false);
    if (!cart.empty()) {
        CModeAchat order;
        if (order.DoModal() == IDOK) {
            cart.clear();
            FillCollectionList();
            OnMenu();
            return false;
        }
    }
    EditProgramFolders().LogoFolder = collectionRoot;
    collectionFolder = collectionRoot;
    if (pricedGroup)
        selectedPosition = -1;
    StopBlinkTimer();
    if (presentationTimer)
        presentationTimer->Stop();
    EndDialog(IDOK);
    return true;
}

void CDlgNewLogo::OnCancel()
{
    for (int id : ListBoxesHiddenOnClose)
        ShowItem(id, false);
    SetButtonIcon(IDC_NEXT, IconNextPage);
    if (!cart.empty()) {
        CModeAchat order;
        order.DoModal();
    }
    ResetGroups(true);
    // A sound of the presentation does not go on playing after the library has closed.
    plat::sound::Sound().StopPlaying();
    if (pricedGroup)
        selectedPosition = -1;
    StopBlinkTimer();
    if (presentationTimer)
        presentationTimer->Stop();
    EndDialog(IDCANCEL);
}

void CDlgNewLogo::StopBlinkTimer()
{
    if (blinkTimer)
        blinkTimer->Stop();
    blinkTimer.reset();
}
