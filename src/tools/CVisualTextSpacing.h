#pragma once
// "Espacement": the panel of the visual spacing tool. It shows the text length and the gap
// under the selected line, in inches, and applies a typed value a moment after the last
// keystroke (2 s for the length, 1 s for the gap) or a spin step at once.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/ui/Timer.h"
#include "view/ViewLink.h"

#include <memory>

class SView;
class TextSpacingTarget;

class CVisualTextSpacing : public ShadedDialog {
public:
    static constexpr int IDD = 2318;
    static constexpr int IDC_LENGTH = 3230;
    static constexpr int IDC_LENGTH_SPIN = 4304;
    static constexpr int IDC_GAP = 4229;
    static constexpr int IDC_GAP_SPIN = 4305;
    static constexpr int LengthDelayMs = 2000;
    static constexpr int GapDelayMs = 1000;

    explicit CVisualTextSpacing(SView* view, QWidget* parent = nullptr);
    // Makes the program's panel for the view and shows it, once.
    static void Open(SView* view);
    ~CVisualTextSpacing() override;

    bool OnInitDialog() override;

    // The values the tool shows (inches), put into the edits.
    void ShowValues(double length, double gap);
    void SetTool(TextSpacingTarget* tool) { m_tool = tool; }
    void EnableGap(bool enabled);

    double length = 0.0;
    double gap = 0.0;

    // Spin steps as the arrows give them.
    void OnLengthSpin(int delta);
    void OnGapSpin(int delta);

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    enum class Pending { None, Length, Gap };
    void OnLengthChanged();
    void OnGapChanged();
    void OnTimer(Pending which);
    void ApplyLength();
    void ApplyGap();
    // Reads the edit as a number; false (the value kept) when it holds none.
    bool ReadEdit(int id, double& value);
    void WriteEdit(int id, double value);
    double Round(double value) const;

    ViewLink m_view;
    TextSpacingTarget* m_tool = nullptr;
    double m_previousLength = 0.0;
    double m_previousGap = 0.0;
    bool m_lengthFromSpin = false;
    bool m_gapFromSpin = false;
    bool m_ready = false;
    bool m_writing = false;
    Pending m_pending = Pending::None;
    plat::ui::Timer m_lengthTimer;
    plat::ui::Timer m_gapTimer;
};

// The open panel of the spacing tool, or null: made by "Espacement visuel", destroyed when the
// tool is left.
extern std::unique_ptr<CVisualTextSpacing> VisualSpacingPanel;
