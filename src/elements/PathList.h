#pragma once
// The owning list of paths that the path operations take and give (EPath::PathList), named
// without the path's definition.

#include <memory>
#include <vector>

class EPath;

using PathList = std::vector<std::unique_ptr<EPath>>;
