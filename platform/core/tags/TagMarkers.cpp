#include "tags/TagMarkers.h"

#include "data/Counted.h"

#include <unordered_map>

namespace core {
namespace {

// Marker texts are fields joined by a tab; a tab or backslash inside a field is escaped.
constexpr char16_t kSeparator = u'\t';
const PMString kStartPrefix("QVTag");
const PMString kEndPrefix("QVTagEnd");

void Append(std::u16string& out, const PMString& field) {
    out.push_back(kSeparator);
    for (const char16_t c : field.view()) {
        if (c == u'\\' || c == kSeparator) {
            out.push_back(u'\\');
            out.push_back(c == kSeparator ? u't' : c);
        } else {
            out.push_back(c);
        }
    }
}

std::vector<PMString> Split(const PMString& text) {
    std::vector<PMString> fields;
    std::u16string current;
    const std::u16string& all = text.units();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char16_t c = all[i];
        if (c == kSeparator) {
            fields.emplace_back(current);
            current.clear();
        } else if (c == u'\\' && i + 1 < all.size()) {
            current.push_back(all[++i] == u't' ? kSeparator : all[i]);
        } else {
            current.push_back(c);
        }
    }
    fields.emplace_back(current);
    return fields;
}

int32 Number(const PMString& text) {
    int32 value = 0;
    for (const char16_t c : text.units()) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return text.empty() ? -1 : value;
}

bool IsKind(int32 value) {
    return value >= static_cast<int32>(TagKind::Plain) && value <= static_cast<int32>(TagKind::AlternateEnd);
}

std::optional<TextTagData> DecodeStart(const PMString& text) {
    const auto fields = Split(text);
    if (fields.size() != 7 || fields[0] != kStartPrefix)
        return std::nullopt;
    const int32 kind = Number(fields[1]);
    if (!IsKind(kind))
        return std::nullopt;
    TextTagData data;
    data.kind = static_cast<TagKind>(kind);
    data.mayUpdate = fields[2] != PMString("0");
    data.dataSource = fields[3];
    data.key = fields[4];
    data.field = fields[5];
    data.extra = fields[6];
    data.endKind = EndKindOf(data.kind);
    return data;
}

class TextTag final : public Counted<IQVTextTag> {
public:
    TextTag(const UIDRef& story, const MarkedTag& tag) : story_(story), tag_(tag) {}

    const UIDRef& GetStory() const override { return story_; }
    int32 GetMarkerID() const override { return tag_.startMarker; }
    TextRange GetRange() const override { return tag_.range; }
    const TextTagData& GetData() const override { return tag_.data; }

private:
    UIDRef story_;
    MarkedTag tag_;
};

} // namespace

PMString EncodeStart(const TextTagData& data) {
    std::u16string out = kStartPrefix.units();
    Append(out, PMString::FromNumber(int64{static_cast<int32>(data.kind)}));
    Append(out, PMString(data.mayUpdate ? "1" : "0"));
    Append(out, data.dataSource);
    Append(out, data.key);
    Append(out, data.field);
    Append(out, data.extra);
    return PMString(out);
}

PMString EncodeEnd(TagKind kind, int32 startMarker) {
    std::u16string out = kEndPrefix.units();
    Append(out, PMString::FromNumber(int64{static_cast<int32>(kind)}));
    Append(out, PMString::FromNumber(int64{startMarker}));
    return PMString(out);
}

std::vector<MarkedTag> ReadTags(const std::vector<TextMarker>& markers) {
    // Ends first, by the start they close, so that one pass pairs them.
    std::unordered_map<int32, const TextMarker*> ends;
    std::unordered_map<int32, TagKind> endKinds;
    for (const TextMarker& marker : markers) {
        if (marker.side != MarkerSide::End)
            continue;
        const auto fields = Split(marker.data);
        if (fields.size() != 3 || fields[0] != kEndPrefix)
            continue;
        const int32 kind = Number(fields[1]);
        const int32 start = Number(fields[2]);
        if (IsKind(kind) && start > 0) {
            ends[start] = &marker;
            endKinds[start] = static_cast<TagKind>(kind);
        }
    }
    std::vector<MarkedTag> tags;
    for (const TextMarker& marker : markers) {
        if (marker.side != MarkerSide::Start)
            continue;
        const auto end = ends.find(marker.id);
        if (end == ends.end())
            continue;
        auto data = DecodeStart(marker.data);
        if (!data)
            continue;
        data->endKind = endKinds[marker.id];
        tags.push_back(
            {marker.id, end->second->id, {marker.position, end->second->position}, std::move(*data)});
    }
    return tags;
}

std::optional<MarkedTag> ReadTag(const std::vector<TextMarker>& markers, int32 startMarker) {
    for (const MarkedTag& tag : ReadTags(markers)) {
        if (tag.startMarker == startMarker)
            return tag;
    }
    return std::nullopt;
}

ErrorCode ReplaceTagText(const UIDRef& story, const MarkedTag& tag, const PMString& value) {
    const auto markers = Instantiate<ITextMarkers>(story);
    const auto text = Instantiate<ITextModel>(story);
    if (!markers || !text)
        return kObjectDeletedError;
    AbortableSequence sequence("Set tagged text");
    if (const ErrorCode code = text->Replace(tag.range, value))
        return code;
    // The edit moved the markers to its edges, but the pair of an empty tag stays together: both are put
    // round the new text here.
    const int32 end = tag.range.start + static_cast<int32>(value.size());
    const TextMarker* start = markers->FindMarker(tag.startMarker);
    const TextMarker* close = markers->FindMarker(tag.endMarker);
    if (!start || !close)
        return kFailure;
    const TextMarker first = *start, last = *close;
    if (first.position != tag.range.start) {
        if (const ErrorCode code = markers->ChangeMarker(first.id, tag.range.start, first.data))
            return code;
    }
    if (last.position != end) {
        if (const ErrorCode code = markers->ChangeMarker(last.id, end, last.data))
            return code;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

InterfacePtr<IQVTextTag> MakeTextTag(const UIDRef& story, const MarkedTag& tag) {
    return InterfacePtr<IQVTextTag>(kAdopt, new TextTag(story, tag));
}

} // namespace core
