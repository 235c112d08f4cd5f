#pragma once
// The settings of a Google Sheets or Excel Online data source: the account's tokens and which book,
// sheet and range to read. Texts are UTF-8. The two services' interfaces differ only by their IDs.

#include "core/api/IQVSettingsWriter.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"
#include "textfeed/api/TextfeedIDs.h"

#include <string>

class IQVCloudDataProviderData : public IPMUnknown {
public:
    virtual const PMString& GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual const std::string& GetAccessToken() const = 0;
    virtual void SetAccessToken(const std::string& token) = 0;
    virtual const std::string& GetTokenType() const = 0;
    virtual void SetTokenType(const std::string& type) = 0;
    virtual const std::string& GetRefreshToken() const = 0;
    virtual void SetRefreshToken(const std::string& token) = 0;
    /// The workbook (Excel Online) or spreadsheet (Google Sheets).
    virtual const std::string& GetBook() const = 0;
    virtual void SetBook(const std::string& book) = 0;
    /// The worksheet or sheet; empty reads every sheet with a "Sheet Name" field.
    virtual const std::string& GetSheet() const = 0;
    virtual void SetSheet(const std::string& sheet) = 0;
    /// A named range of the sheet (Google Sheets only); empty for the whole sheet.
    virtual const std::string& GetRange() const = 0;
    virtual void SetRange(const std::string& range) = 0;
    virtual bool GetIgnoreSingleCellRows() const = 0;
    virtual void SetIgnoreSingleCellRows(bool ignore) = 0;
    virtual bool GetTemplate() const = 0;
    virtual void SetTemplate(bool isTemplate) = 0;

    virtual void CopyFrom(const IQVCloudDataProviderData& other) = 0;
    /// Passes the settings through the writer; the refresh token travels sealed under the user's key,
    /// and the access token and token type never travel.
    virtual void Write(IQVSettingsWriter& writer) = 0;
    /// Empties every text and clears both flags.
    virtual void Reset() = 0;
};

class IQVGoogleDocsDataProviderData : public IQVCloudDataProviderData {
public:
    static constexpr PMIID kIID = textfeed::kGoogleDocsDataIID;
};

class IQVMSOfficeDataProviderData : public IQVCloudDataProviderData {
public:
    static constexpr PMIID kIID = textfeed::kMSOfficeDataIID;
};
