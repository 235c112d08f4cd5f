#pragma once
// The field definitions of a data source or a preview, in column order.

#include "core/api/IQVFieldDefinition.h"

#include <vector>

class IQVFieldList : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kFieldListIID;

    virtual void Clear() = 0;
    virtual int32 GetCount() const = 0;
    /// The definition at an index (not a new reference), or null.
    virtual IQVFieldDefinition* GetFieldDefinition(int32 index) const = 0;
    /// The definition of that name, compared exactly; null when there is none.
    virtual IQVFieldDefinition* FindFieldDefinition(const PMString& name) const = 0;
    /// The index of the definition of that name, or -1.
    virtual int32 IndexOfField(const PMString& name) const = 0;
    virtual void AddFieldDefinition(InterfacePtr<IQVFieldDefinition> definition) = 0;
    virtual void RemoveFieldDefinition(int32 index) = 0;
    /// Makes this list hold copies of the other list's definitions.
    virtual void CopyFrom(const IQVFieldList& other) = 0;
    virtual std::vector<int32> GetKeyFieldIndexes() const = 0;
};
