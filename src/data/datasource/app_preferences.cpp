#include "data/datasource/app_preferences.h"

#include "common/app_exception.h"
#include "common/task.h"
#include "platform/user_data_directory.h"

#include <leveldb/db.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace brevane {

namespace {

constexpr const char *kBoxName = "app_preferences";
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 12;
constexpr size_t kTagSize = 16;

std::string readOrCreateKey(const fs::path &path)
{
    if (fs::exists(path)) {
        std::ifstream in(path, std::ios::binary);
        std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (key.size() != kKeySize)
            throw AppException("Failed to open box app_preferences: its key file is damaged");
        return key;
    }
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), int(kKeySize)) != 1)
        throw AppException("Failed to open box app_preferences: no random source for its key");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(key.data(), std::streamsize(key.size()));
        if (!out)
            throw AppException("Failed to open box app_preferences: cannot write its key");
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return key;
}

std::string seal(const std::string &key, const std::string &plain)
{
    std::string out(kIvSize + kTagSize + plain.size(), '\0');
    auto *iv = reinterpret_cast<unsigned char *>(out.data());
    auto *tag = iv + kIvSize;
    auto *cipher = tag + kTagSize;
    if (RAND_bytes(iv, int(kIvSize)) != 1)
        throw AppException("Failed to write app preferences: no random source");
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char *>(key.data()), iv) == 1
              && EVP_EncryptUpdate(ctx, cipher, &len, reinterpret_cast<const unsigned char *>(plain.data()),
                                   int(plain.size())) == 1
              && EVP_EncryptFinal_ex(ctx, cipher + len, &len) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(kTagSize), tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw AppException("Failed to write app preferences: encryption failed");
    return out;
}

std::optional<std::string> unseal(const std::string &key, const std::string &sealed)
{
    if (sealed.size() < kIvSize + kTagSize)
        return std::nullopt;
    const auto *iv = reinterpret_cast<const unsigned char *>(sealed.data());
    std::string tag(sealed.substr(kIvSize, kTagSize));
    const auto *cipher = iv + kIvSize + kTagSize;
    const int cipherSize = int(sealed.size() - kIvSize - kTagSize);
    std::string plain(size_t(cipherSize), '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char *>(key.data()), iv) == 1
              && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &len, cipher, cipherSize) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1
              && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt; // tampered or written with another key
    return plain;
}

} // namespace

struct AppPreferences::Box {
    std::unique_ptr<leveldb::DB> db;
    std::string key;
};

AppPreferences &AppPreferences::instance()
{
    static AppPreferences preferences;
    return preferences;
}

AppPreferences::AppPreferences(std::string folder, std::chrono::milliseconds lockRetryDelay)
    : m_folder(std::move(folder)), m_lockRetryDelay(lockRetryDelay)
{
}

AppPreferences::~AppPreferences() = default;

std::string AppPreferences::folder() const
{
    return m_folder.empty() ? platform::userDataDirectory() : m_folder;
}

bool AppPreferences::isOpen() const
{
    return m_box != nullptr;
}

void AppPreferences::open()
{
    const fs::path base = folder();
    fs::create_directories(base);
    auto box = std::make_unique<Box>();
    box->key = readOrCreateKey(base / (std::string(kBoxName) + ".key"));
    leveldb::Options options;
    options.create_if_missing = true;
    leveldb::DB *db = nullptr;
    const leveldb::Status status = leveldb::DB::Open(options, (base / kBoxName).string(), &db);
    if (!status.ok()) {
        const std::string text = status.ToString();
        // LevelDB says "lock <file>: ..." when another holder has the box.
        if (text.find("lock ") != std::string::npos)
            throw AppException("Failed to open box app_preferences: lock failed (" + text + ")");
        throw AppException("Failed to open box app_preferences: " + text);
    }
    box->db.reset(db);
    m_box = std::move(box);
}

QCoro::Task<void> AppPreferences::initialize()
{
    if (m_box)
        co_return;
    bool retry = false;
    try {
        open();
    } catch (const std::exception &e) {
        if (std::string(e.what()).find("lock failed") == std::string::npos)
            throw;
        retry = true;
    }
    if (retry) {
        co_await delay(m_lockRetryDelay);
        if (!m_box)
            open();
    }
}

std::optional<std::string> AppPreferences::get(const std::string &key) const
{
    if (!m_box)
        return std::nullopt;
    std::string sealed;
    if (!m_box->db->Get(leveldb::ReadOptions(), key, &sealed).ok())
        return std::nullopt;
    return unseal(m_box->key, sealed);
}

void AppPreferences::put(const std::string &key, const std::string &value)
{
    if (!m_box)
        throw AppException("Failed to write app preferences: the box is not open");
    const leveldb::Status status = m_box->db->Put(leveldb::WriteOptions(), key, seal(m_box->key, value));
    if (!status.ok())
        throw AppException("Failed to write app preferences: " + status.ToString());
}

void AppPreferences::remove(const std::string &key)
{
    if (m_box)
        m_box->db->Delete(leveldb::WriteOptions(), key);
}

void AppPreferences::close()
{
    m_box.reset();
}

} // namespace brevane
