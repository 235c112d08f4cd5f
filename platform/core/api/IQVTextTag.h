#pragma once
// Text tags: a range of a story tied to one field of one record of a data source. A tag is a pair of
// markers in the story, a start and an end, which move with every edit of the text; the start marker
// carries what the tag names. A tag found once is found again by its start marker, wherever edits have
// moved it since.

#include "core/api/CoreIDs.h"
#include "host/api/Database.h"
#include "host/api/PMString.h"
#include "host/api/Text.h"

namespace core {

/// The kinds written into a tag's markers: a start kind and the end kind that goes with it.
enum class TagKind : int16 {
    Plain = 1,      ///< a tagged range that no field fills; start and end alike
    FieldStart = 2, ///< the text of a field
    FieldEnd = 3,
    StaticStart = 4, ///< a field's name or a fixed text that an update leaves alone
    StaticEnd = 5,
    AlternateStart = 6, ///< the text of a field, from its alternate form
    AlternateEnd = 7,
};

/// The end kind that closes a start kind.
constexpr TagKind EndKindOf(TagKind start) {
    switch (start) {
    case TagKind::StaticStart:
    case TagKind::StaticEnd:
        return TagKind::StaticEnd;
    case TagKind::AlternateStart:
    case TagKind::AlternateEnd:
        return TagKind::AlternateEnd;
    case TagKind::Plain:
        return TagKind::Plain;
    default:
        return TagKind::FieldEnd;
    }
}

/// What a tag names.
struct TextTagData {
    TagKind kind = TagKind::FieldStart;
    TagKind endKind = TagKind::FieldEnd;
    PMString dataSource;
    PMString key;
    PMString field;
    PMString extra;        ///< the tag's own data: a formatting rule's field data
    bool mayUpdate = true; ///< false: updates leave the text as it is

    bool operator==(const TextTagData&) const = default;
};

/// One tag of a story as it was when it was found; the core makes these, callers hold them by reference.
class IQVTextTag : public IPMUnknown {
public:
    virtual const UIDRef& GetStory() const = 0;
    /// The start marker's number in its story: the tag's identity.
    virtual int32 GetMarkerID() const = 0;
    /// The tagged text: from the start marker to the end marker.
    virtual TextRange GetRange() const = 0;
    virtual const TextTagData& GetData() const = 0;

    int16 GetKind() const { return static_cast<int16>(GetData().kind); }
    bool MayUpdate() const { return GetData().mayUpdate; }
    const PMString& GetDataSourceName() const { return GetData().dataSource; }
    const PMString& GetKey() const { return GetData().key; }
    const PMString& GetFieldName() const { return GetData().field; }
    const PMString& GetExtraData() const { return GetData().extra; }
};

} // namespace core
