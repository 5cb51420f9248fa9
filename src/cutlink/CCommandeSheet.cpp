#include "cutlink/CCommandeSheet.h"

#include "cutlink/CutlinkStrings.h"

namespace {

constexpr int SheetCaption = 57;
using Kind = RecordPage::Kind;

} // namespace

CCommandeStd::CCommandeStd()
    : RecordPage(138, "Commandes",
                 {
                     {1031, Kind::Edit, "Commande d'initialisation :", &PInformation::resetcmd},
                     {1032, Kind::Edit, "Commande des axes :", &PInformation::axisresetcmd},
                     {1033, Kind::Edit, "Commande de déplacement :", &PInformation::movecmd},
                     {1034, Kind::Edit, "Commande de départ :", &PInformation::startcmd},
                     {1035, Kind::Edit, "Commande de découpe :", &PInformation::plotcmd},
                     {1036, Kind::Edit, "Commande d'arrêt :", &PInformation::endcmd},
                     {1037, Kind::Edit, "Commande de découpage de zone :", &PInformation::clipcmd},
                 })
{
}

CCommandeAutre::CCommandeAutre()
    : RecordPage(140, "Autres commandes",
                 {
                     {1045, Kind::Edit, "Espace entre pages :", &PInformation::pageGap},
                     {1046, Kind::Edit, "Résolution X :", &PInformation::resolution},
                     {1047, Kind::Edit, "Résolution Y :", &PInformation::endcorner},
                     {1048, Kind::Edit, "Point de départ :", &PInformation::strendcorner},
                 })
{
}

CCommandeSpc::CCommandeSpc()
    : RecordPage(142, "Commandes spéciales",
                 {
                     {1054, Kind::Edit, "Commande pour la découpe :", &PInformation::cutCmd},
                     {1055, Kind::Edit, "Commande pour le tracé :", &PInformation::drawCmd},
                     {1056, Kind::Edit, "Commande pour les arcs :", &PInformation::arcCmd},
                     {1057, Kind::Edit, "Commande pour le positionnement :", &PInformation::posCmd},
                     {1062, Kind::Edit, "Commande pour le vinyle :", &PInformation::vinylCmd},
                 })
{
}

CCommandeSheet::CCommandeSheet() : RecordSheet(CutlinkString(SheetCaption))
{
    AddRecordPage(std_);
    AddRecordPage(autre_);
    AddRecordPage(spc_);
}
