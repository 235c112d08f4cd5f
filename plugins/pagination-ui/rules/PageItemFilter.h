#pragma once
// The filter of the selected page items: which records their frames are copied for.

namespace paginationui {

/// Lets the person edit the selected items' filter against the fields of their data source, then
/// gives it to every selected item or takes theirs away. Changes nothing when the person declines.
void EditPageItemFilter();

} // namespace paginationui
