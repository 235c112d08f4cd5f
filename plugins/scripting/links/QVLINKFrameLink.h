#pragma once
// A link over a frame as a whole, through the tag data the core keeps on the frame. A frame deleted or
// unlinked through the link leaves it pointing nowhere.

#include "links/Link.h"

namespace scripting {

class QVLINKFrameLink final : public Link {
public:
    static InterfacePtr<QVLINKFrameLink> ForFrame(const UIDRef& frame);

    bool IsTextLink() const override { return false; }
    bool IsValid() const override;

    PMString GetDataSourceName() const override;
    PMString GetKey() const override;
    PMString GetFieldName() const override;
    PMString GetContent() const override;
    ErrorCode SetContent(const PMString& value) override;
    ErrorCode Relink(const PMString* dataSource, const PMString* key, const PMString* field) override;
    PMString GetRuleFieldData() const override;
    ErrorCode SetRuleFieldData(const PMString& value) override;
    ErrorCode GetLinkType(ScriptID& type) const override;
    ErrorCode SetLinkType(ScriptID type) override;

    ErrorCode DeleteLinkedItem() override;
    ErrorCode UpdateLinkedItem() override;
    ErrorCode RemoveLink() override;

private:
    explicit QVLINKFrameLink(const UIDRef& frame) : Link(frame) {}

    /// The frame is there and unlocked and, as asked, updatable and of a live field.
    ErrorCode Check(bool mustUpdate, bool mustBeLive) const;
};

} // namespace scripting
