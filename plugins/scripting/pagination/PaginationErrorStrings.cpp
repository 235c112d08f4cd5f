// The texts of the pagination methods' codes, beside those of the rest of the plug-in.
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "pagination/PaginationIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

// Each row pairs a code of PaginationIDs.h with its text, so a new code that is to have a text of
// its own needs a row here as well.
constexpr ErrorText kTexts[] = {
    {kNoValidPageError, "The document has no such page."},
    {kUnknownPageKindError, "The kind must be page, pages, spread or spreads."},
    {kRuleNotFoundError, "The document has no rule of that name."},
    {kRuleNameTakenError, "A rule of that name exists already."},
    {kNoPaginationDataError, "The page item has no pagination properties."},
};

class PaginationErrorStrings final : public CErrorStringService {
public:
    // Hands the base class the prefix and the table and adds nothing else, so a change of texts
    // touches the table alone.
    explicit PaginationErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kPrefix, kTexts) {}
};

using PaginationErrorStringProvider = CServiceProvider<kErrorStringService>;

// The strings and their provider are two implementations, each registered under its own number.
QV_REGISTER_IMPLEMENTATION(PaginationErrorStrings, IErrorStringService, kPaginationErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(PaginationErrorStringProvider, IK2ServiceProvider,
                           kPaginationErrorStringProviderImpl)

} // namespace
} // namespace scripting
