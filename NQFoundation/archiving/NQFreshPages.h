#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Memory straight from the system, in whole pages, for the large tables of
// one read of an archive: it reads as zeros and costs memory only once
// written, so that a table per archive entry that a reader writes in a few
// places costs those places; a small block (that of a small archive) comes
// from the heap, zeroed, which costs less. A block that will be written
// throughout (the file's bytes, the property list's tables) is laid on huge
// pages where the system offers them on request: it then costs a fault per
// 2 MiB instead of one per 4 KiB page, and what of it lies on small pages
// (its end, or all of a block smaller than a huge page) is taken at once. The
// requests are advice on this block alone and go with it; nothing else of
// the process changes.
class NQFreshPages {
public:
    enum class Use : uint8_t {
        Sparse,     // written in a few places
        Throughout, // written (nearly) everywhere
    };

    NQFreshPages() noexcept = default;
    // At least `size` bytes of zeros; throws std::bad_alloc when the system has none.
    explicit NQFreshPages(std::size_t size, Use use = Use::Sparse);
    ~NQFreshPages();
    NQFreshPages(NQFreshPages&& other) noexcept;
    NQFreshPages& operator=(NQFreshPages&& other) noexcept;
    NQFreshPages(const NQFreshPages&) = delete;
    NQFreshPages& operator=(const NQFreshPages&) = delete;

    void* pages() const noexcept { return _pages; }
    std::size_t size() const noexcept { return _size; }

private:
    void release() noexcept;

    void* _pages = nullptr;
    std::size_t _size = 0;   // bytes asked for
    std::size_t _mapped = 0; // bytes mapped from _pages on; 0 for a block of the heap
};

// A table of plain elements on fresh pages: zeros until written, never moved.
template <typename T> class NQFreshTable {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    NQFreshTable() noexcept = default;
    explicit NQFreshTable(std::size_t count, NQFreshPages::Use use = NQFreshPages::Use::Sparse)
        : _pages(count * sizeof(T), use), _count(count) {}
    NQFreshTable(NQFreshTable&& other) noexcept
        : _pages(std::move(other._pages)), _count(std::exchange(other._count, 0)) {}
    NQFreshTable& operator=(NQFreshTable&& other) noexcept {
        _pages = std::move(other._pages);
        _count = std::exchange(other._count, 0);
        return *this;
    }

    T* data() noexcept { return static_cast<T*>(_pages.pages()); }
    const T* data() const noexcept { return static_cast<const T*>(_pages.pages()); }
    std::size_t size() const noexcept { return _count; }
    T& operator[](std::size_t index) noexcept { return data()[index]; }
    const T& operator[](std::size_t index) const noexcept { return data()[index]; }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + _count; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + _count; }

private:
    NQFreshPages _pages;
    std::size_t _count = 0;
};
