// The picture effects of the Bitmap menu: distortions, relief effects, painterly effects, the
// border and the frame, each asked for its settings and applied to the selected picture in place;
// and the compression of a picture for the web, which writes a file and changes nothing.
//
// Every effect that changes the pixels opens one undo level and marks the document modified,
// the relief effects and the border included: a picture changed beyond recall would lose the
// user's work to a single wrong click.

#include "dialogs/PictureEffectCommands.h"

#include "dialogs/CDlgAddFrame.h"
#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/CExportImage.h"
#include "document/SDoc.h"
#include "document/ThumbnailList.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/imaging/Effects.h"
#include "platform/imaging/Frame.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using Field = CDlgPictureEffect::Field;
using Values = std::vector<int32_t>;

constexpr int IDS_SELECT_PICTURE = 2557; // "Sélectionnez une image."
constexpr int IDS_UNDO_PICTURE = 2925;   // "&Annule transformation sur image"

// The border's two colours: dark brown outside, light brown against the picture.
constexpr plat::gdi::Color BorderOuter = plat::gdi::MakeColor(94, 72, 20);
constexpr plat::gdi::Color BorderInner = plat::gdi::MakeColor(156, 120, 34);

// The middle of the picture's region when it has one, else of the picture.
plat::Point EffectCentre(const imaging::Bitmap& bitmap)
{
    plat::Rect box;
    if (bitmap.region && bitmap.region->GetBox(box) != 0 && box.right > box.left)
        return {box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2};
    return {bitmap.width / 2, bitmap.height / 2};
}

struct PictureEffect {
    int id;
    const char* title;
    // The dialog's fields with their starting values for this picture.
    std::function<std::vector<Field>(const imaging::Bitmap&)> fields;
    std::function<int(imaging::Bitmap&, const Values&)> apply;
    // An effect with dialogs of its own runs them and changes the picture here instead; false
    // when the user cancels or the effect cannot be had.
    std::function<bool(imaging::Bitmap&)> run = nullptr;
};

std::vector<Field> WithCentre(std::vector<Field> fields, const imaging::Bitmap& bitmap)
{
    const plat::Point centre = EffectCentre(bitmap);
    fields.push_back({"Centre X :", 0, std::max(0, bitmap.width - 1), centre.x});
    fields.push_back({"Centre Y :", 0, std::max(0, bitmap.height - 1), centre.y});
    return fields;
}

plat::Point CentreOf(const Values& v)
{
    return {v[v.size() - 2], v[v.size() - 1]};
}

const Field Amplitude{"Amplitude :", -100, 100, 1};
const Field Wavelength{"Longueur d'onde :", 1, 10000, 100};
const Field Phase{"Phase (degrés) :", -360, 360, 0};
const Field Amount{"Intensité :", -100, 100, 0};

// ---- Frames and picture borders: a picture of a folder, chosen from its thumbnails ---------

constexpr int32_t PictureBorderKind = 3;

void ShowLoadFailure()
{
    plat::ui::ShowMessage(
        {"There are file(s) cannot be loaded", "Error", plat::ui::Buttons::Ok, plat::ui::Icon::Error});
}

// Asks for a folder of pictures, starting at `startFolder`, shows their thumbnails with the
// settings `fields` and loads the picture picked, at its own size. False, with nothing
// loaded, when the user cancels, the folder gives no picture or the picked one cannot be read.
bool ChooseFolderPicture(const std::string& startFolder, const std::string& caption,
                         std::vector<Field>& fields, imaging::Bitmap& chosen)
{
    plat::ui::FileDialogRequest request;
    request.caption = "Select a Folder";
    request.folder = startFolder;
    request.chooseFolder = true;
    const std::optional<std::string> folder = plat::ui::AskFileName(request);
    if (!folder || folder->empty())
        return false;
    ThumbnailList thumbnails;
    if (SDoc::LoadFolderThumbnails(*folder, thumbnails, true) == 0)
        return false;
    CDlgAddFrame dialog(caption, fields, thumbnails);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return false;
    fields = dialog.Fields();
    // The file is read again, whole: it may have changed or gone since its thumbnail was made.
    const int32_t index = dialog.Chosen();
    if (index < 0 || index >= thumbnails.count ||
        imaging::LoadFile(thumbnails.entries[static_cast<std::size_t>(index)].path, chosen, 24,
                          imaging::order::Bgr) != imaging::status::Success) {
        ShowLoadFailure();
        return false;
    }
    return true;
}

// The frame picture chosen from a folder (the folder dialog starts nowhere in particular)
// stretched round the picture, which grows by the frame's sides.
bool AddChosenFrame(imaging::Bitmap& picture)
{
    std::vector<Field> fields = {{"Largeur des côtés (0 = auto) :", 0, 10000, 0},
                                 {"Hauteur haut et bas (0 = auto) :", 0, 10000, 0},
                                 {"Recouvrement de l'image :", 0, 10000, 0},
                                 {"Miroir horizontal (0/1) :", 0, 1, 0},
                                 {"Miroir vertical (0/1) :", 0, 1, 0},
                                 {"Assombrir (-) ou éclaircir (+) (%) :", -100, 100, 0}};
    imaging::Bitmap frame;
    if (!ChooseFolderPicture(std::string(), "Frame", fields, frame))
        return false;
    imaging::FrameSettings settings;
    settings.sideWidth = fields[0].value;
    settings.bandHeight = fields[1].value;
    settings.overlap = fields[2].value;
    settings.mirrorHorizontal = fields[3].value != 0;
    settings.mirrorVertical = fields[4].value != 0;
    settings.shade = fields[5].value;
    plat::ui::WaitCursor wait;
    return imaging::AddFrame(picture, frame, settings) == imaging::status::Success;
}

// A border of the widths `values` holds, made of a picture chosen from a folder (the folder
// dialog starts at the user's picture folder).
bool AddChosenPictureBorder(imaging::Bitmap& picture, const Values& values)
{
    std::vector<Field> noSettings;
    imaging::Bitmap pattern;
    if (!ChooseFolderPicture(plat::ui::PicturesFolder(), "Border", noSettings, pattern))
        return false;
    plat::ui::WaitCursor wait;
    return imaging::AddPictureBorder(picture, values[0], values[1], values[2], values[3], pattern) ==
           imaging::status::Success;
}

// ---- The effects ---------------------------------------------------------------------------

const std::vector<PictureEffect>& Effects()
{
    using B = imaging::Bitmap;
    static const std::vector<PictureEffect> effects = {
        {cmd::FreeHandWave, "Free Hand wave",
         [](const B&) {
             std::vector<Field> f;
             for (int k = 1; k <= 5; ++k)
                 f.push_back({"Point " + std::to_string(k) + " :", -100, 100, 0});
             f.push_back({"Échelle (%) :", 0, 1000, 100});
             f.push_back(Wavelength);
             f.push_back({"Vertical (0/1) :", 0, 1, 1});
             return f;
         },
         [](B& b, const Values& v) {
             return imaging::FreeHandWave(b, Values(v.begin(), v.begin() + 5), v[5], v[6], v[7] != 0);
         }},
        {cmd::Wind, "Wind",
         [](const B&) {
             return std::vector<Field>{{"Longueur :", 0, 1000, 1},
                                       {"Angle (degrés) :", -360, 360, 0},
                                       {"Opacité (%) :", 0, 100, 100}};
         },
         [](B& b, const Values& v) { return imaging::Wind(b, v[0], v[1], v[2]); }},
        {cmd::Polar, "Polar",
         [](const B&) {
             return std::vector<Field>{{"Vers rectangulaire (0/1) :", 0, 1, 0}};
         },
         [](B& b, const Values& v) { return imaging::Polar(b, v[0] != 0); }},
        {cmd::ZoomWave, "ZoomWave",
         [](const B& b) {
             return WithCentre({Amplitude, {"Fréquence :", 0, 100, 1}, Phase}, b);
         },
         [](B& b, const Values& v) { return imaging::ZoomWave(b, v[0], v[1], v[2], CentreOf(v)); }},
        {cmd::RadialWave, "Radial Wave",
         [](const B& b) {
             return WithCentre({Amplitude, Wavelength, Phase}, b);
         },
         [](B& b, const Values& v) { return imaging::RadialWave(b, v[0], v[1], v[2], CentreOf(v)); }},
        {cmd::Swirl, "Swirl",
         [](const B& b) {
             return WithCentre({{"Angle (degrés) :", -3600, 3600, 0}}, b);
         },
         [](B& b, const Values& v) { return imaging::Swirl(b, v[0], CentreOf(v)); }},
        {cmd::Wave, "Wave",
         [](const B&) {
             return std::vector<Field>{Amplitude,
                                       Wavelength,
                                       {"Angle (degrés) :", -360, 360, 0},
                                       {"Facteur horizontal (%) :", 0, 100, 100},
                                       {"Facteur vertical (%) :", 0, 100, 100},
                                       {"Forme (0 sinus, 1 carré, 2 triangle) :", 0, 2, 0}};
         },
         [](B& b, const Values& v) { return imaging::Wave(b, v[0], v[1], v[2], v[3], v[4], v[5]); }},
        {cmd::WaveShear, "Wave shear",
         [](const B&) {
             return std::vector<Field>{{"Amplitude (%) :", -100, 100, 50}, {"Périodes :", 0, 100, 1}};
         },
         [](B& b, const Values& v) { return imaging::WaveShear(b, v[0], v[1]); }},
        {cmd::Emboss, "Emboss",
         [](const B&) {
             return std::vector<Field>{{"Direction (degrés) :", 0, 359, 0}, {"Profondeur (%) :", 0, 100, 0}};
         },
         [](B& b, const Values& v) { return imaging::Emboss(b, v[0], v[1]); }},
        {cmd::Punch, "Punch",
         [](const B& b) {
             return WithCentre({Amount, {"Rayon :", 0, 100000, std::min(b.width, b.height) / 2}}, b);
         },
         [](B& b, const Values& v) { return imaging::Punch(b, v[0], v[1], CentreOf(v)); }},
        {cmd::Ripple, "Ripple",
         [](const B& b) {
             return WithCentre({{"Amplitude :", -100, 100, 0},
                                {"Longueur d'onde :", 1, 10000, 1},
                                Phase,
                                {"Atténuation (%) :", 0, 100, 0}},
                               b);
         },
         [](B& b, const Values& v) { return imaging::Ripple(b, v[0], v[1], v[2], v[3], CentreOf(v)); }},
        {cmd::Bending, "Bending", [](const B& b) { return WithCentre({Amount}, b); },
         [](B& b, const Values& v) { return imaging::Bending(b, v[0], CentreOf(v)); }},
        {cmd::Cylindrical, "Cylindrical", [](const B&) { return std::vector<Field>{Amount}; },
         [](B& b, const Values& v) { return imaging::Cylindrical(b, v[0]); }},
        {cmd::Spherize, "Spherize", [](const B& b) { return WithCentre({Amount}, b); },
         [](B& b, const Values& v) { return imaging::Spherize(b, v[0], CentreOf(v)); }},
        {cmd::Impressionist, "Impressioniste",
         [](const B&) {
             return std::vector<Field>{{"Largeur :", 1, 64, 1}, {"Hauteur :", 1, 64, 1}};
         },
         [](B& b, const Values& v) { return imaging::Impressionist(b, v[0], v[1]); }},
        {cmd::Pixelate, "Pixelate",
         [](const B& b) {
             return WithCentre(
                 {{"Largeur :", 1, 1000, 1}, {"Hauteur :", 1, 1000, 1}, {"Opacité (%) :", 0, 100, 100}}, b);
         },
         [](B& b, const Values& v) { return imaging::Pixelate(b, v[0], v[1], v[2], CentreOf(v)); }},
        {cmd::Mosaic, "Mosaic",
         [](const B&) {
             return std::vector<Field>{{"Taille :", 1, 1000, 3}};
         },
         [](B& b, const Values& v) { return imaging::Mosaic(b, v[0]); }},
        {cmd::Picturize, "Picturize",
         [](const B&) {
             return std::vector<Field>{{"Largeur :", 1, 1000, 10}, {"Hauteur :", 1, 1000, 10}};
         },
         [](B& b, const Values& v) { return imaging::Picturize(b, v[0], v[1]); }},
        {cmd::Border, "Border",
         [](const B& b) {
             return std::vector<Field>{{"Gauche :", 0, 10000, b.width / 20},
                                       {"Haut :", 0, 10000, b.height / 20},
                                       {"Droite :", 0, 10000, b.width / 20},
                                       {"Bas :", 0, 10000, b.height / 20},
                                       {"Uni (1), dégradé (2) ou image (3) :", 1, PictureBorderKind, 2}};
         },
         [](B& b, const Values& v) {
             return imaging::AddBorder(b, v[0], v[1], v[2], v[3], v[4], BorderOuter, BorderInner);
         }},
        {cmd::Frame, "Frame", nullptr, nullptr, AddChosenFrame},
    };
    return effects;
}

// ---- Web compression -------------------------------------------------------------------------

bool IsEmptyArea(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// "Compression d'un image": the last selected picture, or else the selection made into a
// picture for the moment (the selection is then let go), shown and written compressed for the
// web; the drawing does not change.
void OnWebCompression(SView& view)
{
    if (!view.GetDocument())
        return;
    SDoc& doc = *view.GetDocument();
    auto* picture = dynamic_cast<EBitmap*>(doc.GetSelectedBitmap());
    // Without a picture the selection is drawn into one for the compression only, and let go.
    // That picture never joins the page, so the drawing, its undo steps and its modified mark
    // stay as they were.
    std::unique_ptr<EBitmap> temporary;
    if (!picture && !IsEmptyArea(doc.GetSelectionBounds(true, 1, true))) {
        doc.HideTracker(&view);
        CExportImage settings;
        if (settings.DoModal() != plat::ui::Dialog::IDOK) {
            doc.RefreshSelection(&view);
            return;
        }
        temporary = view.SelectionToBitmap(false, static_cast<int32_t>(settings.resolutionX),
                                           static_cast<int32_t>(settings.resolutionY), settings.borderX,
                                           settings.borderY, settings.bitsPerPixel, true);
        picture = temporary.get();
    }
    if (!picture) {
        plat::ui::ShowMessage(IDS_SELECT_PICTURE, plat::ui::Buttons::Ok);
        return;
    }
    if (!picture->m_imageData->bitmap.allocated)
        return;
    doc.DlgWebCompression(&view, picture->m_imageData->bitmap);
    doc.InvalidateArea(&view, picture->GetBoundRect(false));
}

} // namespace

bool OnPictureEffect(SView& view, int id)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    const auto& effects = Effects();
    const auto effect =
        std::find_if(effects.begin(), effects.end(), [id](const PictureEffect& e) { return e.id == id; });
    if (effect == effects.end())
        return false;
    auto* picture = dynamic_cast<EBitmap*>(doc->GetSelectedBitmap());
    if (!picture) {
        plat::ui::ShowMessage(IDS_SELECT_PICTURE, plat::ui::Buttons::Ok);
        return false;
    }
    imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    if (!bitmap.allocated)
        return false;
    // The effect works on a copy: the undo level and the picture change only when it succeeds.
    imaging::Bitmap changed = bitmap;
    if (effect->run) {
        if (!effect->run(changed))
            return false;
    } else {
        CDlgPictureEffect::Effect preview = effect->apply;
        if (id == cmd::Border)
            // The picture border's own picture is chosen after the dialog: the preview shows
            // the shaded border in its place.
            preview = [apply = effect->apply](imaging::Bitmap& b, const Values& v) {
                Values shown = v;
                shown[4] = std::min(shown[4], PictureBorderKind - 1);
                return apply(b, shown);
            };
        CDlgPictureEffect dialog(effect->title, effect->fields(bitmap), bitmap, preview);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        Values values;
        for (const Field& field : dialog.Fields())
            values.push_back(field.value);
        if (id == cmd::Border && values[4] == PictureBorderKind) {
            if (!AddChosenPictureBorder(changed, values))
                return false;
        } else {
            plat::ui::WaitCursor wait;
            if (effect->apply(changed, values) != imaging::status::Success)
                return false;
        }
    }
    if (changed.data == bitmap.data && changed.width == bitmap.width && changed.height == bitmap.height)
        return false;
    doc->SaveUndoState(picture, false, IDS_UNDO_PICTURE, true);
    const bool resized = changed.width != bitmap.width || changed.height != bitmap.height;
    bitmap = std::move(changed);
    if (resized)
        picture->m_imageData->imagePixelSize = {bitmap.width, bitmap.height};
    doc->SetModified(true);
    doc->InvalidateArea(&view, picture->GetBoundRect(false));
    return true;
}

namespace {

void RegisterPictureEffectCommands(SView& view)
{
    for (const PictureEffect& effect : Effects()) {
        const int id = effect.id;
        view.On(id, [&view, id] { OnPictureEffect(view, id); });
        view.OnUpdate(id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    }
    view.On(cmd::WebCompression, [&view] { OnWebCompression(view); });
    view.OnUpdate(cmd::WebCompression, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool PictureEffectCommandsRegistered = AddViewCommands(RegisterPictureEffectCommands);

} // namespace
