#include "settings/ProgramFolders.h"

std::string ProgramFolder;
std::string DocumentFolder;
std::string DefaultDocumentFolder;
std::string StrokeFontFolder;
std::string FontShopFolder;
std::string LogoFolder;
std::string DxfFolder;
std::string PltFolder;
std::string PrnFolder;
std::string ImageFolder;
std::string EpsFolder;
std::string LogoDiscDrive;
