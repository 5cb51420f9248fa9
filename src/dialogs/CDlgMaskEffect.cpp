/*
 * Lets the user choose a mask, a combine operation and inversion options, previews each mask in a
 * cell, and builds the chosen mask at the size a caller needs. Presses, check boxes and the step
 * field change members such as maskType, steps and invertMask; painting and BuildMask read the
 * same members, so handlers store the new value before they ask for a repaint. The cells are plain
 * rectangles in cells_, which PlaceCells must refresh after a layout change and before hit tests
 * or drawing. The custom picture stays in customMask_ after OnOK so that BuildMask can still use
 * it, and is freed on cancel or destruction.
 */
#include "dialogs/CDlgMaskEffect.h"

#include "dialogs/CDlgOilyField.h"
#include "dialogs/MouseFilter.h"
#include "dialogs/ZoomPreview.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Combine.h"
#include "platform/imaging/Display.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;

constexpr Color White = 0xFFFFFF;
constexpr Color Black = 0;

// The operations in the order the list receives them; the list sorts them by name.
struct Operation {
    const char* name;
    int32_t code;
};
constexpr Operation Operations[] = {
    {"Ajouter", imaging::combine::Add},         {"Moyenne", imaging::combine::Average},
    {"Minimum", imaging::combine::Minimum},     {"Maximum", imaging::combine::Maximum},
    {"Soustraire", imaging::combine::Subtract}, {"Multiplie", imaging::combine::Multiply},
    {"Divise", imaging::combine::Divide},       {"OU logique", imaging::combine::Or},
    {"OU exclusif", imaging::combine::Xor},     {"ET logique", imaging::combine::And},
};

// The gradient of each built-in mask. The cells show the very gradient the mask is built
// with, so that the shape the user picks is the shape he gets.
constexpr int32_t MaskStyles[] = {imaging::gradient::EllipseToCentre, imaging::gradient::EdgesToMiddleRow,
                                  imaging::gradient::LeftToRight};

// The picture files a custom mask may come from.
constexpr const char* MaskFileFilter =
    "All files (*.*);;CALS files (*.cal);;CCITT 1,G3 1D,G3 2D,G4 files (*.tif);;DPF files (*.dpf);;"
    "GEM files (*.img);;JFIF 4:1:1 files (*.jff);;JFIF 4:4:4 files (*.jpg);;JTIF 4:1:1 files (*.jtf);;"
    "LEAD,LEAD 1 bit files (*.cmp);;Mac paint files (*.mac);;Mac picture 1,4,8,24 files (*.pct);;"
    "Microsoft paint files (*.msp);;OS/2 BMP 1,4,8,24 files (*.bmp);;PCX 1,4,8,24 files (*.pcx);;"
    "Sun rater 1,4,8,24,32 files (*.ras);;TGA 8,16,24,32 files (*.tga);;"
    "TIF 1,4,8,16,24;LZW 1,4,8,16,24 files (*.tif);;Windows BMP 1,4,8,16,24,32 files (*.bmp);;"
    "WMF 8,24 files (*.wmf);;WordPerfect 1,4,8 files (*.wpg)";

// The right and bottom edges count as outside, so two cells that touch cannot both claim a press:
// with left 10 and right 50, x = 49 is inside and x = 50 is not.
bool Inside(const plat::Rect& r, plat::Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

plat::Rect Inflated(const plat::Rect& r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Works byte by byte, which is enough for the operation names because they are plain ASCII. The
// cast to unsigned char is needed: std::tolower is undefined for a negative char, which a byte of
// an accented letter can be.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

CDlgMaskEffect::CDlgMaskEffect(QWidget* parent) : ShadedDialog(IDD, "Effet de masque", 361, 121, 8, 3, parent)
{
}

// Defined here, where MouseFilter is a complete type: the header merely declares that class, and
// mouse_ needs the full definition to delete it.
CDlgMaskEffect::~CDlgMaskEffect()
{
    FreeCustomMask();
}

void CDlgMaskEffect::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    QGroupBox* types = MakeGroup("Type de masque disponible", IDC_TYPE_GROUP);
    auto* cells = new QHBoxLayout(types);
    // The cells get ids but no handlers. OnPaint draws at their places and OnLButtonDown tests
    // presses against the same rectangles.
    for (int id : CellIds) {
        // Empty places the cells are painted in.
        auto* cell = new QWidget;
        cell->setEnabled(false);
        cell->setFixedSize(UnitsX(40), UnitsY(40));
        AddControl(id, cell);
        cells->addWidget(cell);
    }
    left->addWidget(types);
    auto* row = new QHBoxLayout;
    QGroupBox* operationGroup = MakeGroup("Opération", IDC_OPERATION_GROUP);
    auto* operationLayout = new QHBoxLayout(operationGroup);
    QComboBox* list = MakeCombo(IDC_OPERATION, true);
    // Qt emits activated for a choice made by the user, not for a selection set in code, so
    // filling the list in OnInitDialog does not go through OnOperationChanged.
    QObject::connect(list, &QComboBox::activated, list, [this] { OnOperationChanged(); });
    operationLayout->addWidget(list);
    row->addWidget(operationGroup, 1);
    QCheckBox* unfold = MakeCheck(IDC_OPTIONS, "Options");
    OnCommand(IDC_OPTIONS, [this] { OnOptionsClicked(); });
    row->addWidget(unfold);
    left->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDOK, "Appliquer", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Annuler"));
    left->addLayout(buttons);
    top->addLayout(left);

    QGroupBox* optionsGroup = MakeGroup("Options", IDC_OPTIONS_GROUP);
    auto* grid = new QGridLayout(optionsGroup);
    grid->addWidget(MakeCheck(IDC_INVERT_MASK, "Inverse masque"), 0, 0, 1, 3);
    grid->addWidget(MakeCheck(IDC_INVERT_ORIGINAL, "Inverse original"), 1, 0, 1, 3);
    grid->addWidget(MakeCheck(IDC_CUSTOM_COLOUR, "Masque personnel avec couleur"), 2, 0, 1, 3);
    grid->addWidget(MakeLabel("Saut :", IDC_STEP_LABEL), 3, 0);
    QLineEdit* step = MakeEdit(IDC_STEP);
    // The pattern also accepts an empty field, so the number can be cleared before a new one is
    // typed; OnStepChanged then keeps the last step count.
    step->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), step));
    grid->addWidget(step, 3, 1);
    plat::ui::SpinButton* spin = MakeSpin(IDC_STEP_SPIN, IDC_STEP, true);
    spin->SetDeltaHandler([this](int position, int delta) {
        OnStepSpin(position, delta);
        return true; // the step is written here, clamped
    });
    grid->addWidget(spin, 3, 2);
    top->addWidget(optionsGroup);
    layout->addLayout(top);

    // The boxes are read into the members first because CellPicture works from the members.
    // Inverting the mask changes all four cells and the colour option just the custom one;
    // inverting the original changes none, as it shows up only in combineCode.
    OnCommand(IDC_INVERT_MASK, [this] {
        UpdateData(true);
        for (int type = 0; type < 4; ++type)
            InvalidateCell(type);
    });
    OnCommand(IDC_INVERT_ORIGINAL, [this] { UpdateData(true); });
    OnCommand(IDC_CUSTOM_COLOUR, [this] {
        UpdateData(true);
        InvalidateCell(CustomMask);
    });
    OnChange(IDC_STEP, [this] { OnStepChanged(); });
}

void CDlgMaskEffect::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_INVERT_MASK, invertMask);
    dx.Check(IDC_INVERT_ORIGINAL, invertOriginal);
    dx.Check(IDC_OPTIONS, options);
    dx.Check(IDC_CUSTOM_COLOUR, customColour);
    // The step count is not exchanged like the boxes: when saving, OnStepChanged parses and clamps
    // the text, and an empty field keeps the former value.
    if (dx.Saving())
        OnStepChanged();
    else
        SetDlgItemText(IDC_STEP, std::to_string(steps));
}

bool CDlgMaskEffect::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    opening_ = true;
    if (plat::ui::SpinButton* spin = GetSpin(IDC_STEP_SPIN)) {
        spin->SetRange(FewestSteps, MostSteps);
        spin->SetAccel({{1, 1}, {2, 20}});
        spin->SetPos(MostSteps);
    }
    // Emptied before it is filled, so that opening the dialog again does not double the entries.
    // The selection goes by name because sorting separates table and list positions: "Soustraire"
    // is fifth in the table but last in the list.
    if (auto* list = Item<plat::ui::ComboBox>(IDC_OPERATION)) {
        list->ResetContent();
        for (const Operation& op : Operations)
            list->AddString(op.name);
        list->SetCurSel(list->FindStringExact(-1, Operations[0].name));
    }
    const bool result = ShadedDialog::OnInitDialog();
    Fold(options != 0);
    PlaceCells();
    // Created once, so a second run of this method does not add another filter that would handle
    // the same press twice.
    if (!mouse_)
        mouse_ =
            std::make_unique<MouseFilter>(Window(), [this](MouseFilter::Kind kind, bool left, plat::Point p) {
                if (left && kind == MouseFilter::Kind::Press)
                    OnLButtonDown(p);
            });
    opening_ = false;
    return result;
}

// Shows or hides the options and fits the window round what remains. The layout is activated at
// once because the size hints could otherwise still reflect the group's former state; when
// folding, the extra resize takes the window down to its smallest hint.
void CDlgMaskEffect::Fold(bool unfolded)
{
    if (QWidget* group = GetDlgItem(IDC_OPTIONS_GROUP))
        group->setVisible(unfolded);
    if (Window()) {
        if (Window()->layout())
            Window()->layout()->activate();
        Window()->adjustSize();
        if (!unfolded)
            Window()->resize(Window()->minimumSizeHint());
    }
}

// isHidden() tells whether the group itself was hidden. isVisible() would also be false for an
// unfolded group as long as the dialog is not on screen.
bool CDlgMaskEffect::Unfolded() const
{
    const QWidget* group = GetDlgItem(IDC_OPTIONS_GROUP);
    return group && !group->isHidden();
}

void CDlgMaskEffect::OnOptionsClicked()
{
    UpdateData(true);
    // Folding resizes the window and can move the cells, so they are measured after it.
    Fold(options != 0);
    PlaceCells();
}

// Records in window coordinates where the layout has put the cells. The group's layout is
// activated first, since a pending one would yield old positions. A cell at x = 12 that is 60 wide
// gets left 12 and right 72, the first pixel outside.
void CDlgMaskEffect::PlaceCells()
{
    if (!Window())
        return;
    if (QWidget* group = GetDlgItem(IDC_TYPE_GROUP); group && group->layout())
        group->layout()->activate();
    for (int type = 0; type < 4; ++type)
        if (QWidget* cell = GetDlgItem(CellIds[type])) {
            const QPoint origin = cell->mapTo(Window(), QPoint(0, 0));
            cells_[type] = {origin.x(), origin.y(), origin.x() + cell->width(), origin.y() + cell->height()};
        }
}

int32_t CDlgMaskEffect::OperationCode(const std::string& name)
{
    const std::string wanted = Lower(name);
    for (const Operation& op : Operations)
        if (Lower(op.name) == wanted)
            return op.code;
    return -1;
}

void CDlgMaskEffect::OnOperationChanged()
{
    auto* list = Item<QComboBox>(IDC_OPERATION);
    if (!list || list->currentIndex() < 0)
        return;
    // An unknown name gives -1 and leaves the operation as it was. The inversion bits are not
    // stored here; BuildMask adds them to combineCode.
    if (const int32_t code = OperationCode(list->currentText().toStdString()); code >= 0)
        operation = code;
}

void CDlgMaskEffect::OnStepChanged()
{
    if (!Window())
        return;
    const std::string text = GetDlgItemText(IDC_STEP);
    int64_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (text.empty() || end != text.data() + text.size())
        return; // nothing typed yet: the value stays
    // With a number too long for 64 bits, from_chars still consumes all the digits but leaves
    // typed at 0, so without this line a huge entry would end up as the fewest steps instead of
    // the most.
    if (error == std::errc::result_out_of_range)
        typed = MostSteps;
    steps = static_cast<int32_t>(std::clamp<int64_t>(typed, FewestSteps, MostSteps));
    // The field is rewritten only when it differs from the stored value: "300" becomes "255" and
    // "007" becomes "7". Should that write call this method again, text and value agree and the
    // calls end there.
    if (std::to_string(steps) != text)
        SetDlgItemText(IDC_STEP, std::to_string(steps));
    if (plat::ui::SpinButton* spin = GetSpin(IDC_STEP_SPIN))
        spin->SetPos(steps);
}

// The sum is made in 64 bits so that it cannot overflow, then clamped: position 250 with delta 20
// gives 255. The value goes through the field, from which OnStepChanged sets steps, and the
// gradients are repainted after that. The custom cell is left out because its picture does not
// depend on the steps.
void CDlgMaskEffect::OnStepSpin(int position, int delta)
{
    const int64_t value = std::clamp<int64_t>(int64_t{position} + delta, FewestSteps, MostSteps);
    SetDlgItemText(IDC_STEP, std::to_string(value));
    OnStepChanged();
    for (int type = 0; type < CustomMask; ++type)
        InvalidateCell(type);
}

void CDlgMaskEffect::InvalidateCell(int type)
{
    if (!Window() || type < 0 || type > CustomMask)
        return;
    // One pixel more on each side, because OnPaint draws the selection frame just outside the
    // cell; without it the old frame would stay on screen when the choice moves.
    const plat::Rect r = Inflated(cells_[type], 1);
    Window()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CDlgMaskEffect::OnLButtonDown(plat::Point point)
{
    PlaceCells();
    for (int type = 0; type < 4; ++type) {
        if (!Inside(cells_[type], point))
            continue;
        const int old = maskType;
        maskType = type;
        // The custom cell asks for a file at each press, even when it is already chosen, so that
        // its picture can be replaced. If the question is cancelled, the cell stays chosen and an
        // earlier picture stays loaded; with no earlier picture, CanBuildMask is then false.
        if (type == CustomMask)
            LoadCustomMask();
        if (type != old || type == CustomMask) {
            InvalidateCell(old);
            InvalidateCell(type);
        }
        return;
    }
}

void CDlgMaskEffect::LoadCustomMask()
{
    plat::ui::FileDialogRequest request;
    request.filter = MaskFileFilter;
    request.multiple = true;
    const std::optional<plat::ui::FileDialogAnswer> answer = plat::ui::AskFiles(request);
    if (!answer || answer->paths.empty())
        return;
    LoadCustomMaskFile(answer->paths.front());
}

bool CDlgMaskEffect::LoadCustomMaskFile(const std::string& path)
{
    // The former picture goes before the new one is read, so a failed load cannot leave the old
    // mask in use. A load that reports success without an allocated bitmap counts as failed too.
    FreeCustomMask();
    if (imaging::LoadFile(path, customMask_, 24, imaging::order::Bgr) != imaging::status::Success ||
        !customMask_.allocated) {
        FreeCustomMask();
        return false;
    }
    return true;
}

void CDlgMaskEffect::FreeCustomMask()
{
    if (customMask_.allocated)
        imaging::FreeBitmap(customMask_);
}

bool CDlgMaskEffect::OnOK()
{
    // A failed read keeps the dialog open. The read may set steps through OnStepChanged; the clamp
    // after it covers a value set from outside while the field was empty.
    if (!UpdateData(true))
        return false;
    steps = std::clamp(steps, FewestSteps, MostSteps);
    EndDialog(IDOK);
    return true;
}

void CDlgMaskEffect::OnCancel()
{
    FreeCustomMask();
    ShadedDialog::OnCancel();
}

plat::Rect CDlgMaskEffect::MaskRect(int32_t width, int32_t height)
{
    // Grown in 64 bits: each side uses the values already changed.
    const int64_t w = width;
    const int64_t h = height;
    // The order matters, as each line uses the results above it. For 100 x 100, left is -20, top
    // -24, right 124 and bottom 128. The centre of that lies at 52, so dx and dy are -2 and the
    // result is {-22, -26, 122, 126}, centred on the mask and larger than it on each side.
    int64_t left = -(w / 5);
    int64_t top = -((w - left) / 5);
    int64_t right = w + (w - left) / 5;
    int64_t bottom = h + (right - left) / 5;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const int64_t dx = w / 2 - (left + right) / 2;
    const int64_t dy = h / 2 - (top + bottom) / 2;
    return {static_cast<int32_t>(left + dx), static_cast<int32_t>(top + dy), static_cast<int32_t>(right + dx),
            static_cast<int32_t>(bottom + dy)};
}

bool CDlgMaskEffect::CanBuildMask() const
{
    return maskType != CustomMask || customMask_.allocated;
}

bool CDlgMaskEffect::BuildMask(imaging::Bitmap& mask)
{
    if (!mask.allocated || !CanBuildMask())
        return false;
    // The inversions are passed on as bits beside the operation, to be carried out when the mask
    // is combined, and not worked into the gradient or the custom picture here.
    combineCode = operation | (invertMask ? imaging::combine::InvertSource : 0) |
                  (invertOriginal ? imaging::combine::InvertDestination : 0);
    if (maskType != CustomMask) {
        imaging::FillBitmap(mask, invertMask ? Black : White);
        // The gradient runs from white to black whatever invertMask says: swapping the colours
        // here as well would cancel the InvertSource bit. MaskStyles has entries for types 0 to 2
        // only, which is why the custom type must not reach this line.
        imaging::GradientFill(mask, MaskRect(mask.width, mask.height), White, Black,
                              std::clamp(steps, FewestSteps, MostSteps), MaskStyles[maskType]);
        return mask.bitsPerPixel >= 24 || imaging::ConvertTo24(mask) == imaging::status::Success;
    }
    // The work is done on a copy, so customMask_ keeps its colours and size for the next call, and
    // mask is replaced only once each step has succeeded. The grey conversion leaves 8 bits, hence
    // the return to 24 bits after it.
    imaging::Bitmap copy;
    if (imaging::CopyBitmap(copy, customMask_) != imaging::status::Success)
        return false;
    imaging::FreeRegion(copy);
    if (!customColour && imaging::ConvertToGrey(copy, 8) != imaging::status::Success)
        return false;
    if (copy.bitsPerPixel < 24 && imaging::ConvertTo24(copy) != imaging::status::Success)
        return false;
    if ((copy.width != mask.width || copy.height != mask.height) &&
        imaging::Resample(copy, mask.width, mask.height) != imaging::status::Success)
        return false;
    mask = std::move(copy);
    return true;
}

// Gives an unallocated bitmap when there is nothing to show. Unlike BuildMask it inverts the
// pixels themselves, since no combine step follows a preview. The custom picture keeps its own
// size, and OnPaint scales it into the cell.
imaging::Bitmap CDlgMaskEffect::CellPicture(int type, int32_t width, int32_t height) const
{
    imaging::Bitmap picture;
    if (type >= 0 && type < CustomMask) {
        if (imaging::CreateBitmap(picture, width, height, 24) != imaging::status::Success)
            return picture;
        const Color first = invertMask ? Black : White;
        const Color second = invertMask ? White : Black;
        imaging::GradientFill(picture, {0, 0, width, height}, first, second,
                              std::clamp(steps, FewestSteps, MostSteps), MaskStyles[type]);
        return picture;
    }
    if (type != CustomMask || !customMask_.allocated ||
        imaging::CopyBitmap(picture, customMask_) != imaging::status::Success)
        return picture;
    imaging::FreeRegion(picture);
    if (!customColour)
        imaging::ConvertToGrey(picture, 8);
    if (invertMask)
        imaging::Invert(picture);
    return picture;
}

void CDlgMaskEffect::OnPaint(plat::gdi::DC& dc)
{
    ShadedDialog::OnPaint(dc);
    // Measured again at each paint, since the layout may have moved the cells. The selection frame
    // on the next line uses these rectangles.
    PlaceCells();
    dc.Draw3dRect(Inflated(cells_[maskType], 1), Black, Black);
    for (int type = 0; type < 4; ++type) {
        const plat::Rect& cell = cells_[type];
        if (cell.Width() <= 0 || cell.Height() <= 0)
            continue;
        imaging::Bitmap picture = CellPicture(type, cell.Width(), cell.Height());
        // Without a custom picture the cell gets two crossing diagonals. A gradient that could not
        // be created leaves its cell with just the frame.
        if (type == CustomMask && !picture.allocated) {
            dc.MoveTo(cell.left, cell.top);
            dc.LineTo(cell.right, cell.bottom);
            dc.MoveTo(cell.right, cell.top);
            dc.LineTo(cell.left, cell.bottom);
        } else if (picture.allocated) {
            const plat::Rect where =
                type == CustomMask ? CDlgOilyField::FitInto(cell, picture.width, picture.height) : cell;
            const imaging::DisplayModeScope mode(0x02, 0x02);
            imaging::Paint(dc, picture, nullptr, where);
            MatchPreviewToScreen(dc, where);
        }
        // Drawn after the picture, which would otherwise cover the frame.
        dc.Draw3dRect(cell, Black, Black);
    }
}
