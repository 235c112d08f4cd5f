#pragma once
// The rows of the table control. Plug-ins make them with new and hand them to the table, which
// reaches them only through their virtual operations. A row is counted: every holder (the table, a
// parent's child list, a list handed out) keeps one reference, and the row goes with the last one. A
// new row has no reference; its first holder takes one.

#include "host/api/PMString.h"
#include "host/api/Types.h"

#include <algorithm>
#include <utility>
#include <vector>

class QVTwistableTableRow;

enum class TableRowKind : uint8 { Twistable = 1, Plain = 2 };

class QVTableRow {
public:
    QVTableRow() = default;
    QVTableRow(const QVTableRow&) = delete;
    QVTableRow& operator=(const QVTableRow&) = delete;

    QVTableRow* AddRef() {
        ++references_;
        return this;
    }
    void Release() {
        if (--references_ == 0)
            delete this;
    }
    int32 GetReferenceCount() const { return references_; }

    virtual bool IsSelected() const { return selected_; }
    virtual void SetSelected(bool selected) { selected_ = selected; }
    virtual bool IsTwistable() const { return false; }
    /// What the row shows in a column when the table has no renderer; empty by default.
    virtual PMString GetText(int32 /*column*/) const { return PMString(); }

    TableRowKind GetRowKind() const { return kind_; }
    /// The row whose children hold this one; null for a top-level row.
    QVTwistableTableRow* GetParent() const { return parent_; }

protected:
    explicit QVTableRow(TableRowKind kind) : kind_(kind) {}
    virtual ~QVTableRow() = default;

private:
    friend class QVTwistableTableRow;

    bool selected_ = false;
    QVTwistableTableRow* parent_ = nullptr;
    TableRowKind kind_ = TableRowKind::Plain;
    int32 references_ = 0;
};

/// Holds one reference to a row.
template <typename Row = QVTableRow> class TableRowPtr {
public:
    TableRowPtr() = default;
    /// Shares: takes a reference of its own.
    explicit TableRowPtr(Row* row) : row_(row) {
        if (row_)
            row_->AddRef();
    }
    TableRowPtr(const TableRowPtr& other) : TableRowPtr(other.row_) {}
    TableRowPtr(TableRowPtr&& other) noexcept : row_(std::exchange(other.row_, nullptr)) {}
    TableRowPtr& operator=(TableRowPtr other) noexcept {
        std::swap(row_, other.row_);
        return *this;
    }
    ~TableRowPtr() {
        if (row_)
            row_->Release();
    }
    Row* get() const { return row_; }
    Row* operator->() const { return row_; }
    Row& operator*() const { return *row_; }
    explicit operator bool() const { return row_ != nullptr; }

private:
    Row* row_ = nullptr;
};

enum class ExpansionState : uint32 {
    Closed = 0,
    Open = 1,
    /// Open, waiting for its parents to be opened too (SettleExpansionUpward).
    OpenPending = 2,
};

/// A row with an ordered list of children that can be opened and closed. Each child keeps one
/// reference and this row as its parent while it is in the list; a child that leaves the list, by
/// removal or replacement, loses its parent.
class QVTwistableTableRow : public QVTableRow {
public:
    QVTwistableTableRow() : QVTableRow(TableRowKind::Twistable) {}

    bool IsTwistable() const override { return true; }

    void InsertChild(QVTableRow* row, int32 index) {
        if (!row)
            return;
        row->AddRef();
        row->parent_ = this;
        const auto at = std::clamp<int32>(index, 0, ChildCount());
        children_.insert(children_.begin() + at, row);
    }
    void AppendChild(QVTableRow* row) { InsertChild(row, ChildCount()); }

    int32 ChildCount() const { return static_cast<int32>(children_.size()); }
    /// Index in 0 to ChildCount() - 1.
    QVTableRow* ChildAt(int32 index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<QVTableRow*>& GetChildren() const { return children_; }
    int32 IndexOfChild(const QVTableRow* row) const {
        const auto found = std::find(children_.begin(), children_.end(), row);
        return found == children_.end() ? -1 : static_cast<int32>(found - children_.begin());
    }

    /// Adds the children, and theirs, to the counters, which are not reset first.
    void CountDescendants(uint32& plainCount, uint32& twistableCount) const {
        for (const QVTableRow* child : children_) {
            if (child->GetRowKind() == TableRowKind::Twistable) {
                ++twistableCount;
                static_cast<const QVTwistableTableRow*>(child)->CountDescendants(plainCount, twistableCount);
            } else {
                ++plainCount;
            }
        }
    }

    void RemoveAllChildren() {
        for (QVTableRow* child : std::exchange(children_, {})) {
            child->parent_ = nullptr;
            child->Release();
        }
    }
    /// Answers whether the row was a child.
    bool RemoveChild(QVTableRow* row) {
        const int32 index = IndexOfChild(row);
        if (index < 0)
            return false;
        children_.erase(children_.begin() + index);
        row->parent_ = nullptr;
        row->Release();
        return true;
    }

    /// Moves the whole subtree, in pre-order, to the end of the list, which takes over each
    /// reference; the moved rows have no parent afterwards.
    void MoveDescendantsInto(std::vector<TableRowPtr<>>& rows) {
        for (QVTableRow* child : std::exchange(children_, {})) {
            child->parent_ = nullptr;
            rows.emplace_back(child);
            child->Release(); // the list holds the reference the child list had
            if (child->GetRowKind() == TableRowKind::Twistable)
                static_cast<QVTwistableTableRow*>(child)->MoveDescendantsInto(rows);
        }
    }

    /// Appends the children of another row; taking its own children changes nothing.
    void TakeChildrenOf(QVTwistableTableRow& other) {
        if (&other == this)
            return;
        for (QVTableRow* child : std::exchange(other.children_, {})) {
            AppendChild(child);
            child->Release();
        }
    }

    /// Stores the row at the index in place of the child there, which loses its parent and the
    /// reference. Replacing a child by itself changes nothing.
    void ReplaceChildAt(int32 index, QVTableRow* row) {
        QVTableRow*& place = children_.at(static_cast<std::size_t>(index));
        if (!row || place == row)
            return;
        row->AddRef();
        row->parent_ = this;
        QVTableRow* old = std::exchange(place, row);
        if (old->parent_ == this && IndexOfChild(old) < 0)
            old->parent_ = nullptr;
        old->Release();
    }
    void ReplaceChild(QVTableRow* old, QVTableRow* row) {
        if (const int32 index = IndexOfChild(old); index >= 0)
            ReplaceChildAt(index, row);
    }

    ExpansionState GetExpansionState() const { return expansion_; }
    void SetExpansionState(ExpansionState state) { expansion_ = state; }
    bool IsExpanded() const { return expansion_ != ExpansionState::Closed; }
    /// Whether every row above is open; a top-level row answers true.
    bool AreAncestorsExpanded() const {
        for (const QVTwistableTableRow* row = GetParent(); row; row = row->GetParent()) {
            if (!row->IsExpanded())
                return false;
        }
        return true;
    }
    /// From this row upward, opens each row that waits to be opened; stops at the first that does not.
    void SettleExpansionUpward() {
        for (QVTwistableTableRow* row = this; row && row->expansion_ == ExpansionState::OpenPending;
             row = row->GetParent())
            row->expansion_ = ExpansionState::Open;
    }

protected:
    ~QVTwistableTableRow() override { RemoveAllChildren(); }

private:
    std::vector<QVTableRow*> children_;
    ExpansionState expansion_ = ExpansionState::Closed;
};
