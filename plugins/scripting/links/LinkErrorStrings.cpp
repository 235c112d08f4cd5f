// The texts of the codes that only links answer, beside those of the rest of the plug-in.
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "links/LinkIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

// Each row pairs a code from LinkIDs.h with the text shown for it. The codes for a missing field,
// record or data source have no row here.
constexpr ErrorText kTexts[] = {
    {kLinkGoneError, "The link, or the text or frame it was on, is gone."},
    {kLinkKindError, "The link is not of a kind that takes this change."},
    {kLinkLockedError, "The linked text or frame is locked."},
    {kLinkNotUpdatableError, "The link may not be updated."},
    {kLinkRecordDeletedError, "The record the link names is deleted."},
    {kLinkNotMadeError, "No link can be made there."},
    {kLinkRangeTakenError, "The text holds or touches a link already."},
};

// Adds no lookup of its own: the base gets kPrefix and the table, so the texts are changed in
// kTexts alone.
class LinkErrorStrings final : public CErrorStringService {
public:
    explicit LinkErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kPrefix, kTexts) {}
};

using LinkErrorStringProvider = CServiceProvider<kErrorStringService>;

// The texts and the provider that announces them under kErrorStringService are registered under
// separate implementation numbers.
QV_REGISTER_IMPLEMENTATION(LinkErrorStrings, IErrorStringService, kLinkErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(LinkErrorStringProvider, IK2ServiceProvider, kLinkErrorStringProviderImpl)

} // namespace
} // namespace scripting
