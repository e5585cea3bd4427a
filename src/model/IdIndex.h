#pragma once

#include "model/OwningList.h"

#include <cstdint>
#include <unordered_map>

namespace mw {

// A look-up by identifier over an owning list, built when first asked and again whenever the list was
// added to, removed from or reordered since. An identifier changed in place (a record renumbered) is
// caught too: a found record must still carry the identifier, and an identifier the index does not hold
// is looked for along the list before it is called missing. Identifiers below 1 name no record.
// The first record with an identifier is the one found, as a walk along the list finds it.
template <typename T, int32_t T::*Id> class IdIndex {
public:
    IdIndex() = default;
    // A copy indexes another list: it starts empty.
    IdIndex(const IdIndex&) {}
    IdIndex& operator=(const IdIndex&) {
        positions_.clear();
        version_ = 0;
        return *this;
    }

    T* Find(const OwningList<T>& list, int32_t id) const {
        if (id < 1)
            return nullptr;
        if (version_ != list.Version())
            rebuild(list);
        if (const auto it = positions_.find(id); it != positions_.end() && list[it->second].*Id == id)
            return list.At(it->second);
        T* found = list.FindFirst([id](const T& record) { return record.*Id == id; });
        if (found)
            rebuild(list);
        return found;
    }

private:
    void rebuild(const OwningList<T>& list) const {
        positions_.clear();
        positions_.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            positions_.emplace(list[i].*Id, i);
        version_ = list.Version();
    }

    mutable std::unordered_map<int32_t, size_t> positions_;
    mutable uint64_t version_ = 0;
};

} // namespace mw
