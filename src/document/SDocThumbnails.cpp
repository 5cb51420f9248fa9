// The thumbnails of a folder's pictures for the border and frame choosers: the folder browsed
// under a progress window that can stop it, and each picture it delivers taken into the list.

#include "document/SDoc.h"
#include "document/ThumbnailList.h"
#include "elements/DocumentHost.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/Thumbnails.h"
#include "platform/ui/MessageBox.h"

namespace {

namespace imaging = plat::imaging;

// Side of a large thumbnail, in pixels.
constexpr int32_t LargeThumbnail = 250;
// Larger files are not read: a chooser of frames has no use for huge pictures.
constexpr uint64_t FileSizeLimit = 4096000;
constexpr int32_t StopBrowse = -100;

} // namespace

int32_t SDoc::OnThumbnailLoaded(const imaging::ThumbnailItem& item, ThumbnailList& list)
{
    if (item.status != imaging::status::Success)
        return 1;
    if (++list.loadIndex > ThumbnailList::Capacity - 1) {
        list.loadIndex = ThumbnailList::Capacity - 1;
        return StopBrowse;
    }
    ThumbnailEntry& entry = list.entries[static_cast<std::size_t>(list.loadIndex)];
    entry.bitmap = item.thumbnail;
    // A picture smaller than the thumbnail both ways is shown as it is, not blown up.
    if (item.info.width < item.thumbnail.width && item.info.height < item.thumbnail.height) {
        imaging::Bitmap picture;
        if (imaging::LoadFile(item.path, picture, 24, imaging::order::Bgr) == imaging::status::Success)
            entry.bitmap = std::move(picture);
    }
    entry.path = item.path;
    return 1;
}

int32_t SDoc::LoadFolderThumbnails(const std::string& folder, ThumbnailList& list, bool large)
{
    list.Release();
    imaging::ThumbnailOptions options;
    options.width = large ? LargeThumbnail : 0;
    options.height = large ? LargeThumbnail : 0;
    // The classic button face, behind the thumbnails in the chooser.
    options.background = plat::gdi::MakeColor(240, 240, 240);
    options.sizeLimit = FileSizeLimit;

    ProgressWindow progress;
    progress.SetRange(0, ThumbnailList::Capacity);
    progress.SetStep(1);
    progress.SetPos(0);
    progress.Create();
    bool cancelled = false;
    imaging::BrowseThumbnails(folder, options, [&](const imaging::ThumbnailItem& item) {
        if (progress.CheckCancelButton()) {
            cancelled = true;
            return StopBrowse;
        }
        const int32_t answer = OnThumbnailLoaded(item, list);
        progress.SetPos(list.loadIndex + 1);
        return answer;
    });
    progress.DestroyWindow();

    if (list.loadIndex == -1) {
        if (!cancelled)
            plat::ui::ShowMessage({"There are file(s) cannot be loaded", "Error", plat::ui::Buttons::Ok,
                                   plat::ui::Icon::Error});
        return 0;
    }
    list.count = list.loadIndex + 1;
    return 1;
}
