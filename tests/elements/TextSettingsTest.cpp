// The current text of the program and its scope for tests.

#include "fonts/elements/CurrentTextFont.h"

#include <gtest/gtest.h>

namespace {

// A scope gives back the font, style, toggle and transform in force when it began, also those
// changed through EditTextSettings() inside it, and nested scopes end in their own order.
TEST(ScopedTextSettings, GivesBackTheCurrentTextInForceWhenItBegan)
{
    const TextSettings before = CurrentTextSettings();
    {
        ScopedTextSettings outer;
        outer->CurrentTextFont.name = "Helve.vex";
        EditTextSettings().GlobalMatrix.SetIdentity();
        {
            TextSettings values;
            values.CurrentTextStyle.height = 0.5;
            values.TextInsertToggle = true;
            ScopedTextSettings inner(values);
            EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 0.5);
            EXPECT_TRUE(CurrentTextSettings().TextInsertToggle);
            EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, "Arial")
                << "the inner scope puts all its values in force";
            EditTextSettings().CurrentTextFont.kind = 0;
        }
        EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, "Helve.vex");
        EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, before.CurrentTextFont.kind);
        EXPECT_EQ(CurrentTextSettings().GlobalMatrix.m00, 1.0);
        EXPECT_EQ(CurrentTextSettings().TextInsertToggle, before.TextInsertToggle);
    }
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, before.CurrentTextFont.name);
    EXPECT_TRUE(CurrentTextSettings().GlobalMatrix.IsEqual(before.GlobalMatrix));
}

} // namespace
