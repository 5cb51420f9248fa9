#pragma once
// Set by the selection tool while it retries a click that hit nothing, and toggled by the
// logo library: a click inside a closed outline then no longer counts as a hit on it.
extern bool AltHitMode;
