/*
 * Describes the commands, toolbars and menus of the main frame as data, tied together by command
 * id. ProgramCommands starts from the frame's own rows, adds the view's commands and then a row
 * for each toolbar button still without one. ProgramMenus starts from a fixed menu tree, merges in
 * the places the view asks for and sorts the menu bar. Menu titles are compared through MenuKey,
 * so spelling differences in accents on the letter e, case or mnemonics do not produce a second
 * popup. The command and toolbar tables are built on first use and shared afterwards, whereas the
 * menus are built anew at each call.
 */
#include "app/CommandTable.h"

#include "app/ProgramIcons.h"
#include "generated/CommandIds.h"
#include "view/ViewCommandTable.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using Dock = plat::ui::MainFrame::Dock;

// Commands with their menu texts; the buttons of the toolbars whose commands belong to
// other parts of the program are listed with their number until those parts name them.
const plat::ui::CommandTable& BuildTable()
{
    // The lambda runs once, at the first call, and the language guarantees this even when several
    // threads arrive together. ProgramCommands takes a copy to extend, so this table keeps just
    // the rows written below.
    static plat::ui::CommandTable table = [] {
        // A row may leave its tooltip empty, and ProgramCommands then derives one from the menu
        // text. Text after a tab, such as ON/OFF, belongs to the menu and is dropped from that
        // tip. These rows come first in the final table, so where the view describes the same id,
        // the wording here wins. Ids should not repeat within this list, because the later merge
        // compares new rows with it but does not remove doubles inside it.
        plat::ui::CommandTable t = {
            {cmd::FileNew, "&Nouveau", "Ctrl+N", "", "Nouveau", "Créer un nouveau document"},
            {cmd::FileOpen, "&Ouvrir...", "Ctrl+O", "", "Ouvrir", "Ouvrir un document existant"},
            {cmd::FileSave, "&Enregistrer", "Ctrl+S", "", "Enregistrer", ""},
            {cmd::FileSaveAs, "Enregistrer &sous...", "", "", "", ""},
            {cmd::FilePrint, "&Imprimer...", "Ctrl+P", "", "Imprimer", ""},
            {cmd::FilePrintPreview, "Aperçu a&vant impression", "", "", "", ""},
            {cmd::FilePrintSetup, "C&onfiguration de l'impression...", "", "", "", ""},
            {cmd::Exit, "&Quitter", "", "", "", ""},
            {cmd::JobCard, "Fiche client", "", "", "", ""},
            {cmd::EditUndo, "&Annuler", "Ctrl+Z", "", "Annuler", ""},
            {cmd::EditRedo, "&Rétablir", "Ctrl+R", "", "Rétablir", ""},
            {cmd::ZoomPrevious, "Zoom précédent", "F4", "", "Zoom précédent", ""},
            {cmd::ZoomAll, "Zoom tout", "", "", "Zoom tout", ""},
            {cmd::ZoomAllWithPage, "Zoom tout avec page", "", "", "Zoom tout avec page", ""},
            {cmd::ZoomOut, "Zoom petit", "", "", "Zoom petit", ""},
            {cmd::ZoomSelection, "Zoom sélection", "", "", "Zoom sélection", ""},
            {cmd::ShowRulers, "Règles\tON/OFF", "", "", "", ""},
            {cmd::ShowStatusBar, "Barre de message\tON/OFF", "", "", "", ""},
            {cmd::ShowClock, "Heure\tON/OFF", "", "", "", ""},
            {cmd::Memory, "Mémoire", "", "", "", ""},
            {cmd::ShowStandardBar, "Barre standard", "", "", "",
             "Visualise ou masque la barre d'outils standard"},
            {cmd::ShowToolsBar, "Outils", "", "", "", ""},
            {cmd::ShowSelectionBar, "Sélection", "", "", "", ""},
            {cmd::ShowManipulateBar, "Manipuler", "", "", "", ""},
            {cmd::ShowTextBar, "Texte", "", "", "", ""},
            {cmd::ShowZoomBar, "Zoom", "", "", "", ""},
            {cmd::ShowColourBar, "Couleur", "", "", "", ""},
            {cmd::RedockToolbars, "Repositionne les barres d'outils dans la fenêtre", "", "", "", ""},
            {cmd::DefaultToolbars, "Affiche les barres d'outils par défaut", "", "", "", ""},
            {cmd::ToolsBarMenu, "Barre Outils", "", "", "", ""},
            {cmd::CloseAll, "Fermer tout", "", "", "", ""},
            {cmd::About, "&À propos de Calquerix...", "", "", "", ""},
            {cmd::HelpContents, "&Rubriques de l'aide", "", "", "", ""},
            {cmd::Help, "Aide", "F1", "", "", ""},
            {cmd::TipOfTheDay, "Conseil du jour...", "", "", "", ""},
            {cmd::ShowTipAtStart, "Afficher le conseil du jour", "", "", "", "Afficher le conseil du jour"},
            // The recent-file list of the File menu; the update handlers name the files.
            {cmd::RecentFile1, "Fichier récent", "", "", "", "Ouvrir ce document"},
            {cmd::RecentFile2, "Fichier récent 2", "", "", "", "Ouvrir ce document"},
            {cmd::RecentFile3, "Fichier récent 3", "", "", "", "Ouvrir ce document"},
            {cmd::RecentFile4, "Fichier récent 4", "", "", "", "Ouvrir ce document"},
            {cmd::RecentFile5, "Fichier récent 5", "", "", "", "Ouvrir ce document"},
            // The open documents at the end of the Window menu, and the next one by the keyboard.
            {cmd::Window1, "Document 1", "", "", "", "Activer cette fenêtre"},
            {cmd::Window2, "Document 2", "", "", "", "Activer cette fenêtre"},
            {cmd::Window3, "Document 3", "", "", "", "Activer cette fenêtre"},
            {cmd::Window4, "Document 4", "", "", "", "Activer cette fenêtre"},
            {cmd::Window5, "Document 5", "", "", "", "Activer cette fenêtre"},
            {cmd::Window6, "Document 6", "", "", "", "Activer cette fenêtre"},
            {cmd::Window7, "Document 7", "", "", "", "Activer cette fenêtre"},
            {cmd::Window8, "Document 8", "", "", "", "Activer cette fenêtre"},
            {cmd::Window9, "Document 9", "", "", "", "Activer cette fenêtre"},
            {cmd::NextWindow, "Fenêtre suivante", "Ctrl+F6", "", "",
             "Passer à la fenêtre de document suivante"},
            // The colour windows of the main frame.
            {cmd::ShowColourPalette, "Palette de couleur\tON/OFF", "", "", "", ""},
            {cmd::PenBrushWindow, "Plume/Pinceau", "", "", "", ""},
            {cmd::ColourCode, "Code de couleur", "", "", "", ""},
            {cmd::ContourCut, "Contour Cut", "", "", "Contour Cut", ""},
            {cmd::BitmapEdit, "Édition", "", "", "Édition", ""},
            {cmd::ContextHelp, "Aide", "", "", "Aide", ""},
            {cmd::ShowJustificationBar, "Affiche barre de justification", "", "",
             "Affiche barre de justification", "Affiche la barre de justification"},
            {cmd::ShowCommentBar, "Commentaires", "", "", "Commentaires",
             "Affiche la barre d'outils pour les commentaires"},
            {cmd::ShowDimensionLinesBar, "Lignes-Cotes", "", "", "Lignes-Cotes",
             "Affiche la barre d'outils pour les lignes-cotes"},
            {cmd::ShowGaugeletBar, "Gaugelet", "", "", "Gaugelet", "Affiche la barre d'outils du Gaugelet"},
            {cmd::TransparentShadow, "Ombrage transparent", "", "", "Ombrage transparent",
             "Ombrage avec un effet de transparence"},
            {cmd::ClipartSearch, "Search clipart on the web", "", "", "Search clipart on the web", ""},
            // Tool commands whose buttons sit on the toolbars; the view's tool commands run them.
            {cmd::PathToCircle, "Convertir chemin en cercle", "", "", "Chemin en cercle", ""},
            {cmd::EraseAndClose, "Effacer et fermer", "", "", "Effacer et fermer", ""},
            {cmd::EraseByColour, "Effacer par couleur", "", "", "Effacer par couleur", ""},
            {cmd::Scissors, "Couper", "", "", "Couper", ""},
            {cmd::RoundCorner, "Arrondir un coin.", "", "", "Arrondir", "Arrondir un coin"},
            {cmd::SelectByColour, "Sélectionner selon la couleur", "", "", "Sélectionner selon la couleur",
             ""},
            {cmd::SelectByColourMenu, "Sélectionner selon la couleur", "", "",
             "Sélectionner selon la couleur", ""},
            // The sponsors' logo page, a button of the logo bar.
            {cmd::Sponsors, "Commanditaires", "", "", "Commanditaires", "Affiche les commanditaires..."},
        };
        return t;
    }();
    return table;
}

// A menu text as plain words: no "&" before the mnemonic, nothing from the tab on.
std::string PlainText(const std::string& label)
{
    std::string text;
    // Stopping at the tab leaves out the right-hand part of a menu text: "Heure\tON/OFF" becomes
    // "Heure".
    for (std::size_t i = 0; i < label.size() && label[i] != '\t'; ++i) {
        // An "&" before another character marks the mnemonic and is dropped. In a doubled "&&" the
        // first one is kept and the second dropped, so "A&&B" becomes "A&B". An "&" at the very
        // end has nothing to mark and is kept.
        if (label[i] == '&' && i + 1 < label.size() && label[i + 1] != '&')
            continue;
        text += label[i];
    }
    return text;
}

// The order of the menu bar.
int MenuRank(const std::string& title)
{
    // The names must be written as MenuKey returns them: lower case, with a plain e for é or ê,
    // and without "&". "Visualiser" needs no entry, because its key is already "affichage". Moving
    // a name here moves its menu on the bar.
    static const char* const order[] = {"fichier", "edition", "affichage",     "dessiner", "texte", "outils",
                                        "chemin",  "bitmap",  "configuration", "fenetre",  "aide"};
    // "Fe&nêtre" gives the key "fenetre" and so rank 9; "&Fichier" gives rank 0.
    const std::string key = MenuKey(title);
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (key == order[i])
            return i;
    // A title not in the list gets rank 11, one past "aide", so an unknown menu lands at the right
    // end of the bar instead of being lost.
    return static_cast<int>(std::size(order));
}

// Looks at the given level alone and does not descend into popups. The same command may therefore
// stand in two different menus, but AddMenuPlace will not put it twice into one.
bool HoldsCommand(const std::vector<plat::ui::MenuItem>& items, int id)
{
    return std::any_of(items.begin(), items.end(),
                       [id](const plat::ui::MenuItem& item) { return item.id == id; });
}

// Where a new item of a menu goes: last, except that "Quitter" and its separator stay last.
std::vector<plat::ui::MenuItem>::iterator InsertPosition(std::vector<plat::ui::MenuItem>& items)
{
    // The size test comes first because the second-last item is read. In a list ending with the
    // separator and Exit, the returned position is that of the separator, so a new item lands
    // above the line and the pair stays together at the bottom. A list that ends with Exit but has
    // no item of id 0 before it gets new items after Exit.
    if (items.size() >= 2 && items.back().id == cmd::Exit && items[items.size() - 2].id == 0)
        return items.end() - 2;
    return items.end();
}

// Puts the command at its place, making the popups on the way that are not there yet.
void AddMenuPlace(std::vector<plat::ui::MenuItem>& items, const std::vector<std::string>& path,
                  std::size_t depth, int id)
{
    // The last element of the path names the command's own item, and the ones before it name
    // popups. With {"Bitmap", "Édition"}, depth 0 finds or makes the popup and depth 1 inserts the
    // item. A path of one element puts the command straight into the list passed in. An empty path
    // arrives here too, since 0 + 1 >= 0, and is ignored before path.back() could be called on it.
    if (depth + 1 >= path.size()) {
        // A command already at this level is left where it is, with the text it has. This lets a
        // view place repeat an entry of the fixed menus without doubling it.
        if (path.empty() || HoldsCommand(items, id))
            return;
        // The item takes its text from the path, unlike the items of the fixed tree in
        // ProgramMenus, which give just their id.
        items.insert(InsertPosition(items), plat::ui::MenuItem{id, path.back(), {}});
        return;
    }
    const std::string key = MenuKey(path[depth]);
    // Separators and popups both have id 0, and the text tells them apart: a separator has none.
    // Comparing keys lets a path that says "Edition" find the popup "&Édition".
    auto popup = std::find_if(items.begin(), items.end(), [&key](const plat::ui::MenuItem& item) {
        return item.id == 0 && !item.text.empty() && MenuKey(item.text) == key;
    });
    if (popup == items.end()) {
        const std::string& title = path[depth];
        // insert may move the list's items, which makes older iterators invalid, so popup takes
        // the iterator that insert returns. The title loses whatever follows a tab but keeps its
        // "&", so the mnemonic still works; without a tab, find gives npos and the whole title is
        // used.
        popup =
            items.insert(InsertPosition(items), plat::ui::MenuItem{0, title.substr(0, title.find('\t')), {}});
    }
    // The deeper call changes the popup's own list and not the list that holds the popup, so the
    // iterator stays valid during the recursion. Popups are made one level at a time in this way,
    // however long the path is.
    AddMenuPlace(popup->items, path, depth + 1, id);
}

} // namespace

// A popup's title compared without its mnemonic, its accelerator text, case or accents; the
// view's "Visualiser" is the frame's "Affichage".
std::string MenuKey(const std::string& title)
{
    std::string key;
    // Everything from the tab on is ignored. The loop walks over bytes, not letters, which matters
    // for the accented characters below.
    for (std::size_t i = 0; i < title.size() && title[i] != '\t'; ++i) {
        // É, é and ê
        if (title.compare(i, 2, "\xC3\x89") == 0 || title.compare(i, 2, "\xC3\xA9") == 0 ||
            title.compare(i, 2, "\xC3\xAA") == 0) {
            // Each of these letters takes two bytes in UTF-8. One plain e is added for the pair
            // and the extra step skips the second byte, which would otherwise end up in the key.
            // "&Édition" and "edition" both give "edition".
            key += 'e';
            ++i;
        } else if (title[i] != '&') {
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, and bytes of accented letters are negative where char is signed. Accents
            // other than the three handled above stay in the key, so such a title has to be
            // spelled the same way on both sides of a comparison.
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
        }
    }
    // The replacement is made for a title at any depth, not just on the menu bar. MenuRank and
    // AddMenuPlace both come through here, so view entries filed under "Visualiser" join the
    // frame's "&Affichage" menu and share its rank.
    return key == "visualiser" ? "affichage" : key;
}

// Hands out one shared list that lasts as long as the program, so callers may keep the reference.
// ProgramCommands also goes through it to find buttons that have no command row yet.
const std::vector<ToolbarInfo>& ProgramToolbars()
{
    // A 0 among the buttons separates groups and is no command; ProgramCommands skips it. A
    // command may sit on several bars, as MovePoints does on "Outils" and "Manipuler", and still
    // gets one row in the command table. A button whose id has no row elsewhere shows its number
    // as its text, so a new button should come with a row in BuildTable or in the view's list.
    // Some bars have an empty title.
    static const std::vector<ToolbarInfo> bars = {
        {cmd::CommentBar,
         "Commentaire",
         {cmd::CommentCreate, 0, cmd::CommentAttach, cmd::CommentRemove},
         Dock::Right,
         false,
         18},
        {cmd::GaugeletBar,
         "Gaugelet",
         {cmd::GaugeletOn, cmd::GaugeletOff, 0, cmd::GaugeletDimensionMode, 0, cmd::MeasureObjects,
          cmd::Measure},
         Dock::Right,
         false,
         17},
        {cmd::DimensionLinesBar,
         "Lignes-Cotes",
         {cmd::DimensionVertical, cmd::DimensionHorizontal, cmd::DimensionDiagonal, cmd::DimensionAngular, 0,
          cmd::DimensionSettings, cmd::DimensionFont},
         Dock::Right,
         false,
         16},
        {cmd::BitmapToolsBar,
         "Outils bitmap",
         {cmd::JoinSelection, 0, cmd::TracePicture, cmd::PhotoCut, 0, cmd::Retouch, cmd::Soften, 0,
          cmd::RegionRectangle, cmd::RegionOval, cmd::RegionCustom, cmd::EraseRegion, 0, cmd::FlipHorizontal,
          cmd::FlipVertical, cmd::PictureItalic, cmd::RotateByAngle, cmd::PicturePerspective},
         Dock::Right,
         false,
         -1},
        {cmd::ToolsBar,
         "Outils",
         {cmd::Selection,
          cmd::MovePoints,
          0,
          cmd::TextTool,
          cmd::AddSegment,
          cmd::AddArc,
          cmd::DrawClosedPath,
          cmd::DrawEllipse,
          cmd::DrawRectangle,
          0,
          cmd::JoinSelection,
          cmd::ContourCut,
          cmd::BitmapEdit,
          0,
          cmd::ShowJustificationBar,
          cmd::ShowDimensionLinesBar,
          0,
          cmd::ZoomWindow,
          0,
          cmd::Erase,
          0,
          cmd::ColourTool,
          cmd::ColourPalette,
          cmd::PenBrush,
          0,
          cmd::Calculator},
         Dock::Left,
         true,
         2},
        {cmd::ManipulateBar,
         "Manipuler",
         {cmd::MovePoints,
          0,
          cmd::BreakSegment,
          0,
          cmd::Scissors,
          cmd::KnifeLine,
          cmd::SuperWeeding,
          cmd::StencilBridges,
          0,
          cmd::JoinPoints,
          cmd::SplitPoints,
          0,
          cmd::VerticalHorizontalSegment,
          cmd::TwoPointSegment,
          cmd::ThreePointArc,
          cmd::RoundCorner,
          0,
          cmd::PrecisionTools,
          cmd::ShowConstructionPointsTool,
          cmd::NextOpenPoint,
          cmd::AddMiddlePoint,
          cmd::Wireframe},
         Dock::Right,
         false,
         3},
        {cmd::SegmentBar,
         "Segment",
         {cmd::AddSegment, cmd::DrawSegment, 0, cmd::BreakSegment, 0, cmd::TwoPointSegment, 0,
          cmd::VerticalHorizontalSegment, cmd::AddMiddlePoint},
         Dock::Right,
         false,
         4},
        {cmd::ArcBar,
         "Arc",
         {cmd::AddArc, cmd::DrawArc, cmd::ThreePointArc, 0, cmd::BreakArc},
         Dock::Right,
         false,
         5},
        {cmd::ReferencePointBar,
         "",
         {cmd::AddReferencePoint, cmd::RemoveReferencePoint, cmd::GoToReferencePoint, 0,
          cmd::PrintPermission},
         Dock::Right,
         false,
         -1},
        {cmd::BezierBar,
         "Courbe de Bézier",
         {cmd::DrawClosedPath, cmd::AddToLastPath, cmd::JoinPoints, cmd::SplitPoints},
         Dock::Right,
         false,
         6},
        {cmd::CircleBar,
         "Cercle",
         {cmd::DrawEllipse, cmd::DrawCircle, 0, cmd::ThreePointCircle, cmd::PathToCircle, 0,
          cmd::ConcentricCircles, cmd::MoveRelativeToCentre},
         Dock::Right,
         false,
         7},
        {cmd::PolygonBar,
         "Polygone",
         {cmd::DrawRectangle, cmd::DrawPolygon, cmd::DrawStar, cmd::Arrows},
         Dock::Right,
         false,
         8},
        {cmd::ZoomBar,
         "Zoom",
         {cmd::ZoomPrevious, 0, cmd::ZoomSelection, cmd::ZoomAll, cmd::ZoomAllWithPage, cmd::ZoomOut},
         Dock::Top,
         true,
         9},
        {cmd::ColourBar,
         "Couleur",
         {cmd::ColourTool, cmd::GradientTool, 0, cmd::IgnoreBrushColour, cmd::FillSelection, 0,
          cmd::SortColours},
         Dock::Right,
         false,
         10},
        {cmd::CutMarksBar,
         "",
         {cmd::MarkFill, cmd::EngraveMale, cmd::EngraveFemale, cmd::MarkDrill, cmd::ShowObjectOrder,
          cmd::Simulation},
         Dock::Right,
         false,
         21},
        {cmd::SelectionBar,
         "Sélection",
         {cmd::Selection, cmd::SelectByColour, 0, cmd::Width, cmd::Height, 0, cmd::Position, cmd::Condense,
          cmd::Italic, cmd::Rotation, cmd::OrthogonalRotation, cmd::Mirror, cmd::Perspective3d,
          cmd::TransparentShadow, 0, cmd::ToBack, cmd::ToFront, cmd::Backward, cmd::Forward},
         Dock::Right,
         false,
         11},
        {cmd::TextBar,
         "Texte",
         {cmd::TextTool, cmd::QuickWrite, cmd::Font, 0, cmd::TextSpecifications, cmd::TextSpacing,
          cmd::VisualSpacing, 0, cmd::Superscript, cmd::Subscript, 0, cmd::TextItalic, cmd::TextUnderline,
          cmd::WriteOnPath, cmd::FontSearch},
         Dock::Right,
         false,
         12},
        {cmd::EraseBar,
         "Efface",
         {cmd::Erase, cmd::EraseAndClose, cmd::EraseByColour, cmd::EraseSmallerPaths},
         Dock::Right,
         false,
         13},
        {cmd::JustificationBar,
         "Justification",
         {cmd::JustifyLeft, cmd::JustifyCentre, cmd::JustifyRight, cmd::AlignMiddle, cmd::AlignCentreBoth,
          cmd::AlignTop, cmd::AlignBottom, cmd::AlignPage, cmd::AlignGuide, 0, cmd::AlignPageLeft,
          cmd::AlignPageCentre, cmd::AlignPageRight, cmd::Distribute},
         Dock::Right,
         false,
         14},
        {cmd::StandardBar,
         "Standard",
         {cmd::FileNew,
          cmd::FileOpen,
          cmd::FileSave,
          0,
          cmd::EditCut,
          cmd::EditCopy,
          cmd::EditPaste,
          0,
          cmd::FilePrint,
          cmd::CutPanel,
          0,
          cmd::Redraw,
          0,
          cmd::Font,
          0,
          cmd::LogoSearchTool,
          cmd::Import,
          0,
          cmd::EditUndo,
          cmd::EditRedo,
          0,
          cmd::ContextHelp,
          cmd::CommentCreate,
          cmd::ShowGaugeletBar,
          cmd::ScanImage},
         Dock::Top,
         true,
         1},
        {cmd::FontCreationBar,
         "Création de police",
         {cmd::FontChange, cmd::GlyphX0, cmd::GlyphX0Y0, cmd::GlyphY0, cmd::FontRename, cmd::Kerning},
         Dock::Right,
         false,
         15},
        {cmd::WebBar, "", {cmd::WebPictures, cmd::SendDocumentByMail}, Dock::Right, false, 20},
        {cmd::LogoSearchBar,
         "",
         {cmd::LogoSearch, cmd::ClipartSearch, cmd::CommunityLogo, cmd::Sponsors},
         Dock::Top,
         true,
         30},
        {cmd::LogoDatabaseBar,
         "",
         {cmd::DatabaseAdd, cmd::DatabaseRemove, cmd::DatabaseUpdate, cmd::SendNewLogos,
          cmd::ImportPartnerLogos},
         Dock::Top,
         false,
         23},
    };
    return bars;
}

// Merges three sources into the complete table, in order of precedence: the frame's rows, the
// view's rows, then numbered stand-by rows for the remaining toolbar buttons. Whichever source
// names an id first decides its text. The result is built at the first call and stays unchanged,
// so a caller sees the same rows each time.
const plat::ui::CommandTable& ProgramCommands()
{
    static plat::ui::CommandTable table = [] {
        plat::ui::CommandTable t = BuildTable();
        // Holds the ids that already have a row. insert reports in its second value whether the id
        // was new, so one call both tests and records it. This also removes doubles inside the
        // view's list and among buttons that sit on several bars.
        std::set<int> known;
        // The frame's ids must be recorded before the view's commands are looked at; otherwise a
        // shared command would get a second row.
        for (const auto& command : t)
            known.insert(command.id);
        // The drawing view's commands, each once: the frame's rows above keep theirs.
        for (const auto& command : ViewCommandInfos())
            if (known.insert(command.id).second)
                t.push_back(command);
        // Toolbar buttons of commands that other parts of the program provide: named by
        // number, disabled until a handler exists.
        for (const ToolbarInfo& bar : ProgramToolbars())
            for (int id : bar.buttons)
                if (id != 0 && known.insert(id).second)
                    t.push_back({id, std::to_string(id), "", "", std::to_string(id), ""});
        // Runs after all three sources are merged, so the view's rows and the numbered ones get
        // their icons here as well. The loop needs a non-const reference because it changes the
        // rows in place.
        for (auto& command : t) {
            // An icon or tooltip a row already has is left alone. "Enregistrer &sous..." has no
            // tooltip and gets "Enregistrer sous...". A numbered row already carries its number as
            // the tooltip and keeps it.
            if (command.icon.empty())
                command.icon = CommandIcon(command.id);
            // A button shows only its picture: its tip is the menu text without the mnemonic
            // mark and the accelerator.
            if (command.tooltip.empty())
                command.tooltip = PlainText(command.label);
        }
        return t;
    }();
    return table;
}

// Returns a fresh tree by value, so the caller may change it without affecting later calls. The
// steps depend on their order: the fixed menus first, so that added places find their popups, then
// the additions, and the sort last.
std::vector<plat::ui::MenuItem> ProgramMenus()
{
    using plat::ui::MenuItem;
    // An entry with just an id is a command whose text is left empty here, {0} is a separator, and
    // an item with id 0 and a title is a popup with its own list. The separator before Exit in the
    // first menu is what InsertPosition looks for: without it, commands added to "&Fichier" would
    // come after "&Quitter". The order of the menus here is not final, as they are sorted below.
    std::vector<MenuItem> menus = {
        MenuItem{0,
                 "&Fichier",
                 {{cmd::FileNew},
                  {cmd::FileOpen},
                  {cmd::FileSave},
                  {cmd::FileSaveAs},
                  {0},
                  {cmd::JobCard},
                  {0},
                  {cmd::FilePrint},
                  {cmd::FilePrintPreview},
                  {cmd::FilePrintSetup},
                  {0},
                  {cmd::RecentFile1},
                  {cmd::RecentFile2},
                  {cmd::RecentFile3},
                  {cmd::RecentFile4},
                  {cmd::RecentFile5},
                  {0},
                  {cmd::Exit}}},
        MenuItem{0, "&Édition", {{cmd::EditUndo}, {cmd::EditRedo}}},
        MenuItem{0,
                 "&Affichage",
                 {{cmd::ShowRulers},
                  {cmd::ShowStatusBar},
                  {cmd::ShowClock},
                  {0},
                  MenuItem{0,
                           "Barres d'outils",
                           {{cmd::ShowStandardBar},
                            {cmd::ShowToolsBar},
                            {cmd::ShowSelectionBar},
                            {cmd::ShowManipulateBar},
                            {cmd::ShowTextBar},
                            {cmd::ShowZoomBar},
                            {cmd::ShowColourBar}}},
                  {cmd::RedockToolbars},
                  {cmd::DefaultToolbars},
                  {cmd::ToolsBarMenu},
                  {0},
                  {cmd::ShowColourPalette},
                  {cmd::PenBrushWindow},
                  {cmd::ColourCode},
                  {0},
                  {cmd::Memory}}},
        MenuItem{0,
                 "&Outils",
                 {MenuItem{0,
                           "Zoom",
                           {{cmd::ZoomPrevious},
                            {cmd::ZoomAll},
                            {cmd::ZoomAllWithPage},
                            {cmd::ZoomOut},
                            {cmd::ZoomSelection}}}}},
        MenuItem{0,
                 "Fe&nêtre",
                 {{cmd::CloseAll},
                  {0},
                  {cmd::Window1},
                  {cmd::Window2},
                  {cmd::Window3},
                  {cmd::Window4},
                  {cmd::Window5},
                  {cmd::Window6},
                  {cmd::Window7},
                  {cmd::Window8},
                  {cmd::Window9}}},
        MenuItem{0, "&Aide", {{cmd::HelpContents}, {cmd::TipOfTheDay}, {0}, {cmd::About}}},
    };
    // Places are taken in the order the view lists them, and that decides the order of new items
    // within a menu. A path may name a menu missing above, which AddMenuPlace then appends to the
    // bar. The two additions after this loop come later, so they join the popups the view has
    // made, or make them where there are none.
    for (const ViewMenuPlace& place : ViewMenuPlaces())
        AddMenuPlace(menus, place.path, 0, place.id);
    // Select by colour, beside the other ways of selecting.
    AddMenuPlace(menus, {"Outils", "Selection", "Sélectionner selon la couleur"}, 0, cmd::SelectByColourMenu);
    // The bitmap edit palette, with the picture commands.
    AddMenuPlace(menus, {"Bitmap", "Édition"}, 0, cmd::BitmapEdit);
    // Menus made by the additions stand behind "&Aide" until now. A "Bitmap" menu appended there
    // has rank 7 and moves in front of "Fe&nêtre" with rank 9. The sort is stable, so menus with
    // unknown titles, which share rank 11, keep the order in which they were added. The contents
    // of each menu are not sorted.
    std::stable_sort(menus.begin(), menus.end(), [](const MenuItem& a, const MenuItem& b) {
        return MenuRank(a.text) < MenuRank(b.text);
    });
    return menus;
}
