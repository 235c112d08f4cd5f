#pragma once
// What a walk over tags covers: frames that may carry a frame tag, and ranges of texts, in the order in
// which a reader meets them (page by page, item by item in the tree, groups' items in turn). A story's
// tables come right after it, cell by cell, row by row: a cell's text is tagged as a story's is.

#include "host/api/Database.h"
#include "host/api/Text.h"

#include <utility>
#include <vector>

namespace core {

struct TagScope {
    std::vector<UIDRef> frames;
    std::vector<std::pair<UIDRef, TextRange>> stories;
};

/// A range of a story, with the cells of the tables anchored in it.
TagScope TextScope(const UIDRef& story, const TextRange& range);
/// The cells of a table.
TagScope TableScope(const UIDRef& table);
/// Every page item of every page, and every story of the document, also those of no frame.
TagScope DocumentScope(IDataBase* document);
/// The items on a page, with their stories.
TagScope PageScope(const UIDRef& page);
/// The items, the items in groups, and the whole stories of text frames.
TagScope ItemsScope(const UIDList& items);

} // namespace core
