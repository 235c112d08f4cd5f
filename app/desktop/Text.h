#pragma once
// Texts between the host and Qt: the host's strings are UTF-16 and may be string keys.

#include "host/api/PMString.h"

#include <QString>

namespace desktop {

/// The text as the person reads it: a string key translated, any other text as it stands.
QString Shown(const PMString& text);
/// The text as it stands.
QString ToQString(const PMString& text);
PMString ToPMString(const QString& text);

} // namespace desktop
