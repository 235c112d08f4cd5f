#pragma once
// What a walk over tags covers: frames that may carry a frame tag, and ranges of stories, in the order in
// which a reader meets them (page by page, item by item in the tree, groups' items in turn).

#include "host/api/Database.h"
#include "host/api/Text.h"

#include <utility>
#include <vector>

namespace core {

struct TagScope {
    std::vector<UIDRef> frames;
    std::vector<std::pair<UIDRef, TextRange>> stories;
};

/// Every page item of every page, and every story of the document, also those of no frame.
TagScope DocumentScope(IDataBase* document);
/// The items on a page, with their stories.
TagScope PageScope(const UIDRef& page);
/// The items, the items in groups, and the whole stories of text frames.
TagScope ItemsScope(const UIDList& items);

} // namespace core
