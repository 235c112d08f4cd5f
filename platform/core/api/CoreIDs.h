#pragma once
// The numbers of the core's block 0x53500: interfaces, bosses, implementations that other plug-ins put on
// their own bosses, and error codes. Equal numbers of different kinds mean nothing.

#include "host/api/Types.h"

namespace core {

// Interfaces on a data source's boss (the provider's boss).
inline constexpr PMIID kDataProviderIID{0x53502};
inline constexpr PMIID kRecordSetIID{0x53513};
inline constexpr PMIID kRecordSorterIID{0x53591};
inline constexpr PMIID kDataSourceStateIID{0x53514};
inline constexpr PMIID kFieldListIID{0x53515};
inline constexpr PMIID kDataSourceScriptDataIID{0x5352A};
inline constexpr PMIID kDataSourceInfoIID{0x535F0};

// Interfaces on a data-source view, an object of the workspace's database.
inline constexpr PMIID kDataSourceViewDataIID{0x53529};
inline constexpr PMIID kViewItemListIID{0x53531};

// Interfaces on the workspace.
inline constexpr PMIID kNumberFormatListIID{0x5351F};
inline constexpr PMIID kProductPrefsIID{0x5351B};
inline constexpr PMIID kWorkspaceDataSourcesIID{0x53556};
inline constexpr PMIID kDataSourceViewListIID{0x53555};
inline constexpr PMIID kWorkspaceSettingsIID{0x53561};

// Utilities, on the host's utils boss.
inline constexpr PMIID kDataUtilsIID{0x53509};
inline constexpr PMIID kDataSourceUtilsIID{0x5353D};
inline constexpr PMIID kLogUtilsIID{0x53540};
inline constexpr PMIID kFileUtilsIID{0x5355E};
inline constexpr PMIID kErrorUtilsIID{0x53569};
inline constexpr PMIID kHTTPUtilsIID{0x5356A};
inline constexpr PMIID kTextTagUtilsIID{0x53508};
inline constexpr PMIID kCoreUtilsIID{0x5354A};
inline constexpr PMIID kGeneralUtilsIID{0x5355D};
inline constexpr PMIID kPageItemUtilsIID{0x53542};

// On every text frame and group.
inline constexpr PMIID kFrameTagDataIID{0x53523};
inline constexpr PMIID kRulePropertyDataIID{0x53599};
inline constexpr PMIID kFormattingRuleRefIID{0x5359C};
inline constexpr PMIID kFormattingRuleDataIID{0x535A5};

// On a document's root.
inline constexpr PMIID kDocumentSettingsIID{0x535CD};

// Selection suites, on a document's boss, where the host keeps the document's selection.
inline constexpr PMIID kDataSourceSuiteIID{0x53507};
inline constexpr PMIID kRecordSuiteIID{0x5353E};

// On proxy script objects.
inline constexpr PMIID kScriptObjectBridgeIID{0x5358E};

// Bosses.
inline constexpr ClassID kRecordSetBoss{0x5353E};
inline constexpr ClassID kDataSourceViewBoss{0x5353F};

// Implementations that a plug-in lists on its provider and dialog bosses.
inline constexpr ImplementationID kRecordSetImpl{0x53513};
inline constexpr ImplementationID kRecordSorterImpl{0x53591};
inline constexpr ImplementationID kFieldListImpl{0x53515};
inline constexpr ImplementationID kDataSourceStateImpl{0x53514};
inline constexpr ImplementationID kDataSourceScriptDataImpl{0x5352A};
inline constexpr ImplementationID kDataSourceInfoImpl{0x535F0};
inline constexpr ImplementationID kScriptObjectBridgeImpl{0x5358E};

// Error codes.
inline constexpr ErrorCode kDataSourceExistsError = 0x53510;   ///< a data source of that name exists
inline constexpr ErrorCode kDataSourceNotFoundError = 0x53511; ///< no data source of that name
inline constexpr ErrorCode kConnectionFailedError = 0x53512;   ///< the new connection cannot be read
inline constexpr ErrorCode kNoProviderError = 0x53516;         ///< no provider has that key
inline constexpr ErrorCode kReadFailedError = 0x53517;         ///< the provider could not read the source
inline constexpr ErrorCode kWriteFailedError = 0x53518;        ///< the provider could not write the source
inline constexpr ErrorCode kReadCancelledError = 0x53519;      ///< the person cancelled the read
inline constexpr ErrorCode kBadNameError = 0x5351A;            ///< an empty data-source name
inline constexpr ErrorCode kConnectionRefusedError = 0x5351B;  ///< the provider refused the new connection
inline constexpr ErrorCode kWorkspaceWriteError = 0x5351C;     ///< the workspace could not be stored
inline constexpr ErrorCode kQVSourceLocationError = 0x53527;   ///< a fault inside a plug-in: "^1" line "^2"
inline constexpr ErrorCode kHTTPRequestError = 0x5351D;        ///< a request could not be sent or answered
inline constexpr ErrorCode kProviderNotSupportedError =
    0x53595;                                                  ///< the provider does not offer the operation
inline constexpr ErrorCode kViewNameTakenError = 0x5351E;     ///< a view of that name exists
inline constexpr ErrorCode kRecordNotFoundError = 0x53520;    ///< the data source has no record of that key
inline constexpr ErrorCode kFieldNotFoundError = 0x53521;     ///< the record has no field of that name
inline constexpr ErrorCode kTagNotFoundError = 0x53522;       ///< no tag starts at that place
inline constexpr ErrorCode kSourceFileMissingError = 0x5352A; ///< the file a data source reads is not there
inline constexpr ErrorCode kTagOverlapError = 0x53524;        ///< the range overlaps a tag

} // namespace core
