#include "compiler/function_model.h"

#include "compiler/processor/processor.h"


namespace brevane {

void FunctionModelTable::set(const std::string &name, std::shared_ptr<FunctionModel> model)
{
    auto [it, added] = m_index.try_emplace(name, m_entries.size());
    if (added)
        m_entries.emplace_back(name, std::move(model));
    else
        m_entries[it->second].second = std::move(model);
    // Code that looked the name up elsewhere must look again.
    Processor::structureChanged();
}

std::shared_ptr<FunctionModel> FunctionModelTable::find(const std::string &name) const
{
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : m_entries[it->second].second;
}

bool FunctionModelTable::erase(const std::string &name)
{
    auto it = m_index.find(name);
    if (it == m_index.end())
        return false;
    size_t at = it->second;
    m_index.erase(it);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto &e : m_index) {
        if (e.second > at)
            --e.second;
    }
    Processor::structureChanged();
    return true;
}

void FunctionModelTable::clear()
{
    m_entries.clear();
    m_index.clear();
    Processor::structureChanged();
}

} // namespace brevane
