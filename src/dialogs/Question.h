#pragma once
// The number prompt: one whole number in answer to a one-line question from the string
// table. The caller chooses the question, runs the dialog and, after OK, checks the answer
// against its own bounds; the dialog imposes none.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

class Question : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2151;
    static constexpr int IDC_ICON = 3665;
    static constexpr int IDC_PROMPT = 3513;
    static constexpr int IDC_ANSWER = 3222;
    // "Quel logo ?"
    static constexpr uint32_t DefaultPrompt = 2559;

    explicit Question(QWidget* parent = nullptr);

    void SetPrompt(uint32_t stringId) { promptId = stringId; }
    // Loads the question (a number not in the table leaves the text as it was) and shows the
    // fields.
    bool OnInitDialog() override;

    uint32_t promptId = DefaultPrompt;
    int32_t answer = 1;
    std::string promptText;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
