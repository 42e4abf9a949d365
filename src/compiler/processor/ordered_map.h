#pragma once

// A map from names that remembers the order its names were added in, as
// the language's default map does: iteration follows that order, and
// assigning to an existing name keeps its place.

#include <cstddef>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace brevane {

template<typename V>
class OrderedMap {
    using List = std::list<std::pair<const std::string, V>>;

public:
    using key_type = std::string;
    using mapped_type = V;
    using value_type = typename List::value_type;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<std::string, V>> items)
    {
        for (auto &item : items)
            try_emplace(item.first, item.second);
    }
    OrderedMap(const OrderedMap &other) : m_entries(other.m_entries) { reindex(); }
    OrderedMap(OrderedMap &&other) noexcept = default;
    OrderedMap &operator=(const OrderedMap &other)
    {
        if (this != &other) {
            List copy(other.m_entries);
            m_entries.swap(copy);
            reindex();
        }
        return *this;
    }
    OrderedMap &operator=(OrderedMap &&other) noexcept = default;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    iterator find(const std::string &key)
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? m_entries.end() : it->second;
    }
    const_iterator find(const std::string &key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? m_entries.end() : const_iterator(it->second);
    }
    size_t count(const std::string &key) const { return m_index.count(key); }
    bool contains(const std::string &key) const { return m_index.count(key) != 0; }

    V &operator[](const std::string &key) { return try_emplace(key).first->second; }
    V &at(const std::string &key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            throw std::out_of_range("OrderedMap::at: " + key);
        return it->second->second;
    }
    const V &at(const std::string &key) const
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            throw std::out_of_range("OrderedMap::at: " + key);
        return it->second->second;
    }

    template<typename... Args>
    std::pair<iterator, bool> try_emplace(const std::string &key, Args &&...args)
    {
        auto it = m_index.find(key);
        if (it != m_index.end())
            return {it->second, false};
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        auto added = std::prev(m_entries.end());
        m_index.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const std::string &key, V value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(const value_type &entry) { return try_emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert_or_assign(const std::string &key, V value)
    {
        auto [it, added] = try_emplace(key);
        it->second = std::move(value);
        return {it, added};
    }

    size_t erase(const std::string &key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return 0;
        m_entries.erase(it->second);
        m_index.erase(it);
        return 1;
    }
    iterator erase(const_iterator pos)
    {
        m_index.erase(pos->first);
        return m_entries.erase(pos);
    }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

private:
    void reindex()
    {
        m_index.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(it->first, it);
    }

    List m_entries;
    std::unordered_map<std::string, iterator> m_index;
};

} // namespace brevane
