/*
 * Gives the test plug-in and the tests that drive it one set of numbers and script IDs, so both
 * sides name the same classes, members and errors. A number may recur in different kinds: 0xF0001
 * is a class, a service and an error.
 */
#pragma once
// The test plug-in's numbers, shared with the tests that drive it.

#include "host/api/ScriptID.h"
#include "host/api/Types.h"

// Start of the plug-in's block. The error-string service is set up with this prefix, and the
// numbers below follow on from it.
inline constexpr PluginID kTestPrefix{0xF0000};

inline constexpr ClassID kTestItemProviderBoss{0xF0001};
inline constexpr ClassID kTestItemBoss{0xF0002};
inline constexpr ClassID kTestToolProviderBoss{0xF0003};
inline constexpr ClassID kTestExtraProviderBoss{0xF0004};
inline constexpr ClassID kTestServiceBoss{0xF0005};
inline constexpr ClassID kTestErrorStringsBoss{0xF0006};

inline constexpr ServiceID kTestService{0xF0001};

/// Answered by the handler of fail(); its text comes from the plug-in's error-string service.
inline constexpr ErrorCode kTestFailure = 0xF0001;
// Has no entry in the plug-in's table of texts; the handler puts the text on the request.
inline constexpr ErrorCode kTestFailureWithText = 0xF0002;

// Script IDs.
inline constexpr ScriptID kTestItem("TSit");
inline constexpr ScriptID kTestTool("TSto");
// Member and parameter IDs from here on. The class table and the provider branches both use them,
// so a new member needs both.
inline constexpr ScriptID kItemValue("TSvl");
inline constexpr ScriptID kItemIndex("TSix");
inline constexpr ScriptID kItemDescribe("TSds");
inline constexpr ScriptID kItemRemove("delo");
inline constexpr ScriptID kItemExtra("TSxt");
inline constexpr ScriptID kPrefix("TSpf");
inline constexpr ScriptID kSuffix("TSsf");
inline constexpr ScriptID kAdd("crel");
inline constexpr ScriptID kName("pnam");
inline constexpr ScriptID kEcho("TSec");
inline constexpr ScriptID kEchoValue("TSev");
inline constexpr ScriptID kPair("TSpr");
inline constexpr ScriptID kFail("TSfl");
inline constexpr ScriptID kWithText("TSwt");
inline constexpr ScriptID kThrow("TSth");
inline constexpr ScriptID kRequire("TSrq");
inline constexpr ScriptID kRequired("TSrd");
inline constexpr ScriptID kText("TStx");
