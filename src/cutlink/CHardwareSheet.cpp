#include "cutlink/CHardwareSheet.h"

#include "cutlink/CutlinkStrings.h"

namespace {

constexpr int SheetCaption = 59;
using Kind = RecordPage::Kind;

} // namespace

// The material width edit holds the record's hardwareHeight and the length edit its
// hardwareWidth: that is how every cutter file stores them.
CHPage::CHPage()
    : RecordPage(139, "Page",
                 {
                     {1420, Kind::Check, "&Axe horizontal", &PInformation::horizAxis},
                     {1421, Kind::Check, "&De gauche à droite", &PInformation::leftToRight},
                     {1422, Kind::Check, "De bas en haut", &PInformation::bottomToTop},
                     {1425, Kind::Edit, "Largeur du matériel :", &PInformation::hardwareHeight},
                     {1426, Kind::Edit, "Longueur du matériel :", &PInformation::hardwareWidth},
                 })
{
}

CAcc::CAcc()
    : RecordPage(141, "Accélération",
                 {
                     {1068, Kind::Edit, "Commande d'accélération :", &PInformation::accelerationCmd},
                     {1069, Kind::Edit, "Accélération :", &PInformation::acceleration},
                     {1070, Kind::Edit, "Accélération minimale :", &PInformation::accelerationMin},
                     {1071, Kind::Edit, "Accélération maximale :", &PInformation::accelerationMax},
                 })
{
}

CAutre::CAutre()
    : RecordPage(143, "Autres",
                 {
                     {1440, Kind::UpperCaseEdit, "Axe :", &PInformation::freeAxis},
                     {1442, Kind::Edit, "Origine :", &PInformation::origin},
                     {1444, Kind::Edit, "Limite :", &PInformation::DELIMITER},
                     {1445, Kind::Check, "Angle", &PInformation::AANGLE},
                     {1478, Kind::Check, "Offset", &PInformation::OFFSET},
                 })
{
}

CPression::CPression()
    : RecordPage(144, "Pression",
                 {
                     {1087, Kind::Edit, "Commande :", &PInformation::pressureCmd},
                     {1084, Kind::Edit, "Pression :", &PInformation::pressure},
                     {1085, Kind::Edit, "Minimale :", &PInformation::pressureMin},
                     {1086, Kind::Edit, "Maximale :", &PInformation::pressureMax},
                 })
{
}

CTangent::CTangent()
    : RecordPage(145, "Tangente",
                 {
                     {1427, Kind::Edit, "Commande tangente :", &PInformation::tangentCmd},
                     {1428, Kind::Edit, "Valeur tangente :", &PInformation::tangent},
                     {1429, Kind::Edit, "Tangente minimale :", &PInformation::tangentMin},
                     {1430, Kind::Edit, "Tangente maximale :", &PInformation::tangentMax},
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
