#pragma once
// The fields of a logo's own record that the group code reads and writes. A logo is a group
// element; its information block carries the name, telephone, address and further lines, the
// path of the file it was imported from and the price.

#include <cstdint>
#include <string>

class SElem;

namespace logo {

// Schema of the record the logo was read with; logos of 103 and later carry name and price.
int32_t RecordVersion(const SElem& logo);
// 0 for an element that is not a group.
double Price(const SElem& logo);
void SetPrice(SElem& logo, double price);
// Name (also the title of the logo), telephone, address lines 1 to 3, the further line and the
// last line; empty for an element that is not a group.
std::string Name(const SElem& logo);
void SetName(SElem& logo, const std::string& name);
std::string Telephone(const SElem& logo);
std::string AddressLine(const SElem& logo, int line);
std::string FurtherLine(const SElem& logo);
std::string LastLine(const SElem& logo);
// The path of the file the logo was imported from.
std::string Source(const SElem& logo);
void SetSource(SElem& logo, const std::string& source);

} // namespace logo
