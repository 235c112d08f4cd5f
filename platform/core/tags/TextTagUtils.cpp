// The tags of a story, kept as pairs of its markers.
#include "core/api/IQVTextTagUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"
#include "tags/TagMarkers.h"

#include <algorithm>

namespace core {
namespace {

std::vector<MarkedTag> TagsOf(const UIDRef& story) {
    const auto markers = Instantiate<ITextMarkers>(story);
    return markers ? ReadTags(markers->GetMarkers()) : std::vector<MarkedTag>();
}

std::optional<MarkedTag> TagAt(const UIDRef& story, int32 position) {
    for (const MarkedTag& tag : TagsOf(story)) {
        if (tag.range.start == position)
            return tag;
    }
    return std::nullopt;
}

bool Overlaps(const TextRange& tag, const TextRange& range) {
    return tag.start < range.end && range.start < tag.end;
}

class TextTagUtils final : public CPMUnknown<IQVTextTagUtils> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<InterfacePtr<IQVTextTag>> GetTags(const UIDRef& story) const override {
        std::vector<InterfacePtr<IQVTextTag>> tags;
        for (const MarkedTag& tag : TagsOf(story))
            tags.push_back(MakeTextTag(story, tag));
        return tags;
    }

    InterfacePtr<IQVTextTag> FindTag(const UIDRef& story, int32 position) const override {
        const auto tag = TagAt(story, position);
        return tag ? MakeTextTag(story, *tag) : InterfacePtr<IQVTextTag>();
    }

    InterfacePtr<IQVTextTag> RefreshTag(const IQVTextTag& tag) const override {
        const auto markers = Instantiate<ITextMarkers>(tag.GetStory());
        const auto found = markers ? ReadTag(markers->GetMarkers(), tag.GetMarkerID()) : std::nullopt;
        return found ? MakeTextTag(tag.GetStory(), *found) : InterfacePtr<IQVTextTag>();
    }

    std::vector<InterfacePtr<IQVTextTag>> GetTagsInRange(const UIDRef& story,
                                                         const TextRange& range) const override {
        std::vector<InterfacePtr<IQVTextTag>> tags;
        for (const MarkedTag& tag : TagsOf(story)) {
            const bool inside = tag.range.start >= range.start && tag.range.end <= range.end;
            if (inside || Overlaps(tag.range, range))
                tags.push_back(MakeTextTag(story, tag));
        }
        return tags;
    }

    bool RangeHoldsTag(const UIDRef& story, const TextRange& range) const override {
        return std::ranges::any_of(TagsOf(story), [&](const MarkedTag& tag) {
            return tag.range.start >= range.start && tag.range.end <= range.end;
        });
    }

    bool RangeTouchesTag(const UIDRef& story, const TextRange& range) const override {
        return std::ranges::any_of(TagsOf(story), [&](const MarkedTag& tag) {
            return tag.range.start <= range.end && range.start <= tag.range.end;
        });
    }

    ErrorCode CreateTag(const UIDRef& story, const TextRange& range, const TextTagData& data,
                        InterfacePtr<IQVTextTag>* made) override {
        const auto markers = Instantiate<ITextMarkers>(story);
        const auto text = Instantiate<ITextModel>(story);
        if (!markers || !text)
            return kObjectDeletedError;
        if (range.start < 0 || range.start > range.end || range.end > text->GetLength() ||
            data.endKind != EndKindOf(data.kind))
            return kInvalidParameterError;
        if (std::ranges::any_of(TagsOf(story),
                                [&](const MarkedTag& tag) { return Overlaps(tag.range, range); }))
            return kTagOverlapError;
        AbortableSequence sequence("Tag text");
        int32 start = 0, end = 0;
        if (const ErrorCode code =
                markers->AddMarker(range.start, MarkerSide::Start, EncodeStart(data), start))
            return code;
        if (const ErrorCode code =
                markers->AddMarker(range.end, MarkerSide::End, EncodeEnd(data.endKind, start), end))
            return code;
        sequence.MarkSucceeded();
        if (made)
            *made = MakeTextTag(story, {start, end, range, data});
        return kSuccess;
    }

    ErrorCode WriteTag(const UIDRef& story, int32 position, const TextTagData& data) override {
        const auto markers = Instantiate<ITextMarkers>(story);
        const auto tag = TagAt(story, position);
        if (!markers || !tag)
            return kTagNotFoundError;
        if (data.endKind != EndKindOf(data.kind))
            return kInvalidParameterError;
        AbortableSequence sequence("Tag text");
        if (const ErrorCode code =
                markers->ChangeMarker(tag->startMarker, tag->range.start, EncodeStart(data)))
            return code;
        if (data.endKind != tag->data.endKind) {
            if (const ErrorCode code = markers->ChangeMarker(tag->endMarker, tag->range.end,
                                                             EncodeEnd(data.endKind, tag->startMarker)))
                return code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    ErrorCode RemoveTag(const UIDRef& story, int32 position) override {
        const auto markers = Instantiate<ITextMarkers>(story);
        const auto tag = TagAt(story, position);
        if (!markers || !tag)
            return kTagNotFoundError;
        AbortableSequence sequence("Remove tag");
        if (const ErrorCode code = markers->RemoveMarker(tag->startMarker))
            return code;
        if (const ErrorCode code = markers->RemoveMarker(tag->endMarker))
            return code;
        sequence.MarkSucceeded();
        return kSuccess;
    }

    ErrorCode SetTaggedText(const UIDRef& story, int32 position, const PMString& value) override {
        const auto tag = TagAt(story, position);
        return tag ? ReplaceTagText(story, *tag, value) : kTagNotFoundError;
    }
};

QV_REGISTER_IMPLEMENTATION(TextTagUtils, IQVTextTagUtils, kTextTagUtilsImpl)

} // namespace
} // namespace core
