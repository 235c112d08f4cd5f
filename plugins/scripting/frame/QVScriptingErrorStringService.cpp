// The texts of the scripting block's codes. A dynamic code is answered with the message that the error
// channel keeps for it, or, without exactly one message, with the text of the code kept beside it.
#include "frame/ErrorRing.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "scripting/api/IQVScriptingErrorData.h"

#include <array>

namespace scripting {
namespace {

// The size is written out and must change with the rows: a sixteenth row does not compile under
// 15, and a missing one leaves an empty entry at the end.
constexpr std::array<ErrorText, 15> kTexts{{
    {kFileNotFoundError, "The file does not exist."},
    {kFieldNotFoundError, "There is no field of that name, or the view has no items in that range."},
    {kKeyFieldNotFoundError,
     "A key field names no field of the data source, or the new connection cannot be read."},
    {kDataSourceNotFoundError, "No data source has that name."},
    {kPreviewFailedError, "The text file cannot be read as records with these separators."},
    {kDataSourceNameTakenError, "A data source of that name exists already."},
    {kTextProviderMissingError, "No data provider for delimited text is installed."},
    {kDataSourceNotOpenError, "The data source cannot be opened."},
    {kNotADocumentError, "The parameter is not a document."},
    {kConnectionRefusedError, "The data provider takes no new connection."},
    {kDataSourceExistsError, "A data source of that name exists already."},
    {kUnknownProviderError, "No data provider has that key."},
    {kUnknownOptionError, "Neither the data provider nor the data source knows that option."},
    {kCronExpressionRefusedError, "The cron expression is not valid."},
    {kPagesNotFoundError, "The pages given name no page of the document."},
}};

// Serves two sorts of codes: fixed ones, which the base class looks up in kTexts, and dynamic
// ones, which are resolved through the session's error channel at the time of asking.
class QVScriptingErrorStringService final : public CErrorStringService {
public:
    explicit QVScriptingErrorStringService(IPMUnknown* boss) : CErrorStringService(boss, kPrefix, kTexts) {}

    // A dynamic code is claimed as soon as the session has the channel, without asking whether the
    // ring still keeps it. GetUserErrorString can answer even then, with the text of kFailure.
    bool HasUserErrorString(ErrorCode code) const override {
        return ErrorRing::IsDynamic(code) ? static_cast<bool>(QuerySessionInterface<IQVScriptingErrorData>())
                                          : CErrorStringService::HasUserErrorString(code);
    }

    PMString GetUserErrorString(ErrorCode code, const IPMUnknown* context) const override {
        const auto errors = QuerySessionInterface<IQVScriptingErrorData>();
        // Without the channel a dynamic code takes the base class's way too, so errors is not null
        // below this point.
        if (!ErrorRing::IsDynamic(code) || !errors)
            return CErrorStringService::GetUserErrorString(code, context);
        std::vector<PMString> messages;
        const ErrorCode kept = errors->GetScriptError(code, messages);
        // A lone message is the whole answer. With none or several, the kept code decides: if that
        // is kDataSourceNotFoundError, the host is asked for its text, which kTexts gives as "No
        // data source has that name."
        if (messages.size() == 1)
            return messages.front();
        // A kept code that is itself dynamic would lead back into the ring.
        return ErrorRing::IsDynamic(kept) ? ErrorUtils::PMGetErrorString(kFailure, context)
                                          : ErrorUtils::PMGetErrorString(kept, context);
    }
};

using ErrorStringProvider = CServiceProvider<kErrorStringService>;

} // namespace
} // namespace scripting

using scripting::ErrorStringProvider;
using scripting::QVScriptingErrorStringService;
QV_REGISTER_IMPLEMENTATION(QVScriptingErrorStringService, IErrorStringService,
                           scripting::kErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(ErrorStringProvider, IK2ServiceProvider, scripting::kErrorStringProviderImpl)
