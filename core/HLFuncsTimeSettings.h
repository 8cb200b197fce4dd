#pragma once
// The few per-user and language settings that the time formats, duration texts and date texts read. The
// per-user settings object registers its own implementation once it exists; until then (and in the servers,
// which log no user in) the defaults below hold.
#include <memory>

namespace hl {

class THLTimeSettings {
public:
    virtual ~THLTimeSettings() = default;
    // Show times as decimal hours.
    virtual bool TimesDecimal() const = 0;
    // Number of decimals of decimal hours.
    virtual int TimesDecimalDigits() const = 0;
    // Weeks run Monday to Sunday (else Sunday to Saturday).
    virtual bool WeekStartsWithMonday() const = 0;
    // Due dates as plain dates instead of relative words.
    virtual bool TodoDateformat() const = 0;
    // Where the date, time and number formats come from: 0 the user's own (locale) formats, 1 those of the
    // interface language.
    virtual int TimeFormatMode() const = 0;
    // Whether the user's own time format shows AM/PM.
    virtual bool UserTimeFormatHasAMPM() const = 0;
};

// Defaults: no decimal hours, 2 decimals, weeks from Monday, relative due dates, the user's own formats, and
// the AM/PM flag of the user's locale (LC_TIME).
class THLDefaultTimeSettings : public THLTimeSettings {
public:
    bool TimesDecimal() const override { return false; }
    int TimesDecimalDigits() const override { return 2; }
    bool WeekStartsWithMonday() const override { return true; }
    bool TodoDateformat() const override { return false; }
    int TimeFormatMode() const override { return 0; }
    bool UserTimeFormatHasAMPM() const override;
};

// The settings in force (never null). Safe from any thread.
std::shared_ptr<const THLTimeSettings> HLTimeSettings();
// Installs the settings; null returns to the defaults.
void HLSetTimeSettings(std::shared_ptr<const THLTimeSettings> settings);

} // namespace hl
