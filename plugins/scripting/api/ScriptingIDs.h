#pragma once
// The numbers of the scripting plug-in's block 0xA4200: interfaces, bosses, implementations and error
// codes. Equal numbers of different kinds mean nothing.

#include "host/api/Types.h"

namespace scripting {

inline constexpr PluginID kPrefix{0xA4200};

// Interfaces.
inline constexpr PMIID kScriptingErrorDataIID{0xA4202}; ///< the error ring, on the session
inline constexpr PMIID kScriptingUtilsIID{0xA4203}; ///< running scripts for other plug-ins, on the utils boss

// Implementations.
inline constexpr ImplementationID kProductProviderImpl{0xA4200};
inline constexpr ImplementationID kDataSourceProviderImpl{0xA4202};
inline constexpr ImplementationID kRecordProviderImpl{0xA4206};
inline constexpr ImplementationID kFieldProviderImpl{0xA4208};
inline constexpr ImplementationID kErrorStringServiceImpl{0xA4212};
inline constexpr ImplementationID kErrorStringProviderImpl{0xA4213};
inline constexpr ImplementationID kScriptingErrorDataImpl{0xA4218};
inline constexpr ImplementationID kScriptingUtilsImpl{0xA421B};

// Bosses: the providers, the proxies of the objects scripts hold, the error-string service.
inline constexpr ClassID kProductProviderBoss{0xA4200};
inline constexpr ClassID kDataSourceProviderBoss{0xA4202};
inline constexpr ClassID kDataSourceScriptBoss{0xA4203};
inline constexpr ClassID kRecordProviderBoss{0xA4206};
inline constexpr ClassID kRecordScriptBoss{0xA4207};
inline constexpr ClassID kFieldProviderBoss{0xA4208};
inline constexpr ClassID kFieldScriptBoss{0xA4209};
inline constexpr ClassID kErrorStringServiceBoss{0xA4212};

// Error codes.
inline constexpr ErrorCode kFileNotFoundError = 0xA4200;        ///< a file the script names is missing
inline constexpr ErrorCode kFieldNotFoundError = 0xA4201;       ///< no field of that name
inline constexpr ErrorCode kKeyFieldNotFoundError = 0xA4204;    ///< a key field names no field
inline constexpr ErrorCode kConnectionNotReadError = 0xA4204;   ///< the new connection cannot be read
inline constexpr ErrorCode kDataSourceNotFoundError = 0xA4205;  ///< no data source of that name
inline constexpr ErrorCode kPreviewFailedError = 0xA4206;       ///< the text file could not be parsed
inline constexpr ErrorCode kDataSourceNameTakenError = 0xA4207; ///< a data source of that name exists
inline constexpr ErrorCode kTextProviderMissingError = 0xA4208; ///< no provider for delimited text
inline constexpr ErrorCode kDataSourceNotOpenError = 0xA420A;   ///< the data source could not be opened
inline constexpr ErrorCode kNotADocumentError = 0xA420B;        ///< a parameter is not a document
inline constexpr ErrorCode kPagePositionError = 0xA4216;        ///< no page at that position of the document
inline constexpr ErrorCode kConnectionRefusedError = 0xA4218;   ///< the provider takes no new connection
inline constexpr ErrorCode kDataSourceExistsError = 0xA421D;    ///< kept with its message in the ring
inline constexpr ErrorCode kUnknownProviderError = 0xA4220;     ///< no provider has the key given
inline constexpr ErrorCode kUnknownOptionError = 0xA4221;       ///< neither provider nor source knows it
inline constexpr ErrorCode kPagesNotFoundError = 0xA4234; ///< the page range names no pages of the document

/// The error ring hands out these codes in turn, one per message.
inline constexpr ErrorCode kFirstDynamicError = 0xA4222;
inline constexpr ErrorCode kLastDynamicError = 0xA422B;

// Automation: the job queue on the session, its idle task and the start-up service that installs it.
inline constexpr PMIID kScriptingJobQueueIID{0xA4204};
inline constexpr ImplementationID kJobIdlerImpl{0xA421D};
inline constexpr ImplementationID kJobQueueImpl{0xA421E};
inline constexpr ImplementationID kJobStartupServiceImpl{0xA421F};
inline constexpr ImplementationID kJobStartupProviderImpl{0xA4221};
inline constexpr ClassID kJobIdlerBoss{0xA4218};
inline constexpr ClassID kJobStartupServiceBoss{0xA4219};
// The "error" element of the running watched-folder job's ticket, on the session.
inline constexpr PMIID kScriptingXMLOutputNodeIID{0xA4206};
inline constexpr ImplementationID kXMLOutputNodeImpl{0xA4220};
// The script server's library.
inline constexpr PMIID kManageServerScriptsIID{0xA4208};
inline constexpr ImplementationID kManageServerScriptsImpl{0xA421C};
inline constexpr ErrorCode kCronExpressionRefusedError = 0xA4235; ///< the cron expression is not accepted

// The services the data providers register under.
inline constexpr ServiceID kDataProviderService{0x8CF01};

} // namespace scripting
