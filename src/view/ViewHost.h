#pragma once
// Where the view sends its status texts and asks for its frame's rulers; the main frame
// installs itself, tests may install a recorder.

#include <string>

class ViewHost {
public:
    virtual ~ViewHost() = default;
    virtual void SetPositionPaneText(const std::string& text) = 0;
    virtual void SetSizePaneText(const std::string&) {}
};
ViewHost* GetViewHost();
void SetViewHost(ViewHost* host);
