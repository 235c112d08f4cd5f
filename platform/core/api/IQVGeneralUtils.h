#pragma once
// Walks over the tags of a document, a page, page items or a range of text, the tag lists that scripts
// read, the export of page items to a file, and the core's text cipher. On the host's utils boss.

#include "core/api/CoreIDs.h"
#include "core/api/IQVTagProcessor.h"
#include "host/api/Geometry.h"
#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

/// A tag of page items as a list shows it: what it names, its kind and the box of its frame on the
/// pasteboard.
struct TagEntry {
    PMString dataSource;
    PMString key;
    PMString field;
    int32 kind = 0;
    PMRect bounds;
};

/// What an export wrote.
struct ExportCount {
    int32 items = 0;
    int32 tags = 0;
};

} // namespace core

class IQVGeneralUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kGeneralUtilsIID;

    // Each walk reports text tags in text order, story by story, and tagged frames in the order of the
    // page tree; the processor's false ends it.
    virtual void WalkDocumentTags(IDataBase* document, IQVTagProcessor& processor) const = 0;
    virtual void WalkPageTags(const UIDRef& page, IQVTagProcessor& processor) const = 0;
    virtual void WalkPageItemTags(const UIDList& items, IQVTagProcessor& processor) const = 0;
    virtual void WalkTextRangeTags(const UIDRef& story, const TextRange& range,
                                   IQVTagProcessor& processor) const = 0;
    /// The tags in the cells of a table, cell by cell, row by row.
    virtual void WalkTableTags(const UIDRef& table, IQVTagProcessor& processor) const = 0;

    /// The tags of page items, frames' own first, then those of their text.
    virtual std::vector<core::TagEntry> ListPageItemTags(const UIDList& items) const = 0;
    /// The tags that overlap a range: data source, key, field and tagged text each.
    virtual std::vector<std::vector<PMString>> ListTextRangeTags(const UIDRef& story,
                                                                 const TextRange& range) const = 0;

    /// Writes the page items with their text, labels and tags to a file (JSON), replacing it.
    /// kWriteFailedError when it cannot be written.
    virtual ErrorCode ExportPageItems(const IDFile& file, const UIDList& items,
                                      core::ExportCount& count) const = 0;

    /// Replaces the text by its encrypted form, which a reader with the same key text can decrypt:
    /// the standard Base64 (with padding) of a 24-byte nonce followed by the XSalsa20-Poly1305 secret
    /// box of the text, under the key that is the 32-byte BLAKE2b hash of the key text, without a key
    /// of its own. So the result is plain ASCII. False, with the text as it was, when the key text is
    /// empty or the cipher cannot start.
    virtual bool EncryptText(std::string& text, std::string_view keyText) const = 0;
};
