#include "document/SDoc.h"

#include "platform/settings/Profile.h"
#include "settings/MakerServers.h"

bool SDoc::UploadFiles(const std::string& remoteFolder, const std::vector<std::string>& paths,
                       std::string& nameList)
{
    return UploadToMaker(ReadMakerServers(plat::Profile::Application()), remoteFolder, paths, nameList);
}
