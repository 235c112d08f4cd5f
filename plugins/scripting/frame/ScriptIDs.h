#pragma once
// The script IDs of the plug-in's classes and of the parameters that several of them share.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kProductClass("QVQV");
inline constexpr ScriptID kDataSourceClass("QVDS");
inline constexpr ScriptID kRecordClass("RECa");
inline constexpr ScriptID kFieldClass("FLDa");

inline constexpr ScriptID kNameProperty("pnam");
inline constexpr ScriptID kContentProperty("FLDc");

inline constexpr ScriptParameterInfo kNameParameter{"pnam", "name"};
inline constexpr ScriptParameterInfo kProviderParameter{"pKey", "provider"};
inline constexpr ScriptParameterInfo kOptionKeyParameter{"DOpn", "key"};
inline constexpr ScriptParameterInfo kOptionValueParameter{"DOpv", "value"};

} // namespace scripting
