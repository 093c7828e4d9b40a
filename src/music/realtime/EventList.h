#pragma once

#include "foundation/core/Lists.h"

#include <memory>
#include <vector>

namespace velkora {

/// The recorded events of an answer, in order of arrival. Items are shared, so a list may also pass on those of
/// another. An index out of range throws.
template <typename tItem>
class tEventList {
public:
    using tItemPtr = std::shared_ptr<tItem>;

    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    tItem& operator[](int aIndex) const { return *At(fItems, aIndex); }
    /// The same item, for whoever keeps it.
    tItemPtr Item(int aIndex) const { return At(fItems, aIndex); }
    tItem& First() const { return (*this)[0]; }
    tItem& Last() const { return (*this)[Count() - 1]; }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

    tItem& Add(tItemPtr aItem) { return *fItems.emplace_back(std::move(aItem)); }
    tItem& Add(tItem aItem) { return Add(std::make_shared<tItem>(std::move(aItem))); }

    void Delete(int aIndex) { TakeAt(fItems, aIndex); }
    void Clear() { fItems.clear(); }

private:
    std::vector<tItemPtr> fItems;
};

} // namespace velkora
