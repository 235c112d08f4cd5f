#pragma once
// How the core keeps a text tag in its story: two host markers whose texts say what the tag names. The
// start marker holds the tag's data; the end marker holds its kind and the start marker's number.

#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVTextTag.h"

#include <optional>
#include <vector>

namespace core {

/// Tags that show a field's text, which updates fill; a static tag only names its field.
inline bool FilledByField(TagKind kind) {
    return kind == TagKind::FieldStart || kind == TagKind::AlternateStart;
}

inline bool FilledByField(FrameTagKind kind) {
    return kind == FrameTagKind::Field || kind == FrameTagKind::Alternate;
}

/// A tag read from its markers.
struct MarkedTag {
    int32 startMarker = 0;
    int32 endMarker = 0;
    TextRange range;
    TextTagData data;
};

PMString EncodeStart(const TextTagData& data);
PMString EncodeEnd(TagKind kind, int32 startMarker);

/// The tags among a story's markers, in text order. A start without its end is no tag.
std::vector<MarkedTag> ReadTags(const std::vector<TextMarker>& markers);
std::optional<MarkedTag> ReadTag(const std::vector<TextMarker>& markers, int32 startMarker);

/// Replaces a tag's text, so that the tag then holds exactly the new text: one undoable sequence.
ErrorCode ReplaceTagText(const UIDRef& story, const MarkedTag& tag, const PMString& text);

/// A held copy of a tag as found.
InterfacePtr<IQVTextTag> MakeTextTag(const UIDRef& story, const MarkedTag& tag);

} // namespace core
