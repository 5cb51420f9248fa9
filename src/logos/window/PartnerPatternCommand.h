#pragma once
// The partner's window-film patterns added from the view.

#include <string>

class SView;

// The pattern data dialog with that owner word, then the chosen pattern placed in the view's
// document or the selection stored as one.
void AddPartnerPattern(SView& view, const std::string& ownerWord);
