// The window of the colour panel: its regions and controls, how it starts, paints, resizes
// and closes, the cube and ramp images, the value fields, tooltips and the menu.

#include "colours/window/CDlgColorSetting.h"

#include "colours/elements/ColourConversions.h"
#include "colours/elements/PenBrushSettings.h"
#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "generated/ToolIds.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "tools/SToolColGradient.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Where each region and control sits, in dialog units (left, top, width, height).
struct Placement {
    // Key that Region matches against. For regions that also exist as widgets it is the same id
    // GetDlgItem takes.
    int id;
    int x, y, width, height;
};

// The cube, swatches, ramps and boxes have no widget: they are painted and hit-tested through
// Region. The tool column and swatch area are also group boxes, so their numbers here must agree
// with those in BuildControls, or the window shrinks by the wrong amount when one is hidden.
constexpr Placement RegionPlacements[] = {
    {CDlgColorSetting::IDC_CUBE, 14, 3, 43, 34},         {CDlgColorSetting::IDC_BRUSH_SWATCH, 18, 76, 7, 6},
    {CDlgColorSetting::IDC_BRUSH_RAMP, 18, 87, 7, 65},   {CDlgColorSetting::IDC_BRUSH_BOX, 18, 157, 7, 6},
    {CDlgColorSetting::IDC_PEN_SWATCH, 44, 76, 7, 6},    {CDlgColorSetting::IDC_PEN_RAMP, 44, 87, 7, 65},
    {CDlgColorSetting::IDC_PEN_BOX, 44, 157, 8, 6},      {CDlgColorSetting::IDC_TOOL_COLUMN, 67, 0, 32, 168},
    {CDlgColorSetting::IDC_SWATCH_AREA, 8, 169, 55, 50},
};

// Left edges of the palette swatches in dialog units. With the four rows below they give 12
// places, and SwatchRect indexes both tables without a further check, so PageSize must not exceed
// 12.
constexpr int SwatchColumns[] = {11, 23, 35};
constexpr int SwatchRows[] = {177, 187, 197, 208};

// The controls of the tool column.
constexpr int ToolColumnControls[] = {
    CDlgColorSetting::IDC_TOOL_COLUMN, CDlgColorSetting::IDC_SAVE,   CDlgColorSetting::IDC_LOAD,
    CDlgColorSetting::IDC_ERASE,       CDlgColorSetting::IDC_RESET,  CDlgColorSetting::IDC_DEFAULT,
    CDlgColorSetting::IDC_SCREEN_PICK, CDlgColorSetting::IDC_VALUE1, CDlgColorSetting::IDC_VALUE2,
    CDlgColorSetting::IDC_VALUE3,      CDlgColorSetting::IDC_LABEL1, CDlgColorSetting::IDC_LABEL2,
    CDlgColorSetting::IDC_LABEL3,
};

// Colours hold red in the low byte and blue in the high one, which is why Red below is 0x0000FF.
constexpr plat::gdi::Color White = 0xFFFFFF;
constexpr plat::gdi::Color Black = 0x000000;
constexpr plat::gdi::Color Grey = 0x808080;
constexpr plat::gdi::Color LightGrey = 0xC0C0C0;
constexpr plat::gdi::Color Red = 0x0000FF;
constexpr plat::gdi::Color DarkRed = 0x000080;

// Moves the four edges outwards by the given pixels; a negative amount shrinks the rectangle, as
// DrawButtonFrame does with -1.
plat::Rect Grown(plat::Rect rect, int by)
{
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

} // namespace

// Hands the window's mouse and key events to the panel's handlers.
class CDlgColorSetting::EventFilter : public QObject {
public:
    // Keeps a reference, so the panel must outlive the filter; the panel owns it through
    // m_eventFilter.
    explicit EventFilter(CDlgColorSetting& panel) : panel_(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Positions are taken as window coordinates, the same ones Region returns, so events of
        // other objects are passed on untouched.
        if (watched != panel_.Window())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(*static_cast<QMouseEvent*>(event));
        // The painted regions are not widgets and cannot carry tips of their own, so the text is
        // looked up by position. Empty text takes down a tip left from the previous region, and
        // the event counts as handled either way.
        case QEvent::ToolTip: {
            auto& help = static_cast<QHelpEvent&>(*event);
            const std::string text = panel_.RegionToolTip({help.pos().x(), help.pos().y()});
            if (text.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help.globalPos(), QString::fromStdString(text), panel_.Window());
            return true;
        }
        // A key pressed in a child control arrives here if that control did not accept it. Space
        // is consumed; for Escape the panel decides, and a false answer leaves the key to the
        // dialog's own handling.
        case QEvent::KeyPress: {
            auto& key = static_cast<QKeyEvent&>(*event);
            if (key.key() == Qt::Key_Space) {
                panel_.FlipCube();
                return true;
            }
            if (key.key() == Qt::Key_Escape)
                return panel_.OnEscape();
            return false;
        }
        default:
            return false;
        }
    }

private:
    // Turns a Qt mouse event into the flag word and points the panel's handlers take. It returns
    // true, so the window does no mouse handling of its own afterwards.
    bool Mouse(QMouseEvent& event)
    {
        const QPoint local = event.position().toPoint();
        const QPoint global = event.globalPosition().toPoint();
        const plat::Point point{local.x(), local.y()};
        const plat::Point screen{global.x(), global.y()};
        uint32_t flags = 0;
        // On a release Qt has already removed the released button from buttons(), so the handler
        // for the left release gets no MK_LBUTTON. On a press the flag is there.
        if (event.buttons() & Qt::LeftButton)
            flags |= MK_LBUTTON;
        if (event.buttons() & Qt::RightButton)
            flags |= MK_RBUTTON;
        if (event.modifiers() & Qt::ControlModifier)
            flags |= MK_CONTROL;
        // The button that caused the event, unlike buttons(), which is the set held down. In a
        // move it is NoButton, so moves are told apart by type alone.
        const bool left = event.button() == Qt::LeftButton;
        switch (event.type()) {
        case QEvent::MouseButtonPress:
            left ? panel_.OnLButtonDown(flags, point) : panel_.OnRButtonDown(flags, point);
            break;
        case QEvent::MouseButtonRelease:
            // The release handlers follow a double click too: Qt sends press, release, double
            // click, release. The second press thus reaches OnLButtonDblClk and not OnLButtonDown,
            // while OnLButtonUp runs twice.
            left ? panel_.OnLButtonUp(flags, point, screen) : panel_.OnRButtonUp(flags, point);
            break;
        case QEvent::MouseButtonDblClick:
            if (left)
                panel_.OnLButtonDblClk(flags, point);
            break;
        default:
            panel_.OnMouseMove(flags, point, screen);
            break;
        }
        return true;
    }

    CDlgColorSetting& panel_;
};

bool CDlgColorSetting::CreatePanel(QWidget* parent)
{
    return Create(parent);
}

// Converts a region to window pixels. The right and bottom edges are converted as positions and
// not added as converted sizes, so two regions that share an edge in dialog units share it in
// pixels. An id missing from the table gives a default rectangle.
plat::Rect CDlgColorSetting::Region(int control) const
{
    for (const Placement& place : RegionPlacements)
        if (place.id == control)
            return {UnitsX(place.x), UnitsY(place.y), UnitsX(place.x + place.width),
                    UnitsY(place.y + place.height)};
    return {};
}

// Takes the place on the visible page, not the index in the palette. Places run along the rows: k
// = 7 gives column 7 % 3 = 1 and row 7 / 3 = 2, so the swatch starts at 23, 197 and is 8 by 7
// units.
plat::Rect CDlgColorSetting::SwatchRect(int k) const
{
    if (k < 0 || k >= PageSize)
        return {};
    const int x = SwatchColumns[k % 3];
    const int y = SwatchRows[k / 3];
    return {UnitsX(x), UnitsY(y), UnitsX(x + 8), UnitsY(y + 7)};
}

// Needs the buttons already created and sized, since the icon size comes from the button's
// geometry.
void CDlgColorSetting::AttachButtonPictures()
{
    static constexpr std::pair<int, int> Pictures[] = {
        {IDC_SAVE, 2113},         {IDC_LOAD, 2108},        {IDC_RESET, 2111},    {IDC_DEFAULT, 2114},
        {IDC_ERASE, 2106},        {IDC_SCREEN_PICK, 2252}, {IDC_GRADIENT, 2107}, {IDC_TOGGLE_SWATCHES, 3035},
        {IDC_TOGGLE_TOOLS, 3047}, {IDC_PAGE_UP, 2088},     {IDC_PAGE_DOWN, 2087}};
    for (const auto& [id, picture] : Pictures) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
        const QString file = ":/icons/" + QString::number(picture);
        // A missing picture leaves the button with its word.
        if (!button || !QFile::exists(file))
            continue;
        button->setIcon(QIcon(file));
        // The shorter side less 4 pixels, but at least 8: a button of 30 by 20 gets a 16 pixel
        // icon, one of 30 by 10 gets 8.
        const int side = std::max(8, std::min(button->width(), button->height()) - 4);
        button->setIconSize(QSize(side, side));
        button->setText(QString());
    }
}

// Creates the widgets, places them in dialog units and ties their commands to the handlers. The
// painted regions of RegionPlacements get no widget here, apart from the two group boxes.
void CDlgColorSetting::BuildControls()
{
    auto place = [&](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    // A button that stays down once pressed. The three made this way, gradient, erase and screen
    // pick, are the ones DoDataExchange reads and writes as checks.
    auto pushLike = [&](int id, const char* text, int x, int y, int width, int height) {
        QPushButton* button = MakeButton(id, text);
        button->setCheckable(true);
        place(button, x, y, width, height);
        return button;
    };
    // This box surrounds the brush's swatch, ramp and transparency box, the next one those of the
    // pen. They must be moved together with the entries in RegionPlacements.
    place(MakeGroup("P"), 12, 64, 21, 106);
    place(MakeGroup("C"), 37, 64, 21, 106);
    place(MakeGroup("", IDC_TOOL_COLUMN), 67, 0, 32, 168);
    place(MakeGroup("", IDC_SWATCH_AREA), 8, 169, 55, 50);
    pushLike(IDC_GRADIENT, "G", 12, 42, 13, 9);
    place(MakeButton(IDC_APPLY, "A", true), 29, 42, 13, 9);
    place(MakeButton(IDC_MENU, "»"), 45, 42, 13, 9);
    place(MakeButton(IDC_TOGGLE_SWATCHES, "▦"), 12, 54, 20, 9);
    place(MakeButton(IDC_TOGGLE_TOOLS, "▤"), 38, 54, 20, 9);
    // The tool column's buttons are small: their words take a small type.
    auto small = [](QWidget* widget) {
        QFont font = widget->font();
        font.setPointSizeF(font.pointSizeF() * 0.7);
        widget->setFont(font);
        return widget;
    };
    place(small(MakeButton(IDC_SAVE, "Save")), 75, 8, 18, 14);
    place(small(MakeButton(IDC_LOAD, "Load")), 75, 24, 18, 14);
    small(pushLike(IDC_ERASE, "Erase", 75, 40, 18, 14));
    place(small(MakeButton(IDC_RESET, "Reset")), 75, 56, 18, 14);
    place(small(MakeButton(IDC_DEFAULT, "Default")), 75, 72, 18, 14);
    small(pushLike(IDC_SCREEN_PICK, "Ecran", 75, 88, 18, 14));
    const int fields[] = {IDC_VALUE1, IDC_VALUE2, IDC_VALUE3, IDC_VALUE4};
    const int labels[] = {IDC_LABEL1, IDC_LABEL2, IDC_LABEL3, IDC_LABEL4};
    const char* letters[] = {"C", "M", "J", "N"};
    // Rows stand 12 units apart, at 112, 124, 136 and 148. The letters are starting texts:
    // SetReadoutMode rewrites the first three when the tool column is shown, and the fourth stays
    // N because its row appears in CMYK mode alone.
    for (int row = 0; row < 4; ++row) {
        place(MakeEdit(fields[row], 3), 79, 112 + 12 * row, 16, 12);
        QLabel* label = MakeLabel(letters[row], labels[row]);
        label->setAlignment(Qt::AlignCenter);
        place(label, 69, 112 + 12 * row, 8, 12);
        // Writing a field from code can also raise a change, so PutData keeps m_puttingData set
        // while it writes.
        OnChange(fields[row], [this] { OnChangeValue(); });
    }
    place(MakeButton(IDC_PAGE_UP, "▲"), 46, 175, 15, 21);
    place(MakeButton(IDC_PAGE_DOWN, "▼"), 46, 197, 15, 21);

    OnCommand(IDC_GRADIENT, [this] { OnGradientCheck(); });
    OnCommand(IDC_APPLY, [this] { OnApply(); });
    // PrepareMenu has to run before the entries are built: it puts the selection's value into
    // ScalePenWidthDefault for a moment, and the check mark of the pen scaling entry reads it
    // there.
    OnCommand(IDC_MENU, [this] {
        PrepareMenu();
        QMenu menu(Window());
        auto add = [&](int command, const char* text, bool checked) {
            QAction* action = menu.addAction(QString::fromUtf8(text));
            action->setCheckable(true);
            action->setChecked(checked);
            // The command runs while menu.exec is still in progress, so by the time exec returns
            // OnMenuCommand has already finished.
            QObject::connect(action, &QAction::triggered, [this, command] { OnMenuCommand(command); });
        };
        add(ID_SWATCH_AREA, "Couleur personnalisée", IsSwatchAreaShown());
        add(ID_TOOL_COLUMN, "Utilitaire", IsToolColumnShown());
        menu.addSeparator();
        add(ID_GRADIENT_SETUP, "Configuration du dégradé", false);
        QMenu* document = menu.addMenu(QString::fromUtf8("Couleur du document"));
        QObject::connect(document->addAction(QString::fromUtf8("Ajouter à la palette")), &QAction::triggered,
                         [this] { OnMenuCommand(ID_ADD_DOCUMENT_COLOURS); });
        QObject::connect(document->addAction(QString::fromUtf8("Remplacer la palette")), &QAction::triggered,
                         [this] { OnMenuCommand(ID_REPLACE_BY_DOCUMENT_COLOURS); });
        add(ID_SCALE_PEN_WIDTH, "Rééchelle de la plume\tON/OFF", ScalePenWidthDefault != 0);
        add(ID_BRUSH_TO_PEN, "Couleur pinceau --> couleur plume ", false);
        add(ID_PEN_TO_BRUSH, "Couleur plume --> couleur pinceau", false);
        menu.addSeparator();
        add(ID_READOUT_RGB, "RVB", m_readoutMode == 0);
        add(ID_READOUT_CMY, "CMJ", m_readoutMode == 1);
        add(ID_READOUT_CMYK, "CMJN", m_readoutMode == 2);
        QWidget* button = GetDlgItem(IDC_MENU);
        // Opens at the button's top right corner. A dismissed menu returns null; no command has
        // run then, and the value borrowed by PrepareMenu still has to be put back below.
        const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(button->width(), 0)));
        // The default for new elements comes back unless the command changed it on purpose.
        if (!chosen || ScalePenWidthDefault != m_savedScaleDefault)
            ScalePenWidthDefault = m_savedScaleDefault;
    });
    OnCommand(IDC_TOGGLE_SWATCHES, [this] { ToggleSwatchArea(); });
    OnCommand(IDC_TOGGLE_TOOLS, [this] { ToggleToolColumn(); });
    OnCommand(IDC_SAVE, [this] { OnSavePalette(); });
    OnCommand(IDC_LOAD, [this] { OnLoadPalette(); });
    OnCommand(IDC_ERASE, [this] { OnEraseCheck(); });
    OnCommand(IDC_RESET, [this] { OnResetPalette(); });
    OnCommand(IDC_DEFAULT, [this] { OnDefaultPalette(); });
    OnCommand(IDC_SCREEN_PICK, [this] { OnScreenPickCheck(); });
    OnCommand(IDC_PAGE_UP, [this] { OnPageUp(); });
    OnCommand(IDC_PAGE_DOWN, [this] { OnPageDown(); });
}

// Ties the members to the controls: UpdateData(true) reads them in, UpdateData(false) writes them
// out. The fields keep the range 0 to 255 in each readout mode, so CMYK parts are shown on that
// scale and not as percentages.
void CDlgColorSetting::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_VALUE1, m_values[0], uint8_t{0}, uint8_t{255});
    dx.Text(IDC_VALUE2, m_values[1], uint8_t{0}, uint8_t{255});
    dx.Text(IDC_VALUE3, m_values[2], uint8_t{0}, uint8_t{255});
    dx.Text(IDC_VALUE4, m_values[3], uint8_t{0}, uint8_t{255});
    dx.Check(IDC_GRADIENT, m_gradient);
    dx.Check(IDC_ERASE, m_erase);
    dx.Check(IDC_SCREEN_PICK, m_screenPick);
}

// Writes the members into the controls with m_puttingData set, which marks the resulting changes
// as the panel's own. The flag drops to false at the end whatever it was before, so a caller that
// needs it set must set it after this call.
void CDlgColorSetting::PutData()
{
    if (!HasWindow())
        return;
    m_puttingData = true;
    UpdateData(false);
    m_puttingData = false;
}

// The controls must exist before the rest, and the stored settings must be read before the Show
// calls and tips that depend on them.
bool CDlgColorSetting::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    RememberPenStyle();
    RememberBrushStyle();
    // With nothing stored the swatch area is shown, the tool column is hidden and the readout is
    // RGB (0; 1 is CMY, 2 is CMYK). SaveSettings writes the same three keys.
    m_showSwatchArea = Settings().GetInt("Settings", "SEE_USER_P", 1);
    m_showToolColumn = Settings().GetInt("Settings", "SEE_TOOL_P", 0);
    m_readoutMode = Settings().GetInt("Settings", "SEE_WORLD_P", 0);
    ShowToolColumn(IsToolColumnShown());
    ShowSwatchArea(IsSwatchAreaShown());
    // A null style stands for transparent; DrawTransparentMark colours its cross by these flags.
    m_brushTransparent = CurrentSettings().CurrentBrushStyle == plat::gdi::brush::Null;
    m_penTransparent = CurrentSettings().currentPenStyle == plat::gdi::pen::Null;
    AttachButtonPictures();
    // The tips of the value fields depend on m_readoutMode, so this comes after the mode has been
    // read.
    for (int id : {IDC_GRADIENT, IDC_APPLY, IDC_MENU, IDC_TOGGLE_SWATCHES, IDC_TOGGLE_TOOLS, IDC_SAVE,
                   IDC_LOAD, IDC_ERASE, IDC_RESET, IDC_DEFAULT, IDC_SCREEN_PICK, IDC_PAGE_UP, IDC_PAGE_DOWN,
                   IDC_VALUE1, IDC_VALUE2, IDC_VALUE3, IDC_VALUE4})
        SetToolTip(id, ToolTipText(id));
    QDialog* window = Window();
    window->setMinimumSize(0, 0);
    // 107 units is the width with the tool column. Without it the column's width goes, plus 7,
    // which is in pixels because Region has already converted. ToggleToolColumn repeats this sum
    // and ToggleSwatchArea the one for the height; change them together.
    int width = UnitsX(107);
    if (!IsToolColumnShown())
        width -= Region(IDC_TOOL_COLUMN).Width() + 7;
    int height = UnitsY(227);
    if (!IsSwatchAreaShown())
        height -= Region(IDC_SWATCH_AREA).Height();
    window->setFixedSize(width, height);
    // Without tracking Qt reports moves only while a button is held, and OnMouseMove would not
    // hear of the pointer passing over the regions.
    window->setMouseTracking(true);
    // Installed once; if this method runs again the filter already in place is kept.
    if (!m_eventFilter) {
        m_eventFilter = std::make_unique<EventFilter>(*this);
        window->installEventFilter(m_eventFilter.get());
    }
    SetReadoutMode(m_readoutMode);
    UpdatePageButtons();
    // Set here and not earlier, because SetReadoutMode above may go through PutData, which clears
    // the flag. It covers the field writes of the base class's start.
    m_puttingData = true;
    const bool result = ToolWindow::OnInitDialog();
    m_puttingData = false;
    return result;
}

void CDlgColorSetting::SaveSettings()
{
    Settings().WriteInt("Settings", "SEE_USER_P", m_showSwatchArea);
    Settings().WriteInt("Settings", "SEE_TOOL_P", m_showToolColumn);
    Settings().WriteInt("Settings", "SEE_WORLD_P", m_readoutMode);
}

bool CDlgColorSetting::OnOK()
{
    // Enter in a value field applies it; the panel stays.
    return false;
}

// The images can be dropped because the paint code builds them again on demand. The settings are
// stored before the base class closes the window.
void CDlgColorSetting::OnCancel()
{
    StopTimer();
    SaveSettings();
    FreeImages();
    ToolWindow::OnCancel();
}

// Down is enabled while colours remain beyond the current page. If a page held 12 and the palette
// 30, pages 0 and 1 would enable it (12 and 24 are below 30) and page 2 would not (36).
void CDlgColorSetting::UpdatePageButtons()
{
    const int count = static_cast<int>(m_palette.size());
    EnableItem(IDC_PAGE_UP, m_page >= 1);
    EnableItem(IDC_PAGE_DOWN, m_page * PageSize + PageSize < count);
}

// Marks the whole window for repainting, not just the swatches. Qt defers and merges such
// requests, so calling this several times in a row costs one paint.
void CDlgColorSetting::RepaintSwatchArea()
{
    if (HasWindow())
        Window()->update();
}

void CDlgColorSetting::Repaint()
{
    if (HasWindow())
        Window()->update();
}

// After a step back the page just left lies below, so down is enabled without counting colours.
// The page never drops under 0.
void CDlgColorSetting::OnPageUp()
{
    m_page = std::max(m_page - 1, 0);
    EnableItem(IDC_PAGE_UP, m_page >= 1);
    EnableItem(IDC_PAGE_DOWN, true);
    RepaintSwatchArea();
}

void CDlgColorSetting::OnPageDown()
{
    const int count = static_cast<int>(m_palette.size());
    ++m_page;
    // The last page is reached or passed, so the page is worked out from the count. At 12 a page,
    // 30 colours give 30 / 12 = 2; 24 give 2 - 1 = 1, as a full last page must not be followed by
    // an empty one.
    if (m_page * PageSize + PageSize >= count) {
        m_page = count / PageSize - (count % PageSize == 0 ? 1 : 0);
        // An empty palette gives 0 - 1 = -1 above; this brings it back to page 0.
        m_page = std::max(m_page, 0);
        EnableItem(IDC_PAGE_DOWN, false);
    }
    EnableItem(IDC_PAGE_UP, m_page >= 1);
    RepaintSwatchArea();
}

// The fourth field and its label are left out of ToolColumnControls because they need the column
// shown and CMYK mode as well. m_readoutMode must therefore be current before the call.
void CDlgColorSetting::ShowToolColumn(bool show)
{
    for (int id : ToolColumnControls)
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(show);
    const bool fourth = show && m_readoutMode == 2;
    for (int id : {IDC_VALUE4, IDC_LABEL4})
        if (QWidget* control = GetDlgItem(id)) {
            control->setVisible(fourth);
            control->setEnabled(fourth);
        }
}

// Hides the widgets of the area. The swatches themselves are painted, and OnPaint and
// RegionToolTip leave them out by asking IsSwatchAreaShown.
void CDlgColorSetting::ShowSwatchArea(bool show)
{
    for (int id : {IDC_SWATCH_AREA, IDC_PAGE_UP, IDC_PAGE_DOWN})
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(show);
}

void CDlgColorSetting::ToggleToolColumn()
{
    m_showToolColumn = m_showToolColumn ? 0 : 1;
    if (!HasWindow())
        return;
    // Brings the members up to date with the controls first: when the column is being shown,
    // SetReadoutMode below writes the members back through PutData, and stale check states would
    // undo what the user pressed.
    UpdateData(true);
    int width = UnitsX(107);
    if (!IsToolColumnShown()) {
        width -= Region(IDC_TOOL_COLUMN).Width() + 7;
        m_erase = 0;
    }
    ShowToolColumn(IsToolColumnShown());
    SetReadoutMode(m_readoutMode);
    // Changes the width and keeps the present height, so the state of the swatch area is not
    // disturbed. ToggleSwatchArea does the reverse.
    Window()->setFixedSize(width, Window()->height());
    Repaint();
}

void CDlgColorSetting::ToggleSwatchArea()
{
    m_showSwatchArea = m_showSwatchArea ? 0 : 1;
    if (!HasWindow())
        return;
    // As in ToggleToolColumn, the members take over what the controls hold before the layout
    // changes.
    UpdateData(true);
    int height = UnitsY(227);
    if (!IsSwatchAreaShown())
        height -= Region(IDC_SWATCH_AREA).Height();
    ShowSwatchArea(IsSwatchAreaShown());
    Window()->setFixedSize(Window()->width(), height);
    Repaint();
}

// Splits the colour into the parts of the current mode. Modes without a fourth part set it to 0,
// so no value from an earlier CMYK readout lingers: pure red in RGB mode gives 255, 0, 0, 0.
void CDlgColorSetting::FillValues(plat::gdi::Color colour)
{
    uint8_t c, m, y, k;
    switch (m_readoutMode) {
    case 1:
        RgbToCmy(colour, c, m, y);
        m_values = {c, m, y, 0};
        break;
    case 2:
        RgbToCmyk(colour, c, m, y, k);
        m_values = {c, m, y, k};
        break;
    default:
        m_values = {plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour), plat::gdi::BlueOf(colour), 0};
        break;
    }
}

// The mode is stored even when the tool column is hidden, and the rest is skipped.
// ToggleToolColumn calls this again with the stored mode, so labels and fields catch up when the
// column appears.
void CDlgColorSetting::SetReadoutMode(int mode)
{
    m_readoutMode = mode;
    if (!IsToolColumnShown())
        return;
    const bool fourth = mode == 2;
    for (int id : {IDC_VALUE4, IDC_LABEL4})
        if (QWidget* control = GetDlgItem(id)) {
            control->setVisible(fourth && HasWindow());
            control->setEnabled(fourth);
        }
    SetDlgItemText(IDC_LABEL1, mode == 0 ? "R" : "C");
    SetDlgItemText(IDC_LABEL2, mode == 0 ? "V" : "M");
    SetDlgItemText(IDC_LABEL3, mode == 0 ? "B" : "J");
    // The fields follow the active target, pen or brush, so its colour is split anew for the mode
    // just set.
    FillValues(TargetColour(m_activeTarget));
    if (HasWindow())
        PutData();
}

// Refreshes the fields after a colour change. A change to the target that is not active is
// ignored, mode included. Labels and the fourth field's visibility are not touched here; that is
// SetReadoutMode's work.
void CDlgColorSetting::UpdateReadout(int mode, int which)
{
    if (which != m_activeTarget)
        return;
    m_readoutMode = mode;
    FillValues(TargetColour(which));
    if (HasWindow())
        PutData();
}

// Expects PrepareMenu to have run, because a recognised command ends by copying
// m_savedScaleDefault over ScalePenWidthDefault. An unknown command returns false before that
// copy.
bool CDlgColorSetting::OnMenuCommand(int command)
{
    SView* view = GetActiveView();
    switch (command) {
    case ID_SWATCH_AREA:
        ToggleSwatchArea();
        break;
    case ID_TOOL_COLUMN:
        ToggleToolColumn();
        break;
    case ID_GRADIENT_SETUP:
        if (view && !view->drawingSuspended)
            if (auto* tool = ToolList::FindAs<SToolColGradient>(tool::Gradient))
                tool->EditGradient(view);
        break;
    case ID_ADD_DOCUMENT_COLOURS:
        AddDocumentColors(false);
        break;
    case ID_REPLACE_BY_DOCUMENT_COLOURS:
        AddDocumentColors(true);
        break;
    case ID_SCALE_PEN_WIDTH:
        // Flips the value the menu displayed, which may be the selection's. Say the default is 1
        // and the selection holds 1: the selection is set to 0, and the copy at the end brings the
        // default back to 1.
        ScalePenWidthDefault = ScalePenWidthDefault ? 0 : 1;
        if (view && view->GetDocument())
            view->GetDocument()->SetSelectionScalePenWidth(ScalePenWidthDefault);
        // With m_selectionExamined at 0 the flipped value becomes the saved default, so it
        // survives the copy at the end of the method.
        if (m_selectionExamined == 0)
            m_savedScaleDefault = ScalePenWidthDefault;
        break;
    case ID_BRUSH_TO_PEN:
        if (view && view->GetDocument())
            view->GetDocument()->BrushColourToPen(view);
        break;
    case ID_PEN_TO_BRUSH:
        if (view && view->GetDocument())
            view->GetDocument()->PenColourToBrush(view);
        break;
    case ID_READOUT_RGB:
    case ID_READOUT_CMY:
    case ID_READOUT_CMYK:
        // Relies on the three ids being consecutive in the order RGB, CMY, CMYK, so that the
        // difference is the mode 0, 1 or 2.
        SetReadoutMode(command - ID_READOUT_RGB);
        break;
    default:
        return false;
    }
    ScalePenWidthDefault = m_savedScaleDefault;
    return true;
}

// Saves the default, then lets ScalePenWidthDefault show the selection's value while the menu is
// open. Without a view or document the default stays as it is and m_selectionExamined stays 0.
void CDlgColorSetting::PrepareMenu()
{
    m_savedScaleDefault = ScalePenWidthDefault;
    m_selectionExamined = 0;
    SView* view = GetActiveView();
    if (view && view->GetDocument())
        ScalePenWidthDefault = view->GetDocument()->GetSelectionScalePenWidth(m_selectionExamined);
}

std::string CDlgColorSetting::ToolTipText(int control) const
{
    using plat::ui::LoadString;
    auto onOff = [](bool on) { return std::string(on ? " ON" : " OFF"); };
    // CMY and CMYK share the texts of the first three fields; the fourth has one in CMYK mode
    // alone.
    const bool cmy = m_readoutMode != 0;
    // Negative ids stand for palette swatches, so they cannot collide with control ids: place k is
    // passed as -1 - k. Place 4 arrives as -5, and -1 - (-5) gives 4 again, to which the page's
    // first index is added.
    if (control < 0)
        return GetSwatchTip(m_page * PageSize + (-1 - control));
    switch (control) {
    case IDC_SAVE:
        return LoadString(2390);
    case IDC_LOAD:
        return LoadString(2389);
    case IDC_RESET:
        return LoadString(2392);
    case IDC_DEFAULT:
        return LoadString(2393);
    case IDC_PAGE_UP:
        return LoadString(2423);
    case IDC_PAGE_DOWN:
        return LoadString(2391);
    case IDC_APPLY:
        return LoadString(2383);
    case IDC_CUBE:
        return LoadString(2394);
    case IDC_PEN_SWATCH:
        return LoadString(2348) + " : " + GetColorName(CurrentSettings().currentPenColour);
    case IDC_BRUSH_SWATCH:
        return LoadString(2349) + " : " + GetColorName(CurrentSettings().currentBrushColour);
    // ON here means transparent, that is, the style is null.
    case IDC_PEN_BOX:
        return LoadString(2348) + " : " + LoadString(2366) +
               onOff(CurrentSettings().currentPenStyle == plat::gdi::pen::Null);
    case IDC_BRUSH_BOX:
        return LoadString(2349) + " : " + LoadString(2366) +
               onOff(CurrentSettings().CurrentBrushStyle == plat::gdi::brush::Null);
    case IDC_BRUSH_RAMP:
        return LoadString(2354);
    case IDC_PEN_RAMP:
        return LoadString(2746);
    case IDC_SCREEN_PICK:
        return LoadString(2387);
    case IDC_ERASE:
        return LoadString(2388);
    case IDC_GRADIENT:
        return LoadString(2385);
    case IDC_MENU:
        return LoadString(2386);
    case IDC_TOGGLE_SWATCHES:
        return LoadString(2984);
    case IDC_TOGGLE_TOOLS:
        return LoadString(2978);
    case IDC_VALUE1:
        return LoadString(cmy ? 2374 : 2381);
    case IDC_VALUE2:
        return LoadString(cmy ? 2375 : 2376);
    case IDC_VALUE3:
        return LoadString(cmy ? 2368 : 2377);
    case IDC_VALUE4:
        return m_readoutMode == 2 ? LoadString(2378) : std::string();
    default:
        return {};
    }
}

// Takes window pixels. The right and bottom edges are outside a rectangle, so a point on a shared
// edge belongs to one region. Palette swatches are tested only while their area is shown.
std::string CDlgColorSetting::RegionToolTip(plat::Point point) const
{
    auto contains = [&](const plat::Rect& rect) {
        return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    };
    for (int region : {IDC_CUBE, IDC_PEN_SWATCH, IDC_BRUSH_SWATCH, IDC_PEN_BOX, IDC_BRUSH_BOX, IDC_PEN_RAMP,
                       IDC_BRUSH_RAMP})
        if (contains(Region(region)))
            return ToolTipText(region);
    if (IsSwatchAreaShown())
        for (int k = 0; k < PageSize; ++k)
            if (contains(SwatchRect(k)))
                return ToolTipText(-1 - k);
    return {};
}

void CDlgColorSetting::FlipCube()
{
    // The picture depends on this flag, so the old image must go; BuildCubeImage would otherwise
    // keep it. The repaint that follows builds the new one.
    m_cubeBlackCorner = !m_cubeBlackCorner;
    m_cubeImage.reset();
    Repaint();
}

// ---- images -----------------------------------------------------------------------------

void CDlgColorSetting::BuildCubeImage()
{
    // An existing image is kept, so painting and colour picking can call this freely. FlipCube and
    // FreeImages discard it.
    if (m_cubeImage)
        return;
    constexpr int Size = 256;
    // The value of the channel held fixed on each of the three visible faces: 0 puts black at the
    // middle of the picture, 255 white. The background takes the opposite colour.
    const int corner = m_cubeBlackCorner ? 0 : 255;
    m_cubeImage = plat::gdi::DC::CreateRaster(Size, Size, m_cubeBlackCorner ? White : Black);
    if (!m_cubeImage)
        return;
    // The cube is drawn with its slanting edges 30 degrees from the horizontal: a step along one
    // moves about 0.866 across and 0.5 up or down.
    const double c = std::cos(std::numbers::pi / 6.0);
    const double s = std::sin(std::numbers::pi / 6.0);
    const double k = corner;
    int lastX = 0;
    int lastY = 0;
    auto plot = [&](int x, int y, int red, int green, int blue) {
        // Halving the coordinates sends neighbouring steps to the same pixel; a repeat of the last
        // one is skipped and keeps its first colour.
        if (x == lastX && y == lastY)
            return;
        lastX = x;
        lastY = y;
        // Moves the origin, where the three faces meet, to column 126 and 126 rows above the
        // bottom. The lowest point has y = -127, which gives row -1 and is dropped by the test
        // below.
        const int column = x + 126;
        const int rowFromBottom = y + 126;
        if (column < 0 || column >= Size || rowFromBottom < 0 || rowFromBottom >= Size)
            return;
        // The projection counts rows upwards while the raster counts them from the top, hence the
        // reversal. CubeColourAt reverses the same way.
        m_cubeImage->SetPixel(column, Size - 1 - rowFromBottom, plat::gdi::MakeColor(red, green, blue));
    };
    // Cuts to a whole number, then halves towards zero, to fit the projection into 256 pixels: 255
    // * 0.866 = 220.8 becomes 220, then 110, which plot puts in column 236; -220.8 lands in column
    // 16.
    auto half = [](double value) { return static_cast<int>(std::trunc(value)) / 2; };
    // The face of fixed red, with a as green and b as blue. Where both equal corner, x is 0 and y
    // is k - k/2 - k/2 = 0; the other two faces reach the same point, so they join without a gap.
    for (int a = 0; a < Size; ++a)
        for (int b = 0; b < Size; ++b)
            plot(half(-a * c + b * c), half(k - a * s - b * s), corner, a, b);
    for (int a = 0; a < Size; ++a)
        for (int b = 0; b < Size; ++b)
            plot(half(-c * k + b * c), half(a - s * k - b * s), a, corner, b);
    for (int a = 0; a < Size; ++a)
        for (int b = 0; b < Size; ++b)
            plot(half(-b * c + c * k), half(a - b * s - k * s), a, b, corner);
}

void CDlgColorSetting::BuildRampImage(int which)
{
    std::unique_ptr<plat::gdi::DC>& image = which == Pen ? m_penRamp : m_brushRamp;
    // A ramp stays as it was built, with the hue and saturation of that moment, until its pointer
    // is reset; a new tint shows only after that.
    if (image)
        return;
    const plat::Rect region = Region(which == Pen ? IDC_PEN_RAMP : IDC_BRUSH_RAMP);
    const int width = std::max(1, region.Width());
    const int height = std::max(1, region.Height());
    image = plat::gdi::DC::CreateRaster(width, height, Black);
    if (!image)
        return;
    double hue, lightness, saturation;
    RgbToHls(TargetColour(which), hue, lightness, saturation);
    double level = 0.0;
    // Black at the top, the colour's tint towards the bottom.
    for (int row = 0; row < height; ++row) {
        // Lightness rises by 1 / height per row. In a ramp 100 rows high, row 50 has 0.5 and the
        // last row 0.99, so pure white is not reached. DrawLightnessMarker places its line on the
        // same scale.
        image->FillSolidRect(plat::Rect{0, row, width, row + 1}, HlsToRgb(hue, level, saturation));
        level += 1.0 / height;
    }
}

plat::gdi::DC* CDlgColorSetting::RampImage(int which)
{
    // Builds the ramp on first use. The result is null when the raster could not be created, so
    // callers must test it. The image stays owned by the panel.
    BuildRampImage(which);
    return which == Pen ? m_penRamp.get() : m_brushRamp.get();
}

void CDlgColorSetting::FreeImages()
{
    m_cubeImage.reset();
    m_penRamp.reset();
    m_brushRamp.reset();
}

plat::gdi::Color CDlgColorSetting::CubeColourAt(plat::Point point)
{
    // The colour is read from the picture that is painted, so the user gets what is under the
    // pointer, the background beside the cube included. Without an image the answer is black.
    BuildCubeImage();
    if (!m_cubeImage)
        return Black;
    const plat::Rect region = Region(IDC_CUBE);
    const int width = std::max(1, region.Width());
    const int height = std::max(1, region.Height());
    // Scales the point to the 256 pixel image and clamps it, so a point outside the region yields
    // the nearest edge. In a region 86 wide, 43 pixels in gives 43 * 256 / 86 = 128.
    const int column = std::clamp((point.x - region.left) * 256 / width, 0, 255);
    // At the top edge this is 256, clamped to 255, which reads image row 0; halfway down it is
    // 128, which reads row 127.
    const int rowFromBottom = std::clamp(256 - (point.y - region.top) * 256 / height, 0, 255);
    return m_cubeImage->GetPixel(column, 255 - rowFromBottom);
}

void CDlgColorSetting::DrawButtonFrame(plat::gdi::DC& dc, plat::Rect rect, int state)
{
    // Draws two lines inside the rectangle and then goes on to the common part at the end. The two
    // shrinks are undone by the first growth of 2 there, so its lines fall on the original edge
    // and 2 pixels outside it.
    if (state == -1) {
        rect = Grown(rect, -1);
        dc.Draw3dRect(rect, Black, Grey);
        rect = Grown(rect, -1);
        dc.Draw3dRect(rect, White, Black);
    }
    if (state == 0) {
        rect = Grown(rect, 1);
        dc.Draw3dRect(rect, White, Grey);
        rect = Grown(rect, 1);
        dc.Draw3dRect(rect, Grey, Black);
        return;
    }
    rect = Grown(rect, 2);
    dc.Draw3dRect(rect, Black, Grey);
    rect = Grown(rect, 2);
    dc.Draw3dRect(rect, Black, Grey);
}

void CDlgColorSetting::PaintImages(plat::gdi::DC& dc)
{
    BuildCubeImage();
    const plat::Rect cube = Region(IDC_CUBE);
    // The cube is scaled from 256 by 256 to its region. The ramps below are copied one to one,
    // because BuildRampImage makes them in the region's own size.
    if (m_cubeImage)
        dc.StretchBlt(cube.left, cube.top, cube.Width(), cube.Height(), *m_cubeImage, 0, 0, 256, 256);
    for (int which : {Brush, Pen}) {
        const plat::Rect region = Region(which == Pen ? IDC_PEN_RAMP : IDC_BRUSH_RAMP);
        if (plat::gdi::DC* ramp = RampImage(which))
            dc.BitBlt(region.left, region.top, region.Width(), region.Height(), *ramp, 0, 0);
    }
}

void CDlgColorSetting::PaintPenBrushSwatches(plat::gdi::DC& dc)
{
    // The target that is not active comes first, so the red frame of the active one is painted
    // last and nothing of the other frame covers it.
    const int other = m_activeTarget == Pen ? Brush : Pen;
    for (int which : {other, m_activeTarget}) {
        const plat::Rect swatch = Region(which == Pen ? IDC_PEN_SWATCH : IDC_BRUSH_SWATCH);
        dc.FillSolidRect(swatch, TargetColour(which));
        // At 3 pixels this frame lies between the lines at 2 and 4 that OnPaint draws later
        // through DrawButtonFrame with state 1, so it stays visible.
        const plat::Rect frame = Grown(swatch, 3);
        if (which == m_activeTarget)
            dc.Draw3dRect(frame, Red, DarkRed);
        else
            dc.Draw3dRect(frame, LightGrey, LightGrey);
    }
}

void CDlgColorSetting::DrawTransparentMark(plat::gdi::DC& dc, int which)
{
    const plat::Rect box = Region(which == Pen ? IDC_PEN_BOX : IDC_BRUSH_BOX);
    const bool transparent = which == Pen ? m_penTransparent : m_brushTransparent;
    // Clears the box before the cross is drawn. The cross is dark red when the target is
    // transparent and black when it is not.
    dc.FillSolidRect(box, White);
    const plat::gdi::PenRecord previous =
        dc.SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Solid, 2, 0, transparent ? DarkRed : Black});
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right, box.bottom);
    dc.MoveTo(box.right, box.top);
    dc.LineTo(box.left, box.bottom);
    dc.SelectPen(previous);
}

void CDlgColorSetting::DrawLightnessMarker(plat::gdi::DC& dc, int which)
{
    const plat::Rect ramp = Region(which == Pen ? IDC_PEN_RAMP : IDC_BRUSH_RAMP);
    // Lightness 0 is the top of the ramp, 0.25 in a ramp 100 pixels high is 25 below it.
    const int y = ramp.top + static_cast<int>(ramp.Height() * GetLightness(which));
    // With a black pen this mode inverts what is underneath, so the line shows on the dark and the
    // light part of the ramp alike. Drawing it twice would erase it.
    const int previousMode = dc.SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::PenRecord previous =
        dc.SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Solid, 2, 0, Black});
    dc.MoveTo(ramp.left, y);
    dc.LineTo(ramp.right, y);
    dc.SelectPen(previous);
    dc.SetROP2(previousMode);
}

void CDlgColorSetting::PaintPaletteSwatches(plat::gdi::DC& dc)
{
    const int first = m_page * PageSize;
    // The last page may be partly filled, so the end is cut at the palette's size; an empty
    // palette draws nothing. SwatchRect takes the place on the page, hence index - first below.
    const int end = std::min(first + PageSize, static_cast<int>(m_palette.size()));
    for (int index = first; index < end; ++index) {
        const plat::Rect swatch = SwatchRect(index - first);
        DrawButtonFrame(dc, swatch, 0);
        dc.FillSolidRect(swatch, m_palette[static_cast<std::size_t>(index)].colour);
    }
}

void CDlgColorSetting::OnPaint(plat::gdi::DC& dc)
{
    // Order matters from here on: later steps paint over earlier ones, and the lightness markers
    // and the drag rectangle invert what is already there.
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    // The swatches in the screen's colours when the document matches colours.
    SView* view = GetActiveView();
    if (view && view->GetDocument() && !(view->GetDocument()->colorMatchSetup.flags & 1))
        view->PaintColorSample(dc);
    PaintImages(dc);
    PaintPenBrushSwatches(dc);
    DrawTransparentMark(dc, Brush);
    DrawTransparentMark(dc, Pen);
    DrawButtonFrame(dc, Region(IDC_CUBE), 0);
    for (int id : {IDC_PEN_SWATCH, IDC_BRUSH_SWATCH, IDC_PEN_BOX, IDC_BRUSH_BOX})
        DrawButtonFrame(dc, Region(id), 1);
    DrawButtonFrame(dc, Region(IDC_BRUSH_RAMP), 0);
    DrawButtonFrame(dc, Region(IDC_PEN_RAMP), 0);
    // Has to follow PaintImages, which would otherwise cover the markers with the ramps.
    DrawLightnessMarker(dc, Brush);
    DrawLightnessMarker(dc, Pen);
    if (IsSwatchAreaShown())
        PaintPaletteSwatches(dc);
    // Runs once the panel's colours are painted and before the drag rectangle, whose inverted
    // pixels are not colours of the panel.
    if (view)
        view->MatchPaintedColours(dc);
    // The rectangle of a running drag comes last and inverts what it covers, so it stands out over
    // swatches of different colours. The drawing mode is put back for whoever uses the context
    // next.
    if (m_dragFromPen || m_dragFromBrush) {
        const int previousMode = dc.SetROP2(plat::gdi::rop::NotXorPen);
        dc.FillRect(m_dragRect, plat::gdi::BrushRecord{plat::gdi::brush::Solid, Black, 0});
        dc.SetROP2(previousMode);
    }
}
