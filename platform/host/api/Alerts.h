#pragma once
// Alerts go through the host environment, unless a caller has switched them off for a while.

#include "host/api/HostEnvironment.h"

#include <span>

namespace CAlert {

QV_HOST_API bool GetShowAlerts();
QV_HOST_API void SetShowAlerts(bool show);
/// Shows the text (translated when it is a string key) unless alerts are off.
QV_HOST_API void ErrorAlert(const PMString& message);
QV_HOST_API void WarningAlert(const PMString& message);
QV_HOST_API void InformationAlert(const PMString& message);
/// Asks a question with buttons (texts translated when they are string keys) and answers the index of
/// the one pressed; the default button, without asking, while alerts are off.
QV_HOST_API int32 ModalAlert(const PMString& message, std::span<const PMString> buttons, int32 defaultButton);

} // namespace CAlert

/// Switches alerts off for a scope and puts back what was there, on every way out.
class AlertsOff {
public:
    AlertsOff() : previous_(CAlert::GetShowAlerts()) { CAlert::SetShowAlerts(false); }
    AlertsOff(const AlertsOff&) = delete;
    AlertsOff& operator=(const AlertsOff&) = delete;
    ~AlertsOff() { CAlert::SetShowAlerts(previous_); }

private:
    bool previous_;
};

/// Switches alerts on for a scope, for a script whose own alerts must show.
class AlertsOn {
public:
    AlertsOn() : previous_(CAlert::GetShowAlerts()) { CAlert::SetShowAlerts(true); }
    AlertsOn(const AlertsOn&) = delete;
    AlertsOn& operator=(const AlertsOn&) = delete;
    ~AlertsOn() { CAlert::SetShowAlerts(previous_); }

private:
    bool previous_;
};
