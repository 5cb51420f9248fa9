#pragma once
// Readable printing of points and rectangles, the lines of a PostScript text, and the
// program-wide settings that paths read, restored after each test.

#include "elements/RecordCodes.h"
#include "elements/ViewMapping.h"
#include "support/ClassSchemaScope.h"
#include "support/FixedViewMapping.h"
#include "support/PathBuilders.h"
#include "support/PointPrinters.h"
#include "support/TextLines.h"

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
