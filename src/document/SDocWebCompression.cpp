// The web compression of a picture: the dialog that shows and writes it.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/DocumentHost.h"

int SDoc::DlgWebCompression(ViewMapping*, const plat::imaging::Bitmap& picture)
{
    return DocumentHost::Get().ShowWebCompression(picture);
}
