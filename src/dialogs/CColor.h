#pragma once
// The gradient editor "Dégradé de couleur": a live preview of the gradient, a strip with its
// colour stops drawn as small triangles (click to add one, drag to move, Shift+drag to
// duplicate, drag off the strip to remove, double click to recolour), the model, the angle,
// the banding level, the number of colours, and for the picture model an imported picture
// shown whole or as a mosaic. The gradient tool loads it from its gradient, runs it, and reads
// the results after OK.

#include "dialoghelpers/ShadedDialog.h"
#include "elements/SGradient.h"
#include "platform/Types.h"
#include "platform/imaging/Bitmap.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class SView;

namespace plat::ui {
class Timer;
}

class CColor : public ShadedDialog {
public:
    static constexpr int IDD = 2121;
    static constexpr int IDC_VIEW_GROUP = 3215; // "Visualiser"
    static constexpr int IDC_AREA = 3172;       // the preview and the stop strip
    static constexpr int IDC_MODEL = 3174;
    static constexpr int IDC_ANGLE = 3177;
    static constexpr int IDC_ANGLE_SPIN = 3178;
    static constexpr int IDC_LEVEL = 3176;
    static constexpr int IDC_MOSAIC = 3180;
    static constexpr int IDC_IMPORT = 3179;
    static constexpr int IDC_COUNT = 4313;
    static constexpr int IDC_COUNT_SPIN = 3359;
    static constexpr int IDC_HINT = 4311;
    static constexpr int IDC_RESET = 3175;
    static constexpr int PreviewTimerId = 1;
    static constexpr int LevelLimit = 50;

    // Entries of the model list, in their order.
    enum ModelEntry { Linear = 0, Rectangular = 1, Circular = 2, Picture = 3 };

    using ColorDisplay = SGradient::ColorDisplay;

    explicit CColor(QWidget* parent = nullptr);
    ~CColor() override;

    // The view the gradient is made for; pictures load only when there is one.
    void SetView(SView* view) { view_ = view; }
    // Stops (with their word cleared), angle, model and level of the gradient; with the
    // picture model also a copy of its picture, its size and the mosaic flag.
    void LoadGradient(const SGradient& gradient);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- The user's actions; points in pixels of the preview and strip area ----------------
    void OnLButtonDown(uint32_t flags, plat::Point point);
    void OnMouseMove(uint32_t flags, plat::Point point);
    void OnLButtonUp(uint32_t flags, plat::Point point);
    void OnLButtonDblClk(uint32_t flags, plat::Point point);
    void OnCountChange();
    void OnAngleChange();
    void OnAngleSpin(int position, int delta);
    void OnModelChange();
    void OnLevelChange();
    void OnMosaic();
    void OnReset();
    void OnImport();
    // Reads the picture file; false without a view or when the file cannot be read.
    bool OpenPicture(const std::string& path);

    // Paints the preview and the strip into the area's pixels.
    void PaintArea(QPainter& painter);
    plat::Rect PreviewRect() const { return previewRect_; }
    plat::Rect StripRect() const { return stripRect_; }
    // The x of a stop at that position on the strip.
    int32_t StopX(double position) const;
    // The inner stop whose (wide) triangle holds the point, the highest index first; -1 for none.
    int HitStop(plat::Point point) const;
    bool PreviewTimerRunning() const;

    // The colours from c1 to c2 about one unit of colour distance apart, both ends included.
    static std::vector<uint32_t> BuildColorRamp(uint32_t c1, uint32_t c2);

    // ---- Results (read by the gradient tool after OK) --------------------------------------
    std::vector<ColorDisplay> stops;
    int32_t type = 0; // 0 linear, 4 rectangular, 1 circular, 5 picture
    int32_t angle = 0;
    int32_t level = 0;
    int32_t mosaic = 1;
    plat::imaging::Bitmap picture;
    int32_t pictureLoaded = 0;
    int32_t pictureWidth = 0; // document units
    int32_t pictureHeight = 0;
    std::string pictureFolder;
    int32_t colourCount = 0;
    int selectedStop = -1;
    int32_t moved = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void InsertStopAt(plat::Point point);
    void ShowCount();
    void ShowAngle();
    void EnableForModel(int entry);
    void SelectModelOfType();
    void RepaintArea();
    void RestartPreviewTimer();
    void FreePicture();
    bool InStrip(plat::Point point) const;
    std::vector<std::size_t> Bands() const;

    void DrawLinearPreview(QPainter& painter);
    void DrawCircularPreview(QPainter& painter);
    void DrawRectangularPreview(QPainter& painter);
    void DrawPicturePreview(QPainter& painter);
    void DrawStrip(QPainter& painter);

    ViewLink view_;
    plat::Rect previewRect_;
    plat::Rect stripRect_;
    std::unique_ptr<plat::ui::Timer> previewTimer_;
    bool opened_ = false;
    bool showing_ = false; // the dialog itself writes a control
    bool importing_ = false;
};
