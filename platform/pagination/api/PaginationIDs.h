#pragma once
// The numbers of the pagination plug-in's block 0x92100: interfaces, bosses, implementations and error
// codes. Equal numbers of different kinds mean nothing.

#include "host/api/Types.h"

namespace pagination {

inline constexpr PluginID kPrefix{0x92100};

// Interfaces.
inline constexpr PMIID kRuleActionListIID{0x92100};   ///< rule attributes and actions, on a page item
inline constexpr PMIID kPaginationEngineIID{0x9210B}; ///< on a data-source view
inline constexpr PMIID kRuleCommandsIID{0x92114};     ///< undoable changes of rule records, a utility
inline constexpr PMIID kPaginationSettingsIID{
    0x92115}; ///< the settings of every data source, on the workspace

// Bosses.
inline constexpr ClassID kQVPaginationRuleActionListBoss{0x92104}; ///< a list of rule records of its own
inline constexpr ClassID kQVPaginationScratchBoss{0x9210D};

// Implementations.
inline constexpr ImplementationID kRuleActionListImpl{0x92100};
inline constexpr ImplementationID kPaginationEngineImpl{0x9210B};
inline constexpr ImplementationID kRuleCommandsImpl{0x92114};
inline constexpr ImplementationID kPaginationSettingsImpl{0x92115};
inline constexpr ImplementationID kContainerDataImpl{0x9210E};
inline constexpr ImplementationID kContainerLinkListImpl{0x92112};
inline constexpr ImplementationID kContainerUtilsImpl{0x92119};
inline constexpr ImplementationID kRuleContainerSettingsImpl{0x9211C};
inline constexpr ImplementationID kErrorStringServiceImpl{0x92120};
inline constexpr ImplementationID kErrorStringProviderImpl{0x92121};
inline constexpr ClassID kErrorStringServiceBoss{0x92120};

// Error codes.
inline constexpr ErrorCode kNoDocumentError = 0x92101;  ///< no document to paginate into
inline constexpr ErrorCode kNoRuleError = 0x92102;      ///< no page item of the document carries the rule
inline constexpr ErrorCode kNoSelectionError = 0x92103; ///< the view has no selected records
inline constexpr ErrorCode kNoPageError = 0x92105;      ///< the document has no such page
inline constexpr ErrorCode kDataSourceMissingError =
    0x92106;                                             ///< the view's data source is gone or unreadable
inline constexpr ErrorCode kNoItemError = 0x92107;       ///< the page item does not carry rule records
inline constexpr ErrorCode kNotContainerError = 0x92108; ///< the page item is no container
inline constexpr ErrorCode kSelfLinkError = 0x92109;     ///< a container's side or port linked to itself
inline constexpr ErrorCode kLinkCycleError = 0x9210A;    ///< the next containers would lead back to the first
inline constexpr ErrorCode kNoLayerError = 0x9210B;      ///< the document has no layer of the name

} // namespace pagination
