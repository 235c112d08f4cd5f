#pragma once
// Settings of the installation rather than of a workspace: service addresses, client identifiers and
// secrets, the sign-in port, the script server. They come from the JSON object in the file that
// $QUORVEL_SETTINGS names, or else ~/.config/quorvel/settings.json; keys are dotted names such as
// "google.clientId". A missing file means every setting has its default.

#include "host/api/Types.h"

#include <optional>
#include <string>

namespace InstallationSettings {

/// The setting as text (a number or a flag in the file is given as its JSON text); none when unset.
QV_HOST_API std::optional<std::string> Get(const std::string& key);
QV_HOST_API std::string Get(const std::string& key, const std::string& fallback);
/// Why the settings file could not be used, or empty.
QV_HOST_API std::string GetLoadError();
/// Reads the file now rather than when a setting is first needed, so that what is wrong with it is told
/// at the start: a client secret in a file that others may read gets one warning on standard error.
QV_HOST_API void ReadAtStart();
/// Reads the file again, for a test or after the file changed.
QV_HOST_API void Reload();

} // namespace InstallationSettings
