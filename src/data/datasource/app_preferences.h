#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace brevane {

// The encrypted preferences box "app_preferences": a LevelDB store under the
// user's data folder whose values are sealed with AES-256-GCM. The key is
// made at first use and kept beside the box, readable by the user only.
class AppPreferences {
public:
    static AppPreferences &instance();

    // `folder` holds the box and its key; empty means the user's data folder.
    explicit AppPreferences(std::string folder = {}, std::chrono::milliseconds lockRetryDelay = std::chrono::milliseconds(500));
    ~AppPreferences();
    AppPreferences(const AppPreferences &) = delete;
    AppPreferences &operator=(const AppPreferences &) = delete;

    // Opens the box once (later calls return at once). When another holder
    // has it locked, waits and tries once more; other failures pass on.
    QCoro::Task<void> initialize();
    bool isOpen() const;

    std::optional<std::string> get(const std::string &key) const;
    void put(const std::string &key, const std::string &value);
    void remove(const std::string &key);

    // Closes the box (tests).
    void close();

private:
    void open();
    std::string folder() const;

    struct Box;
    std::string m_folder;
    std::chrono::milliseconds m_lockRetryDelay;
    std::unique_ptr<Box> m_box;
};

} // namespace brevane
