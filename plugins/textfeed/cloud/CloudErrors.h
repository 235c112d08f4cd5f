/*
 * Numbers the failures of both cloud services and pairs each number with the English text shown
 * for it. A thrower passes a code with its arguments, which fill ^1, ^2 and ^3 by position, so the
 * order of arguments at the throw and the marks in the text must agree. Shared failures keep a
 * fixed distance: 0x8CF01 for Google plus 0x1E gives 0x8CF1F for Excel Online. A new shared code
 * must keep that distance and stay clear of the numbers already taken.
 */
#pragma once
// The error codes of the two cloud providers and their texts. Where both services share a failure, the
// Excel Online code is the Google code plus 0x1E.

#include "host/api/ErrorStrings.h"

#include <array>

namespace cloud {

// Google Sheets.
inline constexpr ErrorCode kQVGoogleAuthErrorReturned = 0x8CF01;
inline constexpr ErrorCode kQVGoogleAuthNoActivationCode = 0x8CF02;
inline constexpr ErrorCode kQVGoogleAuthMessageError = 0x8CF03;
inline constexpr ErrorCode kQVGoogleAuthPostFailed = 0x8CF04;
inline constexpr ErrorCode kQVGoogleAuthAccessTokenExpired = 0x8CF05;
// Has the same text as the failed POST, so only the code tells the two apart.
inline constexpr ErrorCode kQVGoogleAuthGetFailed = 0x8CF06;
// Covers both a value that is absent and one of an unexpected form; ^1 names the value.
inline constexpr ErrorCode kQVGoogleDocsMissingJSONValue = 0x8CF07;
// Differs from the custom-field code below: here there is no key field at all, there a key field
// exists but is a custom one.
inline constexpr ErrorCode kQVGoogleDocsWriteBackNoKeyField = 0x8CF08;
inline constexpr ErrorCode kQVGoogleAuthNoRefreshToken = 0x8CF09;
inline constexpr ErrorCode kQVGoogleAuthTokenRevoked = 0x8CF0A;
inline constexpr ErrorCode kQVGoogleAuthInvalidGrant = 0x8CF0B;
// One code for a missing spreadsheet, sheet or range during a write: ^1 is the translated word for
// which of them it was. Reading uses the three separate codes that follow, with the actual names
// as arguments.
inline constexpr ErrorCode kQVGoogleDocsWriteBackNotFound = 0x8CF0C;
inline constexpr ErrorCode kQVGoogleDocsSpreadsheetNotFound = 0x8CF0D;
inline constexpr ErrorCode kQVGoogleDocsSpreadsheetHasNoSheets = 0x8CF0E;
inline constexpr ErrorCode kQVGoogleDocsSheetNotFound = 0x8CF0F;
// Takes three arguments in the order spreadsheet, sheet, range. The text mentions the range first,
// as ^3, so the arguments must not be reordered to match the sentence.
inline constexpr ErrorCode kQVGoogleDocsNamedRangeNotFound = 0x8CF10;
inline constexpr ErrorCode kQVGoogleDocsWriteBackCustomField = 0x8CF11;

// Both services: installation settings.
inline constexpr ErrorCode kQVCloudSettingMissing = 0x8CF12;  ///< ^1 the setting's key
inline constexpr ErrorCode kQVCloudSettingInsecure = 0x8CF13; ///< ^1 the setting's key
/// A Google sign-in that brought no refresh token: it is made again, asking for consent.
inline constexpr ErrorCode kQVGoogleAuthConsentNeeded = 0x8CF14;

// Excel Online.
inline constexpr ErrorCode kQVMSOfficeAuthNoListener = 0x8CF1E;
// The shared block starts here, at Google's first code plus 0x1E. The code before it, for the
// missing listener, has no Google counterpart.
inline constexpr ErrorCode kQVMSOfficeAuthErrorReturned = 0x8CF1F;
inline constexpr ErrorCode kQVMSOfficeAuthNoActivationCode = 0x8CF20;
inline constexpr ErrorCode kQVMSOfficeAuthMessageError = 0x8CF21;
inline constexpr ErrorCode kQVMSOfficeAuthPostFailed = 0x8CF22;
inline constexpr ErrorCode kQVMSOfficeAuthAccessTokenExpired = 0x8CF23;
inline constexpr ErrorCode kQVMSOfficeAuthGetFailed = 0x8CF24;
inline constexpr ErrorCode kQVMSOfficeMissingJSONValue = 0x8CF25;
inline constexpr ErrorCode kQVMSOfficeWriteBackNoKeyField = 0x8CF26;
inline constexpr ErrorCode kQVMSOfficeAuthNoRefreshToken = 0x8CF27;
inline constexpr ErrorCode kQVMSOfficeAuthTokenRevoked = 0x8CF28;
inline constexpr ErrorCode kQVMSOfficeAuthInvalidGrant = 0x8CF29;
// Here ^1 is the word for the spreadsheet or the sheet only, as this service's backend looks up no
// ranges.
inline constexpr ErrorCode kQVMSOfficeWriteBackNotFound = 0x8CF2A;
inline constexpr ErrorCode kQVMSOfficeWorkbookNotFound = 0x8CF2B;
// The text speaks of worksheets or tables because both count as sheets of a workbook here; the
// next code does the same.
inline constexpr ErrorCode kQVMSOfficeWorkbookHasNoSheets = 0x8CF2C;
inline constexpr ErrorCode kQVMSOfficeSheetNotFound = 0x8CF2D;
// The number 0x8CF2E is skipped: it would be the counterpart of Google's missing named range,
// 0x8CF10, and this service offers no named ranges. Skipping it keeps this code at 0x8CF11 plus
// 0x1E.
inline constexpr ErrorCode kQVMSOfficeWriteBackCustomField = 0x8CF2F;

// Holds one row for each code above: 17 for Google, 3 from the installation and consent group, 17
// for Excel Online, 37 in all. The size is written out and must change with the rows: one row too
// many does not compile, but one too few compiles and leaves an empty entry at the end.
inline constexpr std::array<ErrorText, 37> kErrorTexts{{
    {kQVGoogleAuthErrorReturned, "Google refused the sign-in."},
    {kQVGoogleAuthNoActivationCode, "Google did not return a usable sign-in code. Please sign in again."},
    {kQVGoogleAuthMessageError, "Google reported an error: ^1"},
    {kQVGoogleAuthPostFailed, "The request to Google failed: ^1"},
    {kQVGoogleAuthAccessTokenExpired, "The Google sign-in has expired."},
    {kQVGoogleAuthGetFailed, "The request to Google failed: ^1"},
    {kQVGoogleDocsMissingJSONValue, "Google's answer lacks the value \"^1\" or holds it in another form."},
    {kQVGoogleDocsWriteBackNoKeyField,
     "The changes could not be written: the data source needs a key field to write back."},
    {kQVGoogleAuthNoRefreshToken, "You are not signed in to Google. Please sign in again."},
    {kQVGoogleAuthTokenRevoked, "The access to Google has been revoked. Please sign in again."},
    {kQVGoogleAuthInvalidGrant, "Google did not accept the sign-in: ^1 Please sign in again."},
    {kQVGoogleDocsWriteBackNotFound, "The changes could not be written: the ^1 was not found."},
    {kQVGoogleDocsSpreadsheetNotFound, "The spreadsheet \"^1\" was not found."},
    {kQVGoogleDocsSpreadsheetHasNoSheets, "The spreadsheet \"^1\" has no sheets."},
    {kQVGoogleDocsSheetNotFound, "The spreadsheet \"^1\" has no sheet \"^2\"."},
    {kQVGoogleDocsNamedRangeNotFound, "The spreadsheet \"^1\" has no range \"^3\" on the sheet \"^2\"."},
    {kQVGoogleDocsWriteBackCustomField, "The changes could not be written: a key field is a custom field."},
    {kQVCloudSettingMissing,
     "The installation setting \"^1\" is missing. See the documentation on cloud sources."},
    {kQVCloudSettingInsecure,
     "The installation setting \"^1\" must be an https address (plain http only for this computer)."},
    {kQVGoogleAuthConsentNeeded,
     "Google did not grant lasting access. Please sign in again and allow the access."},
    {kQVMSOfficeAuthNoListener,
     "The sign-in cannot listen for the browser's answer on this computer. Please sign in another way."},
    {kQVMSOfficeAuthErrorReturned, "Microsoft refused the sign-in."},
    {kQVMSOfficeAuthNoActivationCode,
     "Microsoft did not return a usable sign-in code. Please sign in again."},
    {kQVMSOfficeAuthMessageError, "Microsoft reported an error: ^1"},
    {kQVMSOfficeAuthPostFailed, "The request to Microsoft failed: ^1"},
    {kQVMSOfficeAuthAccessTokenExpired, "The Microsoft sign-in has expired."},
    {kQVMSOfficeAuthGetFailed, "The request to Microsoft failed: ^1"},
    {kQVMSOfficeMissingJSONValue, "Microsoft's answer lacks the value \"^1\" or holds it in another form."},
    {kQVMSOfficeWriteBackNoKeyField,
     "The changes could not be written: the data source needs a key field to write back."},
    {kQVMSOfficeAuthNoRefreshToken, "You are not signed in to Microsoft. Please sign in again."},
    {kQVMSOfficeAuthTokenRevoked, "The access to Microsoft has been revoked. Please sign in again."},
    {kQVMSOfficeAuthInvalidGrant, "Microsoft did not accept the sign-in: ^1 Please sign in again."},
    {kQVMSOfficeWriteBackNotFound, "The changes could not be written: the ^1 was not found."},
    {kQVMSOfficeWorkbookNotFound, "The workbook \"^1\" was not found."},
    {kQVMSOfficeWorkbookHasNoSheets, "The workbook \"^1\" has no worksheets or tables."},
    {kQVMSOfficeSheetNotFound, "The workbook \"^1\" has no worksheet or table \"^2\"."},
    {kQVMSOfficeWriteBackCustomField, "The changes could not be written: a key field is a custom field."},
}};

} // namespace cloud
