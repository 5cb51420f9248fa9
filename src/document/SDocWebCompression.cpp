// The web compression of a picture: the dialog that shows and writes it.

#include "document/SDoc.h"

#include "dialogs/CDlgWebCompression.h"

int SDoc::DlgWebCompression(ViewMapping*, const plat::imaging::Bitmap& picture)
{
    CDlgWebCompression dialog(picture);
    return dialog.DoModal();
}
