#include "toolkit/images/icon_data.h"

#include "common/logger.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace brevane::toolkit {

namespace {
// The icon font package ships its name-to-code-point table as a style sheet
// map ("name": e145,).
const char *const kCodePointTable = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

const QHash<QString, char32_t> &nameTable()
{
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        QFile file(QString::fromLatin1(kCodePointTable));
        if (!file.open(QIODevice::ReadOnly)) {
            debugPrint("The Material icon name table cannot be read; icons by name are unavailable");
            return t;
        }
        static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\"\\s*:\\s*([0-9a-fA-F]{4,6})"));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = entry.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            t.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
        }
        return t;
    }();
    return table;
}
} // namespace

std::optional<IconData> Icons::byName(const QString &name)
{
    const auto &table = nameTable();
    const auto it = table.find(name);
    if (it == table.end())
        return std::nullopt;
    return IconData{*it};
}

} // namespace brevane::toolkit
