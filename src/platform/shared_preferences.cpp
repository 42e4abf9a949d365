#include "platform/shared_preferences.h"

#include "common/logger.h"
#include "platform/user_data_directory.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace brevane::platform {

namespace {
std::shared_ptr<SharedPreferences> &processInstance()
{
    static std::shared_ptr<SharedPreferences> instance;
    return instance;
}
} // namespace

QCoro::Task<std::shared_ptr<SharedPreferences>> SharedPreferences::getInstance()
{
    if (!processInstance())
        processInstance() = std::make_shared<SharedPreferences>(userDataDirectory() + "/shared_preferences.json");
    // A copy: QCoro 0.8 moves from an lvalue handed to co_return.
    std::shared_ptr<SharedPreferences> instance = processInstance();
    co_return instance;
}

void SharedPreferences::resetInstanceForTesting()
{
    processInstance().reset();
}

SharedPreferences::SharedPreferences(std::string filePath) : m_filePath(std::move(filePath))
{
    load();
}

void SharedPreferences::load()
{
    QFile file(QString::fromStdString(m_filePath));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    auto parsed = parseJson(std::string_view(content.constData(), size_t(content.size())));
    if (parsed && parsed->is_object())
        m_values = std::move(*parsed);
    else
        debugPrint("SharedPreferences: ignoring unreadable " + m_filePath);
}

bool SharedPreferences::save()
{
    QSaveFile file(QString::fromStdString(m_filePath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = dumpJson(m_values, 2);
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}

std::optional<std::string> SharedPreferences::getString(const std::string &key) const
{
    return jsonOptString(m_values, key);
}

std::optional<bool> SharedPreferences::getBool(const std::string &key) const
{
    return jsonOptBool(m_values, key);
}

std::optional<int64_t> SharedPreferences::getInt(const std::string &key) const
{
    const Json &v = jsonMember(m_values, key);
    if (v.is_number_integer())
        return v.get<int64_t>();
    return std::nullopt;
}

std::optional<double> SharedPreferences::getDouble(const std::string &key) const
{
    return jsonOptDouble(m_values, key);
}

bool SharedPreferences::containsKey(const std::string &key) const
{
    return jsonHas(m_values, key);
}

bool SharedPreferences::setString(const std::string &key, const std::string &value)
{
    m_values[key] = value;
    return save();
}

bool SharedPreferences::setBool(const std::string &key, bool value)
{
    m_values[key] = value;
    return save();
}

bool SharedPreferences::setInt(const std::string &key, int64_t value)
{
    m_values[key] = value;
    return save();
}

bool SharedPreferences::setDouble(const std::string &key, double value)
{
    m_values[key] = value;
    return save();
}

bool SharedPreferences::remove(const std::string &key)
{
    m_values.erase(key);
    return save();
}

} // namespace brevane::platform
