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

} // namespace logo
