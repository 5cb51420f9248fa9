// The view's construction with its display preferences, its first update (the offer of the
// work rescued after a crash), its size changes and destruction, and its own commands.

#include "view/SView.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "geometry/Units.h"
#include "pathops/view/CSoudureDlg.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/system/Screen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <cstdlib>

namespace {

// Profile section shared by the constructor's reads and the destructor's writes; the key names in
// both must stay the same for a setting to survive.
constexpr const char* Preference = "Preference";

// "Impossible de détecter la grandeur de votre écran. ..."
constexpr int IDS_SCREEN_SIZE_UNKNOWN = 2479;

} // namespace

// Global to the program, so each newly built view sets it again for all views.
int32_t UseColorProfile = 0;

// Loads the display preferences, then sets up provisional sizes and the command table. The
// document may be null, which is why the handlers below test m_doc.
SView::SView(SDoc* doc) : m_doc(doc)
{
    const plat::Profile& profile = plat::Profile::Application();
    // The last argument applies when nothing is stored: coordinates and page start visible,
    // construction and grid hidden.
    showCoords = profile.GetInt(Preference, "ShowCoords", 1) != 0;
    showConstruction = profile.GetInt(Preference, "Construction", 0) != 0;
    showPage = profile.GetInt(Preference, "ShowPage", 1) != 0;
    showGrid = profile.GetInt(Preference, "ShowGrid", 0) != 0;
    showPrintPage = false; // off in every new view, whatever is stored
    // One preference: the line spacing of TrueType text and what its typed height measures.
    EditSettings().TrueTypeHeightMode = profile.GetInt(Preference, "TrueType Height", 1);
    // Derived from the mode stored just above, so it must follow it. Any nonzero mode, for example
    // 2, gives option 1.
    EditSettings().TrueTypeHeightOption = CurrentSettings().TrueTypeHeightMode != 0 ? 1 : 0;
    UseColorProfile = profile.GetInt(Preference, "UseColorProfile", 0) == 1 ? 1 : 0;
    paperColour = profile.GetUInt(Preference, "PageC", 0xFFFFFF);
    showPromotionalPicture = profile.GetInt("Settings", "ShowCom", 1) != 0;
    InitScreenMetrics();
    RegisterCommands();
}

// Saves the preferences, then has everything that may hold a pointer to this view drop it while
// the members still exist.
SView::~SView()
{
    WaitForCutOutput();
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "ShowCoords", showCoords ? 1 : 0);
    profile.WriteInt(Preference, "Construction", showConstruction ? 1 : 0);
    profile.WriteInt(Preference, "ShowPage", showPage ? 1 : 0);
    profile.WriteInt(Preference, "ShowGrid", showGrid ? 1 : 0);
    profile.WriteInt(Preference, "ShowPrintPage", showPrintPage ? 1 : 0);
    FreeZoomHistory();
    ForgetContourPreview();
    // Another view may be active by now, and its registration must not be cleared.
    if (GetActiveView() == this)
        SetActiveView(nullptr);
    ToolService::Get().ForgetView(*this);
    if (BooleanPanel)
        BooleanPanel->OnViewGone(this);
    ViewWindowHost::Get().ForgetView(*this);
    // Tools and windows that still link to the view read null from here on.
    *m_lifeCell = nullptr;
}

// Estimates the client area from the screen until OnSize delivers the real one. It runs in the
// constructor and again in OnInitialUpdate, and each run overwrites the client size.
void SView::InitScreenMetrics()
{
    markerPoint = {-99999, 0};
    const plat::system::ScreenMetrics screen = plat::system::GetScreenMetrics();
    // A screen 1920 wide with a 17 pixel scroll bar and 32 pixel icons gives 1920 - 17 - 32 - 22 =
    // 1849.
    clientWidth = screen.width - screen.scrollBarWidth - screen.iconWidth - 22;
    clientHeight = screen.height - (screen.captionHeight + screen.menuHeight + screen.scrollBarHeight +
                                    screen.iconHeight + screen.menuHeight + 22);
    // One past the client height; OnSize keeps the same relation.
    clientBottom = clientHeight + 1;
    // Without a usable size the whole program ends here, after the message.
    if (clientWidth <= 0 || clientHeight <= 0) {
        plat::ui::ShowMessage(IDS_SCREEN_SIZE_UNKNOWN);
        std::exit(1);
    }
    startRect = {0, 0, clientWidth, clientHeight};
    minScale = 0.6;
    EditSettings().AntialiasFlag = plat::Profile::Application().GetInt(Preference, "Drawing", 1) != 0;
}

void SView::OnInitialUpdate()
{
    scrollTotal = {100, 100};
    // Puts the screen estimate back into the client size, so UpdateClientSize has to come after
    // it.
    InitScreenMetrics();
    UpdateClientSize();

    // Offered before the zoom, so that recovered elements are counted when the view is fitted to
    // the drawing.
    ViewWindowHost::Get().OfferRescuedWork(*this);
    OnZoomToDrawingMessage();
}

void SView::OnSize(int32_t width, int32_t height)
{
    // A size of zero, as a minimized window reports, is ignored: the last real size stays and the
    // first zoom remains pending.
    if (width != 0 && height != 0) {
        clientWidth = width;
        clientHeight = height;
        clientBottom = height + 1;
        AttachRulers();
        // The zoom to the full page needs a real window size, so it waits for the first nonzero
        // one and runs once.
        if (firstShowPending) {
            OnZoomAllWithPage();
            printableRect = {};
        }
        firstShowPending = 0;
    }
}

// ---- Undo and redo --------------------------------------------------------------------------

void SView::OnEditUndo()
{
    if (!m_doc)
        return;
    auto dc = CreateClientDC();
    m_doc->Undo(this, dc.get());
}

void SView::OnEditRedo()
{
    if (!m_doc)
        return;
    auto dc = CreateClientDC();
    m_doc->Redo(this, dc.get());
}

// unused
void SView::OnUpdateEditUndo(plat::ui::CommandUI& ui)
{
    constexpr int IDS_NOTHING_TO_UNDO = 2431; // "&Annule\tCrtl+Z"
    // Tests the document first, so the menu text below is only asked of a document that exists and
    // has something to undo.
    const bool enabled = m_doc && m_doc->docUndoLevel > 0;
    ui.Enable(enabled);
    ui.SetText(enabled ? m_doc->GetUndoMenuText() : plat::ui::LoadString(IDS_NOTHING_TO_UNDO));
}

void SView::OnUpdateEditRedo(plat::ui::CommandUI& ui)
{
    ui.Enable(m_doc && m_doc->redoCount > 0);
    // The document supplies the text even when there is nothing to redo; the string table serves
    // only a view without a document.
    ui.SetText(m_doc ? m_doc->GetRedoMenuText() : plat::ui::LoadString(2625));
}

// Binds command ids to handlers that capture this view, so the table must not outlive it. The
// OnUpdate handlers compute the menu state afresh on each call.
void SView::RegisterCommands()
{
    ToolService::Get().RegisterCommands(*this);
    On(cmd::ZoomSelection, [this] { OnZoomSelection(); });
    OnUpdate(cmd::ZoomSelection, [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    On(cmd::ZoomPrevious, [this] { OnZoomPrevious(); });
    OnUpdate(cmd::ZoomPrevious, [this](plat::ui::CommandUI& ui) { ui.Enable(!zoomHistory.empty()); });
    On(cmd::ZoomAll, [this] { OnZoomToDrawingMessage(); });
    On(cmd::ZoomOut, [this] { OnZoomOutMessage(); });
    // Deleted elements stay in the list with m_deleted set, so a list that is not empty proves
    // nothing; one live element enables both zoom commands, and no document disables them.
    const auto hasElements = [this](plat::ui::CommandUI& ui) {
        bool any = false;
        if (m_doc)
            for (const auto& element : m_doc->elements)
                any = any || element->m_deleted == 0;
        ui.Enable(any);
    };
    OnUpdate(cmd::ZoomAll, hasElements);
    OnUpdate(cmd::ZoomOut, hasElements);
    On(cmd::ZoomAllWithPage, [this] { OnZoomAllWithPage(); });
    On(cmd::EditUndo, [this] { OnEditUndo(); });
    OnUpdate(cmd::EditUndo, [this](plat::ui::CommandUI& ui) { OnUpdateEditUndo(ui); });
    On(cmd::EditRedo, [this] { OnEditRedo(); });
    OnUpdate(cmd::EditRedo, [this](plat::ui::CommandUI& ui) { OnUpdateEditRedo(ui); });
    RegisterEffectSheetCommands();
    RegisterViewCommands();
}
