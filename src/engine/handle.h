#pragma once
// Weak, generation-checked handles. Anything that derives from Slotted owns one slot in a global table
// for its lifetime; a Handle remembers slot index and generation and so never dangles: once the object
// is gone, get() returns nullptr, even if the slot was reused.

#include <cstdint>
#include <mutex>
#include <type_traits>
#include <vector>

namespace pexo {

class Slotted;

namespace detail {

inline constexpr uint32_t SLOT_BLOCK_BITS = 12;
inline constexpr uint32_t SLOT_BLOCK_SIZE = 1u << SLOT_BLOCK_BITS;
inline constexpr uint32_t SLOT_MAX_BLOCKS = 1u << 12;

struct SlotEntry {
    Slotted* ptr = nullptr;
    uint32_t generation = 1;
};

// Blocks never move once allocated, so a lookup needs no lock; allocation and release take one
// (a scene may be prepared on a worker thread).
struct SlotTable {
    SlotEntry* blocks[SLOT_MAX_BLOCKS] = {};
    uint32_t next_unused = 1; // index 0 is the null handle
    std::vector<uint32_t> free_list;
    std::mutex mutex;
    uint32_t live = 0;
};

// Never destroyed, so objects that outlive main's statics still release their slots safely.
inline SlotTable& slot_table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

inline SlotEntry& slot_entry(uint32_t index) {
    return slot_table().blocks[index >> SLOT_BLOCK_BITS][index & (SLOT_BLOCK_SIZE - 1)];
}

inline uint32_t slot_acquire(Slotted* p, uint32_t& generation) {
    SlotTable& t = slot_table();
    std::lock_guard lock(t.mutex);
    uint32_t index;
    if (!t.free_list.empty()) {
        index = t.free_list.back();
        t.free_list.pop_back();
    } else {
        index = t.next_unused++;
        uint32_t block = index >> SLOT_BLOCK_BITS;
        if (!t.blocks[block]) t.blocks[block] = new SlotEntry[SLOT_BLOCK_SIZE];
    }
    SlotEntry& e = slot_entry(index);
    e.ptr = p;
    generation = e.generation;
    ++t.live;
    return index;
}

inline void slot_release(uint32_t index) {
    SlotTable& t = slot_table();
    std::lock_guard lock(t.mutex);
    SlotEntry& e = slot_entry(index);
    e.ptr = nullptr;
    if (++e.generation == 0) e.generation = 1;
    t.free_list.push_back(index);
    --t.live;
}

inline Slotted* slot_lookup(uint32_t index, uint32_t generation) {
    if (index == 0) return nullptr;
    const SlotEntry& e = slot_entry(index);
    return e.generation == generation ? e.ptr : nullptr;
}

} // namespace detail

// Base of everything a Handle can point at. Not copyable: the slot belongs to this one object.
class Slotted {
public:
    Slotted() { slot_index_ = detail::slot_acquire(this, slot_generation_); }
    ~Slotted() { retire_slot(); }
    Slotted(const Slotted&) = delete;
    Slotted& operator=(const Slotted&) = delete;

    uint32_t slot_index() const { return slot_index_; }
    uint32_t slot_generation() const { return slot_generation_; }

protected:
    // Makes every handle to this object read null from now on, before the object is fully gone
    // (a base destructor calls it so code run from there cannot reach a half-destroyed object).
    void retire_slot() {
        if (slot_index_ == 0) return;
        detail::slot_release(slot_index_);
        slot_index_ = 0;
    }

private:
    uint32_t slot_index_ = 0;
    uint32_t slot_generation_ = 0;
};

template <class T> class Handle {
public:
    Handle() = default;
    // Null stays null; otherwise refers to p until p is destroyed.
    explicit Handle(T* p) {
        if (p) {
            index_ = p->slot_index();
            generation_ = p->slot_generation();
        }
    }
    // A handle to a derived type converts to a handle to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : index_(o.raw_index()), generation_(o.raw_generation()) {}

    // The object, or nullptr once it is gone.
    T* get() const { return static_cast<T*>(detail::slot_lookup(index_, generation_)); }
    T* operator->() const { return get(); }
    bool is_valid() const { return detail::slot_lookup(index_, generation_) != nullptr; }
    // True for a default-constructed handle (never pointed at anything).
    bool is_null() const { return index_ == 0; }
    explicit operator bool() const { return is_valid(); }
    void reset() { index_ = generation_ = 0; }

    uint32_t raw_index() const { return index_; }
    uint32_t raw_generation() const { return generation_; }

    template <class U> bool operator==(const Handle<U>& o) const {
        return index_ == o.raw_index() && generation_ == o.raw_generation();
    }
    template <class U> bool operator<(const Handle<U>& o) const {
        return index_ != o.raw_index() ? index_ < o.raw_index() : generation_ < o.raw_generation();
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Live slotted objects (a leak check for tests).
inline uint32_t live_slot_count() {
    std::lock_guard lock(detail::slot_table().mutex);
    return detail::slot_table().live;
}

} // namespace pexo
