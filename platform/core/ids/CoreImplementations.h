/*
 * Gives fixed numbers to the implementations and bosses of the core, for use where an
 * implementation is registered, as HttpUtils does with kHTTPUtilsImpl. Within one kind of ID no
 * number occurs twice here, and a new entry has to keep that so.
 */
#pragma once
// The core's own implementations and bosses, which no other plug-in names.

#include "host/api/Types.h"

namespace core {

inline constexpr ImplementationID kDataUtilsImpl{0x53600};
inline constexpr ImplementationID kNumberFormatListImpl{0x53601};
inline constexpr ImplementationID kWorkspaceDataSourcesImpl{0x53602};
inline constexpr ImplementationID kWorkspaceSettingsImpl{0x53603};
inline constexpr ImplementationID kFileUtilsImpl{0x53604};
inline constexpr ImplementationID kErrorUtilsImpl{0x53605};
inline constexpr ImplementationID kLogUtilsImpl{0x53606};
inline constexpr ImplementationID kDataSourceUtilsImpl{0x53607};
inline constexpr ImplementationID kErrorStringServiceImpl{0x53608};
inline constexpr ImplementationID kErrorStringProviderImpl{0x53609};
inline constexpr ImplementationID kHTTPUtilsImpl{0x5360A};

// Continues the run above without a gap, up to 0x5360E; the data-source views start at 0x53610.
inline constexpr ImplementationID kLifetimeProviderImpl{0x5360B};
inline constexpr ImplementationID kLifetimeImpl{0x5360C};
inline constexpr ImplementationID kProductPrefsImpl{0x5360D};
inline constexpr ImplementationID kGeneralUtilsImpl{0x5360E};

// Data-source views.
inline constexpr ImplementationID kDataSourceViewDataImpl{0x53610};
inline constexpr ImplementationID kViewItemListImpl{0x53611};
inline constexpr ImplementationID kDataSourceViewListImpl{0x53612};

// Tags.
inline constexpr ImplementationID kTextTagUtilsImpl{0x53620};
inline constexpr ImplementationID kCoreUtilsImpl{0x53621};
inline constexpr ImplementationID kFrameTagDataImpl{0x53622};

// Formatting rules.
inline constexpr ImplementationID kRulePropertyDataImpl{0x53628};
// These follow the tags in the same row of sixteen: tags end at 0x53622 and rules begin at
// 0x53628, which leaves 0x53623 to 0x53627 unassigned here.
inline constexpr ImplementationID kFormattingRuleRefImpl{0x53629};
inline constexpr ImplementationID kFormattingRuleDataImpl{0x5362A};
inline constexpr ImplementationID kDocumentSettingsImpl{0x5362B};

// Selection suites.
inline constexpr ImplementationID kDataSourceSuiteImpl{0x53630};
inline constexpr ImplementationID kRecordSuiteImpl{0x53631};

// Class IDs are counted apart from implementation IDs: 0x53600 is also the number of
// kDataUtilsImpl.
inline constexpr ClassID kErrorStringServiceBoss{0x53600};
inline constexpr ClassID kLifetimeBoss{0x53601};

} // namespace core
