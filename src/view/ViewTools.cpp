#include "view/ViewTools.h"

int32_t CurrentToolId = tool::Selection;
ViewLink CurrentToolView;
int32_t CtrlHeld = 0;
int32_t ShiftHeld = 0;

namespace {

// Finds no tool, keeps the number chosen, shows the default cursor.
class SilentToolService final : public ToolService {
public:
    ViewTool* Find(int32_t) override { return nullptr; }
    int32_t Select(SView*, plat::gdi::DC*, int32_t id, bool) override
    {
        CurrentToolId = id;
        return id;
    }
    ViewTextTool* TextTool() override { return nullptr; }
    bool CanTracePictures() override { return false; }
    std::optional<IRect> MovedTrackerRect(const SDoc&) override { return std::nullopt; }
    double AskNumber(const std::string&, double value) override { return value; }
    void OpenRoundCornerWindow(QWidget*) override {}
    bool TracePicture(SView*, EBitmap*, bool, bool, bool) override { return false; }
    void StartPhotoCutMode() override {}
    bool InPhotoCutMode() override { return false; }
    int32_t Cursor(int32_t) override { return ToolCursorKind::Default; }
    void RefreshPanels() override {}
    const std::vector<ToolMenuItem>& MenuItems(int32_t) override
    {
        static const std::vector<ToolMenuItem> none;
        return none;
    }
    void SetControlKeyQuery(bool (*)()) override {}
    void RegisterCommands(SView&) override {}
    void ForgetView(SView&) override {}
    void DrawFeedback(SView*, plat::gdi::DC&) override {}
    std::pair<plat::ui::Dialog*, plat::ui::Dialog*> Windows() override { return {nullptr, nullptr}; }
};

ToolService*& Registered()
{
    static ToolService* service = nullptr;
    return service;
}

} // namespace

ToolService& ToolService::Get()
{
    static SilentToolService silent;
    ToolService* service = Registered();
    return service ? *service : silent;
}

void ToolService::Register(ToolService* service)
{
    Registered() = service;
}
