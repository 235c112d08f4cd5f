#pragma once
// The one HTTP client of the product: certificates are checked, every request has time limits, and
// credentials never follow a redirect to another address.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

#include <string>
#include <string_view>
#include <vector>

struct HTTPResponse {
    int32 status = 0;
    std::string body;
    /// The answer's header lines, without line ends.
    std::vector<std::string> headers;
};

class IQVHTTPUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kHTTPUtilsIID;

    /// kSuccess when the request was sent and answered, whatever the status (a 4xx answer comes back
    /// with its body and status); otherwise an error code with the reason in errorText. A header line
    /// that is no "Name: value" field is dropped, and so is a Content-Length, which is always computed.
    virtual ErrorCode HTTPGetToMemory(const std::string& address, const std::vector<PMString>& headerLines,
                                      HTTPResponse& response, PMString& errorText) = 0;
    /// As HTTPGetToMemory. A body without a Content-Type header line is sent as a form.
    virtual ErrorCode HTTPPost(const std::string& address, const std::vector<PMString>& headerLines,
                               std::string_view body, HTTPResponse& response, PMString& errorText) = 0;
    /// The status of the last request that was answered; 0 before the first.
    virtual int32 GetLastStatus() const = 0;
    /// A text escaped for use as one segment of an address path.
    virtual std::string EscapeForPath(std::string_view text) const = 0;
};
