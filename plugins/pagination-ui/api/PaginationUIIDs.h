#pragma once
// The numbers of the pagination user interface's block 0xDA100: implementations, interfaces, bosses,
// actions and the paginate dialog's widgets. Each kind counts on its own: equal numbers of different
// kinds mean nothing.

#include "host/api/Actions.h"
#include "host/api/Widgets.h"

namespace paginationui {

inline constexpr PluginID kPrefix{0xDA100};

// Implementations.
inline constexpr ImplementationID kPaginationActionComponentImpl{0xDA100};
inline constexpr ImplementationID kPaginationDialogControllerImpl{0xDA107};
inline constexpr ImplementationID kPaginationUIDialogUtilsImpl{0xDA10D};
/// Hand the paginate dialog's events to its IQVUIDialog.
inline constexpr ImplementationID kUIDialogForwardingControllerImpl{0xDA130};
inline constexpr ImplementationID kUIDialogForwardingObserverImpl{0xDA131};
inline constexpr ImplementationID kPaginateDialogDataImpl{0xDA132};
inline constexpr ImplementationID kSeparateOutputValueImpl{0xDA133};
inline constexpr ImplementationID kPaginateDialogOpenerImpl{0xDA134};

// Interfaces.
inline constexpr PMIID kUIDialogIID{0xDA103};
inline constexpr PMIID kPaginateDialogDataIID{0xDA102};
/// The paginate dialog's one value of its own: whether each record goes to a file of its own.
inline constexpr PMIID kSeparateOutputValueIID{0xDA101};
inline constexpr PMIID kPaginationUIDialogUtilsIID{0xDA104};
inline constexpr PMIID kPaginateDialogOpenerIID{0xDA105};

// Bosses.
inline constexpr ClassID kPaginateDialogBoss{0xDA100};
inline constexpr ClassID kPaginationActionsBoss{0xDA101};

// Actions.
inline constexpr ActionID kPaginateWithViewActionID{0xDA107};

} // namespace paginationui
