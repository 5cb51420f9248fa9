#pragma once
// Readable printing of points and rectangles, the lines of a PostScript text, and the
// program-wide settings that paths read, restored after each test.

#include "elements/RecordCodes.h"
#include "elements/ViewMapping.h"
#include "support/ClassSchemaScope.h"
#include "support/FixedViewMapping.h"
#include "support/PathBuilders.h"
#include "support/PointPrinters.h"

#include "cutting/elements/CutSettings.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The lines of a text written by a PostScript writer, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::unique_ptr<EPath> AsPath(std::unique_ptr<SElem> element)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(element.release()));
}

class PathSettings : public ::testing::Test {
protected:
    void SetUp() override { EditGeometrySettings().CutResolution = 5; }

private:
    ClassSchemaScope schemas_;
    ScopedSettings settings_;
    ScopedRecordCodes codes_{105};
    ScopedGeometrySettings geometry_;
};
