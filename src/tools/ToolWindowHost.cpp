#include "tools/ToolWindowHost.h"

#include "elements/SGradient.h"
#include "settings/EventLog.h"

namespace {

ToolWindowHost* registered = nullptr;

// A dialog the silent host cannot show: the tool goes on as if it was cancelled, and the log
// says why nothing came up.
void NoWindowFor(const std::string& dialog)
{
    LogEvent("Pas de fenêtre pour afficher la boîte de dialogue " + dialog + " : annulée.");
}

} // namespace

ToolWindowHost& ToolWindowHost::Get()
{
    static ToolWindowHost silent;
    return registered ? *registered : silent;
}

void ToolWindowHost::Register(ToolWindowHost* host)
{
    registered = host;
}

std::unique_ptr<SGradient> ToolWindowHost::EditGradient(SView*, const SGradient*, std::string&)
{
    NoWindowFor("des dégradés");
    return nullptr;
}

void ToolWindowHost::ShowColourTableSample()
{
    NoWindowFor("des tables de couleurs");
}

bool ToolWindowHost::EditColourTables(SDoc&, EBitmap&, const plat::imaging::Bitmap&,
                                      std::vector<std::vector<plat::PointD>>)
{
    NoWindowFor("des tables de couleurs");
    return false;
}

std::unique_ptr<PictureChoice> ToolWindowHost::AskColourConfiguration(const plat::imaging::Bitmap&, EPicture*)
{
    NoWindowFor("de configuration des couleurs");
    return nullptr;
}

std::unique_ptr<PictureChoice> ToolWindowHost::AskSpecialEffects(const plat::imaging::Bitmap&,
                                                                 const std::vector<EPath*>*)
{
    NoWindowFor("des effets spéciaux");
    return nullptr;
}

std::unique_ptr<PictureChoice> ToolWindowHost::AskOilPaint(const plat::imaging::Bitmap&, const std::vector<EPath*>*)
{
    NoWindowFor("de peinture à l'huile");
    return nullptr;
}

std::unique_ptr<PictureChoice> ToolWindowHost::AskColourResolution(int32_t)
{
    NoWindowFor("de résolution des couleurs");
    return nullptr;
}

bool ToolWindowHost::AskEffectValues(const std::string& caption, std::vector<ToolValueField>&)
{
    NoWindowFor("« " + caption + " »");
    return false;
}

bool ToolWindowHost::AskNoise(int32_t&, int32_t&)
{
    NoWindowFor("du bruit");
    return false;
}

bool ToolWindowHost::AskMarkType(int32_t&)
{
    NoWindowFor("des marques de repérage");
    return false;
}
