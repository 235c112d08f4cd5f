/*
 * Declares an ordered list that holds a counted reference to each of its field definitions.
 */
#pragma once

#include "core/api/IQVFieldList.h"
#include "host/api/CPMUnknown.h"

#include <vector>

namespace core {

class FieldList final : public CPMUnknown<IQVFieldList> {
public:
    using CPMUnknown::CPMUnknown;

    void Clear() override { definitions_.clear(); }
    int32 GetCount() const override { return static_cast<int32>(definitions_.size()); }
    // The pointer is not counted: take a reference to keep the definition past a Clear or a
    // removal.
    IQVFieldDefinition* GetFieldDefinition(int32 index) const override;
    IQVFieldDefinition* FindFieldDefinition(const PMString& name) const override;
    int32 IndexOfField(const PMString& name) const override;
    void AddFieldDefinition(InterfacePtr<IQVFieldDefinition> definition) override;
    void RemoveFieldDefinition(int32 index) override;
    void CopyFrom(const IQVFieldList& other) override;
    std::vector<int32> GetKeyFieldIndexes() const override;

private:
    // AddFieldDefinition drops nulls, so the searches dereference without a check.
    std::vector<InterfacePtr<IQVFieldDefinition>> definitions_;
};

} // namespace core
