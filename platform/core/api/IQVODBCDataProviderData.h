#pragma once
// The settings of the ODBC data provider, a plug-in of its own that this product does not hold: data
// sources of other providers lack this interface, and scripts that ask for it are told so.

#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

class IQVODBCDataProviderData : public IPMUnknown {
public:
    /// In the ODBC provider's block.
    static constexpr PMIID kIID{0x8D001};

    virtual const PMString& GetODBCName() const = 0;
    virtual void SetODBCName(const PMString& name) = 0;
};
