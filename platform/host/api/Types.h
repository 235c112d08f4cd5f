#pragma once
// Fixed-width names used across the host and its plug-ins, and the typed identifiers of the object model.

#include <compare>
#include <cstdint>
#include <functional>

/// Marks what the host library exports to its plug-ins and programs.
#define QV_HOST_API __attribute__((visibility("default")))

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using bool16 = std::int16_t;
using PMReal = double;

/// A numeric identifier of one kind. Kinds do not convert into each other, so an interface ID can
/// never be passed where a class ID is wanted, although both are plain numbers of a plug-in's block.
template <typename Tag> struct TypedID {
    uint32 value = 0;

    constexpr TypedID() = default;
    constexpr explicit TypedID(uint32 number) : value(number) {}
    constexpr auto operator<=>(const TypedID&) const = default;
    constexpr explicit operator bool() const { return value != 0; }
};

template <typename Tag> struct std::hash<TypedID<Tag>> {
    std::size_t operator()(TypedID<Tag> id) const noexcept { return std::hash<uint32>{}(id.value); }
};

using PMIID = TypedID<struct InterfaceTag>;       ///< identifies an interface
using ClassID = TypedID<struct ClassTag>;         ///< identifies a boss class
using ImplementationID = TypedID<struct ImplTag>; ///< identifies an implementation class
using ServiceID = TypedID<struct ServiceTag>;     ///< groups the providers of one service
using PluginID = TypedID<struct PluginTag>;       ///< the prefix of a plug-in's number block

/// The result of an operation at an interface boundary: 0 is success, anything else names a failure
/// whose text the error-string service of the code's block supplies.
using ErrorCode = int32;
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFailure = 1;
