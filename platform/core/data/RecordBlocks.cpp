#include "data/RecordBlocks.h"

#include <new>
#include <utility>

namespace core::record_blocks {
namespace {

// Blocks are small enough for the C library to take them from its heap, where they lie one after the
// other as records did when each was allocated on its own.
/// Larger records are allocated on their own: a block wastes at most this much at its end.
constexpr std::size_t kLargestRoom = kBlockSize / 16;

constexpr std::size_t Rounded(std::size_t size) {
    return (size + kRoomAlignment - 1) / kRoomAlignment * kRoomAlignment;
}

struct Block {
    /// The rooms given out and not yet given back, and one while records are made in the block.
    std::size_t users = 1;
    std::size_t used = Rounded(sizeof(Block));
};

void Leave(Block* block) {
    if (--block->users == 0) {
        block->~Block();
        ::operator delete(block);
    }
}

/// The block that records are being made in. Records live on the main thread only, as their reference
/// counts do.
struct CurrentBlock {
    CurrentBlock() = default;
    CurrentBlock(const CurrentBlock&) = delete;
    CurrentBlock& operator=(const CurrentBlock&) = delete;
    ~CurrentBlock() {
        // A record made after this, while the program ends, starts a block of its own.
        if (block)
            Leave(std::exchange(block, nullptr));
    }

    Block* block = nullptr;
};

CurrentBlock current;

} // namespace

Room Take(std::size_t size) {
    if (!kInBlocks || size > kLargestRoom)
        return {};
    size = Rounded(size);
    Block* block = current.block;
    if (!block || kBlockSize - block->used < size) {
        Block* fresh = new (::operator new(kBlockSize)) Block;
        if (block)
            Leave(block);
        current.block = block = fresh;
    }
    void* memory = reinterpret_cast<std::byte*>(block) + block->used;
    block->used += size;
    ++block->users;
    return {memory, block};
}

void Give(void* block) {
    Leave(static_cast<Block*>(block));
}

} // namespace core::record_blocks
