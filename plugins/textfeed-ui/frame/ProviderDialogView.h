#pragma once
// The layout that the four provider dialogs share: the name, where the source is, the hints for a new
// and an existing source, the provider's own options, the preview, the key field and the buttons.

#include "host/api/Dialogs.h"

#include <vector>

namespace textfeedui {

/// A dialog of that title with the source row and the options of one provider; the hint is the one
/// shown for a new source.
DialogDeclaration ProviderDialogDeclaration(const char* titleKey, WidgetDeclaration source,
                                            const char* newSourceHintKey,
                                            std::vector<WidgetDeclaration> options);

/// The source row of a file provider: the path, a button to choose another file and one to reveal it.
WidgetDeclaration FileRow(const char* otherFileKey);

} // namespace textfeedui
