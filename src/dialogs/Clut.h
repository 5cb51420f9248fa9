#pragma once
// The colour look-up curve editor "Table de couleurs": the user bends one curve per printing
// ink over a percentage graph, sees the chosen ink's strip and a preview of the picture through
// the four tables, and saves or opens .lut files in the program folder's "lut" folder. The
// dialog never touches the document; after "Accepter" its caller applies the tables
// (ApplyToElement does it for a bitmap element, in one undo level).

#include "imaging/ClutTables.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <QImage>

#include <cstdint>
#include <vector>

class EBitmap;
class SDoc;

class Clut : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2123;
    static constexpr int IDC_GRAPH = 3197;
    static constexpr int IDC_ALL = 3199;
    static constexpr int IDC_CYAN = 3200;
    static constexpr int IDC_MAGENTA = 3201;
    static constexpr int IDC_YELLOW = 3202;
    static constexpr int IDC_BLACK = 3203;
    static constexpr int IDC_SAVE = 3204;
    static constexpr int IDC_OPEN = 3205;
    static constexpr int IDC_STRIP = 3206;
    static constexpr int IDC_RESET = 3207;
    static constexpr int IDC_INTENSITY = 3209;
    static constexpr int IDC_INPUT = 3211;
    static constexpr int IDC_OUTPUT = 3213;
    static constexpr int IDC_PREVIEW_FRAME = 3215;
    static constexpr int IDC_PREVIEW = 3216;
    static constexpr int IDC_TOGGLE_PREVIEW = 4809;

    // A clipping outline of the preview, in picture pixels with y counted up from the bottom row.
    using Outline = std::vector<plat::PointD>;

    explicit Clut(QWidget* parent = nullptr);
    ~Clut() override;

    // The picture to preview (copied), and the outlines that clip its preview. Nothing at all
    // is done for a bitmap that holds no picture.
    void SetImage(const plat::imaging::Bitmap& picture) { SetImageAndRegions(picture, {}); }
    void SetImageAndRegions(const plat::imaging::Bitmap& picture, std::vector<Outline> outlines);
    // The program's own sample picture (320 x 240 pixels, 24 bits: colour sweeps over a grey
    // ramp) becomes the picture to preview, for a look at the curves without a picture.
    void LoadSampleImage();
    static constexpr int32_t SampleWidth = 320;
    static constexpr int32_t SampleHeight = 240;

    // Makes `target` a copy of the source's picture whose rows run from the top; nothing (the
    // kit's NotAllocated) when the source holds no picture.
    static int CopyImage(const plat::imaging::Bitmap& source, plat::imaging::Bitmap& target);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- The user's actions, in the graph control's pixels ------------------------------------
    void OnLButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point);
    void OnLButtonUp();
    void OnRButtonUp(plat::Point point);
    void OnChannel();
    void OnReset();
    void OnSave();
    void OnOpen();
    void OnTogglePreview();

    // ---- State -----------------------------------------------------------------------------------
    ClutTables& Tables() { return tables_; }
    const ClutTables& Tables() const { return tables_; }
    int32_t Channel() const { return channel_; }
    int32_t InputPercent() const { return inputPercent_; }
    int32_t OutputPercent() const { return outputPercent_; }
    int32_t SelectedPoint() const { return selected_; }
    bool PreviewShown() const { return previewShown_ != 0; }
    // The picture being previewed (rows from the top) and the outlines that clip it.
    const plat::imaging::Bitmap& Picture() const { return picture_; }
    const std::vector<Outline>& Outlines() const { return outlines_; }
    // The picture through the present tables, as the preview paints it.
    const QImage& PreviewImage() const { return preview_; }
    // The strip's colour for entry i of the chosen channel's table.
    plat::gdi::Color StripColor(int entry) const;

    // The tables applied to a picture, for the caller after "Accepter" (see ClutTables).
    int ApplyToBitmap(plat::imaging::Bitmap& bitmap) const { return tables_.ApplyToBitmap(bitmap); }
    // Once applied, the tables go back to identity.
    void FreeTables() { tables_ = ClutTables(tables_.Graph()); }

    // Applies the tables to the element's picture: one undo level (when bitmap undo is on) and
    // the modified flag, only when the element holds a picture. False when nothing changed.
    bool ApplyToElement(SDoc& document, EBitmap& element) const;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    ClutTables::Curve* ChosenCurve();
    int32_t HitPoint(plat::Point point) const;
    // Moves a middle point to `point`, held within its neighbours.
    void HoldWithin(std::size_t index, plat::Point point);
    void SetPercents(plat::Point point);
    void ShowPercents();
    void RefreshPreview();
    void Repaint();
    void PaintGraph(class QPainter& painter) const;
    void PaintStrip(class QPainter& painter, int width, int height) const;
    void PaintPreview(class QPainter& painter, int width, int height) const;
    bool AskLutPath(bool saving, std::string& path) const;

    ClutTables tables_;
    plat::imaging::Bitmap picture_;
    std::vector<Outline> outlines_;
    QImage preview_;
    int32_t selected_ = -1;
    int32_t dragging_ = 0;
    int32_t previewShown_ = 1;
    int32_t inputPercent_ = 0;
    int32_t outputPercent_ = 0;
    int32_t channel_ = ClutTables::Cyan;
    int initialWidth_ = 0;
    int initialHeight_ = 0;
};
