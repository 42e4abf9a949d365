#pragma once

#include <algorithm>

namespace brevane {

template<typename T>
void sortTemplatesForGallery(std::vector<T> &templates, const std::function<GalleryDates(const T &)> &datesOf)
{
    auto dateOf = [&](const T &t) -> std::optional<DateTime> {
        const GalleryDates d = datesOf(t);
        return d.publishedAt ? d.publishedAt : d.updatedAt;
    };
    std::vector<std::pair<std::optional<DateTime>, size_t>> keys;
    for (size_t i = 0; i < templates.size(); ++i)
        keys.emplace_back(dateOf(templates[i]), i);
    std::vector<size_t> order(templates.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto &da = keys[a].first;
        const auto &db = keys[b].first;
        if (da && db && *da != *db)
            return *da > *db;
        if (da.has_value() != db.has_value())
            return da.has_value();
        return a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(templates.size());
    for (size_t i : order)
        sorted.push_back(std::move(templates[i]));
    templates = std::move(sorted);
}

} // namespace brevane
