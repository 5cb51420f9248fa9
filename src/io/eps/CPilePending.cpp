// Placeholder bodies of the interpreter operations that the producer emulations, the
// dispatchers and the setup reader will provide; each group goes when its real file lands.

#include "io/eps/CPile.h"

#include <istream>
#include <string>

// ---- Procedure-set emulations, fountain fills, colour and ink procedures ----

bool CPile::CorelBoundingBox()
{
    return false;
}

// Reads nothing and changes nothing: the operand stack, the current point and the path are the
// same after the call, and the answer is false whatever they hold.
bool CPile::SetOverprintVar()
{
    return false;
}

bool CPile::CorelOverprintR()
{
    return false;
}

bool CPile::CorelTm()
{
    return false;
}

bool CPile::CorelSm()
{
    return false;
}

bool CPile::CorelFillScreen()
{
    return false;
}

bool CPile::CorelStrokeScreen()
{
    return false;
}

bool CPile::CorelFountainParams()
{
    return false;
}

bool CPile::CorelTrap()
{
    return false;
}

bool CPile::CorelLineCap()
{
    return false;
}

bool CPile::CorelLineJoin()
{
    return false;
}

bool CPile::CorelDash()
{
    return false;
}

bool CPile::CorelFillColor()
{
    return false;
}

bool CPile::CorelStrokeColor()
{
    return false;
}

bool CPile::CorelPenTransform()
{
    return false;
}

// The flag is left unnamed because the body does not look at it; true and false give the same
// answer.
bool CPile::CorelFill(bool /*unused*/)
{
    return false;
}

bool CPile::CorelFillStroke()
{
    return false;
}

bool CPile::CorelFountainFill()
{
    return false;
}

bool CPile::CorelAutoSteps()
{
    return false;
}

bool CPile::FountainSegment()
{
    return false;
}

bool CPile::FountainIncrements()
{
    return false;
}

bool CPile::FountainHueIncrements()
{
    return false;
}

bool CPile::FountainStepColor()
{
    return false;
}

bool CPile::FountainNextColor()
{
    return false;
}

bool CPile::FountainLinear()
{
    return false;
}

bool CPile::FountainRadial()
{
    return false;
}

// The current subpath and the pending ones stay as they were, so a path under construction
// survives the call.
bool CPile::SquarePath()
{
    return false;
}

bool CPile::PushNff()
{
    return false;
}

bool CPile::Smaller()
{
    return false;
}

// The two values on top are neither compared nor replaced, so a caller that goes on after false
// still finds both operands there.
bool CPile::Larger()
{
    return false;
}

bool CPile::Clamp()
{
    return false;
}

bool CPile::GrayToColor()
{
    return false;
}

bool CPile::RgbToColor()
{
    return false;
}

bool CPile::CmykToColor()
{
    return false;
}

bool CPile::SetCmykColor()
{
    return false;
}

bool CPile::CmykToRgb()
{
    return false;
}

bool CPile::PushSepMode()
{
    return false;
}

bool CPile::PushInkIndex()
{
    return false;
}

bool CPile::PushCurrentInkName()
{
    return false;
}

bool CPile::MakeArray5()
{
    return false;
}

// Removes nothing, not even the count on top; the stack depth is the same before and after.
bool CPile::PopN()
{
    return false;
}

bool CPile::CorelSetScreen()
{
    return false;
}

bool CPile::CorelApplyTint()
{
    return false;
}

bool CPile::CorelProcessInk()
{
    return false;
}

bool CPile::CorelSpotInk()
{
    return false;
}

bool CPile::CorelSetColor()
{
    return false;
}

bool CPile::CorelStroke(bool /*unused*/)
{
    return false;
}

bool CPile::ClipGroup()
{
    return false;
}

bool CPile::CorelPaintFill()
{
    return false;
}

// No state is stored, so there is nothing from this call for a later restore to bring back.
bool CPile::CorelSaveState()
{
    return false;
}

bool CPile::CorelApplyUniformFill()
{
    return false;
}

bool CPile::CorelRestoreMatrix()
{
    return false;
}

bool CPile::CorelFountainSetup()
{
    return false;
}

bool CPile::SetAi3Gray()
{
    return false;
}

// ---- Dispatchers ----

bool CPile::ExecCorelToken(std::string /*unused*/)
{
    // Answers false for each token, the empty one included. The text comes by value, so the
    // caller's string cannot change here.
    return false;
}

bool CPile::ExecAi3Token(std::string /*unused*/)
{
    return false;
}

bool CPile::ExecAiToken(std::string /*unused*/)
{
    return false;
}

bool CPile::ExecFlashToken(std::string /*unused*/)
{
    return false;
}

// Like the other dispatchers, it neither runs an operation nor pushes the token; a caller that
// wants the token kept has to do so itself.
bool CPile::ExecArrayToken(std::string /*unused*/)
{
    return false;
}

// ---- Gradient setup reader ----

bool CPile::BeginGradientDef()
{
    return false;
}

bool CPile::AddGradientStop()
{
    return false;
}

// Takes no byte from the stream, so its position does not move, and the result is an empty string.
// A call with an EpsInput picks the overload for that type instead.
std::string CPile::ReadSetupGradients(std::istream& /*file*/)
{
    return {};
}

// The empty result carries no parentheses, which sets it apart from an empty literal, written
// "()".
std::string CPile::ReadStringLiteral(std::istream& /*file*/)
{
    return {};
}
