#pragma once
// The links under a parent object, and what text a parent stands for.

#include "core/api/IQVTagProcessor.h"
#include "links/Link.h"

#include <optional>
#include <vector>

namespace scripting {

/// A story and a range of it.
struct TextPlace {
    UIDRef story;
    TextRange range;
};

/// The text a story, text range or insertion point stands for; none for other objects.
std::optional<TextPlace> TextOfObject(const IScript* object);

/// Makes a link of each tag that a walk of the core reports: text links first, the last found first, then
/// the tagged frames in the order found.
class QVLINKTagProcessor final : public IQVTagProcessor {
public:
    bool TextTagFound(const UIDRef& story, int32 position, core::IQVTextTag& tag) override;
    bool FrameTagFound(const UIDRef& frame, IQVFrameTagData& tag) override;

    /// The links found, in that order; the processor is empty after.
    std::vector<InterfacePtr<Link>> TakeLinks();

private:
    std::vector<InterfacePtr<Link>> text_, frames_;
};

/// The links under a parent, in the processor's order. A parent that holds no links gives none.
std::vector<InterfacePtr<Link>> CollectLinks(const IScript* parent);

/// A text place's insertion-point object at a position.
InterfacePtr<IScript> MakeInsertionPoint(const UIDRef& story, int32 position);

} // namespace scripting
