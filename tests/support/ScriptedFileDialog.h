/*
 * Installs itself as the file dialog responder when constructed and puts the earlier one back when
 * destroyed.
 */
#pragma once
// Answers the file dialog from a script and keeps what it was asked, while it lives.

#include "platform/ui/FileDialog.h"

#include <optional>
#include <string>
#include <vector>

class ScriptedFileDialog : public plat::ui::FileDialogResponder {
public:
    explicit ScriptedFileDialog(std::optional<std::string> answer) : answer_(std::move(answer))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    // Nested scopes must end in reverse order, since each restores the responder it replaced.
    ~ScriptedFileDialog() override { plat::ui::SetFileDialogResponder(previous_); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        requests.push_back(request);
        // The same answer serves every request, and an empty optional is passed on as it is.
        return answer_;
    }
    std::vector<plat::ui::FileDialogRequest> requests;

private:
    std::optional<std::string> answer_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};
