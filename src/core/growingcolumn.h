#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Values of a plain type appended one at a time when their number is known only at the end (the rows of a
// pass over a statement). They are kept in blocks of a fixed size: nothing already held is copied as the
// column grows, and each page is written once, where a vector that doubles copies everything it holds at
// every step and touches the memory of its last size again. A new block's values are left unset until
// written.
template <class T> class GrowingColumn {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingColumn() = default;
    GrowingColumn(GrowingColumn &&other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {}
    GrowingColumn &operator=(GrowingColumn &&other) noexcept {
        blocks_ = std::move(other.blocks_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    void push_back(const T &value) {
        if (size_ == blocks_.size() * kBlock)
            blocks_.emplace_back(new T[kBlock]);
        blocks_[size_ >> kShift][size_ & kMask] = value;
        ++size_;
    }
    T &operator[](std::size_t i) { return blocks_[i >> kShift][i & kMask]; }
    const T &operator[](std::size_t i) const { return blocks_[i >> kShift][i & kMask]; }
    const T &back() const { return (*this)[size_ - 1]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Holds nothing, keeping its memory for what comes next.
    void restart() { size_ = 0; }
    // Gives the memory back.
    void clear() {
        std::vector<std::unique_ptr<T[]>>().swap(blocks_);
        size_ = 0;
    }

private:
    static constexpr int kShift = 14;
    static constexpr std::size_t kBlock = std::size_t(1) << kShift;
    static constexpr std::size_t kMask = kBlock - 1;
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};
