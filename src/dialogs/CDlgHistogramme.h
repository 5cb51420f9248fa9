#pragma once
// The histogram window of the selected pictures: for one picture at a time, the counts of the
// red, green or blue levels or of all of them drawn as a graph, the lowest, highest, median and
// peak levels, the picture in that channel's colour and a ramp of the colour. It only shows.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/LevelFigures.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgHistogramme : public ShadedDialog {
public:
    static constexpr int IDD = 2187;
    static constexpr int IDC_RED = 4561;
    static constexpr int IDC_GREEN = 4562;
    static constexpr int IDC_BLUE = 4563;
    static constexpr int IDC_ALL = 4564;
    static constexpr int IDC_LOWEST = 4567;
    static constexpr int IDC_HIGHEST = 3581;
    static constexpr int IDC_MEDIAN = 4569;
    static constexpr int IDC_PEAK = 4571;
    static constexpr int IDC_GRAPH = 4559;
    static constexpr int IDC_PICTURE = 3216;
    static constexpr int IDC_RAMP = 3589;
    static constexpr int IDC_NEXT = 4573;
    static constexpr int IDC_PREVIOUS = 4575;

    // The channels, in the order of the radio buttons and of a record's histograms.
    enum Channel : int32_t { Red = 0, Green = 1, Blue = 2, All = 3 };

    struct HistInfo {
        std::array<std::array<uint32_t, 256>, 4> counts{};
        plat::imaging::Bitmap picture;
        // The colour planes tinted in their colours: blue, green, red.
        plat::imaging::Bitmap planes[3];
    };

    // One line of the graph: a level's count drawn upward from the bottom of the area.
    struct GraphLine {
        int32_t x;
        int32_t top; // drawn from the area's bottom up to here, this end left out
    };

    explicit CDlgHistogramme(QWidget* parent = nullptr);

    // Takes a picture before the dialog opens; one that is not allocated is ignored, as is one
    // the kit cannot analyse.
    void AddImage(const plat::imaging::Bitmap& picture);

    bool OnInitDialog() override;
    bool OnOK() override;
    // Closing in any way (the close box too) frees every record.
    void OnCancel() override;

    // ---- The user's actions ----------------------------------------------------------------
    void OnChannel();
    void OnNext();
    void OnPrevious();

    // ---- What is shown ------------------------------------------------------------------------
    int Count() const { return static_cast<int>(records_.size()); }
    int32_t Current() const { return current_; }
    int32_t CurrentChannel() const { return channel_; }
    const HistInfo* CurrentRecord() const;
    // The figures of the current record and channel; all 0 without a record.
    const plat::imaging::LevelFigures& Figures() const { return figures_; }
    // The picture painted for the channel: its tinted plane, or the whole picture for all.
    const plat::imaging::Bitmap* ShownPicture() const;
    // Where the current picture is painted (client pixels).
    plat::Rect PictureRect() const { return fitted_; }
    // The colour the ramp runs to from black.
    plat::gdi::Color RampColour() const;

    // The graph of 256 counts in an area: one line per level with a count, scaled so that the
    // highest count fills the area's height, at least one pixel high.
    static std::vector<GraphLine> GraphLines(const uint32_t counts[256], const plat::Rect& area);
    // The largest rectangle of a picture's proportions centred in the area.
    static plat::Rect FitPicture(const plat::Rect& area, int32_t width, int32_t height);

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    plat::Rect AreaOf(int id) const;
    void ShowFigures();
    void UpdateButtons();
    void FitCurrentPicture();
    void RepaintGraphAndPicture();
    void RepaintArea(const plat::Rect& area);
    void FreeRecords();

    std::vector<HistInfo> records_;
    int32_t current_ = -1;
    int32_t channel_ = Red;
    plat::imaging::LevelFigures figures_{0, 0, 0, 0};
    plat::Rect fitted_{};
};
