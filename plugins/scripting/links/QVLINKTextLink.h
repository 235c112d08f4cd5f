#pragma once
// A link over a tagged range of text. It finds its tag again by the tag's start marker, wherever edits
// have moved it, before it reads or changes anything.

#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVTextTag.h"
#include "links/Link.h"

#include <functional>

namespace scripting {

class QVLINKTextLink final : public Link {
public:
    /// A link over a tag found in its story.
    static InterfacePtr<QVLINKTextLink> ForTag(const UIDRef& story, InterfacePtr<core::IQVTextTag> tag);
    /// A link whose tag is still to be made with CreateTag.
    static InterfacePtr<QVLINKTextLink> ForNewTag(const UIDRef& story);

    bool IsTextLink() const override { return true; }
    bool IsValid() const override { return Resolve().has_value(); }
    std::optional<TextRange> Resolve() const override;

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
    /// Tags a range of a new link's story.
    ErrorCode CreateTag(const TextRange& range);

private:
    QVLINKTextLink(const UIDRef& story, InterfacePtr<core::IQVTextTag> tag)
        : Link(story), tag_(std::move(tag)) {}

    /// The tag found again and held anew; kLinkGoneError when it is gone.
    ErrorCode Refresh() const;
    /// The story can be changed.
    ErrorCode CheckText() const;
    /// The linked text's range where it may change: the link gone or the story locked answers its code.
    ErrorCode ResolveForChange(TextRange& range) const;
    /// The same, with the core's utilities that make the change; kFailure without them.
    ErrorCode ResolveForCore(InterfacePtr<IQVCoreUtils>& core, TextRange& range) const;
    /// Rewrites the tag's data with a change, where the text may change, and holds the tag anew.
    ErrorCode Retag(const std::function<void(core::TextTagData&)>& change);

    mutable InterfacePtr<core::IQVTextTag> tag_;
};

} // namespace scripting
