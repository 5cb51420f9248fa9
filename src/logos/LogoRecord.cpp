#include "logos/LogoRecord.h"

#include "elements/EPicture.h"

namespace logo {

namespace {

// Information texts of the group record that hold each field.
constexpr int NameText = 1;
constexpr int TelephoneText = 2;
constexpr int FirstAddressText = 3;
constexpr int FurtherText = 6;
constexpr int LastText = 7;
constexpr int SourceText = 11;

std::string Text(const SElem& logo, int number)
{
    const auto* group = dynamic_cast<const EPicture*>(&logo);
    return group ? group->m_infoTexts.at(static_cast<std::size_t>(number - 1)) : std::string();
}

void SetText(SElem& logo, int number, const std::string& text)
{
    if (auto* group = dynamic_cast<EPicture*>(&logo))
        group->InfoText(number) = text;
}

// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return c;
    }
}

} // namespace

int32_t RecordVersion(const SElem& logo)
{
    return logo.m_schemaRead;
}

double Price(const SElem& logo)
{
    const auto* group = dynamic_cast<const EPicture*>(&logo);
    return group ? group->m_infoValue : 0.0;
}

void SetPrice(SElem& logo, double price)
{
    if (auto* group = dynamic_cast<EPicture*>(&logo))
        group->m_infoValue = price;
}

std::string Name(const SElem& logo)
{
    return Text(logo, NameText);
}
void SetName(SElem& logo, const std::string& name)
{
    SetText(logo, NameText, name);
}
std::string Telephone(const SElem& logo)
{
    return Text(logo, TelephoneText);
}
std::string AddressLine(const SElem& logo, int line)
{
    return Text(logo, FirstAddressText + line - 1);
}
std::string FurtherLine(const SElem& logo)
{
    return Text(logo, FurtherText);
}
std::string LastLine(const SElem& logo)
{
    return Text(logo, LastText);
}
std::string Source(const SElem& logo)
{
    return Text(logo, SourceText);
}
void SetSource(SElem& logo, const std::string& source)
{
    SetText(logo, SourceText, source);
}

std::string UpperLatin(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) {
            out += text[i++]; // not UTF-8: kept as it is
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, UpperOf(c));
        i += length;
    }
    return out;
}

} // namespace logo
