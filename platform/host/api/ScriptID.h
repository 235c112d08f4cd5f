#pragma once
// Four-character script IDs name the classes, properties, methods, parameters and enumerations that
// scripts see. "QVDS" reads as it does in the tables; its value is the four bytes, big-endian.

#include "host/api/Types.h"

#include <string>

struct ScriptID {
    uint32 value = 0;

    constexpr ScriptID() = default;
    constexpr explicit ScriptID(uint32 number) : value(number) {}
    /// From the four characters: ScriptID("QVDS").
    consteval ScriptID(const char (&code)[5]) // NOLINT(google-explicit-constructor)
        : value((static_cast<uint32>(static_cast<unsigned char>(code[0])) << 24) |
                (static_cast<uint32>(static_cast<unsigned char>(code[1])) << 16) |
                (static_cast<uint32>(static_cast<unsigned char>(code[2])) << 8) |
                static_cast<uint32>(static_cast<unsigned char>(code[3]))) {}

    constexpr auto operator<=>(const ScriptID&) const = default;
    constexpr explicit operator bool() const { return value != 0; }

    /// The four characters, for messages and the scripting reference.
    std::string ToText() const {
        return {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
                static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
    }
};

template <> struct std::hash<ScriptID> {
    std::size_t operator()(ScriptID id) const noexcept { return std::hash<uint32>{}(id.value); }
};
