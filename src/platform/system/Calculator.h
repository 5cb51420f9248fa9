#pragma once
// The desktop's calculator, started for the user.

namespace plat::system {

// Starts the first calculator program found on the search path, without waiting for it.
// False when none is installed or it could not be started.
bool StartCalculator();

} // namespace plat::system
