#include "common/download_utils.h"

#include "common/app_exception.h"
#include "common/error_info.h"
#include "common/logger.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace brevane {

namespace {

SaveDialogHook &saveDialogHook()
{
    static SaveDialogHook hook;
    return hook;
}

std::string slashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A path that starts with "/" or has an empty or ".." segment.
bool isUnsafeRelativePath(const std::string &path)
{
    if (path.empty() || path.front() == '/')
        return true;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        const std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "..")
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

void writeFile(const fs::path &target, const Bytes &bytes)
{
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        throw AppException("Failed to write " + target.string());
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    out.flush();
    if (!out)
        throw AppException("Failed to write " + target.string());
}

bool isInside(const fs::path &path, const fs::path &root)
{
    auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

void writeProjectToDirectory(const ProjectFileMap &files, const fs::path &root)
{
    const fs::path lib = root / "lib";
    // remove_all does not follow a symbolic link; it removes the link.
    if (fs::exists(fs::symlink_status(lib)))
        fs::remove_all(lib);
    fs::create_directories(root);
    const fs::path canonicalRoot = fs::canonical(root);
    for (const auto &[rawPath, content] : files) {
        const std::string path = slashes(rawPath);
        if (isUnsafeRelativePath(path))
            throw ArgumentError("data", path, "contains an unsafe project file path");
        const fs::path target = root / fs::path(path);
        fs::create_directories(target.parent_path());
        // A link planted inside the root must not carry the write outside it.
        if (!isInside(fs::weakly_canonical(target), canonicalRoot))
            throw ArgumentError("data", path, "contains an unsafe project file path");
        writeFile(target, DownloadUtils::contentBytes(content));
    }
}

QCoro::Task<std::optional<std::string>> saveThroughDialog(Bytes bytes, SaveDialogRequest request)
{
    SaveDialogHook hook = saveDialogHook();
    if (!hook)
        co_return std::nullopt;
    std::optional<std::string> path = co_await hook(std::move(request));
    if (!path || path->empty())
        co_return std::nullopt;
    writeFile(fs::path(*path), bytes);
    co_return path;
}

} // namespace

void setSaveDialogHook(SaveDialogHook hook)
{
    saveDialogHook() = std::move(hook);
}

std::pair<std::string, std::string> DownloadUtils::splitFileName(const std::string &fileName)
{
    const size_t first = fileName.find('.');
    if (first == std::string::npos)
        return {fileName, std::string()};
    return {fileName.substr(0, first), fileName.substr(fileName.rfind('.') + 1)};
}

QCoro::Task<std::optional<std::string>> DownloadUtils::saveFile(Bytes bytes, std::string fileName)
{
    auto [name, extension] = splitFileName(fileName);
    // Named, not braced in the co_await: g++ 12 destroys braced temporaries
    // of a co_await expression twice.
    SaveDialogRequest request{name, extension, "other"};
    co_return co_await saveThroughDialog(std::move(bytes), std::move(request));
}

QCoro::Task<std::optional<std::string>> DownloadUtils::saveZip(Bytes bytes, std::string name)
{
    SaveDialogRequest request{std::move(name), "zip", "zip"};
    co_return co_await saveThroughDialog(std::move(bytes), std::move(request));
}

Bytes DownloadUtils::contentBytes(const ProjectFileContent &content)
{
    if (const auto *bytes = std::get_if<Bytes>(&content))
        return *bytes;
    QByteArray utf8;
    if (const auto *text = std::get_if<std::string>(&content)) {
        // Invalid sequences (encoded lone surrogates among them) become U+FFFD.
        utf8 = QString::fromUtf8(text->data(), qsizetype(text->size())).toUtf8();
    } else if (const auto *text16 = std::get_if<std::u16string>(&content)) {
        const std::u16string repaired = wellFormedUtf16(*text16);
        utf8 = QString::fromUtf16(repaired.data(), qsizetype(repaired.size())).toUtf8();
    }
    return Bytes(utf8.begin(), utf8.end());
}

Bytes DownloadUtils::getAsZip(const ProjectFileMap &files)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        throw AppException("Failed to create ZIP archive: " + std::string(zip_error_strerror(&error)));
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        throw AppException("Failed to create ZIP archive: " + std::string(zip_error_strerror(&error)));
    }
    for (const auto &[path, content] : files) {
        const std::u16string name16 = QString::fromUtf8(path.data(), qsizetype(path.size())).toStdU16String();
        const std::string name = QString::fromStdU16String(wellFormedUtf16(name16)).toStdString();
        Bytes data = contentBytes(content);
        // The archive copies nothing until it is closed, so hand it its own copy.
        void *copy = data.empty() ? nullptr : std::malloc(data.size());
        if (copy)
            std::memcpy(copy, data.data(), data.size());
        zip_source_t *entry = zip_source_buffer(archive, copy, data.size(), 1);
        if (!entry || zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (entry)
                zip_source_free(entry);
            else
                std::free(copy);
            const std::string message = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(buffer);
            throw AppException("Failed to add " + name + " to ZIP archive: " + message);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        throw AppException("Failed to write ZIP archive: " + message);
    }
    Bytes result;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        result.resize(size_t(stat.size));
        const zip_int64_t read = zip_source_read(buffer, result.data(), stat.size);
        result.resize(read < 0 ? 0 : size_t(read));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return result;
}

std::optional<std::string> DownloadUtils::downloadWithoutZip(const ProjectFileMap &files,
                                                             std::optional<std::string> folder,
                                                             const std::string &projectName)
{
    fs::path root;
    try {
        if (!folder || folder->empty()) {
            const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
            if (!downloads.isEmpty())
                folder = downloads.toStdString();
        }
        if (!folder || folder->empty())
            throw AppException("Could not download because Path is null");
        // The project name is one folder name; it must not lead elsewhere.
        if (projectName.find_first_of("/\\") != std::string::npos || projectName.empty() || projectName == ".."
            || projectName == ".")
            throw ArgumentError("projectName", projectName, "is not a safe folder name");
        root = fs::path(*folder) / projectName;
    } catch (...) {
        debugPrint("Exception " + errorTextOr(std::current_exception()));
        debugPrint("Trace " + currentStackTrace());
        return std::nullopt;
    }
    writeProjectToDirectory(files, root);
    return root.string();
}

std::string DownloadUtils::getTempFilePath(const std::string &fileName)
{
    return QDir::tempPath().toStdString() + "/" + fileName;
}

bool isWellFormedUtf16(const std::u16string &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::u16string wellFormedUtf16(const std::u16string &text)
{
    if (isWellFormedUtf16(text))
        return text;
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            result += unit;
            result += text[++i];
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            result += char16_t(0xFFFD);
        } else {
            result += unit;
        }
    }
    return result;
}

std::optional<std::string> readLocalVersionFile()
{
    try {
        const fs::path path = fs::current_path() / "scripts" / "release" / "version.json";
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad())
            return std::nullopt;
        return content.str();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace brevane
