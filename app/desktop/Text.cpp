/*
 * Converts strings between the host and Qt, with UTF-8 in between.
 */
#include "desktop/Text.h"

namespace desktop {

QString ToQString(const PMString& text) {
    return QString::fromStdString(text.ToUTF8());
}

QString Shown(const PMString& text) {
    // Translation comes first, since ToQString looks up no keys.
    return ToQString(text.IsTranslatable() ? text.Translate() : text);
}

PMString ToPMString(const QString& text) {
    return PMString(text.toStdString());
}

} // namespace desktop
