#include "elements/DocumentHost.h"

#include "generated/ToolIds.h"

namespace {

// Creation reports success and cancel is never seen, so a long operation runs to its end as if a
// window were there.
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

// Zero before any start-up code runs, so that a host registered while the program's libraries
// load is kept.
DocumentHost* registeredHost = nullptr;

} // namespace

std::unique_ptr<ProgressDisplay> SilentDocumentHost::MakeProgress(uint32_t)
{
    return std::make_unique<SilentProgress>();
}

std::unique_ptr<DocumentHost::WorkingDisplay> SilentDocumentHost::MakeWorkingWindow()
{
    class SilentWorking final : public WorkingDisplay {
    public:
        void ShowProgress(QWidget*) override {}
        void HideProgress() override {}
        bool IsShown() const override { return false; }
    };
    return std::make_unique<SilentWorking>();
}

DocumentHost& DocumentHost::Get()
{
    if (registeredHost)
        return *registeredHost;
    // One instance serves every fallback call, which is how a tool set on it is still there at the
    // next Get.
    static SilentDocumentHost silent;
    return silent;
}

void DocumentHost::Register(DocumentHost* host)
{
    registeredHost = host;
}

