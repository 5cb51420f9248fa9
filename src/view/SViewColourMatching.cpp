// Colour management of the view: the document's colour-matching setup gives the screen
// profile (the one the system's colour service gives the screen, else the one the user named,
// else sRGB) and, when proofing is on, the device proofed; what the view paints, and the
// swatches and previews of the panels, are turned from sRGB into the screen's colours.

#include "view/SView.h"
#include "view/PrinterColourMatching.h"

#include "colours/ColourMatching.h"
#include "document/SDoc.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewWindowHost.h"

#include <QImage>

#include <set>

namespace cm = colour_matching;

struct SView::ScreenMatching {
    std::string key;
    std::unique_ptr<cm::ColourTransform> transform;
    const plat::gdi::DC* selected = nullptr;
};

namespace {

constexpr const char* Preference = "Preference";

// The system's colour service is asked once a run, and again when the setup is edited.
struct SystemProfile {
    bool asked = false;
    std::string path;
};

SystemProfile& TheSystemProfile()
{
    static SystemProfile profile;
    return profile;
}

const std::string& SystemMonitorProfile(bool askAgain)
{
    SystemProfile& system = TheSystemProfile();
    if (!system.asked || askAgain) {
        system.path = cm::ColordMonitorProfile();
        system.asked = true;
    }
    return system.path;
}

// A profile that cannot be read is told once, not at every paint; told again once the user
// has chosen the setup anew.
std::set<std::string>& ToldMessages()
{
    static std::set<std::string> told;
    return told;
}

void ReportOnce(const std::string& message)
{
    if (ToldMessages().insert(message).second)
        plat::ui::ShowMessage("Gestion des couleurs : " + message + ".", plat::ui::Buttons::Ok,
                              plat::ui::Icon::Warning);
}

} // namespace

std::unique_ptr<cm::ColourTransform> PrinterColourTransform(SDoc& doc)
{
    if (!UseColorProfile)
        return nullptr;
    if (!doc.colorMatchSetup.loaded)
        doc.LoadColorMatching();
    const SDoc::ColorMatchSetup& setup = doc.colorMatchSetup;
    if ((setup.flags & cm::DisableMatching) || setup.printerProfile.empty())
        return nullptr;
    const std::string printer = cm::ResolveProfile(setup.printerProfile);
    if (printer.empty()) {
        ReportOnce("le profil de l'imprimante « " + setup.printerProfile +
                   " » est introuvable, l'impression garde les couleurs de sRGB");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<cm::ColourTransform> transform =
        cm::ColourTransform::Create(printer, setup.renderIntent, {}, 0, error);
    if (!transform)
        ReportOnce(error + ", l'impression garde les couleurs de sRGB");
    return transform;
}

void SView::ApplyColorProfile(plat::gdi::DC& dc)
{
    if (!UseColorProfile || !m_doc)
        return;
    // Colour management switched on in an earlier run holds for every document from the
    // start: the stored setup is read before the first paint rather than at the command.
    if (!m_doc->colorMatchSetup.loaded)
        m_doc->LoadColorMatching();
    PaintColorSample(dc);
}

void SView::PaintColorSample(plat::gdi::DC& dc)
{
    if (!m_screenMatching)
        m_screenMatching = std::make_shared<ScreenMatching>();
    ScreenMatching& state = *m_screenMatching;
    state.selected = nullptr;
    if (!m_doc)
        return;
    const SDoc::ColorMatchSetup& setup = m_doc->colorMatchSetup;
    if (setup.flags & cm::DisableMatching)
        return;

    std::string monitor = SystemMonitorProfile(false);
    if (monitor.empty() && !setup.monitorProfile.empty()) {
        monitor = cm::ResolveProfile(setup.monitorProfile);
        if (monitor.empty())
            ReportOnce("le profil du moniteur « " + setup.monitorProfile +
                       " » est introuvable, les couleurs sont celles de sRGB");
    }
    std::string proof;
    if ((setup.flags & cm::EnableProofing) && !setup.targetProfile.empty()) {
        proof = cm::ResolveProfile(setup.targetProfile);
        if (proof.empty())
            ReportOnce("le profil simulé « " + setup.targetProfile + " » est introuvable, l'épreuve n'est pas faite");
    }
    const std::string key = monitor + '\n' + proof + '\n' + std::to_string(setup.renderIntent) + '\n' +
                            std::to_string(setup.proofingIntent);
    if (key != state.key) {
        state.key = key;
        std::string error;
        state.transform = cm::ColourTransform::Create(monitor, setup.renderIntent, proof, setup.proofingIntent, error);
        if (!state.transform)
            ReportOnce(error);
    }
    if (state.transform)
        state.selected = &dc;
}

void SView::MatchPaintedColours(plat::gdi::DC& dc)
{
    if (!m_screenMatching || m_screenMatching->selected != &dc || !m_screenMatching->transform)
        return;
    m_screenMatching->selected = nullptr;
    // Only raster contexts hold pixels to turn; a printer or a recording has none.
    plat::gdi::DC::Impl& impl = dc.impl();
    QImage* image = impl.image;
    if (!image || image->depth() != 32)
        return;
    const QRegion area = (impl.state.hasClip ? impl.state.clip : QRegion(impl.SurfaceRect())) & impl.SurfaceRect();
    for (const QRect& rect : area) {
        const QRect inside = rect & image->rect();
        if (inside.isEmpty())
            continue;
        m_screenMatching->transform->ApplyRows(image->scanLine(inside.top()) + inside.left() * 4, inside.width(),
                                               inside.height(), image->bytesPerLine());
    }
}

void SView::OnColourManagement()
{
    if (m_doc) {
        SDoc::ColorMatchSetup& setup = m_doc->colorMatchSetup;
        if (!setup.loaded)
            m_doc->LoadColorMatching();
        if (!UseColorProfile)
            setup.flags = cm::DisableMatching;
        ColourMatchingChoices choices{setup.flags,          setup.renderIntent,
                                                      setup.proofingIntent, setup.monitorProfile,
                                                      setup.printerProfile, setup.targetProfile};
        // Cancelling keeps the setup as it stands, with the flags it holds.
        if (ViewWindowHost::Get().AskColourMatching(choices, SystemMonitorProfile(true))) {
            setup.flags = choices.flags;
            setup.renderIntent = choices.renderIntent;
            setup.proofingIntent = choices.proofingIntent;
            setup.monitorProfile = choices.monitorProfile;
            setup.printerProfile = choices.printerProfile;
            setup.targetProfile = choices.targetProfile;
            ToldMessages().clear();
        }
        plat::Profile& profile = plat::Profile::Application();
        if (setup.flags == cm::DisableMatching) {
            profile.WriteInt(Preference, "UseColorProfile", 0);
            UseColorProfile = 0;
        } else {
            m_doc->SaveColorMatching();
            profile.WriteInt(Preference, "UseColorProfile", 1);
            UseColorProfile = 1;
        }
        if (m_screenMatching)
            m_screenMatching->key.clear();
    }
    InvalidateAll(true);
}
