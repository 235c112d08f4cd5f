#pragma once
// Text helpers of the scripting plug-in: strict UTF-8 both ways, a split at one character, a replace-all
// that keeps texts untranslated, a translated message with a fallback, and a path made into a file.

#include "host/api/IDFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scripting {

/// UTF-8 of the whole text; none when it holds a lone surrogate.
std::optional<std::string> NewUTF8FromPMString(const PMString& text);
/// The text of UTF-8 bytes; none when any of them is not UTF-8, so that no text is silently cut short.
std::optional<PMString> NewPMStringFromUTF8(std::string_view bytes);
/// Appends the pieces of the text between separators: an empty piece between two separators is kept,
/// an empty last piece is not.
void SplitString(const PMString& text, char32_t separator, std::vector<PMString>& pieces);
/// Replaces every occurrence of a non-empty search text; a replacement that holds the search text is
/// not replaced again. The result is marked not translatable.
void ReplaceAllNotTranslatable(PMString& text, PMString search, PMString replacement);
/// A translated message of the core's string table, or the text given when it has none; not
/// translatable.
PMString TranslatedOr(const char* key, const char* fallback);
IDFile& PMStringToIDFile(IDFile& out, const PMString& path);

} // namespace scripting
