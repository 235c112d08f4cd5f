#pragma once
// The worker of a cloud data provider: signs in, lists the account's books and sheets, reads one sheet
// or all of them into records and writes changed cells back. Failures of reads, writes and lists are
// shown in an alert; the sign-in and account operations answer a code and a message instead.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "textfeed/api/TextfeedIDs.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace textfeed {
/// What FinishSignIn answers when the service gave no lasting sign-in (no refresh token): the next
/// sign-in page asks the person for consent again, and the sign-in is to be made once more.
inline constexpr ErrorCode kSignInAgainWithConsent = 0x8CF14;
} // namespace textfeed

class IQVCloudProcessor : public IPMUnknown {
public:
    /// Forgets the cached listing, so that the next use lists the account afresh.
    virtual void PrepareConnection() = 0;
    /// The account's display name; empty when it cannot be asked. Google gives the picture address
    /// in the detail.
    virtual std::string GetAccountName(std::string& detail) = 0;
    /// Lists the account's books with the stored tokens: kSuccess, or a code with its message.
    virtual ErrorCode RefreshAccount(PMString& errorText) = 0;
    /// The books (workbooks or spreadsheets) of the last listing, in its order.
    virtual std::vector<std::string> GetBookNames() const = 0;
    /// The sheets of a book: Excel Online gives its worksheets, then its tables.
    virtual std::vector<std::string> GetSheetNames(const std::string& book) = 0;
    /// The named ranges of a sheet; none for Excel Online.
    virtual std::vector<std::string> GetNamedRanges(const std::string& book, const std::string& sheet) = 0;

    /// Fills the lists from the source; at most 7 records in a preview. False after an alert, whose
    /// message also goes into the error text when one is given.
    virtual bool ReadCloudRecords(IQVRecordSet* records, IQVFieldList* fields, bool preview,
                                  PMString* errorText = nullptr) = 0;
    /// Writes the changed fields of the changed records; confirmed fields lose their changed marks.
    /// False after an alert, as for a read.
    virtual bool WriteCloudRecords(const IQVRecordSet& records, PMString* errorText = nullptr) = 0;

    /// Gives the fields of the target the options of same-named source fields (key flags, formats),
    /// keeping their columns: a preview keeps what a person chose for an existing data source.
    virtual void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const = 0;

    /// Opens the service's sign-in page with a new one-use state, which FinishSignIn expects back;
    /// false after an alert when the page could not be made (a setting is missing).
    virtual bool OpenSignInPage() = 0;
    /// Whether a request head is the browser's redirect for the pending sign-in: a GET of the root path
    /// whose query carries the state of the page last opened. Any other request (the site icon, a
    /// stale or forged redirect) is not.
    virtual bool IsSignInRedirect(std::string_view requestHead) const = 0;
    /// Takes the code out of the browser's redirect request and stores the tokens in the settings;
    /// kSignInAgainWithConsent when the sign-in is to be made once more.
    virtual ErrorCode FinishSignIn(const std::string& request, PMString& errorText) = 0;
};

class IQVGoogleDocsDataProviderProcessor : public IQVCloudProcessor {
public:
    static constexpr PMIID kIID = textfeed::kGoogleDocsProcessorIID;

    /// Opens the picker page with a fresh access token; false after an alert.
    virtual bool OpenGoogleSheetsPage() = 0;
};

class IQVMSOfficeDataProviderProcessor : public IQVCloudProcessor {
public:
    static constexpr PMIID kIID = textfeed::kMSOfficeProcessorIID;

    /// Signs in with a listener of its own on the sign-in port, giving up when the host's clock passes
    /// the time limit.
    virtual ErrorCode SignInWithListener(PMString& errorText,
                                         std::chrono::milliseconds timeLimit = std::chrono::seconds(299)) = 0;
};
