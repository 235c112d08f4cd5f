#pragma once
// The links under a parent object, and what text a parent stands for.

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

/// The links under a parent: its text links, the last found first, then its tagged frames in order. A
/// parent that holds no links gives none.
std::vector<InterfacePtr<Link>> CollectLinks(const IScript* parent);

/// A text place's insertion-point object at a position.
InterfacePtr<IScript> MakeInsertionPoint(const UIDRef& story, int32 position);

} // namespace scripting
