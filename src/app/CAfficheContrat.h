#pragma once
// The splash shown at start-up: the product's name and motto, for ten seconds or until it is
// closed. The animation file (program folder + "/Calquerix.avi") is not played: the program
// has no video player; the splash shows without it, as it does when the file is missing.

#include "platform/ui/Dialog.h"
#include "platform/ui/Timer.h"

#include <memory>

class CAfficheContrat : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2153;
    static constexpr int DisplaySeconds = 10;

    explicit CAfficheContrat(QWidget* parent = nullptr);
    ~CAfficheContrat() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    plat::ui::Timer* DisplayTimer() const { return timer_.get(); }

protected:
    void BuildControls() override;

private:
    std::unique_ptr<plat::ui::Timer> timer_;
};
