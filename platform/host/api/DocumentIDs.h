#pragma once
// The classes, implementations and change protocols of the host's databases and documents.

#include "host/api/Types.h"

// Persistent classes: each object of a document is one of these.
inline constexpr ClassID kDocBoss{0xE01};
inline constexpr ClassID kSpreadBoss{0x501};
inline constexpr ClassID kPageBoss{0x50F};
inline constexpr ClassID kLayerBoss{0x510};
inline constexpr ClassID kTextFrameBoss{0x6201};
inline constexpr ClassID kGroupBoss{0x6202};
inline constexpr ClassID kStoryBoss{0x6203};
inline constexpr ClassID kTableBoss{0x10443};
/// A table's cell: a text of its own.
inline constexpr ClassID kCellBoss{0xB69C};
/// The root of the workspace's database, which holds the books.
inline constexpr ClassID kWorkspaceRootBoss{0x6204};
inline constexpr ClassID kBookBoss{0x6205};
// Script objects that stand for a place in text, not for a persistent object.
inline constexpr ClassID kInsertionPointBoss{0x27C};
inline constexpr ClassID kTextRangeBoss{0x27D};

/// The classes of page items that a person chooses among by name, in the order lists show them.
struct NamedClass {
    const char* name;
    ClassID id;
};
inline constexpr NamedClass kNamedPageItemClasses[] = {{"Text frame", kTextFrameBoss}, {"Group", kGroupBoss}};

/// Implementations that plug-ins may list on bosses of their own.
inline constexpr ImplementationID kPersistUIDDataImpl{0x40};

/// The change protocols a document's subject tells its observers of.
inline constexpr PMIID kStructureProtocol{0x4101}; ///< an object was made or deleted, or moved in the tree
inline constexpr PMIID kTextProtocol{0x4102};      ///< a story's text or a cell's text changed
inline constexpr PMIID kPageItemProtocol{0x4103};  ///< geometry, a label or a lock changed
inline constexpr PMIID kSelectionProtocol{0x4104}; ///< the document's selection changed
