#pragma once
// "Distorsion": the small window beside an envelope distortion in progress. It offers the 14
// preset envelopes and the tool's working choices, and applies or cancels the distortion. It
// holds no geometry: every action goes to the distortion tool.

#include "platform/ui/Dialog.h"
#include "tools/EnvelopePreset.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <utility>

class QListWidget;
class DistortionTarget;
class SView;

class CDistortionDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 2128,
        IDC_APPLY = 33000,
        IDC_PRESETS = 3251,
        IDC_TYPE_GROUP = 3252,
        IDC_USE_SHAPES = 3253,
        IDC_FREEHAND = 3254,
        IDC_BOX_GROUP = 3255,
        IDC_BOX_LINES = 3256,
        IDC_BOX_CURVES = 3257,
        IDC_KEEP_LINES = 3258,
        IDC_CONVERT_LINES = 3259,
        IDC_POINTS_4 = 3260,
        IDC_POINTS_8 = 3261,
        IDC_POINTS_GROUP = 3508,
        IDC_WORK_GROUP = 3579,
    };
    static constexpr int ToolNumber = 33;

    explicit CDistortionDlg(SView* view);
    ~CDistortionDlg() override;

    // Fresh choices, then the window, shown on top of the main window without blocking it.
    bool ShowDialog(QWidget* parent = nullptr);
    void SetView(SView* view) { m_view = view; }
    // Takes the window down; the object stays until its owner deletes it.
    void CloseWindow() { DestroyWindowNow(); }
    SView* GetView() const { return m_view; }
    // Back to the choices of a fresh distortion; the next radio click only re-arms the dialog.
    void ResetControls();
    // Fills the preset pairs of that index; (curve flag, point count), or (0, 0) and the pairs
    // unchanged for an index outside 0 to 13.
    std::pair<int32_t, int32_t> GetPreset(int32_t index);

    bool OnInitDialog() override;
    // Enter and "Appliquer": the tool commits the distortion and has this window closed.
    bool OnOK() override;
    // Esc and "Annuler": the tool takes the distortion back and has this window closed; the
    // window does not close itself.
    void OnCancel() override;
    void OnClose() override;

    // The preset list's selection is about to become `item`.
    void OnPresetChanging(int item);

    envelope::PresetPairs m_presetPairs{};
    int32_t m_imageCount = envelope::PresetCount;
    int32_t m_ready = 0;
    int32_t m_selectedPreset = -1;
    int m_boxChoice = 0;    // 0 straight box edges, 1 curved
    int m_modeChoice = 0;   // 0 freehand, 1 presets
    int m_workChoice = 0;   // 0 keep lines, 1 turn lines into curves
    int m_pointsChoice = 0; // 0 one patch ("4"), 1 four patches ("8")

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    DistortionTarget* Tool() const;
    // False while the dialog is not armed: the click only arms it.
    bool Armed();
    void OnApply();
    void OnBoxCurves();
    void OnBoxLines();
    // "Garde lignes" (false) or "Convertir  ligne en courbe" (true).
    void OnLineConversion(bool convert);
    // "4" (false) or "8" (true).
    void OnPatchCount(bool four);
    void OnUseShapes();
    void OnFreehand();

    ViewLink m_view;
    QListWidget* m_presetList = nullptr;
};
