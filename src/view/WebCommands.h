#pragma once
// What the commands that leave the drawing need to know: the maker's web pages they open, the
// effect property window that keeps the program open during an update, and the estimates
// component whose three commands stay disabled while the program holds none.

#include <string>

class QWidget;

// The fixed https address a web page command opens; empty for any other command.
std::string MakerPageAddress(int commandId);

// The effect property window while it is open, else null.
extern QWidget* EffectPropertyFrame;

// The estimates component's windows, each owned by the main window.
class EstimatesComponent {
public:
    virtual ~EstimatesComponent() = default;
    virtual void ShowProducts(QWidget* owner) = 0;
    virtual void ShowFiles(QWidget* owner) = 0;
    virtual void ShowCustomers(QWidget* owner) = 0;
};

// The component the program holds, or null; nothing in the program makes one.
extern EstimatesComponent* Estimates;
