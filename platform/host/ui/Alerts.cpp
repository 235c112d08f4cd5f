#include "host/api/Alerts.h"

#include "session/HostState.h"

namespace CAlert {
namespace {

bool gShowAlerts = true;

void Show(AlertKind kind, const PMString& message) {
    if (gShowAlerts)
        host::Environment().ShowAlert(kind, message.IsTranslatable() ? message.Translate() : message);
}

} // namespace

bool GetShowAlerts() {
    return gShowAlerts;
}

void SetShowAlerts(bool show) {
    gShowAlerts = show;
}

void ErrorAlert(const PMString& message) {
    Show(AlertKind::Error, message);
}

void WarningAlert(const PMString& message) {
    Show(AlertKind::Warning, message);
}

void InformationAlert(const PMString& message) {
    Show(AlertKind::Information, message);
}

} // namespace CAlert
