// Creator test and hand-over to the import driver.

#include "io/eps/PrintFileImport.h"

#include "elements/ViewMapping.h"
#include "io/CPrn.h"
#include "io/eps/CImportEpsCorel.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "io/eps/GhostscriptFlattening.h"
#include "platform/Errors.h"
#include "geometry/GeoMath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>

bool TestCreator(EpsInput& input, bool& adobe, bool& ownProduct)
{
    adobe = false;
    std::string line;
    while (CImportEpsCorel::ReadLine(input, line)) {
        if (line.find("%%Creator") == std::string::npos)
            continue;
        if (line.find("Adobe") != std::string::npos) {
            adobe = true;
            return false;
        }
        if (line.find("CorelDRAW") != std::string::npos)
            return true;
        if (line.find("CALQUERIX") != std::string::npos) {
            ownProduct = true;
            return true;
        }
    }
    return false;
}

std::string ImportModeWord(EpsInput& input)
{
    bool adobe = false;
    bool ownProduct = false;
    const bool decided = TestCreator(input, adobe, ownProduct);
    return decided && !adobe && !ownProduct ? "Eps" : "AI";
}

namespace {

std::size_t LiveCount(const SDoc* doc)
{
    if (!doc)
        return 0;
    return static_cast<std::size_t>(std::count_if(doc->elements.begin(), doc->elements.end(),
                                                  [](const auto& element) { return element->m_deleted == 0; }));
}

// Reads the bytes through the interpreter; the reason of a read that stopped goes to `stopped`.
void Interpret(std::string bytes, const std::string& extension, const std::string& mode, SDoc* doc, ViewMapping* view,
               std::string& stopped, std::vector<std::unique_ptr<SElem>>* pictures = nullptr,
               int32_t* gradientsAveraged = nullptr)
{
    std::string title;
    try {
        if (!CImportEpsCorel::ImportBytes(std::move(bytes), extension, doc, view, mode, title, &stopped, pictures,
                                          gradientsAveraged))
            stopped.clear();
    } catch (const plat::InvalidArgException&) {
        stopped = "une instruction du fichier manque de valeurs";
    } catch (const plat::ArchiveException& error) {
        stopped = std::string("le fichier est endommagé (") + error.what() + ")";
    }
}

// Whether the file is of a producer whose procedures the interpreter emulates: a creator it
// knows, Illustrator's structuring comments or procedure sets, or compressed content (an
// Illustrator file of the PDF kind). Any other file is read through Ghostscript alone.
bool KnownProducer(const std::string& bytes)
{
    std::string head = bytes.substr(0, 64 * 1024);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
    if (head.rfind("%PDF", 0) == 0 || head.find("ENDSTREAM") != std::string::npos || head.find("%AI") != std::string::npos ||
        head.find("ADOBE_ILLUSTRATOR") != std::string::npos)
        return true;
    for (std::size_t at = head.find("%%CREATOR"); at != std::string::npos; at = head.find("%%CREATOR", at + 1)) {
        const std::size_t end = head.find_first_of("\r\n", at);
        const std::string line = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (const char* known : {"ADOBE", "CORELDRAW", "CALQUERIX", "SCANVEC", "MACROMEDIA FLASH", "KVR"})
            if (line.find(known) != std::string::npos)
                return true;
    }
    return false;
}

// Whether a PDF file is Illustrator's (its own data travels in it).
bool IllustratorPdf(const std::string& bytes)
{
    std::string head = bytes.substr(0, 256 * 1024);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
    return head.find("ILLUSTRATOR") != std::string::npos || head.find("%AI") != std::string::npos;
}

} // namespace

bool ImportPrintFile(const std::string& path, SDoc* doc, ViewMapping* view, PrintFileNotes* notes, int32_t page)
{
    PrintFileNotes scratch;
    PrintFileNotes& said = notes ? *notes : scratch;
    said = {};
    const std::size_t before = LiveCount(doc);
    std::string emulation;
    try {
        std::optional<std::string> bytes = CImportEpsCorel::ReadWholeFile(path);
        if (!bytes) {
            said.nothing = "le fichier ne peut pas être ouvert";
            return false;
        }
        // A file named .ai is Illustrator's: its body speaks Illustrator's operators even
        // without the header comments.
        std::string extensionUpper = std::filesystem::path(path).extension().string();
        std::transform(extensionUpper.begin(), extensionUpper.end(), extensionUpper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // A PDF file is read by the interpreter only when Illustrator wrote it; any other PDF
        // file is Ghostscript's.
        const bool pdf = extensionUpper == ".PDF";
        if ((KnownProducer(*bytes) && (!pdf || IllustratorPdf(*bytes))) || extensionUpper == ".AI") {
            // The creator test reads the same bytes the interpreter reads, under the same caps.
            std::string mode = "AI";
            try {
                EpsInput input(*bytes);
                mode = ImportModeWord(input);
            } catch (const plat::ArchiveException&) {
            }
            const std::string name = std::filesystem::path(path).filename().string();
            // The last extension counts: "logo.v2.eps" is an EPS file.
            const auto dot = name.rfind('.');
            const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
            Interpret(std::move(*bytes), extension, mode, doc, view, said.stopped);
        }
    } catch (const plat::ArchiveException&) {
        said.nothing = "le fichier dépasse " + std::to_string(CImportEpsCorel::MaxFileSize() / (1024 * 1024)) + " Mo";
        return false;
    }
    if (LiveCount(doc) > before)
        return true;
    std::string upper = std::filesystem::path(path).extension().string();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper != ".EPS" && upper != ".AI" && upper != ".PS" && upper != ".PRN" && upper != ".PDF") {
        said.nothing = said.stopped.empty() ? "aucun en-tête PostScript reconnu" : said.stopped;
        said.stopped.clear();
        return false;
    }

    // Neither a producer the interpreter knows nor a drawing it found: Ghostscript reads it.
    emulation = said.stopped;
    said.stopped.clear();
    Flattening flat = FlattenWithGhostscript(path, {}, page);
    if (flat.illustratorText.empty()) {
        said.nothing = flat.failure;
        if (!emulation.empty())
            said.nothing = emulation + " ; " + said.nothing;
        return false;
    }
    said.throughGhostscript = true;
    const std::size_t firstNew = doc ? doc->elements.size() : 0;
    // The pictures the file places come in as picture elements, where it places them and in
    // the drawing's order.
    std::vector<std::unique_ptr<SElem>> pictures;
    for (const FlattenedPicture& picture : flat.pictures) {
        auto element = std::make_unique<EBitmap>();
        if (!element->LoadFromFile(view, picture.file)) {
            ++flat.picturesLeftOut;
            continue;
        }
        const auto units = [](double points) { return RoundToInt(points * 10000.0 / 72.0); };
        element->SetPlacementRect({units(picture.left), units(picture.top), units(picture.right), units(picture.bottom)});
        if (pictures.size() <= static_cast<std::size_t>(picture.index))
            pictures.resize(static_cast<std::size_t>(picture.index) + 1);
        pictures[static_cast<std::size_t>(picture.index)] = std::move(element);
    }
    Interpret(std::move(flat.illustratorText), "AI", "AI", doc, view, said.stopped, &pictures,
              &said.gradientsAveraged);
    // A picture the reader did not reach is put on top.
    if (doc)
        for (auto& picture : pictures)
            if (picture)
                doc->AddElement(std::move(picture), true);
    said.gradientsLeftOut = flat.gradients;
    said.picturesLeftOut = flat.picturesLeftOut;
    said.transparenciesLeftOut = flat.transparencies;
    if (LiveCount(doc) > before) {
        // The page Ghostscript laid the drawing on starts at the corner of the file's box:
        // the drawing goes back where the file puts it.
        const int32_t dx = RoundToInt(flat.originX * 10000.0 / 72.0), dy = RoundToInt(flat.originY * 10000.0 / 72.0);
        if (dx != 0 || dy != 0)
            for (auto element = std::next(doc->elements.begin(), static_cast<std::ptrdiff_t>(firstNew));
                 element != doc->elements.end(); ++element)
                (*element)->Move(0, 0, dx, dy);
        return true;
    }
    said.nothing = "ni ce programme ni Ghostscript n'y trouvent de tracé (les images seules ne sont pas lues "
                   "par cette voie)";
    if (!said.stopped.empty())
        said.nothing = said.stopped;
    return false;
}

bool CPrn::Import(SDoc* doc, ViewMapping* view)
{
    if (opened == 0) {
        notes = {};
        notes.nothing = "le fichier ne peut pas être ouvert";
        return false;
    }
    return ImportPrintFile(GetPath(), doc, view, &notes, page);
}
