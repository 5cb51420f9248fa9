#include "elements/DocumentHost.h"

#include "generated/ToolIds.h"

namespace {

class SilentProgress final : public ProgressDisplay {
public:
    bool Create(QWidget*) override { return true; }
    bool CreateDelayed(int32_t, QWidget*) override { return true; }
    bool DestroyWindow() override { return true; }
    int32_t SetRange(int32_t, int32_t) override { return 0; }
    int32_t SetStep(int32_t) override { return 0; }
    int32_t SetPos(int32_t) override { return 0; }
    int32_t OffsetPos(int32_t) override { return 0; }
    int32_t StepIt() override { return 0; }
    bool CheckCancelButton() override { return false; }
    void SetStatus(const std::string&) override {}
    void SetStatus(uint32_t) override {}
};

class SilentHost final : public DocumentHost {
public:
    int32_t CurrentTool() const override { return tool_; }
    void SetCurrentTool(int32_t toolId) override { tool_ = toolId; }
    void ForgetDocument(const SDoc*) override {}
    void RedrawTextSelection(ViewMapping*, plat::gdi::DC*) override {}
    void ApplyTextFontToSelection(const ETextLine*, SView*, plat::gdi::DC*) override {}
    void RefreshFontList() override {}
    std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t) override
    {
        return std::make_unique<SilentProgress>();
    }
    bool AskRotation(double&, double&, double&) override { return false; }
    int ShowWebCompression(const plat::imaging::Bitmap&) override { return 2; }
    bool AskRealScale(RealScaleQuestion&) override { return false; }
    bool AskGlyphPlace(GlyphPlaceQuestion&) override { return false; }
    bool AskTextSpacing(TextSpacingQuestion&) override { return false; }
    bool AskTextPlace(TextPlaceQuestion&) override { return false; }
    bool AskPriceText(PriceTextQuestion&) override { return false; }
    bool AskNumber(const std::string&, double&) override { return false; }
    std::string ColourName(plat::gdi::Color) override { return {}; }
    plat::gdi::Color PrintColour(plat::gdi::Color colour) override { return colour; }
    void AddColourInUse(plat::gdi::Color) override {}
    bool ShadowPlacementShown() const override { return false; }
    void ShowShadowPlacement(double, double) override {}

private:
    int32_t tool_ = tool::Selection;
};

// Zero before any start-up code runs, so that a host registered while the program's libraries
// load is kept.
DocumentHost* registeredHost = nullptr;

} // namespace

DocumentHost& DocumentHost::Get()
{
    if (registeredHost)
        return *registeredHost;
    static SilentHost silent;
    return silent;
}

void DocumentHost::Register(DocumentHost* host)
{
    registeredHost = host;
}

ProgressWindow::ProgressWindow(uint32_t captionId) : display_(DocumentHost::Get().MakeProgress(captionId)) {}

ProgressWindow::~ProgressWindow() = default;
