/*
 * Fixes the four-character codes by which the script layer knows the product object's members and
 * some of their parameters. The first group identifies rows of the class table; the second goes
 * into the parameter constants, such as kFieldSeparatorParameter, that those rows list. Two
 * members with one code could not be told apart by it, so a new member needs a code that no other
 * row uses.
 */
#pragma once
// The script IDs of the product object's members and of the parameters that only its methods take.

#include "host/api/Script.h"

namespace scripting {

// Letter case counts in these codes: "eCVS" is the whole version and "eCVs" the patch number, as
// "eCVM" is the major and "eCVm" the minor number.
inline constexpr ScriptID kVersionProperty("eCVS");
inline constexpr ScriptID kMajorVersionProperty("eCVM");
inline constexpr ScriptID kMinorVersionProperty("eCVm");
inline constexpr ScriptID kPatchVersionProperty("eCVs");
inline constexpr ScriptID kBuildNumberProperty("eCVb");
inline constexpr ScriptID kLoggingProperty("pLOG");
inline constexpr ScriptID kWorkspacePathProperty("pWks");
inline constexpr ScriptID kWorkspaceFlagProperty("pCTk");
inline constexpr ScriptID kOwnerFlagProperty("pFMv");
// Only the last letter separates this from "eMng" (writeMessage), "eMnt" (watchFolder) and "eMnf"
// (unwatchFolder).
inline constexpr ScriptID kMessageFileProperty("eMnh");
inline constexpr ScriptID kCreateTextDataSourceMethod("eQVP");
inline constexpr ScriptID kUpdatePageMethod("eEUP");
inline constexpr ScriptID kUpdateAllMethod("eEUF");
inline constexpr ScriptID kUpdateDocumentMethod("eERM");
inline constexpr ScriptID kUpdatePageItemMethod("erMt");
inline constexpr ScriptID kUpdateAtPointMethod("eEpa");
inline constexpr ScriptID kUpdatePagesMethod("eRsU");
inline constexpr ScriptID kGetFieldTagsMethod("eGeF");
inline constexpr ScriptID kGetTextFieldTagsMethod("eEGs");
inline constexpr ScriptID kTagPageItemsMethod("eTFM");
inline constexpr ScriptID kTagTextMethod("eTTR");
inline constexpr ScriptID kExportPageItemsMethod("expi");
inline constexpr ScriptID kRunScriptMethod("eERL");
inline constexpr ScriptID kWriteMessageMethod("eMng");
inline constexpr ScriptID kCheckDataSourceFileMethod("eQVz");
inline constexpr ScriptID kStoreDataSourcesMethod("eExD");
inline constexpr ScriptID kSetVersionsMethod("eSVP");
inline constexpr ScriptID kSetDataSourceMethod("eSVD");
inline constexpr ScriptID kFindVersionMethod("eSVF");
inline constexpr ScriptID kSetTextPairMethod("eSTP");
// The method keeps its ID although its handler does no import: a call then finds a row, has its
// parameters checked and gets kNotSupportedError.
inline constexpr ScriptID kImportRulesFileMethod("eIFR");
inline constexpr ScriptID kMakeRecordFilterMethod("eCsf");
inline constexpr ScriptID kUpdateSelectionMethod("eERs");
inline constexpr ScriptID kSelectedViewMethod("eSDV");
inline constexpr ScriptID kCreateDataSourceMethod("eQVD");
inline constexpr ScriptID kImportDocumentFileMethod("eQVT");
inline constexpr ScriptID kImportDocumentFilesMethod("eQVX");
inline constexpr ScriptID kAddDocumentTextMethod("eAdC");
inline constexpr ScriptID kSendFrameTextMethod("eCJR");
inline constexpr ScriptID kWatchFolderMethod("eMnt");
inline constexpr ScriptID kUnwatchFolderMethod("eMnf");
inline constexpr ScriptID kScheduleMethod("eCRO");

// Parameter codes start here. They name arguments within a method's row, not members of the
// object.
inline constexpr ScriptID kPagePositionID("DVPN");
inline constexpr ScriptID kRangeStartID("DVSO");
inline constexpr ScriptID kRangeEndID("DVEO");
inline constexpr ScriptID kTextLengthID("pTLG");
inline constexpr ScriptID kImportFlagID("pIHF");
inline constexpr ScriptID kSecondPathID("pELP");
inline constexpr ScriptID kObjectNameID("fnam");
inline constexpr ScriptID kFromParagraphID("pJRE");
inline constexpr ScriptID kFrameFlagID("pJFF");
inline constexpr ScriptID kFieldSeparatorID("pQVf");
inline constexpr ScriptID kRecordSeparatorID("pQVr");
inline constexpr ScriptID kKeyFieldsID("pQVK");
inline constexpr ScriptID kEncodingID("pEeK");

} // namespace scripting
