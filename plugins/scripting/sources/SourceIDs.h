#pragma once
// The script IDs of the data-source, record and field classes' members.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kDataSourceNameProperty("pDSN");
inline constexpr ScriptID kProviderNameProperty("prtp");
inline constexpr ScriptID kSourceDescriptionProperty("pDSS");
inline constexpr ScriptID kStatusProperty("pDLS");
inline constexpr ScriptID kFieldNamesProperty("DSgf");
inline constexpr ScriptID kUpdatedCountProperty("pUpd");
inline constexpr ScriptID kInsertedCountProperty("pIns");
inline constexpr ScriptID kDeletedCountProperty("pDel");
inline constexpr ScriptID kRecordErrorCountProperty("pErr");
inline constexpr ScriptID kLabelProperty("DSls");
inline constexpr ScriptID kTypeDescriptionProperty("pDST");
inline constexpr ScriptID kUnicodeTextProperty("pUTf");
inline constexpr ScriptID kUpdateChangedFieldsProperty("qvUC");
inline constexpr ScriptID kAutoDeleteLinksProperty("pADL");
inline constexpr ScriptID kDisabledAtStartProperty("pDIS");
inline constexpr ScriptID kKeepPageItemIDsProperty("pPID");
inline constexpr ScriptID kUpdateAddsRecordsProperty("pUFR");
inline constexpr ScriptID kOdbcDataSourceNameProperty("pODs");
inline constexpr ScriptID kSetODBCNameMethod("pNOD");
inline constexpr ScriptID kSynchronizeMethod("DSds");
inline constexpr ScriptID kSaveMethod("DSSD");
inline constexpr ScriptID kGetOptionMethod("eDsg");
inline constexpr ScriptID kSetOptionMethod("DOso");
inline constexpr ScriptID kSetPropertiesMethod("DSSP");
inline constexpr ScriptID kSetOptionsMethod("DSlo");
inline constexpr ScriptID kEnableMethod("DSEn");
inline constexpr ScriptID kDisableMethod("DSDe");
inline constexpr ScriptID kPurgeDeletedMethod("DSPd");
inline constexpr ScriptID kGetFieldOptionMethod("DOge");
inline constexpr ScriptID kSetFieldOptionMethod("DOco");
inline constexpr ScriptID kSortRecordsMethod("DOsr");
inline constexpr ScriptID kUpdateFromMethod("DSUd");
inline constexpr ScriptID kAppendFromMethod("eADO");
inline constexpr ScriptID kCompareToMethod("DODr");
inline constexpr ScriptID kAddCustomFieldMethod("DOac");
inline constexpr ScriptID kRemoveCustomFieldMethod("DOdc");
inline constexpr ScriptID kRecalculateCustomFieldMethod("DOrx");
inline constexpr ScriptID kRecalculateCustomFieldsMethod("DOrc");
inline constexpr ScriptID kAddFieldMethod("DOaf");
inline constexpr ScriptID kRemoveFieldMethod("DOrf");
inline constexpr ScriptID kChangeConnectionMethod("DOcc");
inline constexpr ScriptID kSourceRunScriptMethod("DOFl");
inline constexpr ScriptID kSaveToFileMethod("DOsF");
inline constexpr ScriptID kLoadFieldDataMethod("elFD");
inline constexpr ScriptID kExportFieldDataMethod("eEfo");
inline constexpr ScriptID kSetSecondarySourceMethod("DSSd");
inline constexpr ScriptID kSetSyncSourceMethod("DSss");
inline constexpr ScriptID kRelateFieldMethod("DSrt");
inline constexpr ScriptID kDisableRelationsMethod("DSdi");
inline constexpr ScriptID kSaveRelationsMethod("DOsa");
inline constexpr ScriptID kSetPaginationOptionMethod("DOsp");
inline constexpr ScriptID kLoadFieldGroupsMethod("elTg");
inline constexpr ScriptID kPackageMethod("ePkg");
inline constexpr ScriptID kUpdateFieldFromMethod("DSUF");
inline constexpr ScriptID kUpdateFieldsFromMethod("DOup");
inline constexpr ScriptID kSetCommonKeyFieldsMethod("DOck");
inline constexpr ScriptID kReplaceReferencesMethod("eREP");
inline constexpr ScriptID kReplaceFieldReferencesMethod("eRPf");
inline constexpr ScriptID kTextProperty("FLDu");
inline constexpr ScriptID kToUpdateProperty("FLUs");
inline constexpr ScriptID kTableCellMethod("FLtC");
inline constexpr ScriptID kFieldStateProperty("FLSS");
inline constexpr ScriptID kPlacedProperty("FLPl");
inline constexpr ScriptID kPlacedCountProperty("FLPc");
inline constexpr ScriptID kPlacedAsImageProperty("FLDS");
inline constexpr ScriptID kErrorTextProperty("FCfE");
inline constexpr ScriptID kApplyToMethod("FLDd");
inline constexpr ScriptID kShowInDocumentMethod("GtOd");
inline constexpr ScriptID kUpdateInDocumentMethod("UPDx");
inline constexpr ScriptID kStateProperty("REC5");
inline constexpr ScriptID kChangedProperty("REC3");
inline constexpr ScriptID kHasReadErrorProperty("RECe");
inline constexpr ScriptID kRecordPlacedProperty("RECp");
inline constexpr ScriptID kRecordToUpdateProperty("RECu");
inline constexpr ScriptID kSelectedProperty("RECs");
inline constexpr ScriptID kPlaceOnPageItemsMethod("RECx");

// The values of a data source's status.
inline constexpr ScriptID kStatusClosed("FLel");
inline constexpr ScriptID kStatusOpen("FLex");
inline constexpr ScriptID kStatusFailed("FLer");
inline constexpr ScriptID kStatusDisabled("FLet");

} // namespace scripting
