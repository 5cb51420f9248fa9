// "Histogramme": the level histograms of the selected pictures, each analysed on a copy no
// larger than 75 pixels a side, so that the window opens at once whatever the pictures' size.

#include "dialogs/CDlgHistogramme.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/imaging/LevelFigures.h"
#include "platform/ui/MessageBox.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_GROUP_INVALID = 2515; // "Cette opération est invalide sur un groupe ..."
constexpr int32_t AnalysedSide = 75;

void OnHistogram(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    CDlgHistogramme dialog;
    bool groupTold = false;
    for (const auto& element : doc->elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsBitmap()) {
            auto* picture = dynamic_cast<EBitmap*>(element.get());
            imaging::Bitmap analysed;
            if (picture && picture->m_imageData &&
                imaging::ReduceToSide(analysed, picture->m_imageData->bitmap, AnalysedSide) ==
                    imaging::status::Success)
                dialog.AddImage(analysed);
        } else if (element->IsPicture() && !groupTold) {
            plat::ui::ShowMessage(IDS_GROUP_INVALID);
            groupTold = true;
        }
    }
    dialog.DoModal();
}

void RegisterHistogramCommand(SView& view)
{
    view.On(cmd::Histogram, [&view] { OnHistogram(view); });
    view.OnUpdate(cmd::Histogram, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool HistogramCommandRegistered = AddViewCommands(RegisterHistogramCommand);

} // namespace
