#pragma once
// The tag of a frame as a whole: on every text frame and group. The frame shows one field of one record;
// an untagged frame has kind None and empty names.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

namespace core {

enum class FrameTagKind : int32 {
    None = 0,
    Field = 1,     ///< the frame shows a field's text
    Static = 2,    ///< the frame is tied to a field that updates leave alone
    Alternate = 3, ///< the frame shows a field's alternate form
};

struct FrameTag {
    FrameTagKind kind = FrameTagKind::None;
    PMString dataSource;
    PMString key;
    PMString field;
    bool mayUpdate = true;

    bool operator==(const FrameTag&) const = default;
};

} // namespace core

class IQVFrameTagData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kFrameTagDataIID;

    virtual core::FrameTag GetTag() const = 0;
    /// Undoable; kItemLockedError on a locked frame. A tag of kind None removes the frame's tag.
    virtual ErrorCode SetTag(const core::FrameTag& tag) = 0;

    bool IsTagged() const { return GetTag().kind != core::FrameTagKind::None; }
    PMString GetDataSourceName() const { return GetTag().dataSource; }
    PMString GetKey() const { return GetTag().key; }
    PMString GetFieldName() const { return GetTag().field; }
    int32 GetKind() const { return static_cast<int32>(GetTag().kind); }
    bool MayUpdate() const { return GetTag().mayUpdate; }
};
