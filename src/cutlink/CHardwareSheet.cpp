#include "cutlink/CHardwareSheet.h"

#include "cutlink/CutlinkStrings.h"

namespace {

constexpr int SheetCaption = 59;
using Kind = RecordPage::Kind;

} // namespace

// The material width edit holds the record's hardwareHeight and the length edit its
// hardwareWidth: that is how every cutter file stores them.
CHPage::CHPage()
    : RecordPage(139, "Página",
                 {
                     {1420, Kind::Check, "&Eje horizontal", &PInformation::horizAxis},
                     {1421, Kind::Check, "&De izquierda a derecha", &PInformation::leftToRight},
                     {1422, Kind::Check, "De abajo hacia arriba", &PInformation::bottomToTop},
                     {1425, Kind::Edit, "Ancho del material :", &PInformation::hardwareHeight},
                     {1426, Kind::Edit, "Largo del material :", &PInformation::hardwareWidth},
                 })
{
}

CAcc::CAcc()
    : RecordPage(141, "Aceleración",
                 {
                     {1068, Kind::Edit, "Comando de Aceleración :", &PInformation::accelerationCmd},
                     {1069, Kind::Edit, "Aceleración :", &PInformation::acceleration},
                     {1070, Kind::Edit, "Aceleración mínima :", &PInformation::accelerationMin},
                     {1071, Kind::Edit, "Aceleración máxima  :", &PInformation::accelerationMax},
                 })
{
}

CAutre::CAutre()
    : RecordPage(143, "Otros",
                 {
                     {1440, Kind::UpperCaseEdit, "Axis :", &PInformation::freeAxis},
                     {1442, Kind::Edit, "Origen :", &PInformation::origin},
                     {1444, Kind::Edit, "Límite :", &PInformation::DELIMITER},
                     {1445, Kind::Check, "Angulo", &PInformation::AANGLE},
                     {1478, Kind::Check, "Offset", &PInformation::OFFSET},
                 })
{
}

CPression::CPression()
    : RecordPage(144, "Presión",
                 {
                     {1087, Kind::Edit, "Comando:", &PInformation::pressureCmd},
                     {1084, Kind::Edit, "Presión:", &PInformation::pressure},
                     {1085, Kind::Edit, "Mínima :", &PInformation::pressureMin},
                     {1086, Kind::Edit, "Máxima :", &PInformation::pressureMax},
                 })
{
}

CTangent::CTangent()
    : RecordPage(145, "Tangente",
                 {
                     {1427, Kind::Edit, "Comando tangente:", &PInformation::tangentCmd},
                     {1428, Kind::Edit, "Valor tangente :", &PInformation::tangent},
                     {1429, Kind::Edit, "Tangente mínima:", &PInformation::tangentMin},
                     {1430, Kind::Edit, "Tangente máxima:", &PInformation::tangentMax},
                 })
{
}

CHardwareSheet::CHardwareSheet() : RecordSheet(CutlinkString(SheetCaption))
{
    AddRecordPage(page_);
    AddRecordPage(acceleration_);
    AddRecordPage(other_);
    AddRecordPage(pressure_);
    AddRecordPage(tangent_);
}
