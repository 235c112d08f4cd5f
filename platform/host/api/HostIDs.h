#pragma once
// The host's own classes, services and error codes.

#include "host/api/Types.h"

inline constexpr ClassID kSessionBoss{0x10};
inline constexpr ClassID kWorkspaceBoss{0x11};
inline constexpr ClassID kUtilsBoss{0x12};

inline constexpr ImplementationID kSessionImpl{0x10};
inline constexpr ImplementationID kServiceRegistryImpl{0x11};
inline constexpr ImplementationID kIdleTaskManagerImpl{0x12};

/// Error-string services answer the texts of one plug-in's block of codes.
inline constexpr ServiceID kErrorStringService{0x1A};
/// Services told when the host has started and when it stops.
inline constexpr ServiceID kStartupShutdownService{0x1B};

// Host error codes that plug-ins pass on unchanged.
inline constexpr ErrorCode kCancelError = 2;
inline constexpr ErrorCode kNotSupportedError = 0x7700;        ///< "Not supported by this host."
inline constexpr ErrorCode kMissingParameterError = 0x770E;    ///< a required parameter is absent
inline constexpr ErrorCode kInvalidParameterError = 0x770D;    ///< a parameter has the wrong type
inline constexpr ErrorCode kValueMissingOrWrongError = 0x770F; ///< a value is missing or of the wrong kind
inline constexpr ErrorCode kReadOnlyPropertyError = 0x7710;    ///< a property that can only be read
inline constexpr ErrorCode kObjectDeletedError = 0x7711;       ///< the object no longer exists
inline constexpr ErrorCode kNotAnObjectError = 0x7796;         ///< a parameter is not an object
inline constexpr ErrorCode kItemLockedError = 0x7720;          ///< the object is locked
inline constexpr ErrorCode kNotSameParentError = 0x7721;       ///< items to group have different parents
inline constexpr ErrorCode kNoSuchElementError = 0x7722;       ///< an index past the end of a collection
