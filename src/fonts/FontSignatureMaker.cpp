#include "fonts/FontSignatureMaker.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/MatchingPolygone.h"
#include "platform/gdi/GdiTypes.h"

std::vector<std::unique_ptr<EPath>> CharacterOutlinePaths(const plat::gdi::FontRecord& font, char character)
{
    ETextLine line;
    line.SetText(std::string(1, character), 1.0, 0, 0, nullptr, nullptr, font.faceName, 1, font, 0);
    std::vector<std::unique_ptr<EPath>> paths;
    line.ConvertToPaths(nullptr, nullptr, paths);
    return paths;
}

bool MakeFontSignature(const plat::gdi::FontRecord& font, const std::string& name, FontSignature& signature)
{
    signature.description = FontDescription(name);
    signature.letters.clear();
    bool any = false;
    for (char character : MatchingPolygone::SampleSet) {
        std::vector<std::unique_ptr<EPath>> paths = CharacterOutlinePaths(font, character);
        SignatureLetter letter;
        if (!paths.empty()) {
            MatchingPolygone::NormaliseLetterPaths(paths);
            // A letter too detailed for the store is left without paths: no search finds it.
            if (!MatchingPolygone::SignatureOfLetter(paths, letter))
                letter.clear();
        }
        any = any || !letter.empty();
        signature.letters.push_back(std::move(letter));
    }
    return any;
}
