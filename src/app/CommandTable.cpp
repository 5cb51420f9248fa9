#include "app/CommandTable.h"

#include "app/ProgramIcons.h"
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
    static plat::ui::CommandTable table = [] {
        plat::ui::CommandTable t = {
            {57600, "&Nouveau", "Ctrl+N", "", "Nouveau", "Créer un nouveau document"},
            {57601, "&Ouvrir...", "Ctrl+O", "", "Ouvrir", "Ouvrir un document existant"},
            {57603, "&Enregistrer", "Ctrl+S", "", "Enregistrer", ""},
            {57604, "Enregistrer &sous...", "", "", "", ""},
            {57607, "&Imprimer...", "Ctrl+P", "", "Imprimer", ""},
            {57609, "Aperçu a&vant impression", "", "", "", ""},
            {57606, "C&onfiguration de l'impression...", "", "", "", ""},
            {57665, "&Quitter", "", "", "", ""},
            {33046, "Fiche client", "", "", "", ""},
            {57643, "&Annuler", "Ctrl+Z", "", "Annuler", ""},
            {33040, "&Rétablir", "Ctrl+R", "", "Rétablir", ""},
            {33111, "Zoom précédent", "F4", "", "Zoom précédent", ""},
            {33112, "Zoom tout", "", "", "Zoom tout", ""},
            {33113, "Zoom tout avec page", "", "", "Zoom tout avec page", ""},
            {33114, "Zoom petit", "", "", "Zoom petit", ""},
            {33265, "Zoom sélection", "", "", "Zoom sélection", ""},
            {33048, "Règles\tON/OFF", "", "", "", ""},
            {59393, "Barre de message\tON/OFF", "", "", "", ""},
            {33050, "Heure\tON/OFF", "", "", "", ""},
            {33144, "Mémoire", "", "", "", ""},
            {2901, "Barre standard", "", "", "", "Visualise ou masque la barre d'outils standard"},
            {2902, "Outils", "", "", "", ""},
            {2903, "Sélection", "", "", "", ""},
            {2904, "Manipuler", "", "", "", ""},
            {2905, "Texte", "", "", "", ""},
            {3054, "Zoom", "", "", "", ""},
            {2912, "Couleur", "", "", "", ""},
            {33246, "Repositionne les barres d'outils dans la fenêtre", "", "", "", ""},
            {33264, "Affiche les barres d'outils par défaut", "", "", "", ""},
            {33410, "Barre Outils", "", "", "", ""},
            {33209, "Fermer tout", "", "", "", ""},
            {57664, "&À propos de Calquerix...", "", "", "", ""},
            {57667, "&Rubriques de l'aide", "", "", "", ""},
            {57670, "Aide", "F1", "", "", ""},
            {2020, "Conseil du jour...", "", "", "", ""},
            {2019, "Afficher le conseil du jour", "", "", "", "Afficher le conseil du jour"},
            // The recent-file list of the File menu; the update handlers name the files.
            {57616, "Fichier récent", "", "", "", "Ouvrir ce document"},
            {57617, "Fichier récent 2", "", "", "", "Ouvrir ce document"},
            {57618, "Fichier récent 3", "", "", "", "Ouvrir ce document"},
            {57619, "Fichier récent 4", "", "", "", "Ouvrir ce document"},
            {57620, "Fichier récent 5", "", "", "", "Ouvrir ce document"},
            // The open documents at the end of the Window menu, and the next one by the keyboard.
            {65280, "Document 1", "", "", "", "Activer cette fenêtre"},
            {65281, "Document 2", "", "", "", "Activer cette fenêtre"},
            {65282, "Document 3", "", "", "", "Activer cette fenêtre"},
            {65283, "Document 4", "", "", "", "Activer cette fenêtre"},
            {65284, "Document 5", "", "", "", "Activer cette fenêtre"},
            {65285, "Document 6", "", "", "", "Activer cette fenêtre"},
            {65286, "Document 7", "", "", "", "Activer cette fenêtre"},
            {65287, "Document 8", "", "", "", "Activer cette fenêtre"},
            {65288, "Document 9", "", "", "", "Activer cette fenêtre"},
            {61504, "Fenêtre suivante", "Ctrl+F6", "", "", "Passer à la fenêtre de document suivante"},
            // The colour windows of the main frame.
            {33047, "Palette de couleur\tON/OFF", "", "", "", ""},
            {33288, "Plume/Pinceau", "", "", "", ""},
            {33095, "Code de couleur", "", "", "", ""},
            {33448, "Contour Cut", "", "", "Contour Cut", ""},
            {33127, "Édition", "", "", "Édition", ""},
            {57669, "Aide", "", "", "Aide", ""},
            {33291, "Affiche barre de justification", "", "", "Affiche barre de justification",
             "Affiche la barre de justification"},
            {33313, "Commentaires", "", "", "Commentaires",
             "Affiche la barre d'outils pour les commentaires"},
            {33315, "Lignes-Cotes", "", "", "Lignes-Cotes",
             "Affiche la barre d'outils pour les lignes-cotes"},
            {33317, "Gaugelet", "", "", "Gaugelet", "Affiche la barre d'outils du Gaugelet"},
            {33296, "Ombrage transparent", "", "", "Ombrage transparent",
             "Ombrage avec un effet de transparence"},
            {33398, "Search clipart on the web", "", "", "Search clipart on the web", ""},
            // Tool commands whose buttons sit on the toolbars; the view's tool commands run them.
            {33171, "Convertir chemin en cercle", "", "", "Chemin en cercle", ""},
            {33174, "Effacer et fermer", "", "", "Effacer et fermer", ""},
            {33175, "Effacer par couleur", "", "", "Effacer par couleur", ""},
            {33179, "Couper", "", "", "Couper", ""},
            {33181, "Arrondir un coin.", "", "", "Arrondir", "Arrondir un coin"},
            {33182, "Sélectionner selon la couleur", "", "", "Sélectionner selon la couleur", ""},
            {33408, "Sélectionner selon la couleur", "", "", "Sélectionner selon la couleur", ""},
            // The sponsors' logo page, a button of the logo bar.
            {33283, "Commanditaires", "", "", "Commanditaires", "Affiche les commanditaires..."},
        };
        return t;
    }();
    return table;
}

// A menu text as plain words: no "&" before the mnemonic, nothing from the tab on.
std::string PlainText(const std::string& label)
{
    std::string text;
    for (std::size_t i = 0; i < label.size() && label[i] != '\t'; ++i) {
        if (label[i] == '&' && i + 1 < label.size() && label[i + 1] != '&')
            continue;
        text += label[i];
    }
    return text;
}

// A popup's title compared without its mnemonic, its accelerator text, case or accents; the
// view's "Visualiser" is the frame's "Affichage".
std::string MenuKey(const std::string& title)
{
    std::string key;
    for (std::size_t i = 0; i < title.size() && title[i] != '\t'; ++i) {
        // É, é and ê
        if (title.compare(i, 2, "\xC3\x89") == 0 || title.compare(i, 2, "\xC3\xA9") == 0 ||
            title.compare(i, 2, "\xC3\xAA") == 0) {
            key += 'e';
            ++i;
        } else if (title[i] != '&') {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
        }
    }
    return key == "visualiser" ? "affichage" : key;
}

// The order of the menu bar.
int MenuRank(const std::string& title)
{
    static const char* const order[] = {"fichier", "edition", "affichage",     "dessiner", "texte", "outils",
                                        "chemin",  "bitmap",  "configuration", "fenetre",  "aide"};
    const std::string key = MenuKey(title);
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (key == order[i])
            return i;
    return static_cast<int>(std::size(order));
}

bool HoldsCommand(const std::vector<plat::ui::MenuItem>& items, int id)
{
    return std::any_of(items.begin(), items.end(),
                       [id](const plat::ui::MenuItem& item) { return item.id == id; });
}

// Where a new item of a menu goes: last, except that "Quitter" and its separator stay last.
std::vector<plat::ui::MenuItem>::iterator InsertPosition(std::vector<plat::ui::MenuItem>& items)
{
    if (items.size() >= 2 && items.back().id == 57665 && items[items.size() - 2].id == 0)
        return items.end() - 2;
    return items.end();
}

// Puts the command at its place, making the popups on the way that are not there yet.
void AddMenuPlace(std::vector<plat::ui::MenuItem>& items, const std::vector<std::string>& path,
                  std::size_t depth, int id)
{
    if (depth + 1 >= path.size()) {
        if (path.empty() || HoldsCommand(items, id))
            return;
        items.insert(InsertPosition(items), plat::ui::MenuItem{id, path.back(), {}});
        return;
    }
    const std::string key = MenuKey(path[depth]);
    auto popup = std::find_if(items.begin(), items.end(), [&key](const plat::ui::MenuItem& item) {
        return item.id == 0 && !item.text.empty() && MenuKey(item.text) == key;
    });
    if (popup == items.end()) {
        const std::string& title = path[depth];
        popup =
            items.insert(InsertPosition(items), plat::ui::MenuItem{0, title.substr(0, title.find('\t')), {}});
    }
    AddMenuPlace(popup->items, path, depth + 1, id);
}

} // namespace

const std::vector<ToolbarInfo>& ProgramToolbars()
{
    static const std::vector<ToolbarInfo> bars = {
        {2268, "Commentaire", {33262, 0, 33260, 33258}, Dock::Right, false, 18},
        {2267, "Gaugelet", {33255, 33257, 0, 33259, 0, 2919, 33094}, Dock::Right, false, 17},
        {2266, "Lignes-Cotes", {33238, 33237, 33240, 33241, 0, 33239, 33242}, Dock::Right, false, 16},
        {2976,
         "Outils bitmap",
         {33119, 0, 33126, 33249, 0, 33274, 33298, 0, 33140, 33141, 33143, 33225, 0, 33122, 33121, 33123,
          33137, 33275},
         Dock::Right,
         false,
         -1},
        {2952,
         "Outils",
         {33089, 33109, 0,     33077, 33064, 33069, 33072, 33061, 33058, 0, 33119, 33448, 33127,
          0,     33291, 33315, 0, 33110, 0,     33093, 0,     33172, 33176, 33177, 0, 33178},
         Dock::Left,
         true,
         2},
        {2940,
         "Manipuler",
         {33109, 0,     33066, 0,     33179, 33252, 33300, 33311, 0,     33074, 33075,
          0,     33067, 33065, 33070, 33181, 0,     33180, 33340, 33354, 33405, 33057},
         Dock::Right,
         false,
         3},
        {2994, "Segment", {33064, 33063, 0, 33066, 0, 33065, 0, 33067, 33405}, Dock::Right, false, 4},
        {2945, "Arc", {33069, 33068, 33070, 0, 33071}, Dock::Right, false, 5},
        {3040, "", {33212, 33248, 33213, 0, 33234}, Dock::Right, false, -1},
        {2967, "Courbe de Bézier", {33072, 33073, 33074, 33075}, Dock::Right, false, 6},
        {2983, "Cercle", {33061, 33062, 0, 33244, 33171, 0, 33115, 33043}, Dock::Right, false, 7},
        {3007, "Polygone", {33058, 33060, 33059, 33245}, Dock::Right, false, 8},
        {3027, "Zoom", {33111, 0, 33265, 33112, 33113, 33114}, Dock::Top, true, 9},
        {2330, "Couleur", {33172, 33173, 0, 33014, 33013, 0, 33096}, Dock::Right, false, 10},
        {3078, "", {33380, 33381, 33382, 33386, 33215, 33316}, Dock::Right, false, 21},
        {3002,
         "Sélection",
         {33089, 33182, 0, 33045, 33044, 0, 33103, 33104, 33106, 33105, 33297, 33107, 33211, 33296, 0, 33165,
          33166, 33163, 33164},
         Dock::Right,
         false,
         11},
        {3009,
         "Texte",
         {33077, 33200, 33008, 0, 33084, 33085, 2899, 0, 33184, 33290, 0, 33302, 33303, 33210, 33358},
         Dock::Right,
         false,
         12},
        {2947, "Efface", {33093, 33174, 33175, 33417}, Dock::Right, false, 13},
        {3021,
         "Justification",
         {33086, 33088, 33087, 33168, 33169, 33185, 33186, 33187, 33247, 0, 33292, 33294, 33293, 33359},
         Dock::Right,
         false,
         14},
        {59392,
         "Standard",
         {57600, 57601, 57603, 0,     57635, 57634, 57637, 0, 57607, 33031, 0,     33092, 0,
          33008, 0,     33364, 33167, 0,     57643, 33040, 0, 57669, 33262, 33317, 33026},
         Dock::Top,
         true,
         1},
        {2317, "Création de police", {33325, 33320, 33321, 33323, 33324, 33319}, Dock::Right, false, 15},
        {3067, "", {33365, 33327}, Dock::Right, false, 20},
        {3087, "", {33389, 33398, 33460, 33283}, Dock::Top, true, 30},
        {2322, "", {33390, 33391, 33393, 33394, 33397}, Dock::Top, false, 23},
    };
    return bars;
}

const plat::ui::CommandTable& ProgramCommands()
{
    static plat::ui::CommandTable table = [] {
        plat::ui::CommandTable t = BuildTable();
        std::set<int> known;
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
        for (auto& command : t) {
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

std::vector<plat::ui::MenuItem> ProgramMenus()
{
    using plat::ui::MenuItem;
    std::vector<MenuItem> menus = {
        MenuItem{0,
                 "&Fichier",
                 {{57600},
                  {57601},
                  {57603},
                  {57604},
                  {0},
                  {33046},
                  {0},
                  {57607},
                  {57609},
                  {57606},
                  {0},
                  {57616},
                  {57617},
                  {57618},
                  {57619},
                  {57620},
                  {0},
                  {57665}}},
        MenuItem{0, "&Édition", {{57643}, {33040}}},
        MenuItem{0,
                 "&Affichage",
                 {{33048},
                  {59393},
                  {33050},
                  {0},
                  MenuItem{0, "Barres d'outils", {{2901}, {2902}, {2903}, {2904}, {2905}, {3054}, {2912}}},
                  {33246},
                  {33264},
                  {33410},
                  {0},
                  {33047},
                  {33288},
                  {33095},
                  {0},
                  {33144}}},
        MenuItem{0, "&Outils", {MenuItem{0, "Zoom", {{33111}, {33112}, {33113}, {33114}, {33265}}}}},
        MenuItem{
            0,
            "Fe&nêtre",
            {{33209}, {0}, {65280}, {65281}, {65282}, {65283}, {65284}, {65285}, {65286}, {65287}, {65288}}},
        MenuItem{0, "&Aide", {{57667}, {2020}, {0}, {57664}}},
    };
    for (const ViewMenuPlace& place : ViewMenuPlaces())
        AddMenuPlace(menus, place.path, 0, place.id);
    // Select by colour, beside the other ways of selecting.
    AddMenuPlace(menus, {"Outils", "Selection", "Sélectionner selon la couleur"}, 0, 33408);
    // The bitmap edit palette, with the picture commands.
    AddMenuPlace(menus, {"Bitmap", "Édition"}, 0, 33127);
    std::stable_sort(menus.begin(), menus.end(), [](const MenuItem& a, const MenuItem& b) {
        return MenuRank(a.text) < MenuRank(b.text);
    });
    return menus;
}
