#pragma once
// The numbers and script IDs of document links: the link class, its provider and proxy, the providers that
// add methods to books and insertion points, and the codes links answer.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kLinkClass("LKDa");

inline constexpr ImplementationID kBookProviderImpl{0xA4215};
inline constexpr ImplementationID kInsertionProviderImpl{0xA4217};
inline constexpr ImplementationID kLinkProviderImpl{0xA4219};
inline constexpr ClassID kBookProviderBoss{0xA4215};
inline constexpr ClassID kLinkScriptBoss{0xA4216};
inline constexpr ClassID kInsertionProviderBoss{0xA4217};
inline constexpr ClassID kLinkProviderBoss{0xA4228};
inline constexpr ImplementationID kLinkScriptImpl{0xA421A};
inline constexpr ImplementationID kLinkTextProviderImpl{0xA4226};
inline constexpr ImplementationID kLinkStoryProviderImpl{0xA4227};
inline constexpr ClassID kLinkTextProviderBoss{0xA4226};
inline constexpr ClassID kLinkStoryProviderBoss{0xA4227};
inline constexpr ImplementationID kRulesProviderImpl{0xA4216};
inline constexpr ClassID kRulesProviderBoss{0xA4229};
inline constexpr ClassID kGroupRulesProviderBoss{0xA422A};
inline constexpr ImplementationID kSourceDocumentProviderImpl{0xA4229};
inline constexpr ImplementationID kViewDocumentProviderImpl{0xA422A};
inline constexpr ClassID kSourceDocumentProviderBoss{0xA422B};
inline constexpr ClassID kViewDocumentProviderBoss{0xA422C};
inline constexpr ImplementationID kLinkErrorStringServiceImpl{0xA4245};
inline constexpr ImplementationID kLinkErrorStringProviderImpl{0xA4246};
inline constexpr ClassID kLinkErrorStringServiceBoss{0xA4245};

inline constexpr ErrorCode kLinkFieldMissingError = 0xA4201;   ///< the link's record has no such field
inline constexpr ErrorCode kLinkRecordMissingError = 0xA4204;  ///< the link's data source has no such record
inline constexpr ErrorCode kLinkSourceMissingError = 0xA4205;  ///< no data source of the link's name
inline constexpr ErrorCode kFieldSourceMissingError = 0xA4206; ///< a field object's data source is gone
inline constexpr ErrorCode kLinkGoneError = 0xA422C;           ///< no link, or its tag or text is gone
inline constexpr ErrorCode kLinkKindError = 0xA422D;           ///< the operation does not take this kind
inline constexpr ErrorCode kLinkLockedError = 0xA422E;         ///< the text or frame cannot be changed
inline constexpr ErrorCode kLinkNotUpdatableError = 0xA422F;   ///< the link may not be updated
inline constexpr ErrorCode kLinkRecordDeletedError = 0xA4230;  ///< the record behind the link is deleted
inline constexpr ErrorCode kLinkNotMadeError = 0xA4231;        ///< no link can be made there
inline constexpr ErrorCode kLinkRangeTakenError = 0xA4232;     ///< the range holds or touches a link

// Types and states of links, as scripts read them.
inline constexpr ScriptID kTypeNone("TLtN");
inline constexpr ScriptID kTypeField("TLtF");
inline constexpr ScriptID kTypeStatic("TLtS");
inline constexpr ScriptID kTypeAlternate("TLtL");
inline constexpr ScriptID kStateActive("TLsA");
inline constexpr ScriptID kStateUnknownSource("TLsU");
inline constexpr ScriptID kStateMissingRecord("TLsM");
inline constexpr ScriptID kStateDeletedRecord("TLsD");
inline constexpr ScriptID kStateMissingField("TLsF");
inline constexpr ScriptID kStateOutOfDate("TLoD");
inline constexpr ScriptID kKindText("TLtA");
inline constexpr ScriptID kKindFrame("TLsG");

} // namespace scripting

namespace scripting {

// The host's script classes that hold links or take link methods.
inline constexpr ScriptID kHostDocumentClass("docu");
inline constexpr ScriptID kHostSpreadClass("sprd");
inline constexpr ScriptID kHostPageClass("page");
inline constexpr ScriptID kHostTextFrameClass("txtf");
inline constexpr ScriptID kHostGroupClass("grup");
inline constexpr ScriptID kHostStoryClass("cflo");
inline constexpr ScriptID kHostTableClass("ctbl");
inline constexpr ScriptID kHostCellClass("ccel");
inline constexpr ScriptID kHostInsertionPointClass("cins");
inline constexpr ScriptID kHostTextRangeClass("ctxt");
inline constexpr ScriptID kHostBookClass("Book");

// Members of the classes' tables.
inline constexpr ScriptID kLinkDataSourceNameProperty("eLDS");
inline constexpr ScriptID kKeyProperty("pKey");
inline constexpr ScriptID kFieldNameProperty("ELfn");
inline constexpr ScriptID kLinkContentProperty("ELcf");
inline constexpr ScriptID kRuleFieldDataProperty("DVf6");
inline constexpr ScriptID kLinkKindProperty("DVf7");
inline constexpr ScriptID kLinkStateProperty("eLSt");
inline constexpr ScriptID kLinkTypeProperty("eLTy");
inline constexpr ScriptID kFieldProperty("eTGf");
inline constexpr ScriptID kAnchorProperty("DVfA");
inline constexpr ScriptID kParentStoryProperty("strp");
inline constexpr ScriptID kUpdateMethod("eTUc");
inline constexpr ScriptID kUnlinkMethod("eTRL");
inline constexpr ScriptID kCountMethod("cnte");
inline constexpr ScriptID kLinkFilterMethod("FCLf");
inline constexpr ScriptID kRecordsMethod("FCfr");

// Parameters.
inline constexpr ScriptID kCriteriaID("eLCp");
inline constexpr ScriptID kLinkFieldID("eLCs");
inline constexpr ScriptID kWhichLinksID("puSl");
inline constexpr ScriptID kUnusedSortFieldID("DVsf");
inline constexpr ScriptID kChangedOnlyID("DOcg");

inline constexpr ScriptID kUpdateFieldsMethod("eEUF");
inline constexpr ScriptID kUpdateFieldMethod("dvUp");
inline constexpr ScriptID kSelectInDocumentMethod("DVss");

inline constexpr ScriptID kFormattingRuleProperty("FRSn");
inline constexpr ScriptID kRuleLockedProperty("FRlk");
inline constexpr ScriptID kRuleNameProperty("FRnm");
inline constexpr ScriptID kRuleStateProperty("FRst");
inline constexpr ScriptID kFindFormattingRuleMethod("eUff");

inline constexpr ScriptID kUpdateLinksMethod("eBSf");

inline constexpr ScriptID kInsertFieldMethod("eIiF");

inline constexpr ScriptID kViewUpdateDocumentMethod("DVUD");
inline constexpr ScriptID kViewUpdateSelectionMethod("DVUs");

} // namespace scripting
