#pragma once
// A document's selection: page items, or a range of one story's text (an insertion point when empty).

#include "host/api/Database.h"
#include "host/api/Text.h"

enum class SelectionKind { Nothing, PageItems, Text };

/// On the document boss; a selection is no change to the document and is not undone.
class ISelection : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x16103};

    virtual SelectionKind GetKind() const = 0;
    virtual std::vector<UID> GetPageItems() const = 0;
    virtual UID GetTextStory() const = 0;
    virtual TextRange GetTextRange() const = 0;

    /// Each tells the document's observers under kSelectionProtocol. False when an item is no page item
    /// of the document or the range lies outside the story.
    virtual bool SelectPageItems(const std::vector<UID>& items) = 0;
    virtual bool SelectText(UID story, const TextRange& range) = 0;
    virtual void Deselect() = 0;
};
