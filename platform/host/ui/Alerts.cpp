#include "host/api/Alerts.h"

#include "environment/Environment.h"

#include <vector>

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

int32 ModalAlert(const PMString& message, std::span<const PMString> buttons, int32 defaultButton) {
    if (!gShowAlerts || buttons.empty())
        return defaultButton;
    std::vector<PMString> shown;
    for (const PMString& button : buttons)
        shown.push_back(button.IsTranslatable() ? button.Translate() : button);
    const int32 chosen = host::Environment().AskQuestion(
        message.IsTranslatable() ? message.Translate() : message, shown, defaultButton);
    return chosen >= 0 && chosen < static_cast<int32>(buttons.size()) ? chosen : defaultButton;
}

} // namespace CAlert
