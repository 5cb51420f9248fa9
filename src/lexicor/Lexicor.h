#pragma once
// The spelling library's exported functions, bound by name. Texts are UTF-8. Each runs one
// modal dialog, owned by the caller's active window, and keeps nothing between calls but the
// dictionary file of `folder`.

extern "C" {

// Runs the dictionary dialog on the dictionary of `folder`: 1 closed with "Close", 2 with
// Esc or the close box, -1 when the dialog could not be made.
int AjouterMotDict(const char* folder);

// Runs the correction dialog on `text`. When the result is not 0, `*corrected` receives the
// corrected text, allocated with malloc for the caller to free; otherwise it is null.
// Results: 1 ended with Enter, 2 with "Close", Esc or the close box, -1 when the dialog could
// not be made.
int Orthographe(const char* folder, const char* text, char** corrected);
}
