#pragma once
// What scripts ask of a data source beyond its state.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

class IQVDataSourceScriptData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceScriptDataIID;

    /// A description that replaces the provider's for display; empty gives the provider's back.
    virtual void SetSourceDescription(const PMString& description) = 0;
    virtual const PMString& GetSourceDescription() const = 0;
};
