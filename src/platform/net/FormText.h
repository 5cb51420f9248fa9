#pragma once
// Form values as web servers of the Windows world expect them: the text in Windows-1252,
// every byte other than a letter, a digit or one of "-_.~" written as "%" and two upper-case
// hexadecimal digits ("é" -> "%E9", " " -> "%20").

#include <string>
#include <string_view>

namespace plat::net {

std::string FormEncode(std::string_view utf8);

// Whether the system has a network connection beyond this computer: an interface other than
// the loopback one that is up and has an address.
bool HasNetworkConnection();

} // namespace plat::net
