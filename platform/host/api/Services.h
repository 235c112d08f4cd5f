#pragma once
// Services: bosses that offer one kind of help, found by service ID rather than by class.

#include "host/api/CPMUnknown.h"
#include "host/api/InterfacePtr.h"

/// Carried by a boss that offers a service; the host asks it once at start-up.
class IK2ServiceProvider : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x3};

    virtual ServiceID GetServiceID() const = 0;
};

/// Offers its boss under one service.
template <ServiceID service> class CServiceProvider final : public CPMUnknown<IK2ServiceProvider> {
public:
    using CPMUnknown::CPMUnknown;
    ServiceID GetServiceID() const override { return service; }
};

/// The session's register of services, in the order the plug-ins were loaded.
class IK2ServiceRegistry : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x120};

    virtual int32 GetServiceProviderCount(ServiceID service) const = 0;
    /// The n-th provider's boss with a new reference, or null.
    virtual IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 index) const = 0;
    virtual ClassID GetNthServiceProviderClass(ServiceID service, int32 index) const = 0;
};
