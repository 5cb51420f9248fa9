#pragma once
// "Effet de masque": the mask the mask filter combines with each selected picture. The user
// picks one of three gradient masks or a picture file of his own, the combine operation, and
// whether the mask, the picture or both are read inverted; the step count sets how many bands
// the gradients have.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/Types.h"
#include "platform/imaging/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class MouseFilter;

class CDlgMaskEffect : public ShadedDialog {
public:
    enum {
        IDD = 2190,
        IDC_TYPE_GROUP = 3565,
        IDC_OPERATION_GROUP = 3570,
        IDC_OPERATION = 3571,
        IDC_OPTIONS = 3572,
        IDC_INVERT_MASK = 3573,
        IDC_STEP_LABEL = 3575,
        IDC_STEP = 3576,
        IDC_INVERT_ORIGINAL = 3578,
        IDC_OPTIONS_GROUP = 4018,
        IDC_CUSTOM_COLOUR = 4026,
        IDC_STEP_SPIN = 4046,
    };
    static constexpr std::array<int, 4> CellIds = {3566, 3567, 3568, 3569};
    static constexpr int CustomMask = 3;
    static constexpr int32_t FewestSteps = 2;
    static constexpr int32_t MostSteps = 255;

    explicit CDlgMaskEffect(QWidget* parent = nullptr);
    ~CDlgMaskEffect() override;

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // Paints the mask for a picture of the mask's size into `mask` (allocated, 24 bits) and sets
    // the combine code. False, with the mask untouched, when the custom mask is chosen and no
    // picture was loaded for it.
    bool BuildMask(plat::imaging::Bitmap& mask);
    // True when BuildMask can paint a mask: a gradient is chosen or the custom picture is loaded.
    bool CanBuildMask() const;
    // Asks for a picture file; the chosen file, loaded at 24 bits, becomes the custom mask. A
    // file that cannot be read leaves no custom mask.
    void LoadCustomMask();
    // Loads the custom mask from that file. False (and no custom mask) when it cannot be read.
    bool LoadCustomMaskFile(const std::string& path);
    void FreeCustomMask();
    bool HasCustomMask() const { return customMask_.allocated; }

    // A press of the left button at a point of the dialog (client pixels).
    void OnLButtonDown(plat::Point point);
    void OnOptionsClicked();
    void OnOperationChanged();
    void OnStepChanged();
    void OnStepSpin(int position, int delta);

    // The cell of a mask type in client pixels, and whether the options are shown.
    plat::Rect Cell(int type) const { return cells_[type]; }
    bool Unfolded() const;
    // What a cell shows inside its frame, at that size: the gradient of a built-in mask, or the
    // custom picture fitted into it on the dialog colour (diagonals when there is none).
    plat::imaging::Bitmap CellPicture(int type, int32_t width, int32_t height) const;

    // The gradient rectangle of a w x h mask.
    static plat::Rect MaskRect(int32_t width, int32_t height);
    // The operation code of an operation's name (any case); -1 for an unknown name.
    static int32_t OperationCode(const std::string& name);

    int maskType = 0;
    int32_t operation = 768;
    int32_t combineCode = 768;
    int invertMask = 0;
    int invertOriginal = 0;
    int options = 0;
    int customColour = 0;
    int32_t steps = MostSteps;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void PlaceCells();
    void InvalidateCell(int type);
    void Fold(bool unfolded);

    plat::imaging::Bitmap customMask_;
    std::array<plat::Rect, 4> cells_{};
    bool opening_ = false;
    std::unique_ptr<MouseFilter> mouse_;
};
