#pragma once

#include <QtCore/QString>

#include <optional>

namespace brevane::toolkit {

// The system clipboard's plain text.
class Clipboard {
public:
    static void setData(const QString &text);
    // The clipboard's text; none when it holds no text.
    static std::optional<QString> getData();
    static bool hasStrings();
};

} // namespace brevane::toolkit
