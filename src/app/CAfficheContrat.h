#pragma once
// The splash shown at start-up: the product's name and motto and its animation, for ten
// seconds or until it is closed. The animation is drawn by the program itself.

#include "platform/ui/Dialog.h"
#include "platform/ui/Timer.h"

#include <memory>

class CAfficheContrat : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2153;
    static constexpr int DisplaySeconds = 10;
    static constexpr int IDC_ANIMATION = 3387;

    explicit CAfficheContrat(QWidget* parent = nullptr);
    ~CAfficheContrat() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    plat::ui::Timer* DisplayTimer() const { return timer_.get(); }

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    std::unique_ptr<plat::ui::Timer> timer_;
};
