// Cutter command languages: the escapes of the record's commands, the pressure and option
// commands, the template split and the fixed template set of every cutter family.

#include "cutting/NDecoupe.h"

#include "cutlink/PInformation.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupeTransport.h"
#include "platform/ui/MessageBox.h"

#include <cstdlib>

namespace {

int LeadingNumber(const std::string& text, std::size_t from)
{
    int value = 0;
    for (std::size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 255)
            value %= 256;
    }
    return value;
}

} // namespace

std::string NDecoupe::UnescapeCommand(const std::string& command)
{
    std::string text = command;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char c = text[i + 1];
            switch (c) {
            case 'a':
                text.replace(i, 2, "\n");
                break;
            case 'n':
                text.replace(i, 2, "\r\n");
                break;
            case 'r':
                text.replace(i, 2, "\r");
                break;
            case 's':
                text.erase(i);
                text += ' ';
                break;
            case 'x':
                text = text.substr(0, i) + static_cast<char>(LeadingNumber(text, i + 2));
                break;
            case 'o':
                text = std::string(1, static_cast<char>(LeadingNumber(text, 2)));
                break;
            case 'z': {
                const std::string rest = text.size() > 3 ? text.substr(3) : std::string();
                text = std::string(1, static_cast<char>(LeadingNumber(text, i + 2))) + rest;
                break;
            }
            default:
                if (i == 0)
                    text.erase(0, 1);
                break;
            }
        }
        ++i;
    }
    return text;
}

int NDecoupe::FindLastPair(const std::string& text, const char* pattern)
{
    int found = -1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == pattern[0] && text[i + 1] == pattern[1])
            found = static_cast<int>(i);
    return found;
}

int NDecoupe::FindLastTriple(const std::string& text, const char* pattern)
{
    int found = -1;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == pattern[0] && text[i + 1] == pattern[1] && text[i + 2] == pattern[2])
            found = static_cast<int>(i);
    return found;
}

bool NDecoupe::PreparePressureCommand(const std::string& command)
{
    if (GlazoroPatternMode)
        return false;
    const auto first = command.find('%');
    if (first == std::string::npos)
        return false;
    pressurePrefix = command.substr(0, first);
    const auto last = command.rfind('%');
    if (last + 1 >= command.size()) {
        plat::ui::ShowMessage(cut_text::IDS_BAD_PRESSURE);
        return false;
    }
    std::string suffix = command.substr(last + 2);
    if (suffix.find('\\') != std::string::npos)
        suffix += '\x03';
    pressureSuffix = UnescapeCommand(suffix);
    return true;
}

void NDecoupe::ExpandPressurePlaceholder(std::string& command)
{
    if (!hasPressureCommand)
        return;
    const int at = FindLastPair(command, "%p");
    if (at < 0)
        return;
    command = command.substr(0, at) + pressurePrefix + std::to_string(pressure) + pressureSuffix +
              command.substr(at + 2);
}

void NDecoupe::FormatFinalCommand(std::string& finalText, const std::string& value, std::string& output)
{
    if (m16Mode)
        finalText = UnescapeCommand(finalText);
    const int at = FindLastPair(finalText, "%p");
    if (at < 0) {
        output = finalText;
        return;
    }
    output = finalText.substr(0, at) + value + pressureSuffix + finalText.substr(at + 2);
}

int NDecoupe::SendPressureCommand()
{
    if (language.compare(0, 7, "NEWSTAR") == 0 || language.find("DGI OMEGA") != std::string::npos ||
        family == "DGI")
        pressure = pressure <= 30 ? 0 : (pressure - 30) / 5 + 1;
    const std::string command = pressurePrefix + std::to_string(pressure) + pressureSuffix;
    penDown = 0;
    if (!pressurePrefix.empty() || !pressureSuffix.empty())
        Send(command, 1);
    return 1;
}

namespace {

// The text before the first '%' and after the character that follows the last one; false
// without a '%'.
bool SplitTemplate(const std::string& text, std::string& prefix, std::string& suffix)
{
    const auto first = text.find('%');
    if (first == std::string::npos)
        return false;
    const auto last = text.rfind('%');
    prefix = text.substr(0, first);
    suffix = last + 2 <= text.size() ? text.substr(last + 2) : std::string();
    return true;
}

} // namespace

bool NDecoupe::SplitMoveTemplate()
{
    ExpandPressurePlaceholder(moveTemplate);
    ExpandDepthPlaceholders(moveTemplate);
    if (!SplitTemplate(moveTemplate, movePrefix, moveSuffix)) {
        plat::ui::ShowMessage(cut_text::IDS_BAD_TEMPLATE);
        return false;
    }
    return true;
}

bool NDecoupe::SplitDrawTemplate()
{
    ExpandPressurePlaceholder(drawTemplate);
    if (!SplitTemplate(drawTemplate, drawPrefix, drawSuffix)) {
        plat::ui::ShowMessage(cut_text::IDS_BAD_TEMPLATE);
        return false;
    }
    return true;
}

void NDecoupe::ClearFamilyFlags()
{
    isSumma = isZrf = isVoskanGroup = isGraphtecGroup = isRoland = isDgi = isZelkora = isPreart = isJsiKgm =
        isIoline = isMinicut = isRedsail = isRefineGroup = isJaguar = 0;
}

bool NDecoupe::SelectTemplates(PInformation& r)
{
    const std::string& f = family;
    isDika = f == "DIKA";
    bladeCompensation = 0;
    ClearFamilyFlags();
    isGraphtecGroup = f == "GLGRAPHTEC" || f == "GLGRAPHTECPRO" || f == "DESIGNTECH" || f == "VinylExpress";
    isMinicut = f == "MINICUT";
    isRedsail = f == "REDSAIL";
    isRefineGroup = f == "REFINE" || f == "FUNCUT";
    isJaguar = f == "JAGUARIII";

    // Applies one row: a given template replaces the record's; a copied one is also written
    // into the record, so that the record read afterwards yields the family's text.
    auto apply = [&](const char* init, const char* move, bool moveCopied, const char* draw, const char* end,
                     bool endCopied, const char* final, const char* pressureTemplate) {
        if (init)
            initCommand = init;
        if (move) {
            moveTemplate = move;
            if (moveCopied)
                r.movecmd = move;
        }
        if (draw)
            r.plotcmd = draw;
        if (end) {
            endCommand = end;
            if (endCopied)
                r.endcmd = end;
        }
        if (final)
            r.axisresetcmd = final;
        if (pressureTemplate)
            r.pressureCmd = pressureTemplate;
    };

    if (isRedsail) {
        apply("IN;", "PU%x,%y;", true, "PD%x,%y;", "PU0,0;!PG;", true, "!PG;", "");
        bladeCompensation = 1;
        spoolJob = 0;
        prefeed = 0;
    }
    if (isGraphtecGroup) {
        if (f == "GLGRAPHTEC" || f == "GLGRAPHTECPRO")
            apply(";", "O%x,%y,", true, "E%x,%y,", "M0,0,\x03", true, "SO0,", "");
        else if (f == "VinylExpress")
            apply(";PA;", "PU%x,%y;", true, "PD,%y;", "!PG0;", true, "!PG0;", "");
        relativeMoves = f == "VinylExpress" ? 0 : 1;
        prefeedInDraws = 1;
        return OpenGraphtecUsb(r);
    }
    if (isRefineGroup) {
        apply("IN;LT;SP1;\r\n", "PU%x,%y;", true, "PD%x,%y;", "PG;", true, "PG;", "");
        bladeCompensation = 1;
        spoolJob = 0;
        prefeed = 0;
        relativeMoves = 0;
        orientKnife = 1;
    }
    isZelkora = f == "ZELKORA";
    if (isZelkora)
        return true;
    isZrf = f == "ZFR" || f == "ZRF";
    isVoskanGroup = f == "VOSKAN" || f == "CREATION" || f == "THUNDERCUT";
    isJsiKgm = f == "JSI" || f == "KGM";
    isSumma = f == "SUMMA";
    isIoline = f == "IOLINE";
    isRoland = f == "ROLAND";
    isDgi = f == "DGI";
    isPreart = f == "PREART";

    if (isDika) {
        apply(";:H A L0 EC1 U  U0,0 ", "U%x,%y ", true, "D%x,%y ", "U F0 @ ", true, "U F%p @ ", nullptr);
        bladeCompensation = 1;
        spoolJob = 0;
    } else if (isSumma) {
        apply(";:EC1 R ", "U%x,%y ", true, "D%x,%y ", "@ ", true, "e ", "BP%p ");
        auxCommand = "V";
        bladeOffset = 0;
        bladeCompensation = 1;
        relativeMoves = 1;
        prefeedInDraws = 0;
        if (r.port == "USB" && !fileMode && !useSpoolerQueue && !vendorOpened_) {
            spoolJob = 0;
            vendorOpened_ = true;
            return OpenSummaUsb();
        }
        if (r.port == "USB" && !fileMode && !useSpoolerQueue)
            spoolJob = 0;
    } else if (isMinicut) {
        apply(";:H A L0 ECN U  U0,0 ", "U%x,%y ", true, "D%x,%y ", "U F0 @ ", true, "U%p,0 F @ ", nullptr);
        bladeCompensation = 1;
        spoolJob = 0;
    } else if (isVoskanGroup) {
        apply(";:H A L0 ECN U V10 U0,0 ", "U%x,%y ", true, "D%x,%y ", "U F @ U F @", true, "U F @ ", nullptr);
        bladeCompensation = 1;
        spoolJob = 0;
    } else if (isRoland) {
        apply("IN;", "PU;PR%x,%y;", true, "PD%x,%y;", "PU;", true, "!PG0;", "!FS%p;");
        relativeMoves = 1;
        prefeedInDraws = 1;
    } else if (isPreart) {
        apply("H\n", "%pM%x,%y\n", true, "D%x,%y\n", "", true, "O", "L%p\n");
        relativeMoves = 0;
        prefeedInDraws = 0;
    } else if (isDgi) {
        apply("IN;", "PU;PR%x,%y;", true, "PD%x,%y;", "PU;", true, "PG0;", "FS%p;");
        relativeMoves = 1;
        prefeedInDraws = 1;
    } else if (isJsiKgm) {
        apply("IN;PA;", "PU%x,%y;", false, "PD%x,%y;", "!PG;", true, "!PG;", nullptr);
        bladeCompensation = 1;
        bladeOffset = 0;
        relativeMoves = 0;
        spoolJob = 0;
        r.posCmd = "REPEAT";
        r.AANGLE = "YES";
    } else if (isIoline) {
        apply(";:EC1, U H R L0,", "U%x,%y\n", true, "D%x,%y\n", "D U F 0 \n", false,
              "F 0  ;: H EC1 EF R V15 \n", nullptr);
        relativeMoves = 1;
    } else if (isZrf) {
        apply("IN;", "PU;PR%x,%y;", false, nullptr, "PU;", false, nullptr, nullptr);
        relativeMoves = 1;
    }
    return true;
}
