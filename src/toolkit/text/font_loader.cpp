#include "toolkit/text/font_loader.h"

#include "common/logger.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>

namespace brevane::toolkit {

const QString FontLoader::kRobotoDirectory = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF");
const QString FontLoader::kMaterialIconsFile =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

namespace {
struct LoadState {
    bool done = false;
    bool ok = false;
    bool hasRoboto = false;
    bool hasIcons = false;
};
LoadState &state()
{
    static LoadState s;
    return s;
}
} // namespace

QStringList FontLoader::loadFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        debugPrint(QStringLiteral("Font file cannot be read: %1").arg(path).toStdString());
        return {};
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        debugPrint(QStringLiteral("Font file is not a usable font: %1").arg(path).toStdString());
        return {};
    }
    return QFontDatabase::applicationFontFamilies(id);
}

bool FontLoader::ensureLoaded()
{
    LoadState &s = state();
    if (s.done)
        return s.ok;
    s.done = true;
    // The regular, italic and every weight, so weights match the toolkit's.
    const QDir dir(kRobotoDirectory);
    const QStringList files = dir.entryList({QStringLiteral("Roboto-*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        if (loadFile(dir.filePath(file)).contains(QStringLiteral("Roboto")))
            s.hasRoboto = true;
    s.hasIcons = !loadFile(kMaterialIconsFile).isEmpty();
    s.ok = s.hasRoboto && s.hasIcons;
    if (!s.hasRoboto)
        debugPrint("Roboto is missing; text falls back to the system font");
    return s.ok;
}

QString FontLoader::defaultFamily()
{
    ensureLoaded();
    return state().hasRoboto ? QStringLiteral("Roboto") : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString FontLoader::iconFamily()
{
    ensureLoaded();
    return QStringLiteral("Material Icons");
}

} // namespace brevane::toolkit
