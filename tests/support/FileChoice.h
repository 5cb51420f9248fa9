#pragma once
// Answers every file dialog with one path (or Cancel, with no path) while it lives, and keeps
// the requests so that a test can check what the dialog asked.

#include "platform/ui/FileDialog.h"

#include <optional>
#include <string>
#include <vector>

class FileChoice : public plat::ui::FileDialogResponder {
public:
    explicit FileChoice(std::optional<std::string> path) : path_(std::move(path))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~FileChoice() override { plat::ui::SetFileDialogResponder(previous_); }
    FileChoice(const FileChoice&) = delete;
    FileChoice& operator=(const FileChoice&) = delete;

    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        requests.push_back(request);
        return path_;
    }

    std::vector<plat::ui::FileDialogRequest> requests;

private:
    std::optional<std::string> path_;
    plat::ui::FileDialogResponder* previous_;
};
