#pragma once
// A document link: a text tag in a story or the tag of a frame, as a script object holds it. The link
// checks what it is asked to change, calls the core, and turns the core's answers into the codes scripts
// read. A text link finds its tag again by the tag's start marker, wherever edits have moved it.

#include "core/api/IQVRecord.h"
#include "core/api/IQVTextTag.h"
#include "host/api/Script.h"

#include <atomic>

namespace scripting {

class Link final : public IPMUnknown {
public:
    /// A text link over a tag found in its story.
    static InterfacePtr<Link> ForTag(const UIDRef& story, InterfacePtr<core::IQVTextTag> tag);
    /// A text link whose tag is still to be made with CreateTag.
    static InterfacePtr<Link> ForNewTag(const UIDRef& story);
    static InterfacePtr<Link> ForFrame(const UIDRef& frame);

    IPMUnknown* QueryInterface(PMIID iid) const override;
    void AddRef() const override { ++references_; }
    void Release() const override;

    bool IsTextLink() const { return text_; }
    bool IsValid() const;
    IDataBase* GetDataBase() const { return where_.database; }
    /// The story or the frame.
    const UIDRef& GetUIDRef() const { return where_; }
    /// The tagged range of a text link, found again; none when the tag is gone.
    std::optional<TextRange> Resolve() const;

    PMString GetDataSourceName() const;
    PMString GetKey() const;
    PMString GetFieldName() const;
    PMString GetContent() const;
    ErrorCode SetContent(const PMString& value);
    ErrorCode SetDataSourceName(const PMString& value) { return Relink(&value, nullptr, nullptr); }
    ErrorCode SetKey(const PMString& value) { return Relink(nullptr, &value, nullptr); }
    ErrorCode SetFieldName(const PMString& value) { return Relink(nullptr, nullptr, &value); }
    /// Points the link at another field: any of the three may stay.
    ErrorCode Relink(const PMString* dataSource, const PMString* key, const PMString* field);
    PMString GetRuleFieldData() const;
    ErrorCode SetRuleFieldData(const PMString& value);
    ErrorCode GetLinkType(ScriptID& type) const;
    ErrorCode SetLinkType(ScriptID type);
    ScriptID GetLinkState() const;
    /// The field behind the link, or an empty handle.
    IQVRecordField GetRecordField() const;

    ErrorCode DeleteLinkedItem();
    ErrorCode UpdateLinkedItem();
    ErrorCode RemoveLink();
    /// Tags a range of a new text link's story.
    ErrorCode CreateTag(const TextRange& range);

private:
    Link(bool text, const UIDRef& where, InterfacePtr<core::IQVTextTag> tag)
        : text_(text), where_(where), tag_(std::move(tag)) {}
    ~Link() = default;

    /// The tag found again and held anew; kLinkGoneError when it is gone.
    ErrorCode Refresh() const;
    /// A frame link's checks: there, unlocked, and, as asked, updatable and of a live field.
    ErrorCode CheckFrame(bool mustUpdate, bool mustBeLive) const;
    /// A text link's check: its story can be changed.
    ErrorCode CheckText() const;
    /// The linked text's range where it may change: the link gone or the story locked answers its code.
    ErrorCode ResolveForChange(TextRange& range) const;
    ErrorCode StateCode() const;

    mutable std::atomic<int32> references_{1};
    bool text_;
    UIDRef where_;
    mutable InterfacePtr<core::IQVTextTag> tag_;
};

/// A link's script object under a parent; null when it cannot be made.
InterfacePtr<IScript> MakeLinkObject(Link& link, IScript* parent, int32 position);
/// The link a script object holds (not a new reference), or null.
Link* LinkOf(const IScript* object);

} // namespace scripting
