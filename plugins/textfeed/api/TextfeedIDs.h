#pragma once
// The numbers of the Textfeed block 0x8CF00. Interfaces, classes, implementations, services and error
// codes are separate number spaces: equal numbers of different kinds mean nothing.

#include "host/api/Types.h"

namespace textfeed {

inline constexpr PluginID kPrefix{0x8CF00};

// Interfaces.
inline constexpr PMIID kTextfeedDataIID{0x8CF00};
inline constexpr PMIID kTextfeedProcessorIID{0x8CF01};

// Bosses.
inline constexpr ClassID kQVTextfeedBoss{0x8CF00};            ///< the delimited-text provider
inline constexpr ClassID kQVTextfeedErrorStringBoss{0x8CF01}; ///< the block's error texts

// Implementations.
inline constexpr ImplementationID kQVTextfeedImpl{0x8CF00};
inline constexpr ImplementationID kQVTextfeedDataImpl{0x8CF05};
inline constexpr ImplementationID kQVTextfeedProcessorImpl{0x8CF06};
inline constexpr ImplementationID kQVTextfeedServiceRegisterImpl{0x8CF0D};
inline constexpr ImplementationID kQVTextfeedErrorStringServiceImpl{0x8CF1C};
inline constexpr ImplementationID kQVTextfeedErrorStringRegisterImpl{0x8CF20};

// The two cloud providers: Google Sheets and Excel Online.
inline constexpr PMIID kGoogleDocsDataIID{0x8CF04};
inline constexpr PMIID kGoogleDocsProcessorIID{0x8CF05};
inline constexpr PMIID kMSOfficeDataIID{0x8CF06};
inline constexpr PMIID kMSOfficeProcessorIID{0x8CF07};
inline constexpr ClassID kQVGoogleDocsBoss{0x8CF08};
inline constexpr ClassID kQVMSOfficeBoss{0x8CF09};
inline constexpr ImplementationID kQVGoogleDocsImpl{0x8CF19};
inline constexpr ImplementationID kQVGoogleDocsDataImpl{0x8CF1A};
inline constexpr ImplementationID kQVGoogleDocsProcessorImpl{0x8CF1B};
inline constexpr ImplementationID kQVMSOfficeImpl{0x8CF1D};
inline constexpr ImplementationID kQVMSOfficeDataImpl{0x8CF1E};
inline constexpr ImplementationID kQVMSOfficeProcessorImpl{0x8CF1F};

/// The service under which the file providers are found by their provider ID.
inline constexpr ServiceID kQVProviderServiceID{0x8CF01};

// The Excel workbook provider.
inline constexpr PMIID kExcelDataIID{0x8CF02};
inline constexpr PMIID kExcelProcessorIID{0x8CF03};
inline constexpr ClassID kQVExcelDataProviderBoss{0x8CF02};
inline constexpr ImplementationID kQVExcelDataProviderImpl{0x8CF14};
inline constexpr ImplementationID kQVExcelDataProviderDataImpl{0x8CF15};
inline constexpr ImplementationID kQVExcelDataProviderServiceRegisterImpl{0x8CF17};
inline constexpr ImplementationID kQVExcelDataProviderProcessorImpl{0x8CF18};

} // namespace textfeed
