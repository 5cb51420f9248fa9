#include "cutting/NDecoupe.h"

NDecoupe::NDecoupe() = default;
NDecoupe::~NDecoupe() = default;

// No cutter is attached to the engine yet: nothing goes out.
void NDecoupe::OutputEllipse(EEllipse*, int32_t, int32_t, int32_t, int32_t) {}
void NDecoupe::OutputCircle(ECircle*, int32_t, int32_t, int32_t, int32_t) {}
