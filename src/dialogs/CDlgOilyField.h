#pragma once
// "Effet de peinture": the neighbourhood size of the oil-paint effect, chosen on five live
// previews of a small copy of the picture; a click on a preview accepts its size.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/Types.h"
#include "platform/imaging/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EPath;
class MouseFilter;

class CDlgOilyField : public ShadedDialog {
public:
    enum {
        IDD = 2188,
        IDC_ZONE = 4577,
        IDC_SPIN = 4049,
        IDC_RESET = 3207,
        IDC_PREVIEW_GROUP = 4050,
        IDC_ZONE_LABEL = 4047,
    };
    static constexpr int Previews = 5;
    static constexpr std::array<int, Previews> FrameIds = {4051, 3614, 3616, 3618, 3620};
    static constexpr std::array<int, Previews> LabelIds = {3622, 4802, 4804, 3628, 3630};
    static constexpr int SmallestZone = 3;
    static constexpr int LargestZone = 30;

    explicit CDlgOilyField(QWidget* parent = nullptr);
    ~CDlgOilyField() override;

    // Keeps copies of the small picture and of its outline shapes (points in the picture's
    // pixels, y up from its bottom edge) for the previews. 0 when the picture is empty,
    // otherwise the kit's answer to the copy.
    int SetPreviewBitmap(const plat::imaging::Bitmap& picture, const std::vector<EPath*>* shapes);
    // The effect with the accepted size on the full picture, under the wait cursor.
    int ApplyEffect(plat::imaging::Bitmap& picture) const;

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;
    void OnLButtonDown(plat::Point point);
    void OnReset();

    plat::Rect Frame(int k) const { return frames_[k]; }
    plat::Rect Fitted(int k) const { return fitted_[k]; }
    bool HasPreview() const { return preview_.allocated; }
    std::size_t ClipShapeCount() const { return clipShapes_.size(); }

    // The rectangle of a w x h picture fitted into the frame, proportions kept, centred.
    static plat::Rect FitInto(const plat::Rect& frame, int32_t width, int32_t height);
    // The sizes the five labels show: the zone, then a step more each, going round past 30.
    static std::array<int, Previews> LabelValues(int zone, int step);

    int zone = 3;
    int step = 1;
    int resultZone = 3;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void OnZoneChanged();
    void PlacePreviews();
    void UpdateLabels();
    void Refresh();
    void Release();

    plat::imaging::Bitmap preview_;
    std::vector<std::unique_ptr<EPath>> clipShapes_;
    std::array<plat::Rect, Previews> frames_{};
    std::array<plat::Rect, Previews> fitted_{};
    bool opening_ = false;
    std::unique_ptr<MouseFilter> mouse_;
};
