#pragma once
// The exchange between a dialog's value fields and its controls, with the standard checks.
// A dialog lists its fields once, in DoDataExchange, and the same list shows them (loading)
// and reads them back (saving):
//
//   void DoDataExchange(plat::ui::DataExchange& dx) override
//   {
//       dx.Text(IDC_RESOLUTION, resolution, 50, 600);
//       dx.Text(IDC_NAME, name, 15);
//   }
//
// Saving reads the fields in order. The first text that is not a number of the field's kind,
// is out of its range or too long is refused with the standard message; its control is
// selected, the fields read before it are given back their values, and the exchange stops.

#include "platform/ui/NumberText.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat::ui {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    ~DataExchange() = default;
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    bool Saving() const { return saving_; }
    bool Failed() const { return failed_; }

    // Numbers in edits; the forms with bounds also check the range on saving.
    void Text(int id, int32_t& value);
    void Text(int id, int32_t& value, int32_t lower, int32_t upper);
    void Text(int id, uint32_t& value);
    void Text(int id, uint32_t& value, uint32_t lower, uint32_t upper);
    void Text(int id, uint8_t& value);
    void Text(int id, uint8_t& value, uint8_t lower, uint8_t upper);
    void Text(int id, float& value);
    void Text(int id, float& value, float lower, float upper);
    void Text(int id, double& value);
    void Text(int id, double& value, double lower, double upper);
    // A text; with a limit, at most that many characters (also the edit's own limit).
    void Text(int id, std::string& value, int maxChars = -1);
    // A check box: 0 or 1 (2 for the third state).
    void Check(int id, int& value);
    // A choice among radio buttons: the index of the checked one in `ids`, -1 for none.
    void Radio(std::initializer_list<int> ids, int& value);
    // A slider's position.
    void Slider(int id, int& value);

    // The standard messages, also for dialogs that check a value by themselves.
    static std::string NumberMessage(int messageId, const std::string& lower, const std::string& upper);
    // How a number is shown in a field and in a message: '.' whatever the locale.
    static std::string ShowNumber(double value, int digits = 15);

private:
    template <typename T> void Assign(T& field, T value);
    // Shows the message, selects the control, gives back the fields and stops the exchange.
    void Fail(int id, const std::string& message);
    bool Skip() const { return failed_; }
    std::string Read(int id) const;
    void Write(int id, const std::string& text);
    template <typename T> void Whole(int id, T& value, bool ranged, T lower, T upper);
    template <typename T> void Real(int id, T& value, bool ranged, T lower, T upper, int digits);

    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
    std::vector<std::function<void()>> restore_;
};

// Numbers of the standard messages in the string table.
namespace message {
constexpr int ParseInt = 61712;
constexpr int ParseReal = 61713;
constexpr int IntRange = 61714;
constexpr int RealRange = 61715;
constexpr int StringSize = 61716;
constexpr int ParseByte = 61718;
constexpr int ParseUInt = 61719;
} // namespace message

} // namespace plat::ui
