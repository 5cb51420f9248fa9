/*
 * Puts an icon list of a folder's pictures above the setting fields that the base dialog builds,
 * and keeps the row the user picks. Rows are added in the order of the thumbnail entries, so a row
 * number is also an entry index. Data exchange moves that number between the list and chosen_.
 */
#include "dialogs/CDlgAddFrame.h"

#include "document/ThumbnailList.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QListWidget>

namespace {

// The thumbnails are shown at this size, a row of them across the dialog.
constexpr int IconSide = 96;

} // namespace

CDlgAddFrame::CDlgAddFrame(std::string caption, std::vector<Field> fields, const ThumbnailList& thumbnails,
                           QWidget* parent)
    : CDlgPictureEffect(std::move(caption), std::move(fields), parent), thumbnails_(thumbnails)
{
}

void CDlgAddFrame::BuildControls()
{
    // The base class builds first, because the list is then inserted into the content's layout, at
    // place 0 so that it sits on top.
    CDlgPictureEffect::BuildControls();
    auto* list = new QListWidget(Content());
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(IconSide, IconSide));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setMinimumSize(3 * (IconSide + 24), IconSide + 48);
    for (int32_t k = 0; k < thumbnails_.count && k < ThumbnailList::Capacity; ++k) {
        const ThumbnailEntry& entry = thumbnails_.entries[static_cast<std::size_t>(k)];
        // An entry without pixels still gets an item, with an empty icon: skipping it would shift
        // later rows away from their entry indexes.
        const QImage picture =
            plat::imaging::IsAllocated(entry.bitmap) ? plat::imaging::ToQImage(entry.bitmap) : QImage();
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)),
                                         QFileInfo(QString::fromStdString(entry.path)).fileName());
        list->addItem(item);
    }
    AddControl(IDC_THUMBNAILS, list);
    if (auto* layout = qobject_cast<QBoxLayout*>(Content()->layout()))
        layout->insertWidget(0, list, 1);
}

void CDlgAddFrame::DoDataExchange(plat::ui::DataExchange& dx)
{
    CDlgPictureEffect::DoDataExchange(dx);
    auto* list = Item<QListWidget>(IDC_THUMBNAILS);
    // A failed exchange leaves chosen_ as it was.
    if (!list || dx.Failed())
        return;
    if (dx.Saving())
        chosen_ = list->currentRow();
    else
        list->setCurrentRow(chosen_);
}
