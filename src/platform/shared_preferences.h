#pragma once

#include "common/json.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace brevane::platform {

// The key-value preferences store: texts, booleans, numbers and lists of
// texts by key, kept in "shared_preferences.json" in the user's data folder
// and written through at every change. Not for secrets.
class SharedPreferences {
public:
    // The process-wide store, loaded at the first call.
    static QCoro::Task<std::shared_ptr<SharedPreferences>> getInstance();
    // Forgets the process-wide store (tests that move the data folder).
    static void resetInstanceForTesting();

    explicit SharedPreferences(std::string filePath);

    std::optional<std::string> getString(const std::string &key) const;
    std::optional<bool> getBool(const std::string &key) const;
    std::optional<int64_t> getInt(const std::string &key) const;
    std::optional<double> getDouble(const std::string &key) const;
    bool containsKey(const std::string &key) const;

    // Each answers whether the value reached the file.
    bool setString(const std::string &key, const std::string &value);
    bool setBool(const std::string &key, bool value);
    bool setInt(const std::string &key, int64_t value);
    bool setDouble(const std::string &key, double value);
    bool remove(const std::string &key);

    const std::string &filePath() const { return m_filePath; }

private:
    void load();
    bool save();

    std::string m_filePath;
    Json m_values = Json::object();
};

} // namespace brevane::platform
