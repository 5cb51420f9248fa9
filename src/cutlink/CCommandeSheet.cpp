#include "cutlink/CCommandeSheet.h"

#include "cutlink/CutlinkStrings.h"

namespace {

constexpr int SheetCaption = 57;
using Kind = RecordPage::Kind;

} // namespace

CCommandeStd::CCommandeStd()
    : RecordPage(138, "Comandos",
                 {
                     {1031, Kind::Edit, "Comando de inicialización:", &PInformation::resetcmd},
                     {1032, Kind::Edit, "Axis comandos :", &PInformation::axisresetcmd},
                     {1033, Kind::Edit, "Comando de movimiento :", &PInformation::movecmd},
                     {1034, Kind::Edit, "Comando de partida :", &PInformation::startcmd},
                     {1035, Kind::Edit, "Comando de rotulación :", &PInformation::plotcmd},
                     {1036, Kind::Edit, "Comando de detención :", &PInformation::endcmd},
                     {1037, Kind::Edit, "Comando de clipping :", &PInformation::clipcmd},
                 })
{
}

CCommandeAutre::CCommandeAutre()
    : RecordPage(140, "Otros comandos",
                 {
                     {1045, Kind::Edit, "Página Gap :", &PInformation::pageGap},
                     {1046, Kind::Edit, "Resolución X :", &PInformation::resolution},
                     {1047, Kind::Edit, "Resolución Y :", &PInformation::endcorner},
                     {1048, Kind::Edit, "Punto de partida:", &PInformation::strendcorner},
                 })
{
}

CCommandeSpc::CCommandeSpc()
    : RecordPage(142, "Comandos especiales",
                 {
                     {1054, Kind::Edit, "Comando para la rotulación:", &PInformation::cutCmd},
                     {1055, Kind::Edit, "Comando para dibujar :", &PInformation::drawCmd},
                     {1056, Kind::Edit, "Comando para los arcos :", &PInformation::arcCmd},
                     {1057, Kind::Edit, "Comando para el posicionamiento:", &PInformation::posCmd},
                     {1062, Kind::Edit, "Comando para el vinilo :", &PInformation::vinylCmd},
                 })
{
}

CCommandeSheet::CCommandeSheet() : RecordSheet(CutlinkString(SheetCaption))
{
    AddRecordPage(std_);
    AddRecordPage(autre_);
    AddRecordPage(spc_);
}
