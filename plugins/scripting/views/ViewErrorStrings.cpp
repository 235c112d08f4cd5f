// The texts of the view class's codes, beside those of the rest of the plug-in.
#include "frame/ViewIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

constexpr ErrorText kTexts[] = {
    {kUnknownFilterError, "The view has no filter of that name."},
    {kViewNameNotUsableError, "A view of that name exists already."},
    {kNothingSelectedError, "Nothing is selected in the view, or no view is selected."},
    {kUnknownOperatorError, "That is not a condition operator."},
    {kNoItemError, "The view has no item at that position."},
    {kGroupingRefusedError, "The view cannot be grouped that way."},
};

class ViewErrorStrings final : public CErrorStringService {
public:
    explicit ViewErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kPrefix, kTexts) {}
};

using ViewErrorStringProvider = CServiceProvider<kErrorStringService>;

} // namespace
} // namespace scripting

using scripting::ViewErrorStringProvider;
using scripting::ViewErrorStrings;
QV_REGISTER_IMPLEMENTATION(ViewErrorStrings, IErrorStringService, scripting::kViewErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(ViewErrorStringProvider, IK2ServiceProvider,
                           scripting::kViewErrorStringProviderImpl)
