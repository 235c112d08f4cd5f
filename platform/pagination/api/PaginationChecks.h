#pragma once
// What the pagination checks before it is asked to run: that its rules file can be found, and that a
// document holds the containers a pagination into containers names.

#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"

#include <filesystem>
#include <optional>

namespace pagination {

/// The rules file a stored path stands for: the path when it names a file; else, as rules files travel
/// with the workspace, the file of the same name in the workspace folder. None when neither is there.
inline std::optional<PMString> ResolveRulesFile(const PMString& path) {
    std::error_code error;
    const std::filesystem::path given(path.ToUTF8());
    if (path.empty())
        return std::nullopt;
    if (std::filesystem::is_regular_file(given, error))
        return path;
    const ISession* session = GetExecutionContextSession();
    const auto& workspace = session ? session->GetWorkspaceFolder() : std::nullopt;
    if (!workspace || !given.has_filename())
        return std::nullopt;
    // A path written on another system may use either separator.
    const std::string text = given.generic_string();
    const std::size_t slash = text.find_last_of("/\\");
    const std::filesystem::path beside = *workspace / text.substr(slash == std::string::npos ? 0 : slash + 1);
    if (!std::filesystem::is_regular_file(beside, error))
        return std::nullopt;
    return PMString(beside.generic_string());
}

/// Whether the document holds a container of the rule that a pagination into containers names: kSuccess,
/// or an error with its message. Without a document, or without a rule, there is nothing to check: the
/// pagination itself says that it has no document.
inline ContainerResult CheckContainerRule(IDataBase* document, const PMString& rule) {
    if (!document || rule.empty())
        return {};
    const auto pages = Instantiate<IPageList>({document, document->GetRootUID()});
    for (int32 index = 0; pages && index < pages->GetPageCount(); ++index) {
        const auto page = Instantiate<IHierarchy>({document, pages->GetNthPageUID(index)});
        for (int32 child = 0; page && child < page->GetChildCount(); ++child) {
            const auto data = Instantiate<IQVPaginationContainerData>({document, page->GetChildUID(child)});
            if (data && data->IsContainer() && data->GetSettings().ruleName.EqualsIgnoringCase(rule))
                return {};
        }
    }
    PMString message = PMString("0x92100kQVPaginationNoContainerOfRuleStringKey").Translate();
    const std::size_t at = message.IndexOf(u"^1");
    if (at != PMString::kNotFound)
        message = message.Substring(0, at) + rule + message.Substring(at + 2);
    return {kFailure, message};
}

} // namespace pagination
