#pragma once

// File operations behind every "save" and "download" of the editor.

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace brevane {

using Bytes = std::vector<uint8_t>;

// One file's content: nothing (an empty file), raw bytes, a UTF-8 text or a
// UTF-16 text (the interpreter's strings).
using ProjectFileContent = std::variant<std::monostate, Bytes, std::string, std::u16string>;

// Relative path ("/" or "\" separators) to content, in writing order.
using ProjectFileMap = std::vector<std::pair<std::string, ProjectFileContent>>;

// What the save dialog is asked for.
struct SaveDialogRequest {
    std::string suggestedName;
    std::string extension;
    // "other" or "zip".
    std::string contentType;
};

// Shows the platform's save dialog; answers the chosen path, or nothing when
// the user cancels. Installed by the executable (a native dialog); without
// one every save is cancelled.
using SaveDialogHook = std::function<QCoro::Task<std::optional<std::string>>(SaveDialogRequest)>;
void setSaveDialogHook(SaveDialogHook hook);

class DownloadUtils {
public:
    // Asks for a path and writes `bytes` there; nothing when cancelled.
    static QCoro::Task<std::optional<std::string>> saveFile(Bytes bytes, std::string fileName);
    static QCoro::Task<std::optional<std::string>> saveZip(Bytes bytes, std::string name);

    // The suggested name and extension of a file name: before the first dot,
    // after the last dot (no extension without a dot).
    static std::pair<std::string, std::string> splitFileName(const std::string &fileName);

    // A ZIP archive with one entry per map entry, in map order.
    static Bytes getAsZip(const ProjectFileMap &files);

    // Writes the entries under folder/projectName (the downloads folder when
    // no folder is given) and answers that root, or nothing when there is no
    // folder. An unsafe path stops the write with an ArgumentError.
    static std::optional<std::string> downloadWithoutZip(const ProjectFileMap &files,
                                                         std::optional<std::string> folder,
                                                         const std::string &projectName);

    static std::string getTempFilePath(const std::string &fileName);

    // The content as bytes: texts made well-formed and encoded as UTF-8.
    static Bytes contentBytes(const ProjectFileContent &content);
};

// The text with every unpaired surrogate replaced by U+FFFD.
std::u16string wellFormedUtf16(const std::u16string &text);
bool isWellFormedUtf16(const std::u16string &text);

// The content of "scripts/release/version.json" under the working folder,
// or nothing when it is missing or unreadable. Never throws.
std::optional<std::string> readLocalVersionFile();

} // namespace brevane
