#pragma once
// What the commands that leave the drawing need to know: the maker's web pages they open and the
// estimates component whose three commands stay disabled while the program holds none. An
// open effect sheet (the main window's property frame) keeps the program open during an update.

#include <string>

class QWidget;

// The fixed https address a web page command opens; empty for any other command.
std::string MakerPageAddress(int commandId);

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
