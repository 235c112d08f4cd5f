#pragma once
// A document link: a text tag in a story or a cell, or the tag of a frame, as a script object holds it.
// Each kind checks what it is asked to change, calls the core, and turns the core's answers into the codes
// scripts read; what both kinds share (the state of the field they name, the record behind it) lives here.

#include "core/api/IQVRecord.h"
#include "host/api/Script.h"
#include "host/api/Text.h"

#include <atomic>

namespace scripting {

// Counted: releasing the last reference destroys a link, through its own type.
class Link : public IPMUnknown { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    IPMUnknown* QueryInterface(PMIID iid) const override;
    void AddRef() const override { ++references_; }
    void Release() const override;

    virtual bool IsTextLink() const = 0;
    virtual bool IsValid() const = 0;
    IDataBase* GetDataBase() const { return where_.database; }
    /// The story or the frame.
    const UIDRef& GetUIDRef() const { return where_; }
    /// The tagged range of a text link, found again; none when the tag is gone or for a frame.
    virtual std::optional<TextRange> Resolve() const { return std::nullopt; }

    virtual PMString GetDataSourceName() const = 0;
    virtual PMString GetKey() const = 0;
    virtual PMString GetFieldName() const = 0;
    virtual PMString GetContent() const = 0;
    virtual ErrorCode SetContent(const PMString& value) = 0;
    ErrorCode SetDataSourceName(const PMString& value) { return Relink(&value, nullptr, nullptr); }
    ErrorCode SetKey(const PMString& value) { return Relink(nullptr, &value, nullptr); }
    ErrorCode SetFieldName(const PMString& value) { return Relink(nullptr, nullptr, &value); }
    /// Points the link at another field: any of the three may stay.
    virtual ErrorCode Relink(const PMString* dataSource, const PMString* key, const PMString* field) = 0;
    virtual PMString GetRuleFieldData() const = 0;
    virtual ErrorCode SetRuleFieldData(const PMString& value) = 0;
    virtual ErrorCode GetLinkType(ScriptID& type) const = 0;
    virtual ErrorCode SetLinkType(ScriptID type) = 0;
    ScriptID GetLinkState() const;
    /// The field behind the link, or an empty handle.
    IQVRecordField GetRecordField() const;

    virtual ErrorCode DeleteLinkedItem() = 0;
    virtual ErrorCode UpdateLinkedItem() = 0;
    virtual ErrorCode RemoveLink() = 0;

protected:
    explicit Link(const UIDRef& where) : where_(where) {}
    ~Link() override = default;

    /// The code of a state that an update refuses, or kSuccess.
    ErrorCode StateCode() const;
    static bool IsLocked(const UIDRef& ref);

    UIDRef where_;

private:
    mutable std::atomic<int32> references_{1};
};

/// A link's script object under a parent; null when it cannot be made.
InterfacePtr<IScript> MakeLinkObject(Link& link, IScript* parent, int32 position);
/// The link a script object holds (not a new reference), or null.
Link* LinkOf(const IScript* object);

} // namespace scripting
