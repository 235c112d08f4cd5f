#pragma once
// Reading and writing the tags of a story. Positions are the story's text indexes; a tag is addressed by
// the position of its start marker, or found again by its marker number after edits.

#include "core/api/IQVTextTag.h"
#include "host/api/InterfacePtr.h"

#include <vector>

class IQVTextTagUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kTextTagUtilsIID;

    /// Every tag of the story, in text order.
    virtual std::vector<InterfacePtr<core::IQVTextTag>> GetTags(const UIDRef& story) const = 0;
    /// The tag whose start marker is at the position, or null.
    virtual InterfacePtr<core::IQVTextTag> FindTag(const UIDRef& story, int32 position) const = 0;
    /// The tag again, where edits have moved it since it was found; null when it was removed.
    virtual InterfacePtr<core::IQVTextTag> RefreshTag(const core::IQVTextTag& tag) const = 0;
    /// The tags that lie in a range or overlap it, in text order.
    virtual std::vector<InterfacePtr<core::IQVTextTag>> GetTagsInRange(const UIDRef& story,
                                                                       const TextRange& range) const = 0;
    /// Whether a tag lies wholly inside the range (an empty tag at either edge counts).
    virtual bool RangeHoldsTag(const UIDRef& story, const TextRange& range) const = 0;
    /// Whether a tag overlaps the range or borders it.
    virtual bool RangeTouchesTag(const UIDRef& story, const TextRange& range) const = 0;

    /// Tags the range: an undoable change. kInvalidParameterError for a range outside the text, a
    /// range that overlaps another tag, or an end kind that does not go with the start kind.
    virtual ErrorCode CreateTag(const UIDRef& story, const TextRange& range, const core::TextTagData& data,
                                InterfacePtr<core::IQVTextTag>* made = nullptr) = 0;
    /// Rewrites what the tag at the position names (its range stays): undoable.
    virtual ErrorCode WriteTag(const UIDRef& story, int32 position, const core::TextTagData& data) = 0;
    /// Removes the tag's markers, leaving its text: undoable.
    virtual ErrorCode RemoveTag(const UIDRef& story, int32 position) = 0;
    /// Replaces the tag's text; the tag then holds exactly the new text. Undoable.
    virtual ErrorCode SetTaggedText(const UIDRef& story, int32 position, const PMString& text) = 0;
};
