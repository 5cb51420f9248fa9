#pragma once
// The settings dialog of one picture effect: a titled list of whole-number values, each with its
// label and its allowed range, and OK and Cancel. OK refuses a value out of range with the
// standard message and keeps the dialog open.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CDlgPictureEffect : public plat::ui::Dialog {
public:
    struct Field {
        std::string label;
        int32_t lower = 0;
        int32_t upper = 0;
        int32_t value = 0;
    };
    static constexpr int IDD = 33425;
    static constexpr int FirstEditId = 1000;

    CDlgPictureEffect(std::string caption, std::vector<Field> fields, QWidget* parent = nullptr);

    // The values as the user left them (the initial ones until OK).
    const std::vector<Field>& Fields() const { return fields_; }
    int32_t Value(std::size_t index) const { return fields_.at(index).value; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    std::vector<Field> fields_;
};
