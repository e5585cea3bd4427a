#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace mw {

// Versions are drawn from one counter for every list, so that no two states of any lists share one.
inline uint64_t NextOwningListVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// The owning list of records used at every level of the tournament tree: it destroys its elements.
// Index order is display order and file order.
template <typename T> class OwningList {
public:
    OwningList() = default;
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    OwningList(OwningList&& other) noexcept : items_(std::move(other.items_)) { other.touch(); }
    OwningList& operator=(OwningList&& other) noexcept {
        if (this != &other) {
            Clear();
            items_ = std::move(other.items_);
            touch();
            other.touch();
        }
        return *this;
    }
    ~OwningList() = default;

    void Clear() {
        items_.clear();
        touch();
    }

    T& Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        touch();
        return *items_.back();
    }
    T& Insert(size_t index, std::unique_ptr<T> item) {
        auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        touch();
        return **it;
    }
    // Removes the element at index and destroys it.
    void Delete(size_t index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        touch();
    }
    // Removes the element at index and hands it to the caller.
    std::unique_ptr<T> Extract(size_t index) {
        auto item = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        touch();
        return item;
    }
    // Removes and destroys the given element; false when it is not in the list.
    bool Remove(const T* item) {
        const auto i = IndexOf(item);
        if (i < 0)
            return false;
        Delete(static_cast<size_t>(i));
        return true;
    }
    std::ptrdiff_t IndexOf(const T* item) const {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == item)
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    void Move(size_t from, size_t to) {
        auto item = std::move(items_[from]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
        touch();
    }
    void Exchange(size_t a, size_t b) {
        std::swap(items_[a], items_[b]);
        touch();
    }
    template <typename Less> void Sort(Less less) {
        std::stable_sort(
            items_.begin(), items_.end(),
            [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
        touch();
    }
    // Changes with every addition, removal or reordering, and differs between any two lists: an index
    // over the list built at one version is right for as long as the version stays.
    uint64_t Version() const { return version_; }

    // Look-ups in index order (or from the end) that hand out the record itself, as the callers of the
    // model's look-ups go on to change what they found.
    template <typename Pred> T* FindFirst(Pred pred) const {
        for (const auto& item : items_) {
            if (pred(static_cast<const T&>(*item)))
                return item.get();
        }
        return nullptr;
    }
    template <typename Pred> T* FindLast(Pred pred) const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (pred(static_cast<const T&>(**it)))
                return it->get();
        }
        return nullptr;
    }
    T* At(size_t index) const { return items_[index].get(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](size_t index) { return *items_[index]; }
    const T& operator[](size_t index) const { return *items_[index]; }
    T& back() { return *items_.back(); }
    const T& back() const { return *items_.back(); }

    // Iteration yields references to the records.
    template <typename Base, typename Ref> class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = std::remove_reference_t<Ref>*;
        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        Ref operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++it_;
            return copy;
        }
        Iterator& operator--() {
            --it_;
            return *this;
        }
        difference_type operator-(const Iterator& other) const { return it_ - other.it_; }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        Base it_{};
    };
    using iterator = Iterator<typename std::vector<std::unique_ptr<T>>::iterator, T&>;
    using const_iterator = Iterator<typename std::vector<std::unique_ptr<T>>::const_iterator, const T&>;
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    void touch() { version_ = NextOwningListVersion(); }

    std::vector<std::unique_ptr<T>> items_;
    uint64_t version_ = NextOwningListVersion();
};

} // namespace mw
